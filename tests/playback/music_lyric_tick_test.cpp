/*
 * Drives MusicLyricTick frame by frame through a schedule of three songs. At each frame it checks
 * the lyric label and four clock fields that the tick writes into AlbumSession. Lyrics are written
 * as LRC files, one per song, and added to the session in song order. The rows follow 25 frames a
 * second: song 0 covers frames 0 to 74 and song 1 starts at 75. Song 2 starts at 125, and the rows
 * expect no lyric for it.
 */
#include "playback/music_lyric_tick.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(MusicLyricTick, FollowsTheSongScheduleWithEachSongsLyric) {
    test::TempProgramFolder folder;
    AlbumSession session;
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    const QStringList lyrics = {QStringLiteral("[00:01.00]一\n[00:02.50]二\n"),
                                QStringLiteral("[00:00.50]三\n[00:01.00]四\n")};
    for (int i = 0; i < 2; ++i) {
        LyricRecord lyric;
        lyric.weizhi = folder.file(QStringLiteral("song%1.lrc").arg(i));
        test::writeFile(lyric.weizhi, lyrics[i].toUtf8());
        session.ListView_daoru_LRC.push_back(lyric);
    }
    AlbumTimeline timeline;
    timeline.songs = {{0, 0, 3000, 75, 0}, {1, 1, 2000, 50, 75}, {2, -1, 1000, 25, 125}};
    // Each lyric label is measured as 100x20 by the supplied callback, so the layout does not
    // depend on fonts.
    MusicLyricTick tick(session, timeline, {800, 450}, [](const LyricLabel&) { return QSize(100, 20); });
    // begin() must come before the first update().
    tick.begin();

    struct Row {
        qint64 frame;
        const char* words;
        const char* musicClock;
        const char* song;
        const char* added;
        const char* albumClock;
        bool starts;
    };
    // Worked example: frame 25 is 1 s into song 0, so "[00:01.00]一" shows. Frame 74 is 2.96 s in,
    // so "二" still shows. At frame 75 song 1 starts, "added" becomes 3 (the seconds of the earlier
    // song), and no line shows until 0.5 s. Frame 100 is 1 s into song 1, so "四" shows. At frame
    // 125 "added" becomes 3 + 2 = 5.
    const Row rows[] = {
        {0, "", "00:00", "0", "0", "00:00:00", true},      {24, "", "00:00", "0", "0", "00:00:00", false},
        {25, "一", "00:01", "0", "0", "00:00:01", false},  {50, "二", "00:02", "0", "0", "00:00:02", false},
        {74, "二", "00:02", "0", "0", "00:00:02", false},  {75, "", "00:00", "1", "3", "00:00:03", true},
        {100, "四", "00:01", "1", "3", "00:00:04", false}, {125, "", "00:00", "2", "5", "00:00:05", true},
    };
    for (const Row& r : rows) {
        // update() returns a non-null segment only on the frame where a song starts.
        const SongSegment* started = tick.update(r.frame);
        EXPECT_EQ(started != nullptr, r.starts) << r.frame;
        EXPECT_EQ(tick.label().text, QString::fromUtf8(r.words)) << r.frame;
        EXPECT_EQ(session.Edit_yinyue_shijian, QLatin1String(r.musicClock)) << r.frame;
        EXPECT_EQ(session.Edit_yinyue_leijia, QLatin1String(r.song)) << r.frame;
        EXPECT_EQ(session.Edit_sui_yinyue_shijian, QLatin1String(r.added)) << r.frame;
        EXPECT_EQ(session.Label_danqianshijian, QLatin1String(r.albumClock)) << r.frame;
    }
    // A real player's position stands in for the schedule.
    tick.update(130, 2600);
    EXPECT_EQ(session.Edit_yinyue_shijian, QStringLiteral("00:02"));
    tick.clear();
    // clear() empties the label text.
    EXPECT_TRUE(tick.label().text.isEmpty());
}

} // namespace
} // namespace orvane
