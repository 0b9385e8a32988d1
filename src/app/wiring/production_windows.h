#pragma once

#include "production/ui/production_window.h"

namespace orvane {

class AlbumSession;
class AlbumTypeWindow;
class Interaction;
class MainWindow;
class PictureQualityWindow;

struct ProductionWindows {
    AlbumTypeWindow* albumType = nullptr;           // TForm24
    PictureQualityWindow* pictureQuality = nullptr; // TForm6
    ProductionWindow* production = nullptr;         // TForm25
};

// Creates the production windows as windows of the main window and gives it the commands 画面质量 and
// VCD, SVCD, DVD, AVI and MP4: each checks the album, asks in the album-type window and the folder browser,
// and produces in the production window.
ProductionWindows installProductionWindows(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                           ProductionActions actions = {}, AlbumProducer producer = {});

} // namespace orvane
