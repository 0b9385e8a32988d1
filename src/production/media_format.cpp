/*
 * Turns a conversion request into concrete output settings and places the pictures in the frame.
 * chooseMediaFormat takes a profile from the four presets or, without a preset, from the output
 * file's extension. It then fills in codecs, frame rate, codec and container options, frame size,
 * bit rates and decoder buffer size, and fails with a message on anything that cannot be encoded.
 * placePicture uses that format and a picture shape to choose the area the pictures fill, the
 * display aspect and the pixel aspect. Profiles chosen by extension have no standard size, so
 * their frame size comes from the request or from the first picture.
 */
#include "production/media_format.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace orvane {
namespace {

constexpr int kMpeg1BufferCap = 1023 * 16384; // largest buffer an MPEG-1 sequence header can signal
constexpr int kMpeg2BufferCap = 9781248;      // MPEG-2 main profile, high level
// Large enough never to bind: for these profiles the buffer is peak × bufferSeconds. For example,
// an AVI peak of 4500 kbit/s gives 4,500,000 bits.
constexpr int kOtherBufferCap = 100'000'000;

// One way of writing a file. A standard size of 0 × 0 means "the first picture's size".
struct Profile {
    // Container name. Below it is compared with vcd, svcd, dvd, avi, mp4 and mov to pick options
    // and disc behaviour.
    const char* container;
    // Video encoder name. It is empty for sound-only file types, which chooseMediaFormat refuses
    // when pictures are wanted.
    const char* video;
    const char* audio;
    // Video codec tag copied to videoTag; empty means no tag.
    const char* tag;
    QSize pal;
    QSize ntsc;
    int kbps;     // at the standard size of either TV system, or 0: from bitsPerPixel
    int peakKbps; // equal to kbps: constant bit rate
    double bitsPerPixel;
    double bufferSeconds; // decoder buffer, in seconds at the peak rate
    int bufferCap;
    int audioRate;
    int audioKbps;
    // Frames per GOP for PAL and NTSC. The disc values come to about 0.6 s at either rate (15 / 25
    // and 18 / 29.97).
    int gopPal;
    int gopNtsc;
    int bFrames;
    const char* name;
};

// clang-format off
// The four presets, in preset order.
const Profile kPresets[] = {
    {"vcd", "mpeg1video", "mp2", "", {352, 288}, {352, 240}, 1150, 1150, 0, 327680.0 / 1150000, kMpeg1BufferCap,
     44100, 224, 15, 18, 2, "VCD: MPEG-1 video, MP2 audio, MPEG-1 system stream"},
    {"svcd", "mpeg2video", "mp2", "", {480, 576}, {480, 480}, 2040, 2500, 0, 917504.0 / 2500000, kMpeg2BufferCap,
     44100, 224, 15, 18, 2, "SVCD: MPEG-2 video, MP2 audio, MPEG-2 program stream"},
    {"dvd", "mpeg2video", "ac3", "", {720, 576}, {720, 480}, 6000, 9000, 0, 1835008.0 / 9000000, kMpeg2BufferCap,
     48000, 192, 15, 18, 2, "DVD: MPEG-2 video, AC-3 audio, DVD program stream"},
    // No B-frames in AVI: it has no presentation times, and hardware players trip over reordered frames.
    {"avi", "mpeg4", "libmp3lame", "XVID", {720, 576}, {720, 480}, 3000, 4500, 0, 1.0, kOtherBufferCap,
     44100, 192, 250, 300, 0, "AVI: MPEG-4 part 2 video, MP3 audio"},
};

struct ExtensionProfile {
    const char* extensions; // space separated
    Profile profile;
};

// Searched in order and the first match wins. The audio-only entries leave the buffer and GOP
// values at 0, because chooseMediaFormat returns before it reads them.
const ExtensionProfile kByExtension[] = {
    {"mp4 m4v", {"mp4", "libx264", "aac", "", {}, {}, 0, 0, 0.12, 1.0, kOtherBufferCap, 48000, 192, 250, 300, 2,
                 "MP4: H.264 video, AAC audio"}},
    {"mov", {"mov", "libx264", "aac", "", {}, {}, 0, 0, 0.12, 1.0, kOtherBufferCap, 48000, 192, 250, 300, 2,
             "MOV: H.264 video, AAC audio"}},
    {"wmv asf", {"asf", "wmv2", "wmav2", "", {}, {}, 0, 0, 0.29, 1.0, kOtherBufferCap, 44100, 128, 250, 300, 0,
                 "WMV: Windows Media Video 8, Windows Media Audio 2"}},
    {"avi", kPresets[3]},
    {"mpg mpeg vob", {"vob", "mpeg2video", "mp2", "", {}, {}, 0, 0, 0.58, 0.2, kMpeg2BufferCap, 48000, 224, 15, 18, 2,
                      "MPEG: MPEG-2 video, MP2 audio, MPEG-2 program stream"}},
    {"mp3", {"mp3", "", "libmp3lame", "", {}, {}, 0, 0, 0, 0, 0, 44100, 192, 0, 0, 0, "MP3 audio"}},
    {"mp2", {"mp2", "", "mp2", "", {}, {}, 0, 0, 0, 0, 0, 44100, 224, 0, 0, 0, "MP2 audio"}},
    {"ac3", {"ac3", "", "ac3", "", {}, {}, 0, 0, 0, 0, 0, 48000, 192, 0, 0, 0, "AC-3 audio"}},
    {"m4a", {"ipod", "", "aac", "", {}, {}, 0, 0, 0, 0, 0, 48000, 192, 0, 0, 0, "M4A: AAC audio"}},
    {"wav", {"wav", "", "pcm_s16le", "", {}, {}, 0, 0, 0, 0, 0, 44100, 0, 0, 0, 0, "WAV: 16-bit PCM audio"}},
};
// clang-format on

const Profile* profileForExtension(const QString& path) {
    // suffix() is the text after the last dot, lowered so that .MP4 matches mp4. A name without a
    // dot finds no profile.
    const QString extension = QFileInfo(path).suffix().toLower();
    if (extension.isEmpty())
        return nullptr;
    for (const ExtensionProfile& entry : kByExtension)
        if (QString::fromLatin1(entry.extensions).split(QLatin1Char(' ')).contains(extension))
            return &entry.profile;
    return nullptr;
}

int roundKbps(double kbps) {
    // Never below 1 kbit/s, so a tiny frame never asks for a zero rate: 0.4 becomes 1.
    return std::max(1, int(std::lround(kbps)));
}

void reduce(qint64 num, qint64 den, int& outNum, int& outDen) {
    // The two values must not both be zero, because gcd(0, 0) is 0. placePicture calls this only
    // with positive sizes.
    const qint64 divisor = std::gcd(num, den);
    outNum = int(num / divisor);
    outDen = int(den / divisor);
}

// A length within `whole` that is `fraction` of it, leaving a border on either side that is a whole even
// number of pixels.
int fittedLength(int whole, double fraction) {
    // Example: whole 576 and fraction 0.75 give a border of lround(36) × 2 = 72 and a length of
    // 432.
    const int border = int(std::lround(whole * (1.0 - fraction) / 4.0)) * 2;
    return std::max(2, whole - 2 * border);
}

} // namespace

