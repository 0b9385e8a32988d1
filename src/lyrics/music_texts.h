#pragma once

#include <QString>
#include <QStringList>

// Messages, captions and questions of the music and lyric flows.
namespace orvane::music_text {

inline const QString addMusicCaption = QStringLiteral("添加音乐");
inline const QString addLyricsCaption = QStringLiteral("添加歌词");
inline const QString deleteMusicCaption = QStringLiteral("删除音乐");
inline const QString deleteLyricsCaption = QStringLiteral("删除歌词");

inline const QString noMusic = QStringLiteral("没有添加音乐文件！");
inline const QString noMusicSelected = QStringLiteral("没有选中音乐文件！");
inline const QString deleteMusicQuestion = QStringLiteral("是否确定要删除当前选中的音乐文件?");
inline const QString selectedMusicDeleted = QStringLiteral("选中的音乐文件已经删除！");
inline const QString deleteAllMusicQuestion = QStringLiteral("是否确定要删除全部音乐文件?");
inline const QString allMusicDeleted = QStringLiteral("音乐文件已经全部删除！");

inline const QString noLyrics = QStringLiteral("没有添加歌词文件！");
inline const QString noLyricSelected = QStringLiteral("没有选中歌词文件！");
inline const QString deleteLyricQuestion = QStringLiteral("是否确定要删除当前选中的歌词文件?");
inline const QString selectedLyricDeleted = QStringLiteral("选中的歌词文件已经删除！");
inline const QString deleteAllLyricsQuestion = QStringLiteral("是否确定要删除全部歌词文件?");
inline const QString allLyricsDeleted = QStringLiteral("歌词文件已经全部删除！");

inline const QString noMusicChosen = QStringLiteral("没有选择音乐文件！");
inline const QString noLyricChosen = QStringLiteral("没有选择歌词文件！");

// Caption of the music total, under the music list and in the main window's music heading.
inline const QString musicTotalCaption = QStringLiteral("音乐总时长");

// Files of a selection that cannot be listed: skipped, named once at the end of the import.
inline QString unreadableMusic(const QStringList& paths) {
    return QStringLiteral("以下文件不是可以读取的MP3音乐文件,没有添加：") + paths.join(QStringLiteral(", "));
}
inline QString unreadableLyrics(const QStringList& paths) {
    return QStringLiteral("以下文件不是可以读取的LRC歌词文件,没有添加：") + paths.join(QStringLiteral(", "));
}

// The preview window, for a file moved or damaged since its import.
inline QString cannotPlayMusic(const QString& path) {
    return QStringLiteral("无法播放音乐文件：") + path;
}
inline QString cannotReadLyric(const QString& path) {
    return QStringLiteral("无法读取歌词文件：") + path;
}

} // namespace orvane::music_text
