/*
 * Drives PreviewEngine over a fixture album built for each test, inspecting the session's text
 * fields after each step. Pacing is off, so stepFrame() advances exactly one frame per call and
 * the tests can walk every frame. Song lengths come from a table through setSongLengthProbe
 * instead of from the files. The tests cover the refusals and the matching question play() can
 * raise, and stepping through templates and the ending. They also cover stopping mid-change, music
 * sync, and damaged endings or photos. The test interaction records messages and questions, and
 * answers questions from a preset list.
 */
#include "playback/preview_engine.h"

#include "album/texts.h"
#include "album/tokens.h"
#include "library/library_paths.h"
#include "playback/album_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace orvane {
namespace {

using test::FixtureAlbum;

// Hue distance, so JPEG and scaling noise does not matter.
bool looksLike(const QColor& shown, const QColor& expected) {
    // Hue difference wrapped around the colour circle: hues 355 and 5 give d = 350, and min(350,
    // 10) = 10 counts as a match. A value above 150 rules out dark pixels.
    const int d = qAbs(shown.hsvHue() - expected.hsvHue());
    return qMin(d, 360 - d) < 12 && shown.value() > 150;
}

QColor leftHalf(const QImage& frame) {
    return frame.pixelColor(200, 300);
}

class PreviewEngineTest : public ::testing::Test {
protected:
    // The engine is created after the album, because it is handed the session and interaction. Any
    // path missing from songLengths is probed as -1.
    void build(const std::vector<int>& lengths, int ending = 150) {
        test::buildFixtureAlbum(album, folder.path(), lengths, ending);
        engine = std::make_unique<PreviewEngine>(album.session, album.interaction);
        engine->setPaced(false);
        engine->setSongLengthProbe([this](const QString& path) { return songLengths.value(path, -1); });
    }
    // A negative length leaves the song out of the table, so the probe reports -1 for it, as for a
    // song that cannot be played.
    void addSong(const QString& name, qint64 lengthMs) {
        MusicRecord music;
        music.yinyuemingcheng = name;
        music.weizhi = folder.file(name + QStringLiteral(".mp3"));
        album.session.ListView_daoru_yinyue.push_back(music);
        if (lengthMs >= 0)
            songLengths.insert(music.weizhi, lengthMs);
    }
    QString tree() const { return LibraryPaths(folder.path()).previewTree(); }

