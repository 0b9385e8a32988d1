#pragma once

#include <QString>
#include <QStringList>

// Messages of the photo flows that more than one flow shows.
namespace orvane::photo_text {

inline const QString noPhotos = QStringLiteral("没有添加照片文件！");
inline const QString noPhotoSelected = QStringLiteral("没有选中照片文件！");
inline const QString matchingDone = QStringLiteral("照片与模板自动匹配已完成！");
inline const QString deleteCaption = QStringLiteral("删除照片");

// Files of a selection that are no readable JPEG photos: skipped, named once at the end of the import.
inline QString unreadableFiles(const QStringList& paths) {
    return QStringLiteral("以下文件不是可以读取的JPG照片文件,没有添加：") + paths.join(QStringLiteral(", "));
}

// Photos that no template of the library (or of the combo template) can take: they stay unplaced.
inline QString unplacedPhotos(const QStringList& paths) {
    return QStringLiteral("以下照片没有找到可以放入的模板,没有自动套版：") + paths.join(QStringLiteral(", "));
}

} // namespace orvane::photo_text