Result<MediaOutputFormat> chooseMediaFormat(const MediaFormatRequest& request) {
    // Only PAL (0) and NTSC (1) exist; any other value fails here before a profile is looked up.
    if (request.tvSystem != 0 && request.tvSystem != 1)
        return fail(QStringLiteral("TV system %1 is unknown (0 is PAL, 1 is NTSC)").arg(request.tvSystem));
    const Profile* profile = nullptr;
    // Any negative preset, not only MclPresetNone, falls back to the extension.
    if (request.preset >= 0) {
        if (request.preset >= int(std::size(kPresets)))
            return fail(QStringLiteral("format preset %1 is unknown (0 VCD, 1 SVCD, 2 DVD, 3 AVI)")
                            .arg(request.preset));
        profile = &kPresets[request.preset];
    } else {
        profile = profileForExtension(request.outputPath);
        if (!profile)
            return fail(QStringLiteral("%1: no format preset, and the file name does not tell the format "
                                       "(use .mpg, .avi, .mp4, .mov or .wmv)")
                            .arg(request.outputPath));
    }
    // An empty video codec string marks a sound-only file type.
    if (request.withVideo && !*profile->video)
        return fail(QStringLiteral("%1: this kind of file holds sound only and cannot take the pictures")
                        .arg(request.outputPath));

    const bool ntsc = request.tvSystem == 1;
    MediaOutputFormat format;
    format.container = QString::fromLatin1(profile->container);
    format.audioCodec = QString::fromLatin1(profile->audio);
    format.audioRate = profile->audioRate;
    format.audioKbps = profile->audioKbps;
    format.fpsNum = ntsc ? 30000 : 25;
    format.fpsDen = ntsc ? 1001 : 1;
    format.description = QString::fromLatin1(profile->name);
    // Set for every output in the DVD container, and cleared again below when the standard DVD mux
    // rate is used.
    format.mendAudioStamps = format.container == QLatin1String("dvd");
    // Sound only: codec, sample rate and frame rate are all a sound file needs, so size, bit rates
    // and video options stay unset.
    if (!request.withVideo)
        return format;

    format.videoCodec = QString::fromLatin1(profile->video);
    // The disc aspect rules apply only to the VCD, SVCD and DVD presets. An .mpg file chosen by
    // extension keeps the picture's own shape.
    format.discAspect = request.preset >= 0 && format.container != QLatin1String("avi");
    format.videoTag = QByteArray(profile->tag);
    format.gopSize = ntsc ? profile->gopNtsc : profile->gopPal;
    format.maxBFrames = profile->bFrames;
    if (format.container == QLatin1String("svcd"))
        format.videoOptions.append(qMakePair(QByteArray("scan_offset"), QByteArray("1")));
    if (format.discAspect) { // closed GOPs; the encoder then takes no GOP cut at scene changes
        format.videoOptions.append(qMakePair(QByteArray("flags"), QByteArray("+cgop")));
        format.videoOptions.append(qMakePair(QByteArray("sc_threshold"), QByteArray("1000000000")));
    }
    const bool h264 = format.videoCodec == QLatin1String("libx264");
    // No preset uses H.264, so a CRF combined with any preset also fails here.
    if (request.crf > 0 && !h264)
        return fail(
            QStringLiteral("%1: a constant quality needs H.264 (.mp4 or .mov)").arg(request.outputPath));
    if (h264) {
        format.videoOptions.append(qMakePair(QByteArray("profile"), QByteArray("high")));
        // The caller's encoder speed counts only together with a CRF; otherwise x264 runs at fast.
        format.videoOptions.append(qMakePair(QByteArray("preset"), request.crf > 0 && !request.speed.isEmpty()
                                                                       ? request.speed
                                                                       : QByteArray("fast")));
        if (request.crf > 0)
            format.videoOptions.append(qMakePair(QByteArray("crf"), QByteArray::number(request.crf)));
    }
    // Moves the index to the start of the file, so playback can begin before the whole file has
    // been read.
    if (format.container == QLatin1String("mp4") || format.container == QLatin1String("mov"))
        format.containerOptions.append(qMakePair(QByteArray("movflags"), QByteArray("+faststart")));

    QSize size(request.width, request.height);
    // With no size asked for, the TV system's standard size is used, or else the picture's size
    // rounded up to even, e.g. 1001 × 667 → 1002 × 668. An empty picture gives 0 × 0, which the
    // check below refuses.
    if (size.width() <= 0 || size.height() <= 0) {
        size = ntsc ? profile->ntsc : profile->pal;
        if (size.isEmpty()) // no standard size: the pictures' own, made even for 4:2:0 colour
            size = QSize((request.firstPicture.width() + 1) & ~1, (request.firstPicture.height() + 1) & ~1);
    }
    if (size.width() < 16 || size.height() < 16 || size.width() > 4094 || size.height() > 4094 ||
        size.width() % 2 || size.height() % 2)
        return fail(
            QStringLiteral("frame size %1×%2 cannot be encoded: width and height must be even numbers "
                           "from 16 to 4094")
                .arg(size.width())
                .arg(size.height()));
    format.width = size.width();
    format.height = size.height();
    // The disc-standard streams: FFmpeg's own disc settings (sector sizes, mux rates, start delay).
    const bool standardSize = request.preset >= 0 && size == (ntsc ? profile->ntsc : profile->pal);
    // The VCD mux settings and the 4:3-only rule apply only at the exact VCD size. A VCD of any
    // other size gets no container options.
    if (standardSize && format.container == QLatin1String("vcd")) {
        format.narrowOnly = true;
        format.containerOptions.append(qMakePair(QByteArray("packetsize"), QByteArray("2324")));
        format.containerOptions.append(qMakePair(QByteArray("muxrate"), QByteArray("1411200")));
        format.containerOptions.append(qMakePair(QByteArray("preload"), QByteArray("440000")));
    } else if (format.container == QLatin1String("svcd")) {
        format.containerOptions.append(qMakePair(QByteArray("packetsize"), QByteArray("2324")));
    } else if (format.container == QLatin1String("dvd")) {
        format.containerOptions.append(qMakePair(QByteArray("packetsize"), QByteArray("2048")));
        if (standardSize) {
            format.containerOptions.append(qMakePair(QByteArray("muxrate"), QByteArray("10080000")));
            format.mendAudioStamps = false;
        }
    }

    const double fps = double(format.fpsNum) / format.fpsDen;
    const double pixelRate = double(size.width()) * size.height() * fps;
    int average = 0;
    int peak = 0;
    // A negative rate fails even when a CRF would ignore it.
    if (request.bitRateKbps < 0)
        return fail(QStringLiteral("video bit rate %1 kbit/s is not possible").arg(request.bitRateKbps));
    if (request.crf > 0) {
        // The encoder's own rate control keeps the quality; no rate, peak or buffer.
    } else if (request.bitRateKbps > 0) {
        average = request.bitRateKbps;
        if (request.bitRateMode == 0) {
            peak = average;
        } else if (request.bitRateMode == 1) {
            peak = request.peakKbps > 0 ? request.peakKbps : average + average / 2;
            if (peak < average)
                return fail(QStringLiteral("peak video bit rate %1 kbit/s is below the average %2 kbit/s")
                                .arg(peak)
                                .arg(average));
        } else {
            return fail(QStringLiteral("bit rate mode %1 is unknown (0 constant, 1 variable)")
                            .arg(request.bitRateMode));
        }
    } else if (profile->kbps > 0) {
        const QSize standard = ntsc ? profile->ntsc : profile->pal;
        const double factor =
            double(size.width()) * size.height() / (double(standard.width()) * standard.height());
        average = roundKbps(profile->kbps * factor);
        peak = profile->peakKbps == profile->kbps ? average : roundKbps(profile->peakKbps * factor);
    } else {
        average = roundKbps(profile->bitsPerPixel * pixelRate / 1000.0);
        peak = average + average / 2;
    }
    format.videoKbps = average;
    format.videoPeakKbps = peak;
    // A minimum rate is set only for constant rate; with a CRF all three values are 0.
    format.videoMinKbps = peak == average ? average : 0;
    // Buffer size in bits. VCD at 1150 kbit/s gives exactly 327,680 bits and DVD at 9000 kbit/s
    // gives 1,835,008; with a CRF the peak is 0, so the buffer is 0.
    format.vbvBits =
        int(std::lround(std::min<double>(profile->bufferCap, peak * 1000.0 * profile->bufferSeconds)));
    return format;
}

