#pragma once

#include <QString>

namespace orvane {

// A row of the main window's lyric summary ListView_daoru_geci.
struct LyricSummaryRow {
    QString xuhao;     // 序号
    QString geci;      // 歌词
    QString gecigeshi; // 歌词格式
};

} // namespace orvane
