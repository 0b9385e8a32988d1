// The media converter driven as production drives it: every preset writes its container, codecs, size,
// frame rate and length; pictures arrive in order, retimed for NTSC; callbacks and progress.
#include "media_fixtures.h"

#include "production/media_probe.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace orvane;
using namespace orvane::test;

namespace {

// Fifty pictures at 25 fps make two seconds; at NTSC's 30000/1001 fps the same two seconds need 2
// × 29.97 ≈ 60 frames, which is where the tests' 60 comes from.
constexpr int kPictures = 50; // two seconds of album

// Fifty numbered pictures and three seconds of MP3, made once for the whole file.
class MediaConverterTest : public ::testing::Test {
protected:
    // Runs once before the first test, so every test shares the same inputs. The 640×360 pictures
    // are 16:9, and the 3 s tone is longer than the 2 s album, so the presets must cut it.
    static void SetUpTestSuite() {
        s_dir = new QTemporaryDir;
        s_pictures = writeNumberedPictures(s_dir->path(), kPictures, QSize(640, 360));
        s_music = s_dir->path() + QStringLiteral("/music.mp3");
        writeToneMp3(s_music, 3.0, 440.0);
    }
    // Deleting the QTemporaryDir removes the shared pictures and music along with the directory.
    static void TearDownTestSuite() { delete s_dir; }

    // Outputs go under m_out, which belongs to each test's own fixture instance, while the inputs
    // stay in the static suite directory.
    QString outputPath(const QString& name) const { return m_out.file(name); }

    static QTemporaryDir* s_dir;
    static QStringList s_pictures;
    static QString s_music;
    TempProgramFolder m_out;
};

// Null until SetUpTestSuite creates the directory.
QTemporaryDir* MediaConverterTest::s_dir = nullptr;
QStringList MediaConverterTest::s_pictures;
QString MediaConverterTest::s_music;

// Returns 0, 1, …, count−1: what decodedNumbers() should read when every picture shows exactly
// once, in order.
std::vector<int> sequence(int count) {
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i)
        numbers.push_back(i);
    return numbers;
}

// One row per output file. expectedSize is what the probe must report, which may differ from the
// requested size.
struct PresetCase {
    const char* name;
    int preset;
    int tvSystem;
    const char* file;
    QSize size; // empty: the preset's own
    bool highQuality;
    const char* container;
    const char* videoCodec;
    const char* audioCodec;
    int audioRate;
    QSize expectedSize;
    int fpsNum;
    int fpsDen;
    qint64 headerBitRate; // what an MPEG sequence header states (the peak); 0: not checked
};

