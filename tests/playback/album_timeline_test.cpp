/*
 * Tests how long an album lasts and how its playback timeline is laid out from an AlbumSession.
 * albumOf builds a library with a frame length for each template, plus rows of used templates.
 * Only rows marked completed take part. addSongs adds music rows, and probeOf stands in for
 * reading each song's length in milliseconds. The AlbumLength tests check the labels that
 * refreshAlbumLength and onAlbumFrameChanged write. The AlbumTimeline tests check the template
 * segments, the ending and the song segments that buildAlbumTimeline returns, in template sync and
 * in music sync.
 */
#include "playback/album_timeline.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"

#include <gtest/gtest.h>

#include <map>

namespace orvane {
namespace {

// Library templates of the given lengths; used rows refer to them by number, each completed or not.
struct Row {
    // Index into the library list given to albumOf; it is matched through the used record's xuhao.
    int templateNumber;
    bool completed;
};

// Library record i gets xuhao i and mbdx lengths[i] as text. Each row becomes a used record whose
// xuhao names its template and whose zhaopianpipei holds the completed or uncompleted text, which
// decides whether the row plays. syncMode is left at the session's default, which the tests below
// show behaving as template sync.
AlbumSession albumOf(const std::vector<int>& lengths, const std::vector<Row>& rows) {
    AlbumSession session;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        TemplateIndexRecord record;
        record.xuhao = QString::number(i);
        record.mbdx = QString::number(lengths[i]);
        session.ListView_mobancanshu.push_back(record);
    }
    for (const Row& row : rows) {
        UsedTemplateRecord used;
        used.xuhao = QString::number(row.templateNumber);
        used.moban = QStringLiteral("t%1").arg(row.templateNumber);
        used.zhaopianpipei = row.completed ? text::yiwancheng : text::weiwancheng;
        session.ListView_moban_shiyong.push_back(used);
    }
    return session;
}

// weizhi gets a /music/<name>.mp3 path, so probeOf can find the song again by its bare name; no
// length text is set.
void addSongs(AlbumSession& session, const QStringList& names) {
    for (const QString& name : names) {
        MusicRecord music;
        music.yinyuemingcheng = name;
        music.weizhi = QStringLiteral("/music/") + name + QStringLiteral(".mp3");
        session.ListView_daoru_yinyue.push_back(music);
    }
}

// Song lengths by file name; a name not listed cannot be opened.
SongLengthProbe probeOf(std::map<QString, qint64> lengths) {
    // The map is captured by value, so the probe outlives its argument. The path is cut to its
    // last component and then to the text before the first dot, so /music/a.mp3 looks up a; a name
    // not in the map returns -1.
    return [lengths](const QString& path) {
        const auto it = lengths.find(path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0));
        return it == lengths.end() ? qint64(-1) : it->second;
    };
}

// At 25 frames a second (1150 frames shows as 46 s), the lengths 250, 300 and 450, all completed,
// make 1000 frames, plus a 150-frame ending, 1150 in all. Leaving out the incomplete 300 gives
// 850, or 34 s. With nothing completed there is no ending either, so the length is 0.
TEST(AlbumLength, CountsCompletedTemplatesPlusTheEnding) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        qint64 frames;
        const char* clock;
    };
    const std::vector<Case> cases = {
        {"three completed", {{0, true}, {1, true}, {2, true}}, 1150, "00:00:46"},
        {"incomplete rows add nothing", {{0, true}, {1, false}, {2, true}}, 850, "00:00:34"},
        {"none completed", {{0, false}, {2, false}}, 0, "00:00:00"},
        {"no used template", {}, 0, "00:00:00"},
    };
    for (const Case& c : cases) {
        AlbumSession session = albumOf({250, 300, 450}, c.rows);
        // A non-zero clock, so the check below proves that refreshAlbumLength resets the current
        // time.
        session.Label_danqianshijian = QStringLiteral("00:00:09");
        EXPECT_EQ(albumLengthFrames(session), c.frames) << c.name;
        refreshAlbumLength(session);
        EXPECT_EQ(session.Label_zongshijian, QString::fromLatin1(c.clock)) << c.name;
        EXPECT_EQ(session.Label_danqianshijian, QStringLiteral("00:00:00")) << c.name;
    }
}

