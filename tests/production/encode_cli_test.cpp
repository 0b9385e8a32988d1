// orvane-cli encode: a numbered picture series and an MP3 into a video, with the production log on stdout.
#include "media_fixtures.h"

#include "production/media_probe.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Pictures "frame 001.png" to "frame 030.png" are written, plus "frame 032.png". The series is
// expected to start at 1 and stop at the gap, which gives 30 frames.
TEST(EncodeCli, TurnsAPictureSeriesNumberedFromOneAndAnMp3IntoAVideo) {
    TempProgramFolder folder;
    // frames/%03d.png from 1 to 30; 31 is missing, 32 must not be taken.
    for (int i = 1; i <= 32; ++i) {
        if (i == 31)
            continue;
        // Width 3, base 10, padded with '0' gives "001", the form that "%03d" in the pattern
        // matches.
        const QString name = folder.file(QStringLiteral("frame %1.png").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(numberedPicture(i, QSize(320, 180)).save(name));
    }
    const QString music = folder.file(QStringLiteral("music.mp3"));
    // Two seconds of a 440 Hz tone for the audio track.
    writeToneMp3(music, 2.0, 440);
    const QString output = folder.file(QStringLiteral("album.mpg"));
    const CliRun run = runCli({QStringLiteral("encode"), QStringLiteral("--type"), QStringLiteral("DVD"),
                               QStringLiteral("--pictures"), folder.file(QStringLiteral("frame %03d.png")),
                               QStringLiteral("--audio"), music, QStringLiteral("-o"), output});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // The log begins with the totals, and the frame total must be 30, not 31.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Total frames:  30\nTotal samples: ")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Starting conversion...\nPreparing conversion...\n")));
    // A progress line in which the time left is either hh:mm:ss or "--:--:--".
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\nFrame: \\d+, Sample: \\d+, Time Left: "
                                                                   "(\\d\\d:\\d\\d:\\d\\d|--:--:--)\n"))))
        << run.out.toStdString();
    // The processing time must begin with "00:00:0", so the run takes less than ten seconds.
    EXPECT_TRUE(run.out.contains(QStringLiteral("Multiplexing done: 100%\nProcessing time: 00:00:0")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Conversion ended.\n")));
    // The summary line of the result: a PAL DVD by default, so 720×576 at 25 fps, flagged 16:9,
    // with AC-3 at 48 kHz in two channels.
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("mpeg2video 720×576 16:9 25/1 fps 30 frames, ac3 48000 Hz 2 ch")));
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i)
        expected.push_back(i);
    // decodedNumbers reads back the number drawn on each frame, so this checks the order of the
    // frames and that picture 32 was left out.
    EXPECT_EQ(decodedNumbers(output), expected);
}

// Pictures 0.jpg to 9.jpg here, so a "%d" series that starts at 0 is also taken.
TEST(EncodeCli, OptionsAndSizesAreApplied) {
    TempProgramFolder folder;
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(numberedPicture(i, QSize(320, 180)).save(folder.file(QStringLiteral("%1.jpg").arg(i))));
    // clang-format off
    const struct {
        QStringList options;
        const char* output;
        QSize size;
        int fpsNum;
        const char* codec;
    } cases[] = {
        {{QStringLiteral("--type"), QStringLiteral("vcd"), QStringLiteral("--ntsc")}, "a.mpg", {352, 240}, 30000, "mpeg1video"},
        {{QStringLiteral("--type"), QStringLiteral("SVCD"), QStringLiteral("--size"), QStringLiteral("640x360"), QStringLiteral("--hq")},
         "b.mpg", {640, 360}, 25, "mpeg2video"},
        {{QStringLiteral("--type"), QStringLiteral("MP4")}, "c.mp4", {320, 180}, 25, "h264"},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Failures are labelled with the case's output name.
        SCOPED_TRACE(c.output);
        const QString output = folder.file(QString::fromLatin1(c.output));
        // The type names are given in mixed case ("vcd", "SVCD"). With --ntsc a VCD becomes
        // 352×240 with frame rate numerator 30000, --size overrides SVCD's size, and MP4 keeps the
        // pictures' own 320×180.
        const CliRun run =
            runCli(QStringList{QStringLiteral("encode")} + c.options +
                   QStringList{QStringLiteral("--pictures"), folder.file(QStringLiteral("%d.jpg")),
                               QStringLiteral("-o"), output});
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
        const Result<MediaProbe> probe = probeMediaFile(output);
        ASSERT_TRUE(probe.ok() && probe->video);
        EXPECT_EQ(probe->video->size, c.size);
        EXPECT_EQ(probe->video->fpsNum, c.fpsNum);
        EXPECT_EQ(probe->video->codec, QLatin1String(c.codec));
    }
}