// Each case writes its own file from the same 50 pictures and 3 s of music, then checks it with
// the probe.
TEST_F(MediaConverterTest, EachPresetWritesItsContainerCodecsSizeRateAndLength) {
    // clang-format off
    const PresetCase cases[] = {
        {"VCD", MclPresetVcd, MclTvPal, "vcd.mpg", {}, false, "mpeg", "mpeg1video", "mp2", 44100, {352, 288}, 25, 1,
         1150000},
        {"SVCD", MclPresetSvcd, MclTvPal, "svcd.mpg", {}, false, "mpeg", "mpeg2video", "mp2", 44100, {480, 576}, 25, 1,
         2500000},
        {"DVD", MclPresetDvd, MclTvPal, "dvd.mpg", {}, false, "mpeg", "mpeg2video", "ac3", 48000, {720, 576}, 25, 1,
         9000000},
        {"DVD NTSC", MclPresetDvd, MclTvNtsc, "dvd_ntsc.mpg", {}, false, "mpeg", "mpeg2video", "ac3", 48000,
         {720, 480}, 30000, 1001, 9000000},
        {"DVD HD high quality", MclPresetDvd, MclTvPal, "dvd_hd.mpg", {1280, 720}, true, "mpeg", "mpeg2video", "ac3",
         48000, {1280, 720}, 25, 1, 100000000},
        {"AVI", MclPresetAvi, MclTvPal, "album.avi", {}, false, "avi", "mpeg4", "mp3", 44100, {720, 576}, 25, 1, 0},
        {"MP4", MclPresetNone, MclTvPal, "album.mp4", {640, 360}, false, "mov,mp4,m4a,3gp,3g2,mj2", "h264", "aac",
         48000, {640, 360}, 25, 1, 0},
        {"WMV", MclPresetNone, MclTvPal, "album.wmv", {}, false, "asf", "wmv2", "wmav2", 44100, {640, 360}, 25, 1, 0},
    };
    // clang-format on
    for (const PresetCase& c : cases) {
        // Tags every failure with the case's name, since all cases run inside one test.
        SCOPED_TRACE(c.name);
        MclRun run;
        run.pictures = s_pictures;
        run.audio = {s_music};
        run.preset = c.preset;
        run.tvSystem = c.tvSystem;
        run.size = c.size;
        run.highQuality = c.highQuality;
        run.output = outputPath(QString::fromLatin1(c.file));
        run.run();
        // A failed ASSERT returns from the whole test, so the cases after it in the table are not
        // run.
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
        EXPECT_TRUE(run.errorCodes.empty());
        // After success, no file named after the output plus ".part" may remain.
        EXPECT_FALSE(QFile::exists(run.output + QStringLiteral(".part")));

        const Result<MediaProbe> probe = probeMediaFile(run.output);
        ASSERT_TRUE(probe.ok()) << probe.error().toStdString();
        EXPECT_EQ(probe->container, QLatin1String(c.container));
        ASSERT_TRUE(probe->video.has_value());
        ASSERT_TRUE(probe->audio.has_value());
        EXPECT_EQ(probe->video->codec, QLatin1String(c.videoCodec));
        EXPECT_EQ(probe->audio->codec, QLatin1String(c.audioCodec));
        EXPECT_EQ(probe->audio->rate, c.audioRate);
        EXPECT_EQ(probe->audio->channels, 2);
        EXPECT_EQ(probe->video->size, c.expectedSize);
        EXPECT_EQ(probe->video->fpsNum, c.fpsNum);
        EXPECT_EQ(probe->video->fpsDen, c.fpsDen);
        // A zero skips the check for AVI, MP4 and WMV. For "DVD HD high quality", 100000000 is the
        // 100000 that MclRun passes to MclVideoSetBitRate, times 1000.
        if (c.headerBitRate) {
            EXPECT_EQ(mpegHeaderBitRate(run.output), c.headerBitRate);
        }
        // The 640×360 pictures are stored in 480×576 or 720×576 frames, so the stream must declare
        // a 16:9 display aspect to show them unstretched.
        if (c.preset == MclPresetSvcd || c.preset == MclPresetDvd) {
            EXPECT_EQ(probe->video->displayAspect, QSize(16, 9)); // the pictures' shape, anamorphic
        }

        // Two seconds of album stay two seconds (NTSC repeats pictures), and the 3 s of music are cut there.
        const qint64 frames = c.fpsNum == 25 ? kPictures : 60;
        // 50 frames at 25 fps; the NTSC case needs 60, because pictures are repeated to keep two
        // seconds.
        EXPECT_EQ(probe->video->frames, frames);
        EXPECT_NEAR(probe->video->endSeconds - probe->video->startSeconds, 2.0, 0.01);
        // For example, 2048 / 44100 ≈ 0.046 s and 2048 / 48000 ≈ 0.043 s. The 2 ms allowance is
        // added on top.
        const double audioFrame = 2048.0 / c.audioRate; // the longest encoder frame used (WMA)
        // The music ends within one audio frame of the last picture, so its third second has been
        // cut.
        EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, audioFrame + 0.002);
        EXPECT_NEAR(probe->audio->startSeconds, probe->video->startSeconds, audioFrame + 0.002);

        // Only 25 fps outputs show each picture once; the NTSC order is checked by the next test.
        if (c.fpsNum == 25) {
            EXPECT_EQ(decodedNumbers(run.output), sequence(kPictures));
        }
    }
}

TEST_F(MediaConverterTest, NtscRetimesPicturesToKeepTheDurationOrShowsEachOnceWithout) {
    // keep −1 is MclRun's default and retimes pictures; keep 0 shows each picture once. `if
    // (keep)` below is true for −1.
    for (const int keep : {-1, 0}) {
        SCOPED_TRACE(keep);
        MclRun run;
        run.pictures = s_pictures;
        run.preset = MclPresetVcd;
        run.tvSystem = MclTvNtsc;
        run.keep = keep;
        run.output = outputPath(QStringLiteral("ntsc_%1.mpg").arg(keep));
        run.run();
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
        // At NTSC a picture can fill two output frames, yet the video function still runs only
        // once for it.
        EXPECT_EQ(run.videoFuncCalls, kPictures); // once per picture, also when a picture fills two frames
        std::vector<int> expected;
        if (keep) {
            // Frame k is shown at k × 1001 / 30000 s, which is picture k × 1001 / 1200 at 25 fps.
            // For example, frame 5 gives 5005/1200 = 4, frame 6 gives 6006/1200 = 5, and frame 59
            // gives 49, so all 50 pictures appear across the 60 frames.
            for (int frame = 0; frame < 60;
                 ++frame) // output frame k shows the picture of album time k / 29.97
                expected.push_back(frame * 1001 / 1200);
        } else {
            // Without retiming, there are 50 frames at 29.97 fps, so the output lasts about 1.67 s
            // instead of 2 s.
            expected = sequence(kPictures);
        }
        EXPECT_EQ(decodedNumbers(run.output), expected);
    }
}

