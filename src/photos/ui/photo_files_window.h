#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "flows/photo_deletion.h"

#include <QSize>

#include <functional>

class QTimer;

namespace orvane {

class AlbumSession;
class Interaction;
class PhotoListView;
class ProgressWindow;

// TForm42 "照片文件": every photo as a large thumbnail in ListView1 (item i is photo row i), with window
// sizes, thumbnail sizes, preview, delete one and delete all. Deletions are requests (photoFilesRequest) that
// the photo window carries out; a click shows the photo in the main window's picture area.
class PhotoFilesWindow : public DialogFrame {
    Q_OBJECT

public:
    PhotoFilesWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    void setProgressWindow(ProgressWindow* progress) { m_progress = progress; }
    // Carries out the request in photoFilesRequest with photo row `row` selected (-1: none).
    void setDeletion(std::function<DeletionRequestRun(int row)> deletion) {
        m_deletion->set(std::move(deletion));
    }
    // A click: the photo of row `row` in the main window's picture area.
    void setShowPhotoAction(std::function<void(int row)> action) { m_showPhoto->set(std::move(action)); }
    // A double-click or "预览效果": the window of the templates that use the photo, before the click.
    void setPhotoTemplatesAction(std::function<void(int row)> action) {
        m_photoTemplates->set(std::move(action));
    }
    // Leaving: the main window's all-photo list again; tells whether photos were deleted meanwhile.
    void setMainWindowRefresh(std::function<void(bool photosDeleted)> refresh) {
        m_refresh->set(std::move(refresh));
    }

    // Opens the window at 1033 × 652 centred on the screen with its thumbnail loading started, modally;
    // clears the thumbnails when it returns.
    void openWindow();
    // Timer_xianshi_suoluotu_danduchuangkou: the thumbnails at the session's box under "加载照片".
    void loadThumbnails();
    void clearThumbnails();

    // The buttons.
    void enlargeWindow(int divisor); // screen size less 1/divisor each way: "放大窗口1" 10, "放大窗口2" 20
    void defaultWindow();
    void setThumbnailBox(QSize box); // "放大照片" 375 × 240, "缩小照片" 125 × 80
    void previewPhoto(int row);
    void deleteSelectedPhoto();
    void deleteAllPhotos();
    void clickThumbnail(int row);
    int selectedRow() const;

    PhotoListView* thumbnails() const { return m_view; }
    QTimer* loadTimer() const { return m_loadTimer; }

    static constexpr QSize kDefaultSize{1033, 652};

protected:
    // Every way out ("返回", the close label, the close key) leaves the same way.
    void done(int result) override;

private:
    QRect screenGeometry() const;
    void placeCentred(QSize size);

    AlbumSession& m_session;
    Interaction& m_interaction;
    ProgressWindow* m_progress = nullptr;
    WindowAction<DeletionRequestRun(int)>* m_deletion =
        new WindowAction<DeletionRequestRun(int)>(this, "setDeletion");
    WindowAction<void(int)>* m_showPhoto = new WindowAction<void(int)>(this, "setShowPhotoAction");
    WindowAction<void(int)>* m_photoTemplates = new WindowAction<void(int)>(this, "setPhotoTemplatesAction");
    WindowAction<void(bool)>* m_refresh = new WindowAction<void(bool)>(this, "setMainWindowRefresh");
    PhotoListView* m_view;
    QTimer* m_loadTimer;
    bool m_deleted = false;
};

} // namespace orvane
