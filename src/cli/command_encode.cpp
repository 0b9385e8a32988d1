// orvane-cli encode: a numbered picture series and music files into a video, through the media converter,
// driven the way production drives it, with its log lines on stdout.
#include "cli/cli_command.h"

#include "production/media_converter.h"
#include "production/media_probe.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cmath>
#include <csignal>
#include <cstdio>

namespace orvane::cli {
namespace {

// Set by the SIGINT handler and read by the converter's video callback; the handler only stores
// this flag.
std::atomic<bool> g_interrupted{false};

void onInterrupt(int) {
    g_interrupted = true;
}

void say(const QString& line) {
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// "frames/%04d.png": a prefix, one decimal field and a suffix; "%%" is a percent sign. Formatted here
// rather than by printf, so a stray "%s" in a path cannot do harm.
struct PicturePattern {
    QString prefix;
    QString suffix;
    int width = 0;
    QChar fill = QLatin1Char('0');

    // With prefix "frames/", width 4, fill '0' and suffix ".png", name(7) gives "frames/0007.png".
    QString name(int number) const {
        return prefix + QStringLiteral("%1").arg(number, width, 10, fill) + suffix;
    }
};

Result<PicturePattern> parsePattern(const QString& text) {
    // Matched at a '%': an optional 0 flag, optional width digits, then d.
    static const QRegularExpression field(QStringLiteral("^%(0?)(\\d*)d"));
    PicturePattern pattern;
    bool found = false;
    // Literal text goes to the prefix until the number field is found, and to the suffix after it.
    QString* part = &pattern.prefix;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('%')) {
            part->append(text[i]);
            continue;
        }
        // "100%%_%03d.png" gives prefix "100%_", width 3 and suffix ".png".
        if (text.mid(i, 2) == QLatin1String("%%")) {
            part->append(QLatin1Char('%'));
            ++i;
            continue;
        }
        const QRegularExpressionMatch match = field.match(QStringView(text).mid(i));
        // A second number field, or a '%' that starts no field (such as "%s"), fails the whole
        // pattern.
        if (!match.hasMatch() || found)
            return fail(
                QStringLiteral("the picture pattern %1 must hold exactly one number field such as %04d")
                    .arg(text));
        found = true;
        pattern.width = match.captured(2).toInt();
        // Without the 0 flag the padding is spaces, so "%4d" gives "   7"; with no width digits
        // toInt yields 0 and there is no padding.
        pattern.fill = match.captured(1).isEmpty() ? QLatin1Char(' ') : QLatin1Char('0');
        part = &pattern.suffix;
        // Skips the rest of the field; the minus one makes up for the loop's own increment.
        i += match.capturedLength() - 1;
    }
    if (!found)
        return fail(QStringLiteral("the picture pattern %1 must hold a number field such as %04d").arg(text));
    return pattern;
}

// The series numbered from 0, or else from 1, up to the first missing number.
QStringList pictureSeries(const PicturePattern& pattern) {
    QStringList files;
    // If 0000 is missing but 0001, 0002 and 0004 exist, the series is 0001 and 0002 and stops at
    // the gap.
    int number = QFileInfo::exists(pattern.name(0)) ? 0 : 1;
    while (QFileInfo::exists(pattern.name(number)))
        files.append(pattern.name(number++));
    return files;
}

// The list's order gives the preset number passed to the converter, so reordering it changes the
// format chosen.
int presetFor(const QString& type, const QString& output, QString& problem) {
    const QString upper = type.toUpper();
    static const QStringList presets = {QStringLiteral("VCD"), QStringLiteral("SVCD"), QStringLiteral("DVD"),
                                        QStringLiteral("AVI")};
    if (presets.contains(upper))
        return int(presets.indexOf(upper));
    // No preset: the converter goes by the extension, which must then match the type.
    static const QStringList byExtension = {QStringLiteral("MP4"), QStringLiteral("MOV"),
                                            QStringLiteral("WMV")};
    // Both sides are uppercased, so "--type mp4" with "out.MP4" passes, while "out.mov" gives a
    // problem.
    if (!byExtension.contains(upper))
        problem = QStringLiteral("--type must be VCD, SVCD, DVD, AVI, MP4, MOV or WMV, not %1").arg(type);
    else if (QFileInfo(output).suffix().toUpper() != upper)
        problem = QStringLiteral("--type %1 writes a .%2 file; the output %3 has another extension")
                      .arg(upper, upper.toLower(), output);
    // Also returned when a problem is set; the caller checks the problem text first.
    return MclPresetNone;
}

// MclMakeTimeStr fills a buffer of the size the converter's header defines.
QString timeText(double seconds) {
    char buffer[kMclTimeSize];
    MclMakeTimeStr(seconds, buffer);
    return QString::fromLatin1(buffer);
}

// Whole seconds, rounded up: work still going on never shows as 00:00:00.
double timeLeft(double seconds) {
    // A remaining 0.3 seconds shows as one second; zero and negative values pass unchanged.
    return seconds > 0 ? std::ceil(seconds) : seconds;
}

int runEncode(const QStringList& args) {
    const CliOptions options(args,
                             {QStringLiteral("--type"), QStringLiteral("--size"),
                              QStringLiteral("--pictures"), QStringLiteral("--audio"), QStringLiteral("-o")},
                             {QStringLiteral("--ntsc"), QStringLiteral("--hq")});
    if (!options.ok())
        return usageError(options.error());
    if (!options.positional().isEmpty())
        return usageError(QStringLiteral("encode takes no arguments besides its options"));
    // --audio and --size are optional; the type, the pictures and the output are required.
    for (const char* needed : {"--type", "--pictures", "-o"})
        if (!options.has(QString::fromLatin1(needed)))
            return usageError(QStringLiteral("encode needs %1").arg(QString::fromLatin1(needed)));
    const QString output = QFileInfo(options.value(QStringLiteral("-o"))).absoluteFilePath();
    QString problem;
    const int preset = presetFor(options.value(QStringLiteral("--type")), output, problem);
    if (!problem.isEmpty())
        return usageError(problem);
    int width = 0;
    int height = 0;
    if (options.has(QStringLiteral("--size"))) {
        // Takes x, × or X between 1 to 5 digits each; "0x0" matches but leaves the type's own
        // size, since the size is only set when width is above 0.
        static const QRegularExpression sizeForm(QStringLiteral("^(\\d{1,5})[x×X](\\d{1,5})$"));
        const QRegularExpressionMatch match = sizeForm.match(options.value(QStringLiteral("--size")));
        if (!match.hasMatch())
            return usageError(QStringLiteral("--size must look like 1920x1088"));
        width = match.captured(1).toInt();
        height = match.captured(2).toInt();
    }
    const Result<PicturePattern> pattern = parsePattern(options.value(QStringLiteral("--pictures")));
    if (!pattern)
        return usageError(pattern.error());
    const QStringList pictures = pictureSeries(*pattern);
    if (pictures.isEmpty())
        return complain(
            QStringLiteral("no pictures: neither %1 nor %2 exists").arg(pattern->name(0), pattern->name(1)));

    // The converter and both lists are freed after conversion; no return occurs between here and
    // the frees.
    const MclHandle converter = MclCreate();
    const MclList videoList = MclListCreate();
    const MclList audioList = MclListCreate();
    for (const QString& picture : pictures)
        MclListAdd(videoList, QFileInfo(picture).absoluteFilePath().toUtf8().constData(), MclKindPicture, 0,
                   0);
    for (const QString& audio : options.values(QStringLiteral("--audio")))
        MclListAdd(audioList, QFileInfo(audio).absoluteFilePath().toUtf8().constData(), MclKindAudio, 0, 0);
    // The totals are printed before converting and reused by the progress callback to estimate the
    // time left.
    const int totalFrames = MclListGetFrameCount(videoList);
    const int totalSamples = MclListGetSampleCount(audioList);
    say(QStringLiteral("Total frames:  %1").arg(totalFrames));
    say(QStringLiteral("Total samples: %1").arg(totalSamples));

    // The converter asks for source entries by index: a listed name is set as the next file,
    // otherwise the source is marked finished, which ends that stream.
    auto sourceFrom = [](MclList list) {
        return [list](MclSource source, std::int32_t index) {
            char name[4096];
            if (MclListGetName(list, index, name, int(sizeof name)) > 0 && name[0])
                MclSourceSetFile(source, name);
            else
                MclSourceFinished(source);
        };
    };
    MclAssignVideoSource(converter, sourceFrom(videoList));
    MclAssignAudioSource(converter, sourceFrom(audioList));
    // Polled on each video callback, so Ctrl+C takes effect at the next frame handed over.
    MclAssignVideoFunc(converter, [converter](MclHandle, std::int32_t, std::int32_t) {
        if (g_interrupted)
            MclAbort(converter); // Ctrl+C: finish the file with what has been encoded
    });
    // Each status reported by the converter becomes one log line on stdout.
    MclAssignProgress(converter, [&](MclHandle h, std::int32_t status, std::int32_t frame,
                                     std::int32_t sample, std::int32_t percent) {
        switch (status) {
        case MclStatusFinished:
            say(QStringLiteral("Processing time: ") + timeText(MclGetElapsedTime(h)));
            break;
        case MclStatusPreparing:
            say(QStringLiteral("Preparing conversion..."));
            break;
        case MclStatusConverting:
            say(QStringLiteral("Frame: %1, Sample: %2, Time Left: %3")
                    .arg(frame)
                    .arg(sample)
                    .arg(timeText(timeLeft(MclGetRemainingTime(h, totalFrames, totalSamples)))));
            break;
        case MclStatusMultiplexed:
            say(QStringLiteral("Multiplexing done: %1%").arg(percent));
            break;
        default:
            say(QStringLiteral("Unrecognized status code"));
        }
    });
    bool errorSaid = false;
    // Chooses to stop, prints the converter's error text and notes that it was printed, so it is
    // not printed a second time after MclConvert.
    MclAssignError(converter, [&errorSaid](MclHandle, std::int32_t, std::int32_t* action) {
        *action = MclActionStop;
        say(QString::fromUtf8(MclGetErrorStr()));
        errorSaid = true;
    });
    // With a preset, --ntsc selects the TV system; without one, NTSC is set only when asked,
    // leaving the converter's default otherwise.
    if (preset != MclPresetNone)
        MclSetFormatPreset(converter, preset, options.has(QStringLiteral("--ntsc")) ? MclTvNtsc : MclTvPal);
    else if (options.has(QStringLiteral("--ntsc")))
        MclSetFormatPreset(converter, MclPresetNone, MclTvNtsc);
    MclVideoSetKeepDuration(converter, -1);
    if (width > 0)
        MclVideoSetFormat(converter, width, height, 32);
    if (options.has(QStringLiteral("--hq")))
        MclVideoSetBitRate(converter, 20000, 1, 100000);
    // Kept in a local so the pointer stays valid for both file-name calls; video and audio go to
    // the same file.
    const QByteArray outputName = output.toUtf8();
    MclVideoSetFileName(converter, outputName.constData());
    MclAudioSetFileName(converter, outputName.constData());

    // The interrupt handler is installed only around the conversion, and the previous one is
    // restored afterwards.
    const auto previous = std::signal(SIGINT, onInterrupt);
    say(QStringLiteral("Starting conversion..."));
    MclConvert(converter);
    const int error = MclGetError();
    // An error the callback did not report is still printed once.
    if (error != MclErrorNone && !errorSaid)
        say(QString::fromUtf8(MclGetErrorStr()));
    say(QStringLiteral("Conversion ended."));
    std::signal(SIGINT, previous);
    MclListFree(videoList);
    MclListFree(audioList);
    MclFree(converter);
    // Exit 1 comes only after everything is freed; on success the written file is probed and its
    // summary printed, and a failed probe exits 1.
    if (error != MclErrorNone)
        return 1;
    const Result<MediaProbe> probe = probeMediaFile(output);
    if (!probe)
        return complain(probe.error());
    say(output + QStringLiteral(": ") + probe->summary());
    return 0;
}

// Registers the command with the registry at static initialization.
const CliCommand
    command("encode",
            "encode --type VCD|SVCD|DVD|AVI|MP4|MOV|WMV [--ntsc] [--size WxH] [--hq] --pictures PATTERN "
            "[--audio FILE]... -o OUT\n"
            "        encode a numbered picture series (printf pattern such as frames/%04d.png, from 0 or "
            "1) and music files into a video\n"
            "\n"
            "  --type T          VCD, SVCD or DVD: a disc MPEG stream at the disc's size and bit rate; AVI: "
            "MPEG-4 video with MP3;\n"
            "                    MP4 or MOV: H.264 with AAC; WMV: Windows Media (OUT must then end in "
            ".mp4, .mov or .wmv)\n"
            "  --ntsc            29.97 frames a second at the NTSC disc sizes (default: PAL, 25 frames a "
            "second)\n"
            "  --size WxH        frame size instead of the type's own (even numbers, 16 to 4094), e.g. "
            "1920x1088;\n"
            "                    the bit rate follows the area\n"
            "  --hq              high quality: variable bit rate of 20 Mbit/s on average, up to 100 Mbit/s, "
            "for files\n"
            "                    played on a computer (too high for disc players)\n"
            "  --pictures PAT    the picture files, one per frame, numbered from 0 or 1 without gaps\n"
            "  --audio FILE      a music file played under the pictures; repeat for several, played in "
            "turn\n"
            "  -o OUT            the video file to write",
            runEncode);

} // namespace
} // namespace orvane::cli
