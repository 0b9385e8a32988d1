#pragma once

#include <QString>

// Chinese texts that the lists store as values and compare, kept in one place so that a typo
// cannot split a state in two.
namespace orvane::text {

// Placed mark of a photo (套版) and of a queued photo (完成).
inline const QString wancheng = QStringLiteral("完成");

// Photo match of a used template (照片匹配).
inline const QString yiwancheng = QStringLiteral("已完成");
inline const QString weiwancheng = QStringLiteral("未完成");

// Template type (类型) and kind (分类).
inline const QString danzhangmoban = QStringLiteral("单张模板");
inline const QString gaojimoban = QStringLiteral("高级模板");
inline const QString hengzhaomoban = QStringLiteral("横照模板");
inline const QString shuzhaomoban = QStringLiteral("竖照模板");
inline const QString zonghemoban = QStringLiteral("综合模板");

// How an effect was placed (添加方式) and its unused end time (结束时间).
inline const QString shoudongtianjia = QStringLiteral("手动添加");
inline const QString zidongtianjia = QStringLiteral("自动添加");
inline const QString zanwu = QStringLiteral("暂无");

// Lyric settings defaults: the unused "===" column and the font.
inline const QString zanshibuyong = QStringLiteral("暂时不用");
inline const QString heiti = QStringLiteral("黑体");

} // namespace orvane::text
