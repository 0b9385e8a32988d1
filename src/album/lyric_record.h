#pragma once

#include "album/lyric_settings.h"

#include <QString>

namespace orvane {

// One imported lyric file: a row of ListView_daoru_LRC together with its display settings, the row of
// ListView_geci_shezhi_canshu at the same position. Holding both in one record keeps the two lists
// the same length and order by construction.
struct LyricRecord {
    QString xuhao;         // 序号: 1-based position
    QString gecimingcheng; // 歌词名称: file name without folder and extension
    QString leixing;       // 类型: extension with its dot
    QString weizhi;        // 位置: full path
    LyricSettings shezhi;
};

} // namespace orvane
