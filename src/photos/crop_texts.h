/*
 * Message texts of the photo crop editor: a template mismatch, the two zoom limits (both returning
 * the photo to its default size), and the outcomes of a save and of undo.
 */
#pragma once

#include <QString>

// Messages of the photo crop editor.
namespace orvane::crop_text {

inline const QString notMatched = QStringLiteral("添加的照片文件没有与模板文件匹配！");
inline const QString zoomInLimit = QStringLiteral("不能再放大了,点[确定]按钮，照片大小恢复到默认大小！");
inline const QString zoomOutLimit = QStringLiteral("不能再缩小了,点[确定]按钮，照片大小恢复到默认大小！");
inline const QString saved = QStringLiteral("保存剪裁完成！");
inline const QString undone = QStringLiteral("已经撤销上一次保存的剪裁！");
inline const QString unsavedUndone = QStringLiteral("已经撤销没有保存的移动和缩放！");
inline const QString nothingToUndo = QStringLiteral("没有可以撤销的剪裁！");

} // namespace orvane::crop_text
