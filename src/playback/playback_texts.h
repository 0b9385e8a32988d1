#pragma once

#include <QString>
#include <QStringList>

// The album preview's own messages.
namespace orvane::text {

inline const QString noMusicForMusicSync =
    QStringLiteral("没有找到音乐文件！使用随音乐文件同步,至少添加一个音乐文件！");
inline const QString noTemplatesToPlay = QStringLiteral("没有添加模板文件！");
inline const QString noCompletedTemplates = QStringLiteral("没有已完成照片匹配的模板文件,无法播放相册！");
inline const QString unreadableShownBlank = QStringLiteral("以下文件无法读取,预览中显示为空白：");
inline const QString damagedShownInPart = QStringLiteral("以下照片文件已损坏,预览中只显示了可读取的部分：");
inline const QString unplayableSongsSkipped = QStringLiteral("以下音乐文件无法播放,已经跳过：");
inline const QString autoCompleteCaption = QStringLiteral("自动完成");

// A message naming files: its heading, then one path a line.
inline QString listedFiles(const QString& heading, const QStringList& paths) {
    return heading + QLatin1Char('\n') + paths.join(QLatin1Char('\n'));
}

} // namespace orvane::text
