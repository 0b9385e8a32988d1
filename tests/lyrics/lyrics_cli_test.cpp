/*
 * Runs the command-line program and checks two commands: lyrics, which prints a lyric file's
 * lookup table or the one row found for a clock with --at, and convert, which changes text between
 * simplified and traditional script. runCli gives back the exit code and both output streams; exit
 * 0 is success, 1 a file that cannot be read and 2 a usage error with nothing on stdout.
 */
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace orvane::test;

namespace {

// A lyric file stored in GBK, so the read must decode it; the path is fixed at build time.
const QString kGbkFixture = QStringLiteral(ORVANE_TEST_DATA "/lyrics/tianmimi_gbk.lrc");

TEST(CliLyrics, PrintsTheLookupTableBlankLineFirst) {
    const CliRun run = runCli({QStringLiteral("lyrics"), kGbkFixture});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // One row per line, time and text separated by a tab; the row with an empty text comes first,
    // and the ti, ar, al and by tags come after all timed rows.
    EXPECT_EQ(run.out, QStringLiteral("00:00\t\n"
                                      "00:00.50\t前奏\n"
                                      "00:12.10\t甜蜜蜜\n"
                                      "00:12.90\t你笑得甜蜜蜜\n"
                                      "00:20\t后\n"
                                      "00:10\t前\n"
                                      "00:50\t副歌\n"
                                      "00:30\t副歌\n"
                                      "00:40\t好像花儿开在春风里\n"
                                      "01:02:50\t开在春风里\n"
                                      "ti\t甜蜜蜜\n"
                                      "ar\t邓丽君\n"
                                      "al\t甜蜜蜜\n"
                                      "by\torvane\n"));
    // The unclosed line is named on stderr.
    EXPECT_TRUE(run.err.contains(QStringLiteral("line 16"))) << run.err.toStdString();
}

TEST(CliLyrics, AtPrintsOnlyTheRowFindReturns) {
    const std::pair<const char*, const char*> cases[] = {
        {"00:00", "00:00\t\n"},
        {"00:12", "00:12.10\t甜蜜蜜\n"},
        {"00:50", "00:50\t副歌\n"},
        {"01:02", "01:02:50\t开在春风里\n"},
        {"00:45", ""},
    };
    for (const auto& [clock, out] : cases) {
        SCOPED_TRACE(clock);
        const CliRun run =
            runCli({QStringLiteral("lyrics"), kGbkFixture, QStringLiteral("--at"), QString::fromUtf8(clock)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(out));
    }
}

TEST(CliLyrics, BadInputIsRefusedWithTheReason) {
    TempProgramFolder folder;
    const QString missing = folder.file(QStringLiteral("没有.lrc"));
    const CliRun gone = runCli({QStringLiteral("lyrics"), missing});
    // A missing file exits 1, prints nothing on stdout and names the path on stderr.
    EXPECT_EQ(gone.exitCode, 1);
    EXPECT_TRUE(gone.out.isEmpty());
    EXPECT_TRUE(gone.err.contains(missing)) << gone.err.toStdString();

    // Each of these exits 2: no file, two files, a clock not written as two digits, a tag name as
    // the clock, --at with no value, convert without --to, an unknown target, and no text.
    const QStringList usage[] = {
        {QStringLiteral("lyrics")},
        {QStringLiteral("lyrics"), kGbkFixture, kGbkFixture},
        {QStringLiteral("lyrics"), kGbkFixture, QStringLiteral("--at"), QStringLiteral("1:05")},
        {QStringLiteral("lyrics"), kGbkFixture, QStringLiteral("--at"), QStringLiteral("ti")},
        {QStringLiteral("lyrics"), kGbkFixture, QStringLiteral("--at")},
        {QStringLiteral("convert"), QStringLiteral("甜蜜")},
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("fan"), QStringLiteral("甜蜜")},
        {QStringLiteral("convert"), QStringLiteral("--to"), QStringLiteral("fanti")},
    };
    for (const QStringList& args : usage) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliRun run = runCli(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST(CliConvert, ConvertsBothWays) {
    const struct {
        const char* to;
        const char* text;
        const char* out;
    } cases[] = {
        {"fanti", "头发发展，甜蜜蜜", "頭髮發展，甜蜜蜜\n"},
        {"jianti", "鄧麗君 好像花兒開在春風裏", "邓丽君 好像花儿开在春风里\n"},
        {"jianti", "已经是简体", "已经是简体\n"},
        {"fanti", "", "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CliRun run = runCli({QStringLiteral("convert"), QStringLiteral("--to"), QString::fromUtf8(c.to),
                                   QString::fromUtf8(c.text)});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QString::fromUtf8(c.out));
    }
}

} // namespace
