#pragma once

#include <QString>

namespace orvane {

// A row of the main window's music summary (its own ListView_daoru_yinyue).
struct MusicSummaryRow {
    QString xuhao;          // 序号: running position
    QString yinyue;         // 音乐
    QString shijianchangdu; // 时间长度
};

} // namespace orvane
