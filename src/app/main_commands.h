#pragma once

#include <QString>

#include <vector>

namespace orvane {

// The commands of the main window: skinned buttons of the command column and the transport row, items of
// the function menu and the title strip's close label.
enum class MainCommand {
    AddPhotos,
    AddMusic,
    AddLyrics,
    CropPhotos,
    PictureQuality,
    SyncEffect,
    TemplateManagement,
    InsertVideo,
    BackgroundPictures,
    TextEffects,
    PictureEffects,
    SystemSettings,
    ProduceVcd,
    ProduceSvcd,
    ProduceDvd,
    ProduceAvi,
    ProduceMp4,
    Play,
    Stop,
    ZoomIn,
    ZoomOut,
    ZoomDefault,
    FullScreenWindow,
    LargeWindow,
    DefaultWindow,
    Introduction,
    PagePrevious,
    PageNext,
    PhotoFiles,
    Exit,
};

struct MainCommandInfo {
    MainCommand command;
    QString caption;
    QString button; // the skinned button's component name, "" when the command has none
    QString menu;   // the function menu item's component name, "" when the command has none
    // Refused while the album plays. The transport buttons stay usable, and exit stops the preview itself.
    bool guarded = true;
};

const std::vector<MainCommandInfo>& mainCommands();
const MainCommandInfo& mainCommandInfo(MainCommand command);

} // namespace orvane
