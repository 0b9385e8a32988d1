#include "production/album_frame_renderer.h"

#include "album/tokens.h"
#include "effects/effect_fixture.h"
#include "effects/effect_records.h"
#include "media_fixtures.h"
#include "playback/album_fixture.h"
#include "production/album_production.h"
#include "production/output_rules.h"
#include "production/production_sink.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Lyric labels measure their text with the font machinery.
QGuiApplication& guiApplication() {
    static int argc = 1;
    static char name[] = "album_frame_renderer_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

struct LogSink : ProductionSink {
    void log(const QString& line) override { lines.append(line); }
    QStringList lines;
};

// Colour in the left half, where the fixture movies show their frame number.
QColor leftColour(const QImage& frame) {
    return frame.pixelColor(frame.width() / 8, frame.height() / 2);
}

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

class AlbumFrameRendererTest : public ::testing::Test {
protected:
    void SetUp() override { guiApplication(); }

    // Two templates of 30 and 40 frames and an ending movie of 100 frames, prepared at 800 × 450.
    std::unique_ptr<AlbumFrameRenderer> prepare(test::FixtureAlbum& album) {
        test::buildFixtureAlbum(album, program.path(), {30, 40}, 100);
        if (::testing::Test::HasFatalFailure())
            return {};
        prepareForType(album.session.outputSettings, QStringLiteral("DVD"));
        album.session.outputSettings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::biaoqing);
        Result<std::optional<AlbumFramePlan>> plan =
            prepareAlbumFrames(album.session, sink, album.interaction);
        EXPECT_TRUE(plan.ok()) << (plan.ok() ? "" : plan.error().toStdString());
        if (!plan.ok() || !plan.value())
            return {};
        return std::make_unique<AlbumFrameRenderer>(album.session, std::move(*plan.value()));
    }

    test::TempProgramFolder program;
    LogSink sink;
};

TEST_F(AlbumFrameRendererTest, TemplatesSwitchAtTheirLastFrameWithTransitionPicturesAndAFrozenTail) {
    test::FixtureAlbum album;
    auto renderer = prepare(album);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->frameCount(), 30 + 40 + 150);
    const QString handOver = renderer->plan().handOverPicture;
    std::vector<QImage> frames;
    for (int f = 0; f < renderer->frameCount(); ++f) {
        frames.push_back(renderer->renderFrame(f));
        ASSERT_FALSE(frames.back().isNull()) << f << renderer->error().toStdString();
        EXPECT_EQ(frames.back().size(), QSize(800, 450));
        if (f == 0) {
            // Before the first template: its background picture.
            EXPECT_EQ(test::readFile(handOver),
                      test::readFile(renderer->plan().rowFolders[0] + QStringLiteral("/wj_y_l_b_j.jpg")));
        }
        if (f == 30 || f == 70) {
            // Entering the next movie: the previous template's last frame.
            const QImage transition(handOver);
            ASSERT_FALSE(transition.isNull());
            EXPECT_TRUE(near(leftColour(transition), leftColour(frames[size_t(f - 1)])));
        }
    }
    renderer->release();
    // Movie frames by album frame: template 1, template 2, the ending.
    EXPECT_TRUE(near(leftColour(frames[29]), test::frameColour(29)));
    EXPECT_TRUE(near(leftColour(frames[30]), test::frameColour(0)));
    EXPECT_TRUE(near(leftColour(frames[69]), test::frameColour(39)));
    EXPECT_TRUE(near(leftColour(frames[70]), test::frameColour(0)));
    EXPECT_TRUE(near(leftColour(frames[169]), test::frameColour(99)));
    // The ending's movie is over: its last frame stays.
    EXPECT_EQ(frames[170], frames[169]);
    EXPECT_EQ(frames[219], frames[169]);
}

TEST_F(AlbumFrameRendererTest, LyricsFollowEachSongFromWhereItsSoundStarts) {
    test::FixtureAlbum album;
    const QString first = program.file(QStringLiteral("一.mp3"));
    const QString second = program.file(QStringLiteral("二.mp3"));
    test::writeToneMp3(first, 1.5, 440);
    test::writeToneMp3(second, 3.0, 660);
    const QString firstLyric = program.file(QStringLiteral("一.lrc"));
    const QString secondLyric = program.file(QStringLiteral("二.lrc"));
    // The table's own blank line answers "00:00": words start from the first second.
    test::writeFile(firstLyric, "[00:01.00]乙\n");
    test::writeFile(secondLyric, "[00:01.00]丙\n[00:02.00]丁\n");
    for (const QString& path : {first, second}) {
        MusicRecord music;
        music.weizhi = path;
        music.yinyuemingcheng = QFileInfo(path).completeBaseName();
        album.session.ListView_daoru_yinyue.push_back(music);
    }
    for (const QString& path : {firstLyric, secondLyric}) {
        LyricRecord lyric;
        lyric.weizhi = path;
        lyric.gecimingcheng = QFileInfo(path).completeBaseName();
        album.session.ListView_daoru_LRC.push_back(lyric);
    }
    album.session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    auto renderer = prepare(album);
    ASSERT_TRUE(renderer);
    const auto& music = renderer->plan().music;
    ASSERT_EQ(music.size(), 2u);
    // Music sync: as long as the songs' whole seconds, no ending.
    EXPECT_EQ(renderer->frameCount(), 25 + 75);
    const qint64 secondStarts = music[1].firstFrame;
    EXPECT_GE(secondStarts, 37); // 1.5 s of sound, not one whole second
    QStringList shown;
    for (int f = 0; f < renderer->frameCount(); ++f) {
        ASSERT_FALSE(renderer->renderFrame(f).isNull()) << renderer->error().toStdString();
        shown.append(renderer->lyricLabel().text);
    }
    renderer->release();
    EXPECT_EQ(shown[0], QString());
    EXPECT_EQ(shown[24], QString());
    EXPECT_EQ(shown[25], QStringLiteral("乙"));
    EXPECT_EQ(shown[int(secondStarts) - 1], QStringLiteral("乙"));
    // The next song's line goes with it, and its words come one second into its own sound.
    // The first frame at or after `ms` into the second song's sound.
    const auto frameAt = [&](qint64 ms) { return int((music[1].msBefore + ms + 39) / 40); };
    EXPECT_EQ(shown[int(secondStarts)], QString());
    EXPECT_EQ(shown[frameAt(1000) - 1], QString());
    EXPECT_EQ(shown[frameAt(1000)], QStringLiteral("丙"));
    EXPECT_EQ(shown[frameAt(2000) - 1], QStringLiteral("丙"));
    EXPECT_EQ(shown[frameAt(2000)], QStringLiteral("丁"));
}

