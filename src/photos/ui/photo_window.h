#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "flows/photo_deletion.h"
#include "flows/photo_import.h"
#include "photos/ui/photo_file_dialog.h"

class QPushButton;
class QTreeWidget;

namespace orvane {

class AlbumSession;
class AllocationWindow;
class Interaction;
class PhotoDetailPanel;
class PhotoFilesWindow;
class ProgressWindow;

// TForm3 "添加照片": the photo list ListView_daoru_zhaopian with its columns, the preview and detail panel of
// the chosen photo, and the commands add, delete one, delete all, automatic matching and the thumbnail view.
// The list allows several selected rows; every command acts on the first of them. It also carries out the
// deletion requests of the main window and of the photo files window, without being shown.
class PhotoWindow : public DialogFrame {
    Q_OBJECT

public:
    PhotoWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }
    void setPhotoFilesWindow(PhotoFilesWindow* window) { m_photoFiles = window; }
    void setAllocationWindow(AllocationWindow* window) { m_allocation = window; }
    void setFileDialog(PhotoFileDialog dialog) { m_fileDialog = std::move(dialog); }
    // What the import needs from later steps (automatic effects) and how backgrounds are drawn.
    void setImportHooks(ImportHooks hooks) { m_hooks = std::move(hooks); }

    // The commands of the buttons.
    void addPhotos();
    void deleteSelectedPhoto();
    void deleteAllPhotos();
    void matchAutomatically();
    void showPhotoFiles();
    // A click on a row: preview and details of the first selected row.
    void showSelectedPhoto();

    // Timer_tiaoyong_caozuo: the request tokens are set; carries them out with photo row `row` selected
    // (-1: none).
    DeletionRequestRun carryOutDeletionRequests(int row);

    // Shows the session's photo list again.
    void refreshList();
    int firstSelectedRow() const;
    void selectRow(int row);

    QTreeWidget* photoList() const { return m_list; }
    PhotoDetailPanel* detailPanel() const { return m_details; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QStringList chooseFiles();
    void addWithLibraryTemplates();
    void addWithComboTemplate();
    void runLong(const QString& caption, const std::function<void(Interaction&)>& work);
    // After the album changed: the list again, no chosen photo, the main window's template summary.
    void albumChanged();

    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress = nullptr;
    PhotoFilesWindow* m_photoFiles = nullptr;
    AllocationWindow* m_allocation = nullptr;
    PhotoFileDialog m_fileDialog;
    ImportHooks m_hooks;
    QTreeWidget* m_list;
    PhotoDetailPanel* m_details;
};

} // namespace orvane