PicturePlacement placePicture(const MediaOutputFormat& format, QSize shape) {
    PicturePlacement placement;
    // By default the picture fills the frame; an empty shape or frame size returns just that.
    placement.picture = QRect(0, 0, format.width, format.height);
    if (shape.isEmpty() || format.width <= 0 || format.height <= 0)
        return placement;
    // Outside the disc presets the picture is stretched over the whole frame and the pixel aspect
    // restores its shape. For 1920 × 1080 in 720 × 576 that is 16:9, and 1920·576 : 1080·720 =
    // 64:45.
    if (!format.discAspect) {
        int w = 0;
        int h = 0;
        reduce(shape.width(), shape.height(), w, h);
        placement.displayAspect = QSize(w, h);
        reduce(qint64(shape.width()) * format.height, qint64(shape.height()) * format.width, placement.sarNum,
               placement.sarDen);
        return placement;
    }
    // Nearer on a ratio scale: the boundary is the geometric mean of the two shapes.
    const double shapeRatio = double(shape.width()) / shape.height();
    // The split falls at a ratio of about 1.54. A 3:2 shape (1.5) gets 4:3, and 1.6 or wider gets
    // 16:9. A standard-size VCD always stays 4:3.
    const bool wide = !format.narrowOnly && shapeRatio * shapeRatio >= (4.0 / 3.0) * (16.0 / 9.0);
    placement.displayAspect = wide ? QSize(16, 9) : QSize(4, 3);
    const double display = wide ? 16.0 / 9.0 : 4.0 / 3.0;
    if (shapeRatio > display) { // wider: full width, borders above and below
        const int height = fittedLength(format.height, display / shapeRatio);
        placement.picture = QRect(0, (format.height - height) / 2, format.width, height);
    } else {
        // Example: a square picture in a 4:3 frame 720 wide has borders of 90 and a picture 540
        // wide starting at column 90.
        const int width = fittedLength(format.width, shapeRatio / display);
        placement.picture = QRect((format.width - width) / 2, 0, width, format.height);
    }
    if (format.videoCodec == QLatin1String("mpeg1video")) {
        // MPEG-1 signals pixel shapes (pixel height / width) from a fixed table only. The entries meant for
        // 16:9 and for 4:3 (CCIR 601), 625 and 525 lines, fit the standard disc sizes; another frame size
        // (1280 × 720 has square pixels) takes the table entry that shows it nearest the display shape.
        const bool lines625 = format.fpsNum == 25 && format.fpsDen == 1;
        const int conventional = wide ? (lines625 ? 7031 : 8437) : (lines625 ? 9157 : 10950);
        const double frameRatio = double(format.width) / format.height;
        // Log distance between the shape shown with pixel shape pel and the display shape; it
        // counts too wide and too narrow the same.
        const auto error = [&](int pel) { return std::abs(std::log(frameRatio * 10000.0 / pel / display)); };
        int pelAspect = conventional;
        // The conventional entry is kept when it is within 3%. VCD PAL at 352 × 288 with 9157
        // shows 1.335 against 1.333.
        if (error(conventional) > std::log(1.03))
            for (const int pel :
                 {10000, 6735, 7031, 7615, 8055, 8437, 8935, 9157, 9815, 10255, 10695, 10950, 11575, 12015})
                if (error(pel) < error(pelAspect))
                    pelAspect = pel;
        // The pixel aspect is the inverse of the table's height / width, e.g. 10000:9157.
        reduce(10000, pelAspect, placement.sarNum, placement.sarDen);
    } else {
        // The pixel aspect that stretches the whole frame to the display shape. At 4:3 and 720 ×
        // 576 this is 2304:2160 = 16:15.
        reduce(qint64(placement.displayAspect.width()) * format.height,
               qint64(placement.displayAspect.height()) * format.width, placement.sarNum, placement.sarDen);
    }
    return placement;
}

} // namespace orvane
