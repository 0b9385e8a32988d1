#pragma once

#include "lyrics/ui/file_list_window.h"
#include "lyrics/ui/list_file_dialog.h"

#include <functional>

class QLabel;

namespace orvane {

class AlbumSession;
class Interaction;
class ProgressWindow;

// TForm4 "添加音乐": the music list ListView_daoru_yinyue with the music total under it, the details of the
// clicked row and the commands add, delete, delete all, preview and back.
class MusicListWindow : public FileListWindow {
    Q_OBJECT

public:
    MusicListWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }
    void setFileDialog(ListFileDialog dialog) { m_fileDialog = std::move(dialog); }
    // Opens the music and lyric preview in music mode ("音乐预览").
    void setPreviewAction(std::function<void(const QString& mode)> action) { m_preview = std::move(action); }

    void addMusic();
    void deleteSelectedMusic();
    void deleteAllMusic();
    void openPreview();
    void refreshList() override;

    QLabel* totalLabel() const { return m_total; }

protected:
    QStringList detailsOf(int row) const override;
    int moveRow(int row, int offset) override;

private:
    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress = nullptr;
    ListFileDialog m_fileDialog;
    std::function<void(const QString&)> m_preview;
    QLabel* m_total;
};

} // namespace orvane
