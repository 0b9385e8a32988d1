/*
 * Creates the photo, allocation, photo-files and crop windows with the main window as parent. It
 * links the photo window to the allocation and photo-files windows, connects the photo and
 * photo-files windows to the shared progress window, and routes photo-files actions back into the
 * main window. It gives the photo, photo-files and crop windows one common album refresh. Finally
 * it binds the AddPhotos, PhotoFiles and CropPhotos commands and sends the main window's deletion
 * requests to the photo window.
 */
#include "app/wiring/photo_windows.h"

#include "app/ui/main_window.h"
#include "matching/ui/allocation_window.h"
#include "photos/ui/crop_window.h"
#include "photos/ui/photo_files_window.h"
#include "photos/ui/photo_window.h"

namespace orvane {

PhotoWindows installPhotoWindows(MainWindow& main, ProgressWindow* progress, AlbumSession& session,
                                 Interaction& interaction) {
    PhotoWindows windows;
    windows.photos = new PhotoWindow(session, interaction, &main);
    windows.allocation = new AllocationWindow(session, interaction, &main);
    windows.photoFiles = new PhotoFilesWindow(session, interaction, &main);
    windows.crop = new CropWindow(session, interaction, &main);
    PhotoWindow* photos = windows.photos;
    PhotoFilesWindow* photoFiles = windows.photoFiles;

    photos->setProgressWindow(progress);
    photos->setAllocationWindow(windows.allocation);
    photos->setPhotoFilesWindow(photoFiles);
    photoFiles->setProgressWindow(progress);
    // The photo-files window and the main window both delete through carryOutDeletionRequests.
    // Only this route passes the result on; the main window's route below discards it.
    photoFiles->setDeletion([photos](int row) { return photos->carryOutDeletionRequests(row); });
    // These lambdas hold main by reference, so they rely on the main window outliving the windows
    // parented to it.
    photoFiles->setShowPhotoAction([&main](int row) { main.clickListRow(row); });
    photoFiles->setPhotoTemplatesAction([&main](int row) { main.openPhotoTemplates(row); });
    // Its thumbnails were drawn at its own sizes: the main window's ListView1 is drawn again as well.
    photoFiles->setMainWindowRefresh([&main](bool photosDeleted) {
        // The list is rebuilt only when no photos were deleted and the photo page is hidden, as in
        // the larger layout modes. After a deletion nothing happens here.
        if (!photosDeleted && !main.currentLayout().photoPageVisible)
            main.rebuildPhotoList();
    });
    // One refresh lambda is copied into all three windows, so each of them refreshes the album the
    // same way.
    const auto refresh = [&main] { main.refreshAlbum(); };
    photos->setAlbumRefresh(refresh);
    photoFiles->setAlbumRefresh(refresh);
    windows.crop->setAlbumRefresh(refresh);

    main.setCommandAction(MainCommand::AddPhotos, [photos] { photos->exec(); });
    main.setCommandAction(MainCommand::PhotoFiles, [photoFiles] { photoFiles->openWindow(); });
    main.setCommandAction(MainCommand::CropPhotos, [crop = windows.crop] { crop->openWindow(); });
    main.setPhotoDeletion([photos](int row) { photos->carryOutDeletionRequests(row); });
    return windows;
}

} // namespace orvane
