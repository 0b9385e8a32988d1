/*
 * Tests the playback pieces under the lyric preview. SilentClock stands in for a sound card by
 * counting time from a settable source. MusicDecoder turns a file into PCM at a requested rate and
 * channel count. MusicPlayer opens, plays, stops and ends, either on the silent clock or in real
 * time. Most tests inject a time source and move a local now by hand so positions are exact, and
 * one lets real time run under bounded waits. The fixture routes log lines into a list so failed
 * opens can be checked against what was logged.
 */
#include "lyrics/music_decoder.h"
#include "lyrics/music_player.h"
#include "lyrics/silent_clock.h"

#include "album/log.h"
#include "support/test_support.h"
#include "tone_files.h"

#include <QThread>

#include <cstring>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using Mode = MusicPlayer::Mode;

TEST(SilentClock, RunsStopsAndEndsAtTheLength) {
    qint64 now = 5000;
    SilentClock clock;
    clock.setTimeSource([&now] { return now; });
    // reset sets the length and puts the clock at 0, stopped; time that passes before start() is
    // not counted.
    clock.reset(1000);
    EXPECT_EQ(clock.positionMs(), 0);
    EXPECT_FALSE(clock.isRunning());
    now += 300;
    EXPECT_EQ(clock.positionMs(), 0); // not started

    clock.start();
    now += 250;
    // Started at 5300, the clock reads now minus that start: 250.
    EXPECT_EQ(clock.positionMs(), 250);
    EXPECT_TRUE(clock.isRunning());
    clock.stop();
    now += 400;
    EXPECT_EQ(clock.positionMs(), 250);
    EXPECT_FALSE(clock.isRunning());

    clock.start();
    now += 749;
    // Restarted from 250, another 749 ms gives 999, one short of the length.
    EXPECT_EQ(clock.positionMs(), 999);
    EXPECT_TRUE(clock.isRunning());
    now += 1;
    EXPECT_EQ(clock.positionMs(), 1000);
    // Reaching the 1000 ms length stops the clock, and later time is not counted.
    EXPECT_FALSE(clock.isRunning()); // the song is over by itself
    now += 5000;
    EXPECT_EQ(clock.positionMs(), 1000);

    // A position past the length leaves the reading at 1000. One inside it is taken, and counting
    // resumes from there: 100 + 50 = 150.
    clock.setPosition(2000);
    EXPECT_EQ(clock.positionMs(), 1000);
    clock.setPosition(100);
    clock.start();
    now += 50;
    EXPECT_EQ(clock.positionMs(), 150);
    clock.reset(1000);
    EXPECT_EQ(clock.positionMs(), 0);
    EXPECT_FALSE(clock.isRunning());
}

class MusicPlayerTest : public testing::Test {
protected:
    MusicPlayerTest() {
        // Log lines go to the fixture's list; the destructor removes the sink, since the lambda
        // holds this.
        setLogSink([this](const QString& line) { log.append(line); });
    }
    ~MusicPlayerTest() override { setLogSink({}); }

    QString tone(const char* name, int milliseconds) {
        const QString path = folder.file(QString::fromUtf8(name));
        // The extension selects WAV or MP3, and an empty path signals that the tone could not be
        // written.
        const bool written = path.endsWith(QLatin1String(".wav")) ? test::writeToneWav(path, milliseconds)
                                                                  : test::writeToneMp3(path, milliseconds);
        return written ? path : QString();
    }

    test::TempProgramFolder folder;
    QStringList log;
};

