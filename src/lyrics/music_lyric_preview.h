#pragma once

#include "lyrics/lyric_display.h"
#include "lyrics/lyric_label.h"
#include "lyrics/lyric_timeline.h"

#include <QString>
#include <QStringList>

namespace orvane {

class AlbumSession;
class Interaction;
class MusicPlayer;

// The music and lyric preview TForm15 without its widgets: the two selectors, the clock labels and the
// lyric line on the 679 × 390 panel, over the program's one MusicPlayer and a lyric table of its own.
//
// Choices made here:
// - The line comes only from the lyric chosen in this opening: never from a table another song parsed last,
//   nor from a lyric position left over from an earlier opening (it may name a row deleted since).
// - Choosing music while no lyric is chosen also chooses its paired lyric (pairedLyricRow); choosing a lyric
//   while no music is chosen chooses the first song it pairs with.
// - A song moved or damaged since its import: "无法播放音乐文件：" + path, the music selector back to none,
//   total "00:00". A lyric that cannot be read: "无法读取歌词文件：" + path; the music plays on without
//   words.
// - Stopping, the end of the song and leaving the window release the player's file.
class MusicLyricPreview {
public:
    MusicLyricPreview(AlbumSession& session, MusicPlayer& player, Interaction& interaction,
                      LyricLabelMeasure measure = measureLyricLabel);

    // Opening for music (bofangyingyue) or lyrics (bofanggeci): refused with "没有添加音乐文件！" when no
    // music is listed, in either mode. Otherwise nothing chosen, both clocks "00:00", no line.
    bool open(const QString& mode);
    // "播放音乐", "停止播放", "返回"/the close box.
    void play();
    void stop();
    void close() { stop(); }
    // The window's timer: clock, line, and idle again once the song has ended.
    void tick();

    // Selector choices: a row of the music or lyric list, -1 for none.
    void chooseMusic(int row);
    void chooseLyric(int row);

    const QString& mode() const { return m_mode; }
    QStringList musicNames() const;
    QStringList lyricNames() const;
    int musicChoice() const { return m_music; }
    int lyricChoice() const { return m_lyric; }
    bool isPlaying() const { return m_playing; }
    const QString& currentTime() const { return m_current; }
    const QString& totalTime() const { return m_total; }
    const LyricLabel& line() const { return m_label; }

    static constexpr int kTickMs = 40;

private:
    bool loadMusic();
    void releasePlayer();

    AlbumSession& m_session;
    MusicPlayer& m_player;
    Interaction& m_interaction;
    LyricLabelMeasure m_measure;
    LyricTimeline m_timeline;
    QString m_mode;
    int m_music = -1;
    int m_lyric = -1;
    bool m_playing = false;
    QString m_current = QStringLiteral("00:00");
    QString m_total = QStringLiteral("00:00");
    LyricLabel m_label;
};

} // namespace orvane
