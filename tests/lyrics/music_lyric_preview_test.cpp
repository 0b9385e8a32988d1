/*
 * Tests MusicLyricPreview, which plays a song from the session's list on a MusicPlayer and shows
 * the lyric line for the current time. The player's silent clock reads the member now, so tests
 * move time by assigning now and calling tick(). The preview shares the session, player and
 * recording interaction with the test. open() takes one of two mode names; chooseMusic and
 * chooseLyric pick rows; play starts; tick updates the clock text and line; close releases the
 * player. fixedMeasure replaces real fonts, so the line's rectangle is exact.
 */
#include "lyrics/music_lyric_preview.h"

#include "album/album_session.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "lyrics/music_player.h"
#include "lyrics/music_texts.h"
#include "support/test_support.h"
#include "tone_files.h"

#include <QFile>

#include <gtest/gtest.h>

namespace orvane {
namespace {

QSize fixedMeasure(const LyricLabel& label) {
    // Each character is pointSize wide and the line twice pointSize high: three characters at 10
    // points measure 30 × 20.
    return QSize(int(label.text.size()) * label.pointSize, label.pointSize * 2);
}

class MusicLyricPreviewTest : public testing::Test {
protected:
    MusicLyricPreviewTest() {
        player.setSilentTimeSource([this] { return now; });
        // Songs a (3 s) and b (2 s); lyrics b and a, listed the other way round.
        addSong(QStringLiteral("a"), 3000);
        addSong(QStringLiteral("b"), 2000);
        addLyric(QStringLiteral("b"), "[00:01]乙一\n");
        addLyric(QStringLiteral("a"), "[ti:甲]\n[00:01]歌词一\n[00:02]歌词二\n");
    }
    void addSong(const QString& name, int ms) {
        const QString path = folder.file(name + QStringLiteral(".wav"));
        ASSERT_TRUE(test::writeToneWav(path, ms));
        session.ListView_daoru_yinyue.push_back(
            makeMusicRecord(path, ms, qsizetype(session.ListView_daoru_yinyue.size()) + 1));
    }
    void addLyric(const QString& name, const char* text) {
        const QString path = folder.file(name + QStringLiteral(".lrc"));
        test::writeFile(path, text);
        session.ListView_daoru_LRC.push_back(
            makeLyricRecord(path, qsizetype(session.ListView_daoru_LRC.size()) + 1));
    }

