#pragma once

#include "album/template_records.h"

#include <QString>

#include <vector>

namespace orvane {

// Edit_caozuo_xuanze of a template preview: a library template or a used template with its photos.
namespace preview_token {
inline constexpr char yulan_yuanmoban[] = "yulan_yuanmoban";
inline constexpr char yulan_shiyongmoban[] = "yulan_shiyongmoban";
} // namespace preview_token

// What template management hands to the template preview window (TForm19) when the user asks to preview a
// library template (token yulan_yuanmoban) or a used template (token yulan_shiyongmoban). The request is
// made only after every refusal has been shown, so the preview can start at once.
struct TemplatePreviewRequest {
    QString token; // yulan_yuanmoban or yulan_shiyongmoban (Edit_caozuo_xuanze)
    int row = -1;  // Edit_xuanzhong_hang: library row (ListView_moban) or used-template row
    TemplateManagerRow columns; // the seven columns of that row: 序号, 模板, 类型, 横照片, 竖照片, 时长, 分类
    QString weizhi;             // 位置: the template's packed movie, absolute path
    std::vector<int> frameRows; // ListBox_picture_hanghao: the template's rows in the frame list (used only)
};

} // namespace orvane
