#include "production/production_music.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "media_fixtures.h"
#include "support/test_support.h"

#include <QHash>

#include <gtest/gtest.h>

namespace orvane {
namespace {

AlbumSession sessionWithMusic(const QStringList& paths) {
    AlbumSession session;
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

TEST(ProductionMusic, RowsCoverTheAlbumSkippingUnreadableAndShortSongs) {
    const QHash<QString, qint64> lengths = {{QStringLiteral("/m/a.mp3"), 61900},
                                            {QStringLiteral("/m/bad.mp3"), -1},
                                            {QStringLiteral("/m/short.mp3"), 999},
                                            {QStringLiteral("/m/b.mp3"), 30500}};
    const MusicLengthReader reader = [&](const QString& path) { return lengths.value(path, -1); };
    AlbumSession session = sessionWithMusic({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/bad.mp3"),
                                             QStringLiteral("/m/short.mp3"), QStringLiteral("/m/b.mp3")});
    struct Case {
        const char* what;
        const char* mode;
        qint64 total;
        std::vector<Expected> rows;
    };
    // 61.9 s counts 61 × 25 = 1525 frames; the next song starts at 61.9 s = frame 1547.
    const Case cases[] = {
        {"one song covers it", token::moban_tongbu, 1000, {{0, 1525, 0}}},
        {"exactly the first song", token::moban_tongbu, 1547, {{0, 1525, 0}}},
        {"repeats from the start",
         token::moban_tongbu,
         5000,
         {{0, 1525, 0}, {3, 750, 1547}, {0, 1525, 2310}, {3, 750, 3857}, {0, 1525, 4620}}},
        {"music sync: each song once", token::yinyue_tongbu, 100000, {{0, 1525, 0}, {3, 750, 1547}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        session.syncMode = QString::fromLatin1(c.mode);
        QStringList logged;
        const auto rows = productionMusicRows(
            session, c.total, [&](const QString& line) { logged.append(line); }, reader);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].position, c.rows[i].position) << i;
            EXPECT_EQ(rows[i].frames, c.rows[i].frames) << i;
            EXPECT_EQ(rows[i].firstFrame, c.rows[i].firstFrame) << i;
            EXPECT_EQ(rows[i].path, session.ListView_daoru_yinyue[size_t(c.rows[i].position)].weizhi);
        }
        EXPECT_EQ(logged, (QStringList{QStringLiteral("跳过无法读取的音乐文件: /m/bad.mp3"),
                                       QStringLiteral("跳过无法读取的音乐文件: /m/short.mp3")}));
    }
}

TEST(ProductionMusic, NoPlayableSongGivesNoRowsAndTheLoopEnds) {
    AlbumSession session = sessionWithMusic({QStringLiteral("/m/bad.mp3")});
    for (const char* mode : {token::moban_tongbu, token::yinyue_tongbu}) {
        session.syncMode = QString::fromLatin1(mode);
        QStringList logged;
        EXPECT_TRUE(productionMusicRows(
                        session, 5000, [&](const QString& line) { logged.append(line); },
                        [](const QString&) { return qint64(-1); })
                        .empty());
        EXPECT_EQ(logged.size(), 1);
    }
}

TEST(ProductionMusic, ReadsRealFileLengths) {
    test::TempProgramFolder program;
    const QString song = program.file(QStringLiteral("song.mp3"));
    test::writeToneMp3(song, 1.5, 440);
    const QString broken = program.file(QStringLiteral("broken.mp3"));
    test::writeFile(broken, "not music");
    EXPECT_NEAR(double(readMusicLengthMs(song)), 1500, 60);
    EXPECT_EQ(readMusicLengthMs(broken), -1);
    EXPECT_EQ(readMusicLengthMs(program.file(QStringLiteral("missing.mp3"))), -1);
}

} // namespace
} // namespace orvane
