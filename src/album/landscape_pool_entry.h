#pragma once

#include <QString>

namespace orvane {

// A row of ListView_qubu_hengzhao ("为背景图片准备的横照片"): every horizontal photo, placed or not,
// the pool that background pictures are drawn from.
struct LandscapePoolEntry {
    QString xuhao;             // 序号: the photo's 序号
    QString zhaopianmingcheng; // 照片名称
    QString leixing;           // 类型: the photo's format
    QString kuandu;            // 宽度
    QString gaodu;             // 高度
    QString weizhi;            // 位置: the photo's path
    QString hanghao;           // 序号 (second column of that caption): the photo's 0-based row
};

} // namespace orvane
