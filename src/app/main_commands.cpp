/*
 * Holds the one table that ties each main-window command to four things: its caption, the
 * component name of its skinned button, the component name of its function-menu item, and whether
 * it is refused while the album plays. mainCommands builds the table once, and mainCommandInfo
 * finds one command in it by linear search.
 */
#include "app/main_commands.h"

namespace orvane {

namespace {

// Captions are decoded as UTF-8 because they hold Chinese text, while component names are ASCII
// and read as Latin-1. An empty name means the command has no such control. Only Play, Stop and
// Exit pass false for guarded.
MainCommandInfo entry(MainCommand command, const char* caption, const char* button, const char* menu,
                      bool guarded = true) {
    return {command, QString::fromUtf8(caption), QString::fromLatin1(button), QString::fromLatin1(menu),
            guarded};
}

} // namespace

const std::vector<MainCommandInfo>& mainCommands() {
    // A function-local static, built on the first call and shared afterwards. Its entries follow
    // the enum's order and list each enumerator once. The leading spaces in the Play and Stop
    // captions are part of the shown text.
    static const std::vector<MainCommandInfo> commands = {
        entry(MainCommand::AddPhotos, "添加照片", "suiButton1", "N1"),
        entry(MainCommand::AddMusic, "添加音乐", "suiButton2", "N2"),
        entry(MainCommand::AddLyrics, "添加歌词", "suiButton3", "N4"),
        entry(MainCommand::CropPhotos, "照片剪裁", "suiButton6", "N6"),
        entry(MainCommand::PictureQuality, "画面质量", "suiButton5", "N7"),
        entry(MainCommand::SyncEffect, "同步效果", "suiButton4", "N9"),
        entry(MainCommand::TemplateManagement, "模板管理", "suiButton10", "N10"),
        entry(MainCommand::InsertVideo, "插入视频", "suiButton9", "N11"),
        entry(MainCommand::BackgroundPictures, "背景图片", "suiButton16", "N12"),
        entry(MainCommand::TextEffects, "文字特效", "suiButton8", "N35"),
        // Its button Button_huamiantexiao_anniu stays hidden; the function menu reaches the window.
        entry(MainCommand::PictureEffects, "画面特效", "", "N_huamiantexiao"),
        entry(MainCommand::SystemSettings, "系统设置", "suiButton15", ""),
        entry(MainCommand::ProduceVcd, "VCD", "suiButton14", "VCD1"),
        entry(MainCommand::ProduceSvcd, "SVCD", "suiButton13", "SVCD1"),
        entry(MainCommand::ProduceDvd, "DVD", "suiButton12", "DVD1"),
        entry(MainCommand::ProduceAvi, "AVI", "suiButton11", "AVI1"),
        entry(MainCommand::ProduceMp4, "MP4", "suiButton_MP4", "MP41"),
        entry(MainCommand::Play, " 播放", "suiButton17", "", false),
        entry(MainCommand::Stop, " 停止", "suiButton18", "", false),
        entry(MainCommand::ZoomIn, "放大", "suiButton20", ""),
        entry(MainCommand::ZoomOut, "缩小", "suiButton19", ""),
        entry(MainCommand::ZoomDefault, "默认", "suiButton21", ""),
        entry(MainCommand::FullScreenWindow, "全屏窗口", "suiButton23", "N36"),
        entry(MainCommand::LargeWindow, "放大窗口", "", "N40"),
        entry(MainCommand::DefaultWindow, "默认窗口", "", "N37"),
        entry(MainCommand::Introduction, "软件简介", "suiButton22", ""),
        entry(MainCommand::PagePrevious, "上一页", "suiButton26", ""),
        entry(MainCommand::PageNext, "下一页", "suiButton27", ""),
        entry(MainCommand::PhotoFiles, "照片在大窗口显示", "suiButton_dachuangkou_xianshi_zhaopian", ""),
        entry(MainCommand::Exit, "退出文件", "", "N32", false),
    };
    return commands;
}

const MainCommandInfo& mainCommandInfo(MainCommand command) {
    for (const MainCommandInfo& info : mainCommands()) {
        if (info.command == command)
            return info;
    }
    // Every enumerator has an entry, so this line is reached only for a value outside the enum,
    // which then gets the AddPhotos entry.
    return mainCommands().front();
}

} // namespace orvane