TEST_F(MediaConverterTest, CallbacksComeInOrderOnTheConvertingThreadWithProgress) {
    MclRun run;
    run.pictures = s_pictures;
    run.audio = {s_music};
    run.preset = MclPresetVcd;
    run.output = outputPath(QStringLiteral("thread.mpg"));
    std::thread::id converting;
    // Converting on a separate thread gives it an id different from the test thread's, so the set
    // check below shows that every callback ran on the converting thread.
    std::thread worker([&] {
        converting = std::this_thread::get_id();
        run.run();
    });
    worker.join();
    ASSERT_EQ(run.result, MclErrorNone);
    EXPECT_EQ(run.callbackThreads, std::set<std::thread::id>{converting});
    EXPECT_EQ(run.videoFuncCalls, kPictures);
    // At least four statuses are needed: preparing first, at least one converting status
    // (progressFrames must not be empty), multiplexed second to last, and finished last.
    ASSERT_GE(run.statuses.size(), 4u);
    EXPECT_EQ(run.statuses.front(), MclStatusPreparing);
    EXPECT_EQ(run.statuses[run.statuses.size() - 2], MclStatusMultiplexed);
    EXPECT_EQ(run.statuses.back(), MclStatusFinished);
    EXPECT_FALSE(run.progressFrames.empty());
    EXPECT_TRUE(std::is_sorted(run.progressFrames.begin(), run.progressFrames.end()));
    EXPECT_LE(run.progressFrames.back(), kPictures);
    EXPECT_EQ(run.totalFrames, kPictures);
    // The decoded MP3 length may differ from exactly three seconds by up to 2000 samples.
    EXPECT_NEAR(run.totalSamples, 3 * kMclSampleRate, 2000);
}

// Production rewrites one frame file in the video function; each rewrite must be what gets encoded.
TEST_F(MediaConverterTest, AFrameFileRewrittenInTheVideoFunctionIsReadAfterEachCall) {
    const QString frameFile = outputPath(QStringLiteral("frame.bmp"));
    // 127 sets all seven bars, a number the callback below never writes (its largest is 29 × 3 =
    // 87). Reading 127 therefore means the file was read before it was rewritten.
    ASSERT_TRUE(numberedPicture(127, QSize(320, 180)).save(frameFile)); // stale content, never wanted
    MclRun run;
    // The same file is listed 30 times, so only the rewrite before each read can tell the pictures
    // apart.
    for (int i = 0; i < 30; ++i)
        run.pictures.append(frameFile);
    run.preset = MclPresetSvcd;
    run.output = outputPath(QStringLiteral("rendered.mpg"));
    // The test expects the converter to read the file only after this call returns, giving 0, 3,
    // 6, … 87.
    run.onVideoFunc = [&](MclHandle, int picture) {
        ASSERT_TRUE(numberedPicture(picture * 3, QSize(320, 180)).save(frameFile));
    };
    run.run();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    std::vector<int> expected;
    for (int i = 0; i < 30; ++i)
        expected.push_back(i * 3);
    EXPECT_EQ(decodedNumbers(run.output), expected);
}

// Picture `number` whose black is transparent white, in `format`: it shows right only over black.
QImage transparentPicture(int number, QImage::Format format) {
    // ARGB32 lets each scan line be handled as an array of QRgb values.
    QImage image = numberedPicture(number, QSize(1920, 1080)).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        // Black areas (red below 128) become fully transparent white. If alpha were ignored, they
        // would decode as white, and decodedNumber() would return −1 or a wrong number.
        for (int x = 0; x < image.width(); ++x)
            if (qRed(line[x]) < 128)
                line[x] = qRgba(255, 255, 255, 0);
    }
    // In the premultiplied format, transparent white is stored as all zeros, so that case checks
    // alpha in a different encoding.
    return image.convertToFormat(format);
}

