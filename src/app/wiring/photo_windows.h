#pragma once

namespace orvane {

class AlbumSession;
class AllocationWindow;
class CropWindow;
class Interaction;
class MainWindow;
class PhotoFilesWindow;
class PhotoWindow;
class ProgressWindow;

struct PhotoWindows {
    PhotoWindow* photos = nullptr;          // TForm3
    AllocationWindow* allocation = nullptr; // TForm41
    PhotoFilesWindow* photoFiles = nullptr; // TForm42
    CropWindow* crop = nullptr;             // TForm9
};

// Creates the windows of the photo steps as windows of the main window (they live as long as it does),
// wires them to each other and to the progress window, and gives the main window its commands "添加照片"
// "照片在大窗口显示" and "照片剪裁", and the deletions of its all-photo list.
PhotoWindows installPhotoWindows(MainWindow& main, ProgressWindow* progress, AlbumSession& session,
                                 Interaction& interaction);

} // namespace orvane
