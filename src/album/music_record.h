#pragma once

#include <QString>

namespace orvane {

// One imported music file: a row of ListView_daoru_yinyue in the music window.
struct MusicRecord {
    QString xuhao;           // 序号: 1-based position
    QString yinyuemingcheng; // 音乐名称: file name without folder and extension
    QString geshi;           // 格式: extension with its dot
    QString yinyueshichang;  // 音乐时长: "00:" + mm + ":" + ss
    QString weizhi;          // 位置: full path
};

} // namespace orvane
