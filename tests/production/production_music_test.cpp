/*
 * Checks productionMusicRows, which lays the album's songs along the timeline as rows holding a
 * song's list position, frame count, first album frame, path and length. Each test builds a
 * session with albumWithMusic, sets syncMode, builds the AlbumTimeline, then asks for rows while a
 * lambda collects the skip lines. Song lengths come from a fake SongLengthProbe in the first two
 * tests and from real files in the last.
 */
#include "production/production_music.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "media_fixtures.h"
#include "playback/album_timeline.h"
#include "support/test_support.h"

#include <QHash>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// One completed template of `frames` frames and the given songs.
AlbumSession albumWithMusic(int frames, const QStringList& paths) {
    // Both records share xuhao "0", so the used template is matched to the index record whose mbdx
    // holds the frame count as text.
    AlbumSession session;
    TemplateIndexRecord record;
    record.xuhao = QStringLiteral("0");
    record.mbdx = QString::number(frames);
    session.ListView_mobancanshu.push_back(record);
    UsedTemplateRecord used;
    used.xuhao = QStringLiteral("0");
    used.zhaopianpipei = text::yiwancheng;
    session.ListView_moban_shiyong.push_back(used);
    for (const QString& path : paths) {
        MusicRecord music;
        music.weizhi = path;
        music.yinyuemingcheng = QFileInfo(path).completeBaseName();
        session.ListView_daoru_yinyue.push_back(music);
    }
    return session;
}

struct Expected {
    int position;
    int frames;
    qint64 firstFrame;
};

TEST(ProductionMusic, RowsCoverTheAlbumFromExactLengthsSkippingUnreadableAndShortSongs) {
    const QHash<QString, qint64> lengths = {{QStringLiteral("/m/a.mp3"), 61900},
                                            {QStringLiteral("/m/short.mp3"), 999},
                                            {QStringLiteral("/m/b.mp3"), 30500}};
    // Lengths are in milliseconds; paths missing from the table, like /m/bad.mp3, give -1, and 999
    // ms is too short to keep.
    const SongLengthProbe probe = [&](const QString& path) { return lengths.value(path, -1); };
    const QStringList songs = {QStringLiteral("/m/a.mp3"), QStringLiteral("/m/bad.mp3"),
                               QStringLiteral("/m/short.mp3"), QStringLiteral("/m/b.mp3")};
    struct Case {
        const char* what;
        const char* mode;
        int templateFrames; // the album is 150 frames longer in template sync
        std::vector<Expected> rows;
        bool shortReached;
    };
    // 61.9 s counts 61 × 25 = 1525 frames, but the next song's sound starts at 61.9 s = frame 1547.
    const Case cases[] = {
        {"one song covers it", token::moban_tongbu, 850, {{0, 1525, 0}}, false},
        {"repeats from the start",
         token::moban_tongbu,
         4850,
         {{0, 1525, 0}, {3, 750, 1547}, {0, 1525, 2310}, {3, 750, 3857}, {0, 1525, 4620}},
         true},
        {"music sync: each song once", token::yinyue_tongbu, 100, {{0, 1525, 0}, {3, 750, 1547}}, true},
    };
    // The album is templateFrames + 150 frames, so 5000 in the second case. b.mp3 counts 30 × 25 =
    // 750 frames but sounds for 762.5, so the restart falls at 1547 + 762.5 ≈ 2310, then 3857 and
    // 4620, whose 1525 frames end at 6145, past 5000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlbumSession session = albumWithMusic(c.templateFrames, songs);
        session.syncMode = QString::fromLatin1(c.mode);
        const AlbumTimeline timeline = buildAlbumTimeline(session, probe);
        QStringList logged;
        const auto rows =
            productionMusicRows(session, timeline, [&](const QString& line) { logged.append(line); });
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].position, c.rows[i].position) << i;
            EXPECT_EQ(rows[i].frames, c.rows[i].frames) << i;
            EXPECT_EQ(rows[i].firstFrame, c.rows[i].firstFrame) << i;
            EXPECT_EQ(rows[i].path, songs[c.rows[i].position]);
        }
        // The sound covers the album.
        EXPECT_GE(rows.back().endFrame(), timeline.totalFrames);
        // Each skipped file is logged once even when the list repeats; in the first case bad.mp3
        // is still logged though a.mp3 alone covers the 1000 frames.
        QStringList skipped = {QStringLiteral("跳过无法读取的音乐文件: /m/bad.mp3")};
        if (c.shortReached)
            skipped.append(QStringLiteral("跳过无法读取的音乐文件: /m/short.mp3"));
        EXPECT_EQ(logged, skipped);
    }
}

// In both sync modes no song qualifies, so no rows come back and each file is logged once; the
// test finishing shows the repeat does not spin.
TEST(ProductionMusic, NoPlayableSongGivesNoRowsAndTheLoopEnds) {
    for (const char* mode : {token::moban_tongbu, token::yinyue_tongbu}) {
        AlbumSession session =
            albumWithMusic(100, {QStringLiteral("/m/bad.mp3"), QStringLiteral("/m/short.mp3")});
        session.syncMode = QString::fromLatin1(mode);
        const AlbumTimeline timeline = buildAlbumTimeline(
            session, [](const QString& path) { return path.contains(QLatin1String("short")) ? 500 : -1; });
        QStringList logged;
        EXPECT_TRUE(productionMusicRows(session, timeline, [&](const QString& line) {
                        logged.append(line);
                    }).empty());
        EXPECT_EQ(logged.size(), 2);
    }
}

TEST(ProductionMusic, ReadsRealFiles) {
    test::TempProgramFolder program;
    const QString song = program.file(QStringLiteral("song.mp3"));
    // 1.5 s of tone gives 1 × 25 = 25 frames by the whole-second count of the first test; lengthMs
    // may stray 60 ms from 1500.
    test::writeToneMp3(song, 1.5, 440);
    const QString broken = program.file(QStringLiteral("broken.mp3"));
    test::writeFile(broken, "not music");
    AlbumSession session = albumWithMusic(25, {song, broken});
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    const AlbumTimeline timeline = buildAlbumTimeline(session);
    QStringList logged;
    const auto rows =
        productionMusicRows(session, timeline, [&](const QString& line) { logged.append(line); });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(double(rows[0].lengthMs), 1500, 60);
    EXPECT_EQ(rows[0].frames, 25);
    EXPECT_EQ(logged, QStringList{QStringLiteral("跳过无法读取的音乐文件: ") + broken});
}

} // namespace
} // namespace orvane
