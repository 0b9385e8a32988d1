// AC-3 in DVD packs: a frame whose header is split over two packets must not give two frames one time.
#include "disc_fixtures.h"
#include "production/dvd_audio_stamps.h"
#include "production/media_format.h"
#include "production/media_writer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

// Asks ffprobe for the pts of every packet in the audio streams and returns them as text in file
// order, so the list's size serves as the count of audio frames and strictlyIncreasing parses the
// values back into integers.
QStringList audioPacketTimes(const QString& file) {
    QStringList times;
    const QJsonObject probe = ffprobe(file, {QStringLiteral("-select_streams"), QStringLiteral("a"),
                                             QStringLiteral("-show_entries"), QStringLiteral("packet=pts")});
    for (const QJsonValue& packet : probe.value(QStringLiteral("packets")).toArray())
        times.append(packet.toObject().value(QStringLiteral("pts")).toVariant().toString());
    return times;
}

// Decodes the whole file into FFmpeg's null output at warning level and counts how often stderr
// reports non-monotonic dts; a nonzero exit code also fails the calling test, so a file that
// cannot be decoded cannot pass as one with zero warnings.
int decodingWarnings(const QString& file) {
    const ToolOutput run = runProgram(
        QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("warning"), QStringLiteral("-i"),
                                   file, QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return int(run.err.count(QStringLiteral("non monotonically increasing dts")));
}

// Compares each time with the one before it as an integer, so "0", "2880", "2880" fails at the
// third entry. An empty list returns false, which means a file with no audio packets can never
// pass. A single packet returns true.
bool strictlyIncreasing(const QStringList& times) {
    for (qsizetype i = 1; i < times.size(); ++i)
        if (times[i].toLongLong() <= times[i - 1].toLongLong())
            return false;
    return !times.isEmpty();
}

// FFmpeg's own DVD muxer, 30 s of AC-3 at 192 kbit/s: its packets split some frame headers.
TEST(DvdAudioStamps, SplitHeadersLoseTheirPacketsStampAndTimesRunOn) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("plain.mpg"));
    const ToolOutput made = runProgram(
        QStringLiteral("ffmpeg"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
         QStringLiteral("-i"), QStringLiteral("sine=frequency=440:sample_rate=48000"), QStringLiteral("-t"),
         QStringLiteral("30"), QStringLiteral("-ac"), QStringLiteral("2"), QStringLiteral("-c:a"),
         QStringLiteral("ac3"), QStringLiteral("-b:a"), QStringLiteral("192k"), QStringLiteral("-f"),
         QStringLiteral("dvd"), file});
    ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
    // The muxer's file must show the fault before mending; otherwise the checks after the mend
    // would prove nothing.
    ASSERT_GT(decodingWarnings(file), 0); // the fault this mends
    const qint64 size = QFileInfo(file).size();
    const int framesBefore = int(audioPacketTimes(file).size());

    // Rewrites the file in place and reports how many stamps it changed.
    const Result<int> mended = mendSplitAudioStamps(file);
    ASSERT_TRUE(mended.ok()) << mended.error().toStdString();
    EXPECT_GT(*mended, 0);
    // The size stays the same, so the stamps are changed where they lie and no bytes are added or
    // removed.
    EXPECT_EQ(QFileInfo(file).size(), size);
    EXPECT_EQ(decodingWarnings(file), 0);
    const QStringList times = audioPacketTimes(file);
    // The mend must neither drop nor merge frames: the packet count stays what it was before.
    EXPECT_EQ(times.size(), framesBefore);
    EXPECT_TRUE(strictlyIncreasing(times));
    // Nothing left to mend the second time.
    EXPECT_EQ(mendSplitAudioStamps(file).value(), 0);
}

// The album writer mends its DVD files for computers before they take their names; a disc-standard DVD
// stream keeps every stamp for DVD authoring.
TEST(DvdAudioStamps, TheWriterMendsItsDvdStreams) {
    QTemporaryDir dir;
    MediaFormatRequest request;
    request.preset = 2; // DVD
    request.outputPath = dir.filePath(QStringLiteral("album.mpg"));
    request.withVideo = false;
    const Result<MediaOutputFormat> format = chooseMediaFormat(request);
    ASSERT_TRUE(format.ok()) << format.error().toStdString();
    // An audio-only DVD request has its stamps mended.
    EXPECT_TRUE(format->mendAudioStamps);
    // The same request with video at the type's own size is the disc-standard case, which keeps
    // its stamps. A 1920×1088 frame is not a disc size, so that file is mended again.
    MediaFormatRequest standard = request;
    standard.withVideo = true;
    EXPECT_FALSE(chooseMediaFormat(standard)->mendAudioStamps);
    standard.width = 1920;
    standard.height = 1088;
    EXPECT_TRUE(chooseMediaFormat(standard)->mendAudioStamps);
    Result<std::unique_ptr<MediaWriter>> writer =
        MediaWriter::open(*format, request.outputPath, false, true, QSize());
    ASSERT_TRUE(writer.ok()) << writer.error().toStdString();
    std::vector<float> samples;
    // Thirty seconds of a 440 Hz sine at amplitude 0.4. Each value is pushed twice to interleave
    // two identical channels, which is why the count passed to writeAudio is half the vector's
    // length: at 48000 Hz that is 1,440,000 frames from 2,880,000 floats.
    for (int i = 0; i < 30 * format->audioRate; ++i) {
        const float value = float(0.4 * std::sin(2 * M_PI * 440 * i / format->audioRate));
        samples.push_back(value);
        samples.push_back(value);
    }
    ASSERT_TRUE((*writer)->writeAudio(samples.data(), qint64(samples.size() / 2)).ok());
    ASSERT_TRUE((*writer)->finish().ok());
    // The writer's own output, once finished, decodes without dts warnings.
    EXPECT_EQ(decodingWarnings(request.outputPath), 0);
    EXPECT_TRUE(strictlyIncreasing(audioPacketTimes(request.outputPath)));
}

} // namespace
