#pragma once

#include "production/ui/production_window.h"

class QFileDialog;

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

// Where the save-folder browser opens: the last album's folder while it exists, else the user's Videos
// folder, else the home folder.
QString saveFolderStart(const QString& lastFolder);
// The save-folder browser: folders only, opening at saveFolderStart, with the buttons "确定" and "取消".
void prepareSaveFolderDialog(QFileDialog& dialog, const QString& lastFolder);

} // namespace orvane
