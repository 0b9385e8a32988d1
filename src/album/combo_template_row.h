#pragma once

#include <QString>

namespace orvane {

// One combo template: a row of ListView_zuhemoban in the allocation window.
struct ComboTemplateRow {
    QString mobanzuhe;             // 模板组合: "模板组合 - " + file number
    QString hengzhaopian_zhang;    // 横照片(张): horizontal frames of all entries
    QString shuzhaopian_zhang;     // 竖照片(张): vertical frames of all entries
    QString zhaopianzongshu_zhang; // 照片总数(张)
};

} // namespace orvane