// In music sync the total is the sum of each song's yinyueshichang text, e.g. 1:05 + 2:00 = 3:05.
// An empty text adds nothing, and without a completed template the album is empty whatever the
// music.
TEST(AlbumLength, MusicSyncLastsAsLongAsTheMusicList) {
    struct Case {
        const char* name;
        std::vector<Row> rows;
        QStringList songs;
        const char* clock;
    };
    const std::vector<Case> cases = {
        {"two songs", {{0, true}}, {QStringLiteral("00:01:05"), QStringLiteral("00:02:00")}, "00:03:05"},
        {"an unreadable length adds nothing",
         {{0, true}},
         {QStringLiteral("00:00:30"), QString()},
         "00:00:30"},
        {"no music", {{0, true}}, {}, "00:00:00"},
        {"no completed template", {{0, false}}, {QStringLiteral("00:01:05")}, "00:00:00"},
    };
    for (const Case& c : cases) {
        AlbumSession session = albumOf({250}, c.rows);
        session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
        for (const QString& length : c.songs) {
            MusicRecord song;
            song.yinyueshichang = length;
            session.ListView_daoru_yinyue.push_back(song);
        }
        session.Label_danqianshijian = QStringLiteral("00:00:09");
        refreshAlbumLength(session);
        EXPECT_EQ(session.Label_zongshijian, QString::fromLatin1(c.clock)) << c.name;
        EXPECT_EQ(session.Label_danqianshijian, QStringLiteral("00:00:00")) << c.name;
        // Template sync of the same album is unchanged: the template and the ending.
        session.syncMode = QString::fromLatin1(token::moban_tongbu);
        // Template sync: 250 template frames plus the 150-frame ending make 400 frames, which is
        // 16 s.
        refreshAlbumLength(session);
        EXPECT_EQ(session.Label_zongshijian,
                  c.rows[0].completed ? QStringLiteral("00:00:16") : QStringLiteral("00:00:00"))
            << c.name;
    }
}

// Edit_zong_leijia_zhen holds a frame count; 100 frames at 25 a second is 4 s. In music sync the
// current-time label ignores it and stays at zero.
TEST(AlbumLength, OnlyTemplateSyncFollowsTheFrameClock) {
    AlbumSession session = albumOf({250}, {{0, true}});
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    session.Edit_zong_leijia_zhen = QStringLiteral("100");
    onAlbumFrameChanged(session);
    EXPECT_EQ(session.Label_danqianshijian, QStringLiteral("00:00:00"));

    session.syncMode = QString::fromLatin1(token::moban_tongbu);
    onAlbumFrameChanged(session);
    EXPECT_EQ(session.Label_danqianshijian, QStringLiteral("00:00:04"));
}

TEST(AlbumTimeline, TemplateSyncPlaysCompletedTemplatesThenTheEnding) {
    // Row 1 is incomplete, so only rows 0 and 2 play, in row order rather than template order:
    // template 2 (450 frames) from 0, template 0 (250) from 450, then the ending from 700 to 850.
    // usedRow keeps the row's place among all used rows, and completedIndex its place among the
    // completed ones.
    AlbumSession session = albumOf({250, 300, 450}, {{2, true}, {1, false}, {0, true}});
    addSongs(session, {QStringLiteral("a"), QStringLiteral("bad"), QStringLiteral("b")});
    const AlbumTimeline timeline =
        buildAlbumTimeline(session, probeOf({{QStringLiteral("a"), 10999}, {QStringLiteral("b"), 4000}}));

    ASSERT_EQ(timeline.segments.size(), 3u);
    EXPECT_EQ(timeline.segments[0].usedRow, 0);
    EXPECT_EQ(timeline.segments[0].templateNumber, 2);
    EXPECT_EQ(timeline.segments[0].frames, 450);
    EXPECT_EQ(timeline.segments[1].usedRow, 2);
    EXPECT_EQ(timeline.segments[1].completedIndex, 1);
    EXPECT_EQ(timeline.segments[1].startFrame, 450);
    EXPECT_TRUE(timeline.segments[2].isEnding());
    EXPECT_EQ(timeline.segments[2].startFrame, 700);
    EXPECT_EQ(timeline.segments[2].frames, kEndingFrames);
    EXPECT_EQ(timeline.totalFrames, 850);
    // segmentAt is half-open: 449 still belongs to the first segment, 849 is the ending's last
    // frame, and 850 is past the end.
    EXPECT_EQ(timeline.segmentAt(449)->usedRow, 0);
    EXPECT_EQ(timeline.segmentAt(450)->usedRow, 2);
    EXPECT_TRUE(timeline.segmentAt(849)->isEnding());
    EXPECT_EQ(timeline.segmentAt(850), nullptr);

    // Songs of 250 and 100 frames repeat until the 850 frames are covered; the unplayable one is named.
    EXPECT_EQ(timeline.unplayableSongs, QStringList{QStringLiteral("/music/bad.mp3")});
    std::vector<std::pair<int, qint64>> songs;
    for (const SongSegment& song : timeline.songs)
        songs.push_back({song.musicRow, song.startFrame});
    // a lasts 10999 ms, cut to 10 s = 250 frames; b lasts 4000 ms = 100 frames. They alternate a,
    // b, a, b, a from 0, 250, 350, 600 and 700, and the last a starts before 850 and runs past it.
    // musicRow keeps the list index, so the skipped bad song leaves a gap at 1.
    const std::vector<std::pair<int, qint64>> expected = {{0, 0}, {2, 250}, {0, 350}, {2, 600}, {0, 700}};
    EXPECT_EQ(songs, expected);
    EXPECT_EQ(timeline.songs[0].frames, 250); // 10999 ms counts as 10 whole seconds
}

