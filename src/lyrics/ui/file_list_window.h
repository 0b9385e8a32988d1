#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "lyrics/music_list.h"
#include "lyrics/ui/list_file_dialog.h"

#include <QStringList>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace orvane {

class AlbumSession;
class Interaction;
class ProgressWindow;

// What the music window and the lyric window share: a read-only list with several rows selectable, "上移" and
// "下移" beside it, the details of the clicked row and the column of command buttons, "返   回" last.
class FileListWindow : public DialogFrame {
    Q_OBJECT

public:
    struct Column {
        QString caption;
        int width;
    };
    struct Field {
        QString name; // component name of the read-only edit
        QString caption;
    };

    FileListWindow(AlbumSession& session, Interaction& interaction, const QString& className,
                   const QString& caption, const QString& listName, const std::vector<Column>& columns,
                   const QString& detailsTitle, const std::vector<Field>& fields, QWidget* parent);

    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }
    void setFileDialog(ListFileDialog dialog) { m_fileDialog = std::move(dialog); }
    // The music and lyric preview opener, given the mode and the list's first selected row (-1: none).
    void setPreviewAction(std::function<void(const QString& mode, int row)> action) {
        m_preview->set(std::move(action));
    }

    QTreeWidget* list() const { return m_list; }
    QLineEdit* field(int index) const { return m_fields[size_t(index)]; }
    int firstSelectedRow() const;
    std::vector<int> selectedRows() const;
    void selectRows(const std::vector<int>& rows);
    void clearDetails();

    // Shows the session's list again (selection and details cleared).
    virtual void refreshList() = 0;
    // "上移" (-1) and "下移" (+1) of the first selected row; the selection follows it.
    void moveSelected(int offset);

protected:
    // "添加…": the file dialog on `preset`, then `import` in the progress window under `caption`.
    void addFiles(const QString& preset, const QString& caption,
                  const std::function<void(const QStringList& files, Interaction& progress)>& import);
    // "删除…": `deletion` of the selected rows; the rows still selected stay so, the details are cleared.
    void deleteSelected(const std::function<ListDeletion(const std::vector<int>& selected)>& deletion);
    void deleteAll(const std::function<bool()>& deletion);
    // "音乐预览" / "歌词预览": refused while no music is listed, even with lyrics listed.
    void openPreviewIn(const char* mode);

    // Appends a command to the button column, in order.
    QPushButton* addCommand(const char* name, const QString& caption, std::function<void()> action);
    // The "返   回" button closes the window; call after the other commands.
    void addBackCommand();
    // A line under the list (the music total).
    QLabel* addListFooter(const char* name);
    void showRows(const std::vector<QStringList>& rows);
    // The details of the row clicked, or none.
    virtual QStringList detailsOf(int row) const = 0;
    virtual int moveRow(int row, int offset) = 0;
    void showEvent(QShowEvent* event) override;

    AlbumSession& m_session;
    Interaction& m_interaction;

private:
    void showSelectedDetails();

    ProgressWindow* m_progress = nullptr;
    ListFileDialog m_fileDialog;
    WindowAction<void(const QString&, int)>* m_preview =
        new WindowAction<void(const QString&, int)>(this, "setPreviewAction");

    QTreeWidget* m_list;
    QVBoxLayout* m_listColumn;
    QVBoxLayout* m_commands;
    std::vector<QLineEdit*> m_fields;
};

} // namespace orvane
