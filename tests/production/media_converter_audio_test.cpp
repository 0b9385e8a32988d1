// The sound of a conversion: files of any rate and channel count joined in order without clicks or drift,
// cut at the video's end with a fade, padded with silence, and in step with the pictures to the last frame.
#include "media_fixtures.h"

#include "production/media_audio_track.h"
#include "production/media_probe.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

// The largest step between neighbouring samples of the left channel: a click shows as a jump.
float largestStep(const std::vector<float>& sound) {
    float step = 0;
    for (size_t i = 2; i < sound.size(); i += 2)
        step = std::max(step, std::abs(sound[i] - sound[i - 2]));
    return step;
}

// First time (s) after `from` at which the left channel rises above `level`.
double onset(const std::vector<float>& sound, int rate, double from, float level) {
    for (size_t i = size_t(from * rate); i < sound.size() / 2; ++i)
        if (std::abs(sound[2 * i]) > level)
            return double(i) / rate;
    return -1;
}

QStringList blankPictures(const QString& dir, int count) {
    const QString path = dir + QStringLiteral("/blank.png");
    EXPECT_TRUE(numberedPicture(0, QSize(160, 90)).save(path));
    QStringList pictures;
    for (int i = 0; i < count; ++i)
        pictures.append(path);
    return pictures;
}

struct OutputCase {
    const char* name;
    int preset;
    int rate;
};

TEST(MediaConverterAudio, JoinsRatesAndChannelsInOrderWithoutClicksOrDriftThenSilence) {
    TempProgramFolder folder;
    // 44.1 kHz mono ending at the crest, then 48 kHz stereo starting at the trough: a full-scale jump unless
    // the join is smoothed.
    const QString mono = folder.file(QStringLiteral("mono44.wav"));
    const QString stereo = folder.file(QStringLiteral("stereo48.wav"));
    writeToneWav(mono, 1.0, 44100, 1, 440.25);
    writeToneWav(stereo, 1.5, 48000, 2, 660.0, 0.5, M_PI / 2 * 3);
    for (const OutputCase& c : {OutputCase{"VCD at 44.1 kHz", MclPresetVcd, 44100},
                                OutputCase{"DVD at 48 kHz", MclPresetDvd, 48000}}) {
        SCOPED_TRACE(c.name);
        MclRun run;
        run.pictures = blankPictures(folder.path(), 75); // three seconds
        run.audio = {mono, stereo};
        run.preset = c.preset;
        run.output = folder.file(QStringLiteral("joined_%1.mpg").arg(c.rate));
        run.run();
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
        EXPECT_NEAR(run.totalSamples, 44100 + 66150, 50);

        const std::vector<float> sound = decodeSound(run.output, c.rate);
        // Each file at its own pitch, the second starting exactly where the first ended.
        EXPECT_NEAR(frequency(sound, c.rate, 0.1, 0.95), 440.25, 3);
        EXPECT_NEAR(frequency(sound, c.rate, 1.05, 2.45), 660, 3);
        EXPECT_NEAR(rms(sound, c.rate, 0.2, 0.9), 0.5 / std::sqrt(2.0), 0.03); // mono at full level
        EXPECT_NEAR(rms(sound, c.rate, 1.1, 2.4), 0.5 / std::sqrt(2.0), 0.03);
        EXPECT_LT(rms(sound, c.rate, 2.55, 2.95), 0.01); // silence after the last file
        EXPECT_LT(largestStep(sound), 0.12f);            // a 660 Hz wave moves at most 0.047 a sample

        const Result<MediaProbe> probe = probeMediaFile(run.output);
        ASSERT_TRUE(probe.ok() && probe->audio && probe->video);
        EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, 1536.0 / c.rate + 0.002);
    }
}

TEST(MediaConverterAudio, MusicLongerThanTheVideoFadesOutAtItsEnd) {
    TempProgramFolder folder;
    const QString music = folder.file(QStringLiteral("music.mp3"));
    writeToneMp3(music, 4.0, 440.0);
    MclRun run;
    run.pictures = blankPictures(folder.path(), 50);
    run.audio = {music};
    run.preset = MclPresetSvcd;
    run.output = folder.file(QStringLiteral("cut.mpg"));
    run.run();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    const std::vector<float> sound = decodeSound(run.output, 44100);
    const double full = rms(sound, 44100, 0.2, 0.9);
    EXPECT_NEAR(full, 0.5 / std::sqrt(2.0), 0.03);
    const double early = rms(sound, 44100, 1.1, 1.3);
    const double middle = rms(sound, 44100, 1.4, 1.6);
    const double late = rms(sound, 44100, 1.75, 1.95);
    EXPECT_LT(early, full);
    EXPECT_LT(middle, early);
    EXPECT_LT(late, middle);
    EXPECT_LT(late, full * 0.2);
    const Result<MediaProbe> probe = probeMediaFile(run.output);
    ASSERT_TRUE(probe.ok() && probe->audio && probe->video);
    EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, 1152.0 / 44100 + 0.002);
}

