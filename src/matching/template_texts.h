#pragma once

#include <QString>

// Messages and captions of template management.
namespace orvane::template_text {

inline const QString noPhotosForTray = QStringLiteral("没有添加照片文件,不能完成照片文件与模板文件的匹配！");
inline const QString trayLoaded = QStringLiteral("加载照片文件完成！");
inline const QString noUsedTemplates = QStringLiteral("没有添加模板文件！");
inline const QString noTemplateSelected = QStringLiteral("没有选中模板文件！");
inline const QString noLibraryTemplates = QStringLiteral("没有找到模板文件！");
inline const QString noTemplateShown =
    QStringLiteral("没有选中已经添加模板文件！选中模板后,模板所需照片框会出现");
inline const QString deleteCaption = QStringLiteral("删除模板文件");
// Only the album's use of a template is removed, never the library file: the questions say so.
inline const QString deleteOneQuestion = QStringLiteral("从相册中删除此模板?");
inline const QString deleteAllQuestion = QStringLiteral("从相册中删除全部模板?");
inline const QString deletedOne = QStringLiteral("选中的模板文件已经删除！");
inline const QString deletedAll = QStringLiteral("已经使用的模板文件已经全部删除！");
inline const QString unreadablePhoto = QStringLiteral("无法读取照片文件：");
inline const QString unreadableTemplate = QStringLiteral("无法读取模板文件,不能预览：");

// A drop on a frame of the other orientation.
inline QString needsOrientation(bool horizontalFrame) {
    return QStringLiteral("此处需要一张") + (horizontalFrame ? QStringLiteral("横") : QStringLiteral("竖")) +
           QStringLiteral("照片！");
}

// A used preview of a template with `empty` frames that hold no photo.
inline QString unmatchedFrames(qsizetype empty) {
    return QStringLiteral("选中的模板文件,照片与此模板还有 ") + QString::number(empty) +
           QStringLiteral(" 处没有完成匹配！");
}

} // namespace orvane::template_text
