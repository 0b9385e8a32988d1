#pragma once

#include "album/template_records.h"

#include <QString>

namespace orvane {

// One template placed in the album: a row of ListView_moban_shiyong, in album order. Its first seven
// columns (序号 … 分类) are a copy of the library row it was taken from.
struct UsedTemplateRecord : TemplateManagerRow {
    QString zhaopianpipei; // 照片匹配: "已完成" when every frame holds a photo, otherwise "未完成"
    QString bianhao;       // 编号: number of used templates right after this one was appended
};

} // namespace orvane