TEST_F(MusicPlayerTest, PlaysStopsAndEndsOnTheSilentClock) {
    const QString path = tone("一秒.wav", 1000);
    ASSERT_FALSE(path.isEmpty());
    qint64 now = 0;
    MusicPlayer player(MusicPlayer::Output::Silent);
    player.setSilentTimeSource([&now] { return now; });
    EXPECT_FALSE(player.hasFile());
    player.play(); // nothing held: nothing happens
    EXPECT_EQ(player.mode(), Mode::Stopped);

    ASSERT_TRUE(player.open(path));
    EXPECT_TRUE(player.isSilent());
    EXPECT_EQ(player.fileName(), path);
    EXPECT_EQ(player.lengthMs(), 1000);
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_EQ(player.mode(), Mode::Stopped);

    player.play();
    EXPECT_EQ(player.mode(), Mode::Playing);
    now += 400;
    EXPECT_EQ(player.positionMs(), 400);
    player.stop();
    now += 1000;
    EXPECT_EQ(player.positionMs(), 400);
    EXPECT_EQ(player.mode(), Mode::Stopped);

    player.play(); // continues where it stopped
    now += 599;
    EXPECT_EQ(player.positionMs(), 999);
    EXPECT_EQ(player.mode(), Mode::Playing);
    now += 1;
    // Reaching the 1000 ms length stops the player by itself, with the position resting on the
    // length.
    EXPECT_EQ(player.positionMs(), 1000);
    EXPECT_EQ(player.mode(), Mode::Stopped);

    player.play(); // an ended song starts again
    now += 10;
    EXPECT_EQ(player.positionMs(), 10);
    EXPECT_EQ(player.mode(), Mode::Playing);

    player.close();
    // Closing forgets the file, so the length reads 0.
    EXPECT_FALSE(player.hasFile());
    EXPECT_EQ(player.lengthMs(), 0);
    EXPECT_EQ(player.mode(), Mode::Stopped);
}

TEST_F(MusicPlayerTest, ShortFilesAdvanceAndEndInRealTime) {
    // No time source is set here, so the clock follows real time.
    for (const char* name : {"tone.wav", "tone.mp3"}) {
        SCOPED_TRACE(name);
        const QString path = tone(name, 1000);
        ASSERT_FALSE(path.isEmpty()) << "could not make " << name;
        MusicPlayer player(MusicPlayer::Output::Silent);
        ASSERT_TRUE(player.open(path));
        // The container's length: exact for the WAV, within the encoder's padding for the MP3.
        EXPECT_GE(player.lengthMs(), 1000);
        EXPECT_LE(player.lengthMs(), 1100);
        player.play();
        // Bounded waits: the test fails rather than hangs if the clock never moves or never ends.
        for (int i = 0; i < 500 && player.positionMs() == 0; ++i)
            QThread::msleep(2);
        const qint64 advanced = player.positionMs();
        EXPECT_GT(advanced, 0);
        // Up to 300 × 10 ms, three times the song, for it to end; afterwards the position must
        // rest exactly on the length.
        for (int i = 0; i < 300 && player.mode() == Mode::Playing; ++i)
            QThread::msleep(10);
        EXPECT_EQ(player.mode(), Mode::Stopped);
        EXPECT_GE(player.positionMs(), advanced);
        EXPECT_EQ(player.positionMs(), player.lengthMs());
    }
}

