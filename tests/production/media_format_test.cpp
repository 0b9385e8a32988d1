// Which container, codecs, size and bit rates a conversion gets for its preset, TV system, size and rate.
#include "production/media_converter.h"
#include "production/media_format.h"

#include <gtest/gtest.h>

using namespace orvane;

namespace {

// One row of the table: the request plus every output field it must give. Only the frame-rate
// numerator is listed, because the loop below derives the denominator from it. minKbps is non-zero
// only where the rows expect a constant rate (every VCD row and DVD constant 8000), and there it
// equals kbps and peakKbps.
struct FormatCase {
    const char* name;
    MediaFormatRequest request;
    const char* container;
    const char* videoCodec;
    const char* audioCodec;
    QSize size;
    int fpsNum;
    int kbps;
    int peakKbps;
    int minKbps;
    int vbvBits;
    int audioRate;
};

// Sizes that are not positive become 0, so the default QSize gives width and height 0, and the
// rows then expect the preset's own size. firstPicture is always 1279 × 719, and the MP4 row
// expects 1280 × 720 from it. withVideo is never set here.
MediaFormatRequest request(int preset, int tv, QSize size = {}, int kbps = 0, int mode = 1, int peak = 0,
                           const char* path = "/out/album.mpg") {
    MediaFormatRequest r;
    r.preset = preset;
    r.tvSystem = tv;
    r.width = size.width() > 0 ? size.width() : 0;
    r.height = size.height() > 0 ? size.height() : 0;
    r.bitRateKbps = kbps;
    r.bitRateMode = mode;
    r.peakKbps = peak;
    r.outputPath = QString::fromLatin1(path);
    r.firstPicture = QSize(1279, 719);
    return r;
}

// Each scaled size multiplies the standard rates by the area ratio. For VCD at 1280 × 720 that
// gives 1150 × 921600 / 101376 ≈ 10454.5, which rounds to 10455. For DVD at 1920 × 1088 it gives
// 6000 × 2088960 / 414720 ≈ 30222. The expected buffers match the standard buffer times the
// rounded rate over the standard rate. For example, 327680 × 10455 / 1150 ≈ 2979039, and 1835008 ×
// 8000 / 9000 ≈ 1631118.
TEST(MediaFormat, PresetsSizesAndTheDefaultBitRateRule) {
    // clang-format off
    const FormatCase cases[] = {
        {"VCD PAL: the standard, constant", request(MclPresetVcd, MclTvPal), "vcd", "mpeg1video", "mp2", {352, 288}, 25,
         1150, 1150, 1150, 327680, 44100},
        {"VCD NTSC: the same rate at its own size", request(MclPresetVcd, MclTvNtsc), "vcd", "mpeg1video", "mp2",
         {352, 240}, 30000, 1150, 1150, 1150, 327680, 44100},
        {"VCD at 1280×720: rate scaled by area", request(MclPresetVcd, MclTvPal, {1280, 720}), "vcd", "mpeg1video",
         "mp2", {1280, 720}, 25, 10455, 10455, 10455, 2979039, 44100},
        {"SVCD PAL", request(MclPresetSvcd, MclTvPal), "svcd", "mpeg2video", "mp2", {480, 576}, 25, 2040, 2500, 0,
         917504, 44100},
        {"DVD PAL", request(MclPresetDvd, MclTvPal), "dvd", "mpeg2video", "ac3", {720, 576}, 25, 6000, 9000, 0, 1835008,
         48000},
        {"DVD NTSC", request(MclPresetDvd, MclTvNtsc), "dvd", "mpeg2video", "ac3", {720, 480}, 30000, 6000, 9000, 0,
         1835008, 48000},
        {"DVD at 1920×1088: scaled, buffer capped", request(MclPresetDvd, MclTvPal, {1920, 1088}), "dvd", "mpeg2video",
         "ac3", {1920, 1088}, 25, 30222, 45333, 0, 9242935, 48000},
        {"DVD high quality: the given rates", request(MclPresetDvd, MclTvPal, {1920, 1088}, 20000, 1, 100000), "dvd",
         "mpeg2video", "ac3", {1920, 1088}, 25, 20000, 100000, 0, 9781248, 48000},
        {"DVD constant 8000", request(MclPresetDvd, MclTvPal, {}, 8000, 0, 0), "dvd", "mpeg2video", "ac3", {720, 576}, 25,
         8000, 8000, 8000, 1631118, 48000},
        {"AVI PAL", request(MclPresetAvi, MclTvPal), "avi", "mpeg4", "libmp3lame", {720, 576}, 25, 3000, 4500, 0,
         4500000, 44100},
        {"MP4 by extension: the first picture's size made even", request(MclPresetNone, MclTvPal, {}, 0, 1, 0, "/a.MP4"),
         "mp4", "libx264", "aac", {1280, 720}, 25, 2765, 4147, 0, 4147000, 48000},
        {"MOV by extension", request(MclPresetNone, MclTvNtsc, {640, 360}, 0, 1, 0, "/a.mov"), "mov", "libx264", "aac",
         {640, 360}, 30000, 829, 1243, 0, 1243000, 48000},
        {"WMV by extension", request(MclPresetNone, MclTvPal, {640, 360}, 0, 1, 0, "/a.wmv"), "asf", "wmv2", "wmav2",
         {640, 360}, 25, 1670, 2505, 0, 2505000, 44100},
        {"MPG without preset", request(MclPresetNone, MclTvPal, {720, 576}, 0, 1, 0, "/a.mpg"), "vob", "mpeg2video",
         "mp2", {720, 576}, 25, 6013, 9019, 0, 1803800, 48000},
    };
    // clang-format on
    for (const FormatCase& c : cases) {
        // Names the failing row, since every row runs inside one test.
        SCOPED_TRACE(c.name);
        const Result<MediaOutputFormat> format = chooseMediaFormat(c.request);
        // An ASSERT inside the loop returns from the whole test, so a row that fails here skips
        // all the rows after it.
        ASSERT_TRUE(format.ok()) << format.error().toStdString();
        EXPECT_EQ(format->container, QLatin1String(c.container));
        EXPECT_EQ(format->videoCodec, QLatin1String(c.videoCodec));
        EXPECT_EQ(format->audioCodec, QLatin1String(c.audioCodec));
        EXPECT_EQ(QSize(format->width, format->height), c.size);
        EXPECT_EQ(format->fpsNum, c.fpsNum);
        // Rows at 25 frames expect a denominator of 1, and the rest (30000) expect 1001, which
        // gives the NTSC rate of 30000/1001.
        EXPECT_EQ(format->fpsDen, c.fpsNum == 25 ? 1 : 1001);
        EXPECT_EQ(format->videoKbps, c.kbps);
        EXPECT_EQ(format->videoPeakKbps, c.peakKbps);
        EXPECT_EQ(format->videoMinKbps, c.minKbps);
        EXPECT_EQ(format->vbvBits, c.vbvBits);
        EXPECT_EQ(format->audioRate, c.audioRate);
    }
}

// Only the path and withVideo = false are set, so the extension alone must pick the container, the
// codec and the sample rate. No video codec may be named.
TEST(MediaFormat, SoundOnlyFilesTakeTheirCodecFromTheExtension) {
    // clang-format off
    const struct {
        const char* path;
        const char* container;
        const char* codec;
        int rate;
    } cases[] = {{"/s.mp3", "mp3", "libmp3lame", 44100}, {"/s.mp2", "mp2", "mp2", 44100}, {"/s.ac3", "ac3", "ac3", 48000},
                 {"/s.m4a", "ipod", "aac", 48000},      {"/s.wav", "wav", "pcm_s16le", 44100}};
    // clang-format on
    for (const auto& c : cases) {
        MediaFormatRequest r;
        r.outputPath = QString::fromLatin1(c.path);
        r.withVideo = false;
        const Result<MediaOutputFormat> format = chooseMediaFormat(r);
        ASSERT_TRUE(format.ok()) << c.path;
        EXPECT_EQ(format->container, QLatin1String(c.container)) << c.path;
        EXPECT_EQ(format->audioCodec, QLatin1String(c.codec)) << c.path;
        EXPECT_EQ(format->audioRate, c.rate) << c.path;
        EXPECT_TRUE(format->videoCodec.isEmpty()) << c.path;
    }
}

// Every refusal must name what was wrong, usually by quoting the offending value.
TEST(MediaFormat, RequestsThatCannotWorkSayWhy) {
    // clang-format off
    const struct {
        const char* name;
        MediaFormatRequest request;
        const char* says;
    } cases[] = {
        {"odd width", request(MclPresetDvd, MclTvPal, {719, 576}), "719×576"},
        {"too large", request(MclPresetDvd, MclTvPal, {8192, 4320}), "8192×4320"},
        {"preset 4", request(4, MclTvPal), "preset 4"},
        {"TV system 2", request(MclPresetDvd, 2), "TV system 2"},
        {"peak below average", request(MclPresetDvd, MclTvPal, {}, 9000, 1, 6000), "below the average"},
        {"negative rate", request(MclPresetDvd, MclTvPal, {}, -5), "-5"},
        {"rate mode 2", request(MclPresetDvd, MclTvPal, {}, 5000, 2), "mode 2"},
        {"no extension", request(MclPresetNone, MclTvPal, {}, 0, 1, 0, "/out/album"), "/out/album"},
        {"pictures into sound", request(MclPresetNone, MclTvPal, {}, 0, 1, 0, "/out/album.ac3"), "sound only"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The .ac3 row fails because request() leaves withVideo untouched, and a sound-only
        // extension is then refused for a conversion with pictures.
        const Result<MediaOutputFormat> format = chooseMediaFormat(c.request);
        ASSERT_FALSE(format.ok());
        // fromUtf8 is needed because some expected fragments contain "×".
        EXPECT_TRUE(format.error().contains(QString::fromUtf8(c.says))) << format.error().toStdString();
    }
}

} // namespace
