#pragma once

#include <QString>

// The album project's messages and captions, used exactly as the user sees them.
namespace orvane::project_text {

inline const QString newAlbum = QStringLiteral("新建相册");
inline const QString openProject = QStringLiteral("打开相册工程…");
inline const QString saveProject = QStringLiteral("保存相册工程");
inline const QString saveProjectAs = QStringLiteral("另存为…");
inline const QString recentProjects = QStringLiteral("最近的相册工程");
inline const QString noRecentProjects = QStringLiteral("（无）");
inline const QString fileFilter = QStringLiteral("Orvane 相册工程 (*.orvane)");
inline const QString untitled = QStringLiteral("未命名相册");

inline const QString saveQuestion = QStringLiteral("相册已修改，是否保存?");
inline const QString saveButton = QStringLiteral("保存");
inline const QString dontSaveButton = QStringLiteral("不保存");
inline const QString cancelButton = QStringLiteral("取消");

inline const QString newerVersion = QStringLiteral("此相册工程由较新版本的 Orvane 保存，无法打开");
// %1: the file.
inline const QString damaged = QStringLiteral("相册工程已损坏，无法打开：\n%1");
inline const QString foreign = QStringLiteral("不是 Orvane 相册工程，无法打开：\n%1");
inline const QString unreadable = QStringLiteral("相册工程无法读取：\n%1");
// %1: the file, %2: the limit.
inline const QString tooManyPhotos = QStringLiteral("相册工程中的照片超过 %2 张，无法打开：\n%1");
inline const QString saveFailed = QStringLiteral("相册工程无法保存：\n%1");

// Followed by the files, one a line.
inline const QString missingFiles = QStringLiteral("以下文件已找不到：");
inline const QString locateFolder = QStringLiteral("查找文件夹…");
inline const QString locateCaption = QStringLiteral("文件已移动到哪个文件夹？");
// Followed by the template names, one a line.
inline const QString missingTemplates = QStringLiteral("以下模板在模板库中已找不到，已从相册中略去：");
// "…" and the number of further lines left out of a long list.
inline const QString moreLines = QStringLiteral("……等共 %1 个");

inline const QString recoveryCaption = QStringLiteral("恢复相册");
inline const QString recoveryQuestion = QStringLiteral("检测到上次未正常退出的相册，是否恢复?");
inline const QString recoverButton = QStringLiteral("恢复");
inline const QString discardButton = QStringLiteral("放弃");

} // namespace orvane::project_text
