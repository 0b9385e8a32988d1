#pragma once

#include "orvane_version.h"

#include <QString>

// The main window's own messages and captions, used exactly as the user sees them.
namespace orvane::text {

inline const QString appTitle = QStringLiteral("Orvane");
inline const QString versionLabel = QStringLiteral("Vetrel " ORVANE_VERSION);

inline const QString playingRefusal = QStringLiteral("正在播放相册,点停止按钮后,再操作！");
inline const QString noPhotos = QStringLiteral("没有添加照片文件！");
inline const QString noPhotoChosen = QStringLiteral("没有选中照片文件！");
inline const QString alreadyFirstPage = QStringLiteral("已经是第一页了！");
inline const QString alreadyLastPage = QStringLiteral("已经是最后一页了！");
inline const QString cannotZoomOut = QStringLiteral("不能再缩小了,点[确定]按钮，照片大小恢复到默认大小！");
inline const QString doubleClickToPreview = QStringLiteral("双击照片预览效果！");
inline const QString noPhotosForTemplateManagement =
    QStringLiteral("没有添加照片文件！使用模板管理功能,至少添加一张照片文件！");
inline const QString noMusic = QStringLiteral("没有添加音乐文件！");
inline const QString loadingPhotos = QStringLiteral("加载照片");

// Start-up on a library that cannot be used: %1 is the folder searched for vevevev (several joined by ”、“).
inline const QString libraryUnusable =
    QStringLiteral("模板库不能使用，软件无法启动。\n在文件夹“%1”中没有找到模板库 vevevev，或模板库已损坏。\n"
                   "请重新安装软件。");

// A second copy whose running copy could not be brought to the front.
inline const QString alreadyRunning = QStringLiteral("Orvane 已在运行");

inline const QString exitCaption = QStringLiteral("退出软件");
inline const QString exitQuestion = QStringLiteral("是否退出软件?");

} // namespace orvane::text