TEST_F(AlbumFrameRendererTest, AMovieThatCannotBeLoadedFailsNamingTemplateAndFile) {
    test::FixtureAlbum album;
    auto renderer = prepare(album);
    ASSERT_TRUE(renderer);
    ASSERT_FALSE(renderer->renderFrame(0).isNull());
    const QString second = renderer->plan().rowMovies[1];
    test::writeFile(second, "{ not a movie");
    for (int f = 1; f < 30; ++f)
        ASSERT_FALSE(renderer->renderFrame(f).isNull());
    EXPECT_TRUE(renderer->renderFrame(30).isNull());
    EXPECT_TRUE(renderer->error().contains(QStringLiteral("模板1"))) << renderer->error().toStdString();
    EXPECT_TRUE(renderer->error().contains(second));
    renderer->release();
}

TEST_F(AlbumFrameRendererTest, ASecondMovieThreadDrawsTheSameFramesAsOne) {
    test::FixtureAlbum album;
    std::vector<std::vector<QImage>> drawn;
    auto single = prepare(album);
    ASSERT_TRUE(single);
    // The same album drawn again, from the same prepared folder, with the movie lane.
    AlbumFrameRenderer lane(album.session, single->plan());
    single->setMovieLane(false);
    lane.setMovieLane(true);
    for (AlbumFrameRenderer* renderer : {single.get(), &lane}) {
        std::vector<QImage> frames;
        for (int f = 0; f < renderer->frameCount(); ++f) {
            frames.push_back(renderer->renderFrame(f));
            ASSERT_FALSE(frames.back().isNull()) << f << renderer->error().toStdString();
        }
        renderer->release();
        drawn.push_back(std::move(frames));
    }
    ASSERT_EQ(drawn[0].size(), size_t(30 + 40 + 150));
    ASSERT_EQ(drawn[1].size(), drawn[0].size());
    // The lane drew about every other movie frame of every movie (a movie's last frame is never asked of
    // it), with its twin of the movie the renderer loaded.
    EXPECT_EQ(single->laneFrames(), 0);
    EXPECT_GE(lane.laneFrames(), (30 + 40 + 150) / 2 - 3);
    for (size_t f = 0; f < drawn[0].size(); ++f)
        EXPECT_EQ(drawn[0][f], drawn[1][f]) << "frame " << f;
    // The frames differ from each other, so the comparison sees a frame out of place.
    EXPECT_NE(drawn[0][10], drawn[0][11]);
    EXPECT_NE(drawn[0][29], drawn[0][30]);
}

TEST_F(AlbumFrameRendererTest, AnEffectStartsAtItsTimeRunsItsFramesOnceAndIsDone) {
    test::FixtureAlbum album;
    auto renderer = prepare(album);
    ASSERT_TRUE(renderer);
    // A picture effect of 4 frames starting at 00:00:05: album frames 125 to 128 (in the ending). Its
    // production frames are 480 × 240, drawn for 1920-wide renders: 200 × 100 on this 800-wide one.
    test::FixtureEffect effect;
    effect.frameCount = QStringLiteral("4");
    effect.production = QSize(480, 240);
    test::writeFixtureEffect(pictureEffectFolder(program.path(), 1), effect);
    Result<EffectRecord> row = makePictureEffectRow(program.path(), 1, QStringLiteral("00:00:05"));
    ASSERT_TRUE(row.ok()) << row.error().toStdString();
    album.session.TForm32_ListView_Image.push_back(row.value());
    const auto effectFrame = [](const QImage& frame, QPoint at) {
        const QColor colour = frame.pixelColor(at);
        return colour.red() == 0 && colour.blue() == 0 && colour.green() >= 1 && colour.green() <= 4
                   ? colour.green()
                   : 0;
    };
    for (int f = 0; f < renderer->frameCount(); ++f) {
        const QImage frame = renderer->renderFrame(f);
        ASSERT_FALSE(frame.isNull()) << f << renderer->error().toStdString();
        EXPECT_EQ(effectFrame(frame, QPoint(150, 80)), f >= 125 && f <= 128 ? f - 124 : 0) << "frame " << f;
        EXPECT_EQ(effectFrame(frame, QPoint(199, 99)), effectFrame(frame, QPoint(0, 0))) << "frame " << f;
        EXPECT_EQ(effectFrame(frame, QPoint(202, 102)), 0) << "frame " << f;
    }
    renderer->release();
    // Production leaves the rows idle for the next pass.
    EXPECT_EQ(album.session.TForm32_ListView_Image[0].qidong, QString::fromLatin1(token::tingzhi));
}

} // namespace
} // namespace orvane
