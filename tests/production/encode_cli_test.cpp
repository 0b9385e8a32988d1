// orvane-cli encode: a numbered picture series and an MP3 into a video, with the production log on stdout.
#include "media_fixtures.h"

#include "production/media_probe.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

TEST(EncodeCli, TurnsAPictureSeriesNumberedFromOneAndAnMp3IntoAVideo) {
    TempProgramFolder folder;
    // frames/%03d.png from 1 to 30; 31 is missing, 32 must not be taken.
    for (int i = 1; i <= 32; ++i) {
        if (i == 31)
            continue;
        const QString name = folder.file(QStringLiteral("frame %1.png").arg(i, 3, 10, QLatin1Char('0')));
        ASSERT_TRUE(numberedPicture(i, QSize(320, 180)).save(name));
    }
    const QString music = folder.file(QStringLiteral("music.mp3"));
    writeToneMp3(music, 2.0, 440);
    const QString output = folder.file(QStringLiteral("album.mpg"));
    const CliRun run = runCli({QStringLiteral("encode"), QStringLiteral("--type"), QStringLiteral("DVD"),
                               QStringLiteral("--pictures"), folder.file(QStringLiteral("frame %03d.png")),
                               QStringLiteral("--audio"), music, QStringLiteral("-o"), output});
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Total frames:  30\nTotal samples: ")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Starting conversion...\nPreparing conversion...\n")));
    EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("\nFrame: \\d+, Sample: \\d+, Time Left: "
                                                                   "(\\d\\d:\\d\\d:\\d\\d|--:--:--)\n"))))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Multiplexing done: 100%\nProcessing time: 00:00:0")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Conversion ended.\n")));
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("mpeg2video 720×576 16:9 25/1 fps 30 frames, ac3 48000 Hz 2 ch")));
    std::vector<int> expected;
    for (int i = 1; i <= 30; ++i)
        expected.push_back(i);
    EXPECT_EQ(decodedNumbers(output), expected);
}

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
        SCOPED_TRACE(c.output);
        const QString output = folder.file(QString::fromLatin1(c.output));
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

TEST(EncodeCli, BadUsageAndFailuresExitWithTheReason) {
    TempProgramFolder folder;
    ASSERT_TRUE(numberedPicture(0, QSize(64, 36)).save(folder.file(QStringLiteral("0.png"))));
    const QString pictures = folder.file(QStringLiteral("%d.png"));
    const QString output = folder.file(QStringLiteral("out.mpg"));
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
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const CliRun run = runCli(QStringList{QStringLiteral("encode")} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
        EXPECT_TRUE((run.err + run.out).contains(QString::fromUtf8(c.says)))
            << run.out.toStdString() << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(output));
    }
}

} // namespace