// ffprobe's display_aspect_ratio of the first video stream, such as "16:9".
QString displayAspectRatio(const QString& file) {
    // With "csv=p=0", ffprobe prints only the value. Trimming and removing commas leaves, for
    // example, "16:9". The wait is capped at one minute.
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                 QStringLiteral("stream=display_aspect_ratio"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"), file});
    EXPECT_TRUE(probe.waitForFinished(60000));
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().remove(QLatin1Char(','));
}

// "16:9" gives 1.777…, while text without exactly two parts, or with a denominator that is not
// positive, gives 0.
double ratioOf(const QString& aspect) {
    const QStringList parts = aspect.split(QLatin1Char(':'));
    return parts.size() == 2 && parts[1].toDouble() > 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}

// Disc players know 4:3 and 16:9 only (a standard VCD 4:3 only): the nearer one is flagged and pictures of
// another shape get black borders instead of being stretched. Other files keep the pictures' own shape.
TEST(EncodeCli, DiscsAreFlagged4To3Or16To9AndOtherShapesGetBlackBorders) {
    TempProgramFolder folder;
    // clang-format off
    const struct {
        const char* type;
        bool ntsc;
        QSize pictures;
        const char* aspect;    // as ffprobe says it; MPEG-1 has only its table of pixel shapes
        int borderColumns;     // black columns on the left of the frame
        int borderRows;        // black rows at the top
        QSize output = {};     // --size, when not the type's own
    } cases[] = {
        {"DVD", false, {720, 576}, "4:3", 22, 0},
        {"DVD", false, {1920, 1080}, "16:9", 0, 0},
        {"DVD", true, {1024, 768}, "4:3", 0, 0},
        {"DVD", false, {2400, 800}, "16:9", 0, 118},
        {"SVCD", false, {1920, 1080}, "16:9", 0, 0},
        {"SVCD", false, {600, 800}, "4:3", 106, 0},
        {"VCD", false, {1920, 1080}, "4:3", 0, 36}, // a standard VCD is 4:3 only: the album letterboxed
        {"VCD", false, {1920, 1080}, "16:9", 0, 0, {1280, 720}}, // the album's VCD size: square pixels
        {"VCD", true, {720, 576}, "4:3", 12, 0},
        {"AVI", false, {720, 576}, "5:4", 0, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        // Every case shares one folder, so the name keeps their pictures and outputs apart, for
        // example "VCD_1920x1080_out1280" or "DVD_1024x768_ntsc".
        const QString name =
            QStringLiteral("%1_%2x%3%4%5")
                .arg(QLatin1String(c.type))
                .arg(c.pictures.width())
                .arg(c.pictures.height())
                .arg(c.ntsc ? QStringLiteral("_ntsc") : QString())
                .arg(c.output.isEmpty() ? QString() : QStringLiteral("_out%1").arg(c.output.width()));
        SCOPED_TRACE(name.toStdString());
        QImage grey(c.pictures, QImage::Format_RGB32);
        grey.fill(QColor(200, 200, 200));
        // Half a second: FFmpeg cannot tell what a stream of three MPEG-2 frames in SVCD's 2324-byte packs
        // is.
        for (int i = 0; i < 12; ++i)
            ASSERT_TRUE(grey.save(folder.file(QStringLiteral("%1_%2.png").arg(name).arg(i))));
        // AVI is written to ".avi"; every disc type is written to ".mpg".
        const QString output = folder.file(
            name + (qstrcmp(c.type, "AVI") == 0 ? QStringLiteral(".avi") : QStringLiteral(".mpg")));
        QStringList args = {QStringLiteral("encode"),
                            QStringLiteral("--type"),
                            QLatin1String(c.type),
                            QStringLiteral("--pictures"),
                            folder.file(name + QStringLiteral("_%d.png")),
                            QStringLiteral("-o"),
                            output};
        if (c.ntsc)
            args.append(QStringLiteral("--ntsc"));
        if (!c.output.isEmpty())
            args << QStringLiteral("--size")
                 << QStringLiteral("%1x%2").arg(c.output.width()).arg(c.output.height());
        const CliRun run = runCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();

        const QString aspect = displayAspectRatio(output);
        // VCD ratios are compared within 3% of the expected ratio, so 4:3 must lie within 1.333 ±
        // 0.04. Every other type must match ffprobe's text exactly.
        if (qstrcmp(c.type, "VCD") == 0)
            EXPECT_NEAR(ratioOf(aspect), ratioOf(QLatin1String(c.aspect)),
                        0.03 * ratioOf(QLatin1String(c.aspect)))
                << aspect.toStdString();
        else
            EXPECT_EQ(aspect, QLatin1String(c.aspect));

        // Only the first decoded frame is inspected.
        const std::vector<QImage> frames = decodeFrames(output);
        ASSERT_FALSE(frames.empty());
        const QImage& frame = frames.front();
        // Luma comes from qGray of the decoded RGB pixel. The grey of 200 used for the pictures
        // should read above 150.
        const auto luma = [&frame](int x, int y) { return qGray(frame.pixel(x, y)); };
        const int midX = frame.width() / 2;
        const int midY = frame.height() / 2;
        EXPECT_GT(luma(midX, midY), 150);
        // Black (studio black is 16) in the middle of each border, the picture from just inside its edge.
        if (c.borderColumns > 0) {
            EXPECT_LT(luma(c.borderColumns / 2, midY), 24);
            EXPECT_LT(luma(frame.width() - 1 - c.borderColumns / 2, midY), 24);
        }
        if (c.borderRows > 0) {
            EXPECT_LT(luma(midX, c.borderRows / 2), 24);
            EXPECT_LT(luma(midX, frame.height() - 1 - c.borderRows / 2), 24);
        }
        // Four pixels inside each border the picture must already show. With a border of 0, this
        // checks near the frame's edge, so a stretched picture must show no black edge there
        // either.
        EXPECT_GT(luma(c.borderColumns + 4, midY), 150);
        EXPECT_GT(luma(frame.width() - 1 - c.borderColumns - 4, midY), 150);
        EXPECT_GT(luma(midX, c.borderRows + 4), 150);
        EXPECT_GT(luma(midX, frame.height() - 1 - c.borderRows - 4), 150);
    }
}

// A write error partway (a full disk; here a file size limit) is a failure, and nothing is left behind.
TEST(EncodeCli, AWriteErrorPartwayFailsWithExitCodeOne) {
    // Fifty full-size pictures make an output larger than the size limit set below.
    TempProgramFolder folder;
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(numberedPicture(i, QSize(720, 576)).save(folder.file(QStringLiteral("%1.png").arg(i))));
    const QString output = folder.file(QStringLiteral("album.mpg"));
    QProcess run;
    // bash caps the size of files it may write with ulimit -f 64. trap '' XFSZ ignores SIGXFSZ, so
    // writing past the cap returns an error instead of killing the process. exec "$0" "$@" then
    // replaces the shell with orvane-cli, passed as $0, and its arguments.
    run.start(QStringLiteral("bash"),
              {QStringLiteral("-c"), QStringLiteral("ulimit -f 64; trap '' XFSZ; exec \"$0\" \"$@\""),
               binaryFolder() + QStringLiteral("/orvane-cli"), QStringLiteral("encode"),
               QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"),
               folder.file(QStringLiteral("%d.png")), QStringLiteral("-o"), output});
    ASSERT_TRUE(run.waitForFinished(120000));
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    EXPECT_EQ(run.exitCode(), 1) << out.toStdString();
    // The write failure is reported exactly once.
    EXPECT_EQ(out.count(QStringLiteral("cannot write the output file %1").arg(output)), 1)
        << out.toStdString();
    // A failed encode leaves neither the output nor a ".part" file beside it.
    EXPECT_FALSE(QFile::exists(output));
    EXPECT_FALSE(QFile::exists(output + QStringLiteral(".part")));
}

TEST(EncodeCli, BadUsageAndFailuresExitWithTheReason) {
    TempProgramFolder folder;
    // A single small picture is enough, because every case fails before any real encoding.
    ASSERT_TRUE(numberedPicture(0, QSize(64, 36)).save(folder.file(QStringLiteral("0.png"))));
    const QString pictures = folder.file(QStringLiteral("%d.png"));
    const QString output = folder.file(QStringLiteral("out.mpg"));
    const QString notSound = folder.file(QStringLiteral("notes.mp3"));
    // A text file given an .mp3 name, to be refused as audio.
    writeFile(notSound, "a text, not a sound");
    // clang-format off
    const struct {
        QStringList args;
        int exitCode;
        const char* says; // on stderr (usage) or stdout (the converter's log)
    } cases[] = {
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("-o"), output}, 2, "needs --pictures"},
        {{QStringLiteral("--type"), QStringLiteral("VHS"), QStringLiteral("--pictures"), pictures, QStringLiteral("-o"), output}, 2, "VHS"},
        {{QStringLiteral("--type"), QStringLiteral("MP4"), QStringLiteral("--pictures"), pictures, QStringLiteral("-o"), output}, 2, "another extension"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"), folder.file(QStringLiteral("%s.png")), QStringLiteral("-o"), output}, 2, "number field"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"), folder.file(QStringLiteral("%d_%d.png")), QStringLiteral("-o"), output}, 2, "exactly one"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--size"), QStringLiteral("big"), QStringLiteral("--pictures"), pictures, QStringLiteral("-o"), output}, 2, "--size"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"), folder.file(QStringLiteral("x%d.png")), QStringLiteral("-o"), output}, 1, "no pictures"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"), pictures, QStringLiteral("--audio"), folder.file(QStringLiteral("none.mp3")), QStringLiteral("-o"), output}, 1, "none.mp3"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--size"), QStringLiteral("721x576"), QStringLiteral("--pictures"), pictures, QStringLiteral("-o"), output}, 1, "721×576"},
        {{QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--pictures"), pictures, QStringLiteral("--audio"), notSound, QStringLiteral("-o"), output}, 1, "notes.mp3: it is not a sound file FFmpeg can read"},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const CliRun run = runCli(QStringList{QStringLiteral("encode")} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
        // Said once, in words of its own (not FFmpeg's error text, not an entry number).
        EXPECT_EQ((run.err + run.out).count(QString::fromUtf8(c.says)), 1)
            << run.out.toStdString() << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(QStringLiteral("(audio file"))) << run.out.toStdString();
        // No output file is left after any of these failures.
        EXPECT_FALSE(QFile::exists(output));
    }
}

} // namespace