// A click in the music at album time 1.8 s must sound while picture 45 (1.8 s) is on screen, at either frame
// rate: NTSC shows pictures longer than their 1/29.97 s frames.
TEST(MediaConverterAudio, SoundStaysInStepWithThePicturesToTheLastFrame) {
    TempProgramFolder folder;
    const QStringList pictures = writeNumberedPictures(folder.path(), 50, QSize(320, 180));
    const QString click = folder.file(QStringLiteral("click.wav"));
    {
        const QString tone = folder.file(QStringLiteral("tone.wav"));
        writeToneWav(tone, 0.05, 48000, 2, 1000.0, 0.8);
        writeToneWav(click, 1.8, 48000, 2, 0.0, 0.0); // silence up to the click
    }
    struct TvCase {
        const char* name;
        int tvSystem;
        double frameSeconds;
    };
    for (const TvCase& tv : {TvCase{"PAL", MclTvPal, 0.04}, TvCase{"NTSC", MclTvNtsc, 1001.0 / 30000}}) {
        SCOPED_TRACE(tv.name);
        MclRun run;
        run.pictures = pictures;
        run.audio = {click, folder.file(QStringLiteral("tone.wav"))};
        run.preset = MclPresetDvd;
        run.tvSystem = tv.tvSystem;
        run.output = folder.file(QStringLiteral("step_%1.mpg").arg(tv.tvSystem));
        run.run();
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();

        const Result<MediaProbe> probe = probeMediaFile(run.output);
        ASSERT_TRUE(probe.ok() && probe->audio && probe->video);
        const std::vector<int> numbers = decodedNumbers(run.output);
        const auto shown = std::find(numbers.begin(), numbers.end(), 45);
        ASSERT_NE(shown, numbers.end());
        const double pictureTime =
            probe->video->startSeconds + double(shown - numbers.begin()) * tv.frameSeconds;
        const std::vector<float> sound = decodeSound(run.output, 48000);
        const double clickTime = probe->audio->startSeconds + onset(sound, 48000, 1.0, 0.2);
        EXPECT_NEAR(clickTime, pictureTime, tv.frameSeconds);
        EXPECT_NEAR(probe->video->endSeconds - probe->video->startSeconds, 2.0, tv.frameSeconds);
        EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, 1536.0 / 48000 + 0.002);
    }
}

// The track itself, without codecs: exact lengths and the one-second hold-back.
TEST(MediaAudioTrack, HandsOutExactLengthsAndHoldsTheLastSecondBack) {
    TempProgramFolder folder;
    const QString a = folder.file(QStringLiteral("a.wav"));
    const QString b = folder.file(QStringLiteral("b.wav"));
    writeToneWav(a, 0.5, 22050, 1, 300.0);
    writeToneWav(b, 0.25, 48000, 2, 300.0);
    std::vector<std::unique_ptr<MediaAudioReader>> files;
    for (const QString& path : {a, b}) {
        Result<std::unique_ptr<MediaAudioReader>> reader = MediaAudioReader::open(path, 48000);
        ASSERT_TRUE(reader.ok()) << reader.error().toStdString();
        files.push_back(std::move(reader.value()));
    }
    MediaAudioTrack track(48000, std::move(files));
    EXPECT_TRUE(track.advanceTo(24000).empty()); // all of it inside the last second
    EXPECT_EQ(track.advanceTo(96000).size(), 48000u * 2);
    EXPECT_TRUE(track.soundDone());
    EXPECT_EQ(track.soundEnd(), 24000 + 12000); // 0.5 s + 0.25 s, resampled without a sample lost or gained
    const std::vector<float> rest = track.finish(100000);
    EXPECT_EQ(rest.size(), size_t(100000 - 48000) * 2);
    EXPECT_EQ(track.handedOut(), 100000);
}

} // namespace