// In music sync the songs set the length: 8000 ms is 200 frames, and 4500 ms is cut to 4 s, 100
// frames, so 300 in all. The completed rows 0 and 1 (100 and 60 frames) repeat, the fourth pass is
// cut to the 40 frames left, and no ending is added.
TEST(AlbumTimeline, MusicSyncLoopsTemplatesUntilEverySongHasPlayed) {
    AlbumSession session = albumOf({100, 60}, {{0, true}, {1, true}, {1, false}});
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    addSongs(session, {QStringLiteral("a"), QStringLiteral("b")});
    const AlbumTimeline timeline =
        buildAlbumTimeline(session, probeOf({{QStringLiteral("a"), 8000}, {QStringLiteral("b"), 4500}}));

    EXPECT_EQ(timeline.totalFrames, 300); // 8 s + 4 s
    ASSERT_EQ(timeline.songs.size(), 2u);
    EXPECT_EQ(timeline.songs[1].startFrame, 200);
    std::vector<std::tuple<int, qint64, int>> steps;
    for (const TimelineSegment& s : timeline.segments) {
        EXPECT_FALSE(s.isEnding());
        steps.push_back({s.usedRow, s.startFrame, s.frames});
    }
    const std::vector<std::tuple<int, qint64, int>> expected = {
        {0, 0, 100}, {1, 100, 60}, {0, 160, 100}, {1, 260, 40}};
    EXPECT_EQ(steps, expected);
    // step counts segments from 0, so the fourth segment is step 3.
    EXPECT_EQ(timeline.segments.back().step, 3);
}

TEST(AlbumTimeline, NothingToPlay) {
    {
        // No completed template: no segments, even with a playable song.
        AlbumSession session = albumOf({100}, {{0, false}});
        addSongs(session, {QStringLiteral("a")});
        const AlbumTimeline timeline = buildAlbumTimeline(session, probeOf({{QStringLiteral("a"), 5000}}));
        EXPECT_EQ(timeline.totalFrames, 0);
        EXPECT_TRUE(timeline.segments.empty());
    }
    {
        // Music sync without a playable song has no clock to follow.
        AlbumSession session = albumOf({100}, {{0, true}});
        session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
        addSongs(session, {QStringLiteral("bad")});
        const AlbumTimeline timeline = buildAlbumTimeline(session, probeOf({}));
        EXPECT_EQ(timeline.totalFrames, 0);
        EXPECT_TRUE(timeline.segments.empty());
        EXPECT_EQ(timeline.unplayableSongs.size(), 1);
    }
    {
        // Template sync without music still plays, silently.
        AlbumSession session = albumOf({100}, {{0, true}});
        // 100 template frames plus the 150-frame ending; with no music rows there are no songs.
        const AlbumTimeline timeline = buildAlbumTimeline(session, probeOf({}));
        EXPECT_EQ(timeline.totalFrames, 250);
        EXPECT_TRUE(timeline.songs.empty());
    }
}

} // namespace
} // namespace orvane