// What the sound card is fed: every sample of the file, converted to the format asked for.
TEST_F(MusicPlayerTest, TheDecoderDeliversTheWholeSongAsPcm) {
    const QString wav = tone("pcm.wav", 1000);
    // 8000 Hz mono is the format the tone is compared in, so the bytes must equal
    // test::toneSamples(8000, 1000): 8000 two-byte samples, 16 000 bytes.
    Result<std::unique_ptr<MusicDecoder>> same = MusicDecoder::open(wav, 8000, 1);
    ASSERT_TRUE(same) << same.error().toStdString();
    const std::vector<qint16> expected = test::toneSamples(8000, 1000);
    QByteArray pcm;
    char chunk[1000];
    // read() fills up to one chunk per call; a result of 0 or less ends the loop.
    for (qint64 n; (n = (*same)->read(chunk, sizeof chunk)) > 0;)
        pcm.append(chunk, n);
    EXPECT_TRUE((*same)->atEnd());
    ASSERT_EQ(pcm.size(), qsizetype(expected.size() * 2));
    EXPECT_EQ(std::memcmp(pcm.constData(), expected.data(), size_t(pcm.size())), 0);

    // Resampled and made stereo for a 48 kHz card: a second of sound, give or take the codec's edges.
    for (const QString& path : {wav, tone("pcm.mp3", 1000)}) {
        SCOPED_TRACE(path.toStdString());
        Result<std::unique_ptr<MusicDecoder>> decoder = MusicDecoder::open(path, 48000, 2);
        ASSERT_TRUE(decoder) << decoder.error().toStdString();
        const qint64 bytes = (*decoder)->readAll().size();
        // 48 000 frames a second of two 2-byte samples is 192 000 bytes, so the byte count over
        // that should be about one second.
        EXPECT_NEAR(double(bytes) / (48000 * 4), 1.0, 0.1);
        EXPECT_TRUE((*decoder)->atEnd());
        // Past the end, read() gives 0.
        EXPECT_EQ((*decoder)->read(chunk, sizeof chunk), 0);
    }
}

TEST_F(MusicPlayerTest, AFileThatCannotBeDecodedIsRefusedAtOpen) {
    const QString good = tone("good.wav", 500);
    struct BadFile {
        const char* name;
        QByteArray bytes;
        bool create;
    };
    const BadFile cases[] = {
        {"missing.mp3", {}, false},
        {"empty.mp3", {}, true},
        {"text.mp3", QByteArray("this is not music at all\n").repeated(40), true},
        {"header only.wav", QByteArray("RIFF\x24\x00\x00\x00WAVEfmt ", 16), true},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromUtf8(c.name));
        if (c.create)
            test::writeFile(path, c.bytes);
        MusicPlayer player(MusicPlayer::Output::Silent);
        // The player first holds a good file, so the checks below show a failed open drops it.
        ASSERT_TRUE(player.open(good));
        log.clear();
        const Status status = player.open(path);
        ASSERT_FALSE(status);
        // The error names the path, and the same text was logged.
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
        EXPECT_TRUE(log.contains(status.error()));
        // The player holds nothing rather than half a file.
        EXPECT_FALSE(player.hasFile());
        EXPECT_EQ(player.lengthMs(), 0);
        player.play();
        EXPECT_EQ(player.mode(), Mode::Stopped);
    }
}

TEST_F(MusicPlayerTest, OpeningAnotherFileStopsAtItsStart) {
    const QString first = tone("first.wav", 1000);
    const QString second = tone("second.wav", 500);
    qint64 now = 0;
    MusicPlayer player(MusicPlayer::Output::Silent);
    player.setSilentTimeSource([&now] { return now; });
    ASSERT_TRUE(player.open(first));
    player.play();
    now += 300;
    // Opening while playing at 300 ms replaces the file and leaves the new one stopped at 0.
    ASSERT_TRUE(player.open(second));
    EXPECT_EQ(player.fileName(), second);
    EXPECT_EQ(player.lengthMs(), 500);
    EXPECT_EQ(player.positionMs(), 0);
    EXPECT_EQ(player.mode(), Mode::Stopped);
}

TEST_F(MusicPlayerTest, AutomaticOutputIsSilentWhenAskedOrWithoutAnApplication) {
    const QString path = tone("auto.wav", 200);
    qputenv("ORVANE_AUDIO", "silent");
    // A default-built player chooses its output itself; ORVANE_AUDIO=silent makes it silent.
    MusicPlayer player;
    ASSERT_TRUE(player.open(path));
    EXPECT_TRUE(player.isSilent());
    // Removing the variable again keeps it from reaching later tests.
    qunsetenv("ORVANE_AUDIO");
    // No QCoreApplication in this test: no sound card can be driven, the clock stands in.
    ASSERT_TRUE(player.open(path));
    EXPECT_TRUE(player.isSilent());
    EXPECT_EQ(player.lengthMs(), 200);
}

} // namespace
} // namespace orvane