TEST_F(MediaConverterTest, PicturesHandedOverInMemoryNeedNoFilesInAnyFormat) {
    MediaConverter converter;
    converter.setFormatPreset(MclPresetDvd, MclTvPal);
    converter.setVideoFileName(outputPath(QStringLiteral("memory.mpg")));
    converter.setVideoSource([](MclSource source, std::int32_t index) {
        // Indexes 0–19 cycle through five formats and sizes by index % 5, and index 20 ends the
        // source. The preset must scale each of them to the DVD frame.
        switch (index < 20 ? index % 5 : -1) {
        case 0:
            // The +5 offset keeps the expected numbers (5–24) apart from the indexes themselves.
            MclSourceSetImage(source, numberedPicture(index + 5, QSize(1920, 1080)));
            break;
        case 1:
            MclSourceSetImage(source, transparentPicture(index + 5, QImage::Format_ARGB32));
            break;
        case 2:
            MclSourceSetImage(source, transparentPicture(index + 5, QImage::Format_ARGB32_Premultiplied));
            break;
        case 3:
            MclSourceSetImage(
                source, numberedPicture(index + 5, QSize(1280, 720)).convertToFormat(QImage::Format_RGB888));
            break;
        case 4:
            MclSourceSetImage(
                source,
                numberedPicture(index + 5, QSize(640, 360)).convertToFormat(QImage::Format_Grayscale8));
            break;
        default:
            MclSourceFinished(source);
        }
    });
    // convert() returns an Mcl error code; errorText() explains a failure.
    ASSERT_EQ(converter.convert(), MclErrorNone) << converter.errorText().toStdString();
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.push_back(i + 5);
    EXPECT_EQ(decodedNumbers(outputPath(QStringLiteral("memory.mpg"))), expected);
}

TEST_F(MediaConverterTest, PictureFormatsBmpJpegAndPngAreRead) {
    // A width of 321 is not a multiple of four, so the BMP rows carry padding that the reader must
    // skip.
    const QStringList bmp = writeNumberedPictures(m_out.path(), 4, QSize(321, 181), "bmp"); // rows padded
    const QStringList jpeg = writeNumberedPictures(m_out.path(), 4, QSize(320, 180), "jpg");
    MclRun run;
    // Each list is numbered from 0, so the 12 frames read 0–3 three times. The BMP and JPEG sets
    // share m_out, and their names differ only by extension.
    run.pictures = bmp + jpeg + s_pictures.mid(0, 4);
    run.preset = MclPresetVcd;
    run.output = outputPath(QStringLiteral("formats.mpg"));
    run.run();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    EXPECT_EQ(decodedNumbers(run.output), (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}));
}

TEST_F(MediaConverterTest, ASeparateAudioNameGetsTheSoundAloneInItsOwnFormat) {
    MclRun run;
    run.pictures = s_pictures;
    run.audio = {s_music};
    run.preset = MclPresetVcd;
    run.output = outputPath(QStringLiteral("picture.mpg"));
    // A separate audio name sends the sound to its own file instead of muxing it into the MPEG
    // output.
    run.audioOutput = outputPath(QStringLiteral("sound.mp2"));
    run.run();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    const Result<MediaProbe> video = probeMediaFile(run.output);
    const Result<MediaProbe> sound = probeMediaFile(run.audioOutput);
    ASSERT_TRUE(video.ok() && sound.ok());
    EXPECT_TRUE(video->video.has_value());
    EXPECT_FALSE(video->audio.has_value());
    ASSERT_TRUE(sound->audio.has_value());
    EXPECT_FALSE(sound->video.has_value());
    EXPECT_EQ(sound->audio->codec, QLatin1String("mp2"));
    // Even in its own file, the sound is cut to the 2 s the pictures last.
    EXPECT_NEAR(sound->audio->endSeconds - sound->audio->startSeconds, 2.0, 0.05);
}

// With no pictures, nothing limits the audio, so the whole 3 s tone must survive.
TEST_F(MediaConverterTest, SoundWithoutPicturesKeepsItsWholeLength) {
    MclRun run;
    run.audio = {s_music};
    // The DVD preset is chosen, yet the probe must find no video stream, because no pictures were
    // listed.
    run.preset = MclPresetDvd;
    run.output = outputPath(QStringLiteral("sound_only.mpg"));
    run.run();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    const Result<MediaProbe> probe = probeMediaFile(run.output);
    ASSERT_TRUE(probe.ok());
    EXPECT_FALSE(probe->video.has_value());
    ASSERT_TRUE(probe->audio.has_value());
    EXPECT_NEAR(probe->audio->endSeconds - probe->audio->startSeconds, 3.0, 0.05);
}

} // namespace