    test::TempProgramFolder folder;
    AlbumSession session;
    test::RecordingInteraction interaction;
    qint64 now = 0;
    // Members are built in declaration order, so the session and player exist before the preview
    // is built from them.
    MusicPlayer player{MusicPlayer::Output::Silent};
    MusicLyricPreview preview{session, player, interaction, fixedMeasure};
};

TEST_F(MusicLyricPreviewTest, RefusedWithoutMusicInEitherMode) {
    AlbumSession lyricsOnly;
    // This session has the lyrics but no songs.
    lyricsOnly.ListView_daoru_LRC = session.ListView_daoru_LRC;
    MusicLyricPreview refused(lyricsOnly, player, interaction, fixedMeasure);
    EXPECT_FALSE(refused.open(QStringLiteral("bofanggeci")));
    EXPECT_FALSE(refused.open(QStringLiteral("bofangyingyue")));
    EXPECT_EQ(interaction.messages, (QStringList{music_text::noMusic, music_text::noMusic}));
}

TEST_F(MusicLyricPreviewTest, PlaysWithClockAndLineAndGoesIdleAtTheEnd) {
    ASSERT_TRUE(preview.open(QStringLiteral("bofangyingyue")));
    EXPECT_EQ(preview.musicNames(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(preview.lyricNames(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    // Nothing is chosen at opening, and times read minutes and seconds.
    EXPECT_EQ(preview.musicChoice(), -1);
    EXPECT_EQ(preview.totalTime(), QStringLiteral("00:00"));

    preview.play();
    EXPECT_EQ(interaction.messages, QStringList{music_text::noMusicChosen});
    EXPECT_FALSE(preview.isPlaying());

    // Lyric a is switched to the other script before its song is chosen, so the lines shown differ
    // from the file's text.
    session.ListView_daoru_LRC[1].shezhi.jiantifanti = QStringLiteral("fanti");
    preview.chooseMusic(0);
    EXPECT_EQ(preview.lyricChoice(), 1); // the lyric named as the song
    EXPECT_EQ(preview.totalTime(), QStringLiteral("00:03"));
    EXPECT_FALSE(player.mode() == MusicPlayer::Mode::Playing); // chosen, not played

    preview.play();
    ASSERT_TRUE(preview.isPlaying());
    preview.tick();
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:00"));
    EXPECT_EQ(preview.line().text, QString()); // the blank line of 00:00
    now = 1500;
    preview.tick();
    // At 1500 ms the clock shows the whole second 00:01 and the line stamped [00:01] is current.
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:01"));
    // In the lyric's script, with its settings on the 679 × 390 panel.
    EXPECT_EQ(preview.line().text, QStringLiteral("歌詞一"));
    EXPECT_EQ(preview.line().geometry, QRect(679 / 2 - 15, 335, 30, 20));
    now = 2400;
    preview.tick();
    EXPECT_EQ(preview.line().text, QStringLiteral("歌詞二"));

    // At the song's 3000 ms length playback ends by itself: the preview stops, the clock returns
    // to 00:00, the line clears and the player lets go of the file.
    now = 3000;
    preview.tick();
    EXPECT_FALSE(preview.isPlaying());
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:00"));
    EXPECT_EQ(preview.line().text, QString());
    EXPECT_FALSE(player.hasFile());
}

TEST_F(MusicLyricPreviewTest, ChoosingALyricChoosesItsSongAndTheLyricModeNeedsALyric) {
    ASSERT_TRUE(preview.open(QStringLiteral("bofanggeci")));
    preview.play();
    EXPECT_EQ(interaction.messages, QStringList{music_text::noLyricChosen});
    preview.chooseLyric(0); // "b"
    // Choosing lyric b selects the song of the same name, row 1, which lasts 2 s.
    EXPECT_EQ(preview.musicChoice(), 1);
    EXPECT_EQ(preview.totalTime(), QStringLiteral("00:02"));
    preview.play();
    EXPECT_TRUE(preview.isPlaying());
    // Selectors are locked while playing.
    preview.chooseMusic(0);
    EXPECT_EQ(preview.musicChoice(), 1);
    now = 1000;
    preview.tick();
    EXPECT_EQ(preview.line().text, QStringLiteral("乙一"));
    // Closing stops playback and leaves the player without a file.
    preview.close();
    EXPECT_FALSE(player.hasFile());
    EXPECT_FALSE(preview.isPlaying());
}

TEST_F(MusicLyricPreviewTest, ANewOpeningForgetsTheLyricOfTheLastOne) {
    ASSERT_TRUE(preview.open(QStringLiteral("bofangyingyue")));
    preview.chooseLyric(1);
    preview.close();
    // Song b has lyric b; remove it, so b has no lyric at all.
    session.ListView_daoru_LRC.erase(session.ListView_daoru_LRC.begin());
    ASSERT_TRUE(preview.open(QStringLiteral("bofangyingyue")));
    // Reopening drops the lyric chosen before, and song b finds no lyric of its name.
    EXPECT_EQ(preview.lyricChoice(), -1);
    preview.chooseMusic(1);
    EXPECT_EQ(preview.lyricChoice(), -1);
    preview.play();
    now = 1200;
    preview.tick();
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:01"));
    EXPECT_EQ(preview.line().text, QString()); // no line from the lyric parsed before
}

TEST_F(MusicLyricPreviewTest, MovedSongAndUnreadableLyric) {
    ASSERT_TRUE(preview.open(QStringLiteral("bofangyingyue")));
    const QString song = session.ListView_daoru_yinyue[0].weizhi;
    // Renaming the file makes the song unplayable.
    ASSERT_TRUE(QFile::rename(song, song + QStringLiteral(".moved")));
    preview.chooseMusic(0);
    // The failed choice names the path and leaves no song chosen and no file held.
    EXPECT_EQ(interaction.messages, QStringList{QStringLiteral("无法播放音乐文件：") + song});
    EXPECT_EQ(preview.musicChoice(), -1);
    EXPECT_EQ(preview.totalTime(), QStringLiteral("00:00"));
    EXPECT_FALSE(player.hasFile());

    interaction.messages.clear();
    const QString lyric = session.ListView_daoru_LRC[0].weizhi;
    ASSERT_TRUE(QFile::remove(lyric));
    // Lyric b's file is gone, yet choosing it still chooses its song.
    preview.chooseLyric(0);
    EXPECT_EQ(interaction.messages, QStringList{QStringLiteral("无法读取歌词文件：") + lyric});
    // The music plays on without words.
    EXPECT_EQ(preview.musicChoice(), 1);
    preview.play();
    EXPECT_TRUE(preview.isPlaying());
    now = 1000;
    preview.tick();
    EXPECT_EQ(preview.currentTime(), QStringLiteral("00:01"));
    EXPECT_EQ(preview.line().text, QString());
}

} // namespace
} // namespace orvane