    test::TempProgramFolder folder;
    FixtureAlbum album;
    std::unique_ptr<PreviewEngine> engine;
    QHash<QString, qint64> songLengths;
};

TEST_F(PreviewEngineTest, RefusalsNameTheReason) {
    build({30});
    AlbumSession& s = album.session;
    struct Case {
        const char* name;
        std::function<void(AlbumSession&)> change;
        QString message;
    };
    const std::vector<Case> cases = {
        {"no photo", [](AlbumSession& a) { a.ListView_daoru_zhaopian.clear(); },
         QStringLiteral("没有添加照片文件！")},
        {"music sync without music",
         [](AlbumSession& a) { a.syncMode = QString::fromLatin1(token::yinyue_tongbu); },
         QStringLiteral("没有找到音乐文件！使用随音乐文件同步,至少添加一个音乐文件！")},
        {"no used template", [](AlbumSession& a) { a.ListView_moban_shiyong.clear(); },
         QStringLiteral("没有添加模板文件！")},
        {"none completed",
         [](AlbumSession& a) { a.ListView_moban_shiyong[0].zhaopianpipei = text::weiwancheng; },
         QStringLiteral("没有已完成照片匹配的模板文件,无法播放相册！")},
    };
    for (const Case& c : cases) {
        // Each case changes one thing on a copy and restores the session afterwards, so the cases
        // do not affect one another. Every refusal must leave exactly its one message, no preview
        // tree and nothing playing.
        AlbumSession saved = s;
        c.change(s);
        album.interaction.messages.clear();
        EXPECT_EQ(engine->play(), PreviewEngine::PlayOutcome::Refused) << c.name;
        EXPECT_EQ(album.interaction.messages, QStringList{c.message}) << c.name;
        EXPECT_FALSE(QDir(tree()).exists()) << c.name;
        EXPECT_FALSE(engine->isPlaying()) << c.name;
        s = saved;
    }
}

TEST_F(PreviewEngineTest, QuestionYesMatchesAndPreparesWithoutPlaying) {
    build({30});
    PhotoRecord extra = album.session.ListView_daoru_zhaopian[0];
    // The copy with no template assignment is the one photo the question counts as unmatched.
    extra.taoban.clear();
    album.session.ListView_daoru_zhaopian.push_back(extra);
    int matched = 0;
    engine->setMatching([&] { ++matched; });

    // Answering yes runs the matching callback once and only prepares the material. The prepared
    // photo for the first template's slot exists, but nothing plays.
    album.interaction.answers = {true};
    EXPECT_EQ(engine->play(), PreviewEngine::PlayOutcome::Prepared);
    EXPECT_EQ(
        album.interaction.questions,
        QStringList{QStringLiteral("自动完成|有 1 张照片没有与模板匹配,是否自动完成照片与模板的匹配?")});
    EXPECT_EQ(matched, 1);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_TRUE(QFileInfo::exists(engine->preparedRoot() + QStringLiteral("/wj_y_l_1/pic_1.jpg")));

    // Any other answer plays what is complete.
    album.interaction.answers = {false};
    EXPECT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_EQ(matched, 1);
    engine->stop();
}

// The templates have 30 and 40 frames. The total of 220 frames also includes the 150 frames of the
// ending.
TEST_F(PreviewEngineTest, StepsEveryFrameOnceThroughTemplatesAndEnding) {
    build({30, 40}, 50);
    AlbumSession& s = album.session;
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    EXPECT_EQ(s.Edit_tuichu, QLatin1String(token::bofang_kaishi));
    EXPECT_EQ(s.Label_zongshijian, QStringLiteral("00:00:08")); // 70 + 150 frames
    ASSERT_EQ(engine->timeline().totalFrames, 220);

    struct Seen {
        int step;
        int templateFrame;
        QString clock;
    };
    std::vector<Seen> seen;
    QImage lastOfSecond, firstOfEnding;
    QImage handOver;
    while (engine->isPlaying()) {
        ASSERT_TRUE(engine->stepFrame());
        // The frame counter in the session runs one ahead of the frame just shown, hence the - 1.
        const int frame = s.Edit_zong_leijia_zhen.toInt() - 1;
        const int templateFrame = s.Edit_moban_zhen_leijia.toInt();
        seen.push_back({s.Edit_moban_hanghao_leijia.toInt(), templateFrame,
                        engine->isPlaying() ? s.Label_danqianshijian : QStringLiteral("end")});
        if (frame < 70) {
            // During the templates, the left half of each frame shows the fixture colour for its
            // template frame.
            EXPECT_TRUE(looksLike(leftHalf(engine->currentFrame()), test::frameColour(templateFrame)))
                << "album frame " << frame;
        }
        if (frame == 69)
            lastOfSecond = engine->currentFrame();
        if (frame == 70) {
            firstOfEnding = engine->currentFrame();
            handOver = QImage(engine->handOverFolder() + QStringLiteral("/picture_0.jpg"));
        }
    }
    ASSERT_EQ(seen.size(), 220u);
    EXPECT_EQ(seen[0].step, 0);
    EXPECT_EQ(seen[0].templateFrame, 0);
    EXPECT_EQ(seen[29].templateFrame, 29);
    EXPECT_EQ(seen[30].step, 1);
    EXPECT_EQ(seen[30].templateFrame, 0);
    EXPECT_EQ(seen[69].templateFrame, 39);
    EXPECT_EQ(seen[70].step, 2); // the ending
    EXPECT_EQ(seen[70].templateFrame, 0);
    // The clock shows whole seconds of the frames shown so far: after frame 24, 25 frames make
    // 00:00:01, and after frame 218, 219 frames make 8.76 s, shown as 00:00:08.
    EXPECT_EQ(seen[24].clock, QStringLiteral("00:00:01"));
    EXPECT_EQ(seen[218].clock, QStringLiteral("00:00:08"));
    EXPECT_EQ(seen[219].clock, QStringLiteral("end"));

    // The ending starts from the last frame of the template before it: its hand-over picture, drawn on
    // the ending's right half, shows that frame's colour.
    ASSERT_FALSE(handOver.isNull());
    EXPECT_TRUE(looksLike(handOver.pixelColor(200, 300), test::frameColour(39)));
    EXPECT_TRUE(looksLike(firstOfEnding.pixelColor(600, 200), test::frameColour(39)));

    // The album stopped by itself and left its prepared material.
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(s.Edit_tuichu, QLatin1String(token::bofang_tingzhi));
    EXPECT_EQ(s.Label_danqianshijian, QStringLiteral("00:00:00"));
    EXPECT_EQ(s.Edit_ShockwaveFlash_bofang, QStringLiteral("1"));
    EXPECT_TRUE(QDir(engine->preparedRoot()).exists());
    EXPECT_FALSE(engine->stepFrame());
}

TEST_F(PreviewEngineTest, StopDuringATemplateChangeWaitsForTheWorkerAndCleansUp) {
    // With 2-frame templates, the third step falls in the second template while the third template
    // is still loading.
    build({2, 2, 2}, 10);
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    ASSERT_TRUE(engine->stepFrame()); // the worker is now loading the second movie
    ASSERT_TRUE(engine->stepFrame());
    ASSERT_TRUE(engine->stepFrame()); // the change took the preloaded movie; the next one loads
    engine->stop();
    EXPECT_FALSE(engine->isPlaying());
    // Unlike a natural end, stop() removes the whole preview tree.
    EXPECT_FALSE(QDir(tree()).exists());
    EXPECT_EQ(album.session.Edit_tuichu, QLatin1String(token::bofang_tingzhi));
    EXPECT_EQ(album.session.Label_danqianshijian, QStringLiteral("00:00:00"));
    EXPECT_FALSE(engine->stepFrame());
}

TEST_F(PreviewEngineTest, MusicSyncLoopsTemplatesAndEndsWithTheLastSong) {
    build({30, 40});
    AlbumSession& s = album.session;
    s.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    addSong(QStringLiteral("one"), 2500);
    addSong(QStringLiteral("broken"), -1);
    addSong(QStringLiteral("two"), 2000);
    // The unplayable song is reported once and skipped. 2500 ms counts as 2 s, so the two songs
    // give 50 + 50 = 100 frames.
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    EXPECT_EQ(album.interaction.messages, QStringList{QStringLiteral("以下音乐文件无法播放,已经跳过：\n") +
                                                      folder.file(QStringLiteral("broken.mp3"))});
    ASSERT_EQ(engine->timeline().totalFrames, 100); // 2 s + 2 s
    // The clock's total is the length of the songs that play.
    EXPECT_EQ(s.Label_zongshijian, QStringLiteral("00:00:04"));

    QStringList steps, songs, clocks;
    while (engine->isPlaying()) {
        engine->stepFrame();
        const int frame = s.Edit_zong_leijia_zhen.toInt() - 1;
        // Frames are sampled every 25 frames and at the last frame, 99.
        if (frame % 25 == 0 || frame == 99) {
            steps << s.Edit_moban_hanghao_leijia;
            songs << s.Edit_yinyue_leijia + QLatin1Char('/') + s.Edit_sui_yinyue_shijian;
            clocks << s.Label_danqianshijian;
        }
    }
    // Frames 0, 25, 50, 75 and 99: templates 30 + 40 + the first 30 again; songs of 2 s each.
    EXPECT_EQ(steps.join(QLatin1Char(',')), QStringLiteral("0,0,1,2,2"));
    // Song index 2 follows 0 because the broken song at index 1 is skipped, and 2 s of music have
    // passed by then. After the last frame the clock is reset to 00:00:00.
    EXPECT_EQ(songs.join(QLatin1Char(',')), QStringLiteral("0/0,0/0,2/2,2/2,2/2"));
    EXPECT_EQ(clocks.join(QLatin1Char(',')), QStringLiteral("00:00:00,00:00:01,00:00:02,00:00:03,00:00:00"));
    EXPECT_EQ(s.Edit_tuichu, QLatin1String(token::bofang_tingzhi));
}

TEST_F(PreviewEngineTest, DamagedEndingEndsAfterTheLastTemplate) {
    build({30});
    // The damaged ending leaves the timeline at the template's 30 frames. The 1000-frame guard
    // keeps the loop finite if playback never stops.
    test::writeFile(LibraryPaths(folder.path()).endingMovie(), "damaged");
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    EXPECT_EQ(engine->timeline().totalFrames, 30);
    int frames = 0;
    while (engine->isPlaying() && frames < 1000) {
        engine->stepFrame();
        ++frames;
    }
    EXPECT_EQ(frames, 30);
}

TEST_F(PreviewEngineTest, UnreadablePhotoPlaysBlankAfterOneMessage) {
    build({30});
    // An unreadable photo is named in one message, and play still starts.
    test::writeFile(album.photos[0], "broken");
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    EXPECT_EQ(album.interaction.messages,
              QStringList{QStringLiteral("以下文件无法读取,预览中显示为空白：\n") + album.photos[0]});
    engine->stop();
}

TEST_F(PreviewEngineTest, DamagedPhotoIsNamedOnceAndPlaysAsFarAsItReads) {
    build({30});
    // The header claims far more than the data holds: the decoder runs out of data early.
    test::writeFile(album.photos[0],
                    test::withClaimedJpegSize(test::readFile(album.photos[0]), QSize(4000, 3000)));
    ASSERT_EQ(engine->play(), PreviewEngine::PlayOutcome::Playing);
    const QStringList named{QStringLiteral("以下照片文件已损坏,预览中只显示了可读取的部分：\n") + album.photos[0]};
    EXPECT_EQ(album.interaction.messages, named);
    int frames = 0;
    while (engine->isPlaying() && frames < 1000) {
        engine->stepFrame();
        ++frames;
    }
    // The template's 30 frames and the ending's 150 all play, and drawing them raises no further
    // message.
    EXPECT_EQ(frames, 30 + 150);
    EXPECT_EQ(album.interaction.messages, named); // not again while the frames are drawn
}

} // namespace
} // namespace orvane
