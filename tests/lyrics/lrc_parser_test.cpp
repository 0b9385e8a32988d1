/*
 * These tests cover how lyric text becomes a table of position/words rows. LrcParser::parse is fed
 * inline strings, and its rows must follow the blank line exactly, with source lines it left out
 * reported by number. LyricTimeline reads lyric files in GBK or UTF-8 and reports problems through
 * the log sink, which the fixture captures. It empties to the blank line alone when a file cannot
 * be read, looks rows up by clock text and can be cleared. musicClockText is checked on its own
 * for turning milliseconds into clock text.
 */
#include "lyrics/lrc_parser.h"
#include "lyrics/lyric_timeline.h"

#include "album/log.h"
#include "support/test_support.h"

#include <QDir>

#include <gtest/gtest.h>

#include <ostream>

namespace orvane {

// Declared in orvane beside LyricLine, so gtest finds it by argument lookup and prints failing
// rows as [position] "words".
void PrintTo(const LyricLine& line, std::ostream* os) {
    *os << '[' << line.position.toStdString() << "] \"" << line.words.toStdString() << '"';
}

namespace {

using Rows = std::vector<LyricLine>;

// Builds a row from UTF-8 literals, with the position first and the words second.
LyricLine row(const char* position, const char* words) {
    return {QString::fromUtf8(position), QString::fromUtf8(words)};
}

struct ParseCase {
    const char* name;
    const char* text;
    Rows rows;                // after the blank line
    std::vector<int> skipped; // source lines left out
};

TEST(LrcParser, BuildsTheLookupTableAsTheTagsAreWritten) {
    const ParseCase cases[] = {
        {"one tag with hundredths", "[00:12.34]甜蜜", {row("00:12.34", "甜蜜")}, {}},
        {"two tags apart, right to left", "[00:10]前[00:20]后", {row("00:20", "后"), row("00:10", "前")}, {}},
        {"tags side by side share the words",
         "[00:10][00:50]副歌",
         {row("00:50", "副歌"), row("00:10", "副歌")},
         {}},
        {"three side by side",
         "[00:01][00:02][00:03]x",
         {row("00:03", "x"), row("00:02", "x"), row("00:01", "x")},
         {}},
        {"side by side after words",
         "[00:01]a[00:02][00:03]b",
         {row("00:03", "b"), row("00:02", "b"), row("00:01", "a")},
         {}},
        {"a header line", "[ti:甜蜜蜜]", {row("ti", "甜蜜蜜")}, {}},
        {"only headers, in file order; other tags dropped",
         "[ar:邓丽君]\n[offset:500]\n[ti:T]\n[al:B]\n[by:C]",
         {row("ar", "邓丽君"), row("ti", "T"), row("al", "B"), row("by", "C")},
         {}},
        {"an empty header value", "[ti]\n[al:]", {row("ti", ""), row("al", "")}, {}},
        {"header names are lower case only", "[TI:Title]\n[Ar:x]", {}, {}},
        {"an upper-case tag before words stays a row", "[TI:Title]x", {row("TI:Title", "x")}, {}},
        {"a header before words follows the timed rows",
         "[ar:歌手]前奏\n[00:01]a",
         {row("00:01", "a"), row("ar", "歌手")},
         {}},
        {"words before the first tag are dropped", "前言[00:05]词", {row("00:05", "词")}, {}},
        {"a line ending with ] is never shown", "[00:30]\n[00:30]词]\n[00:31]b", {row("00:31", "b")}, {}},
        {"a colon before the hundredths stays as written", "[01:02:50]x", {row("01:02:50", "x")}, {}},
        {"the last character is never a tag", "[00:40]bad[", {row("00:40", "bad[")}, {}},
        {"a trailing space keeps a tag-only line", "[00:07] ", {row("00:07", " ")}, {}},
        {"characters, not bytes", "[00:01]一二[00:02]三", {row("00:02", "三"), row("00:01", "一二")}, {}},
        {"characters beyond the basic plane",
         "[00:01]𠀀[00:02]𠀁",
         {row("00:02", "𠀁"), row("00:01", "𠀀")},
         {}},
        {"CRLF, CR and blank lines",
         "[00:01]a\r\n\r\n[00:02]b\r[ti:t]\r\n",
         {row("00:01", "a"), row("00:02", "b"), row("ti", "t")},
         {}},
        {"unpaired: a [ that never closes is left out, earlier rows stay",
         "[00:01]a\n[00:02 b\n[00:03]c",
         {row("00:01", "a"), row("00:03", "c")},
         {2}},
        {"unpaired: a [ after the last ]", "[00:04]x[y\n[00:05]z", {row("00:05", "z")}, {1}},
        {"unpaired: more [ than ]", "[[00:05]z\n[00:06]w", {row("00:06", "w")}, {1}},
        {"unpaired: a tag inside a tag", "[00:0[00:06]]q\n[00:07]r", {row("00:07", "r")}, {1}},
        {"nothing at all", "", {}, {}},
    };
    // Every result starts with blankLine, even for empty input, so each expected table is that
    // line followed by the case's rows.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LrcTable table = LrcParser::parse(QString::fromUtf8(c.text));
        Rows expected{LrcParser::blankLine()};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(table.lines, expected);
        EXPECT_EQ(table.skippedLines, c.skipped);
    }
}

// Both fixtures hold the same lyric, one in GBK, one in UTF-8 with a BOM and CRLF line ends.
const Rows kFixtureTable = {
    row("00:00", ""),
    row("00:00.50", "前奏"),
    row("00:12.10", "甜蜜蜜"),
    row("00:12.90", "你笑得甜蜜蜜"),
    row("00:20", "后"),
    row("00:10", "前"),
    row("00:50", "副歌"),
    row("00:30", "副歌"),
    row("00:40", "好像花儿开在春风里"),
    row("01:02:50", "开在春风里"),
    row("ti", "甜蜜蜜"),
    row("ar", "邓丽君"),
    row("al", "甜蜜蜜"),
    row("by", "orvane"),
};

// The fixture folder comes from the ORVANE_TEST_DATA definition set when the tests are built.
QString fixture(const char* name) {
    return QStringLiteral(ORVANE_TEST_DATA "/lyrics/") + QString::fromUtf8(name);
}

class LyricTimelineTest : public testing::Test {
protected:
    // The sink captures this fixture, so the destructor must clear it; otherwise a later log line
    // would reach a list that no longer exists.
    LyricTimelineTest() {
        setLogSink([this](const QString& line) { log.append(line); });
    }
    ~LyricTimelineTest() override { setLogSink({}); }
    QStringList log;
    LyricTimeline timeline;
};

// Both files share the one fixture, so the log is cleared for each file to count only that file's
// messages.
TEST_F(LyricTimelineTest, ReadsGbkAndUtf8FilesAlike) {
    for (const char* name : {"tianmimi_gbk.lrc", "tianmimi_utf8_bom_crlf.lrc"}) {
        SCOPED_TRACE(name);
        log.clear();
        ASSERT_TRUE(timeline.parse(fixture(name)));
        EXPECT_EQ(timeline.lines(), kFixtureTable);
        // The unclosed line is left out and the log says which one.
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log.front().contains(fixture(name))) << log.front().toStdString();
        EXPECT_TRUE(log.front().contains(QStringLiteral("line 16"))) << log.front().toStdString();
    }
}

// The test writes 40 lines, for seconds 10 to 49.
TEST_F(LyricTimelineTest, AStrayByteInAUtf8FileSpoilsOnlyItsOwnLine) {
    QString text;
    for (int second = 10; second < 50; ++second)
        text += QStringLiteral("[00:%1]甜蜜蜜你笑得甜蜜蜜\n").arg(second);
    QByteArray bytes = text.toUtf8();
    // The 7 skips the ASCII tag "[00:30]", and the 3 skips the first character of the words, which
    // takes 3 bytes in UTF-8. A 0xFF byte can never appear in valid UTF-8.
    const qsizetype at = bytes.indexOf("[00:30]") + 7 + 3; // after the first character of that line
    bytes.insert(at, '\xFF');
    test::TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("歌词.lrc"));
    test::writeFile(path, bytes);

    ASSERT_TRUE(timeline.parse(path));
    // 41 rows means the blank line plus all 40 lyric lines, so the damaged line is kept, not
    // dropped.
    ASSERT_EQ(timeline.lines().size(), 41u);
    EXPECT_EQ(timeline.lines().front(), LrcParser::blankLine());
    for (size_t i = 1; i < timeline.lines().size(); ++i) {
        const LyricLine& line = timeline.lines()[i];
        if (line.position == QLatin1String("00:30"))
            EXPECT_EQ(line.words, QStringLiteral("甜\uFFFD蜜蜜你笑得甜蜜蜜"));
        else
            EXPECT_EQ(line.words, QStringLiteral("甜蜜蜜你笑得甜蜜蜜")) << line.position.toStdString();
    }
    ASSERT_EQ(log.size(), 1);
    // The log must name the path and report one invalid sequence.
    EXPECT_TRUE(log.front().contains(path) && log.front().contains(QStringLiteral("1 invalid")))
        << log.front().toStdString();
}

TEST_F(LyricTimelineTest, AnUnreadableFileLeavesOnlyTheBlankLine) {
    test::TempProgramFolder folder;
    // The second path exists but is a folder, so it cannot be read as a file; the first path does
    // not exist at all.
    QDir(folder.path()).mkdir(QStringLiteral("歌词.lrc"));
    for (const QString& path :
         {folder.file(QStringLiteral("gone.lrc")), folder.file(QStringLiteral("歌词.lrc"))}) {
        SCOPED_TRACE(path.toStdString());
        // A good file is parsed first, so the check shows that a failed parse replaces the earlier
        // table instead of leaving it in place.
        ASSERT_TRUE(timeline.parse(fixture("tianmimi_gbk.lrc")));
        const Status status = timeline.parse(path);
        ASSERT_FALSE(status);
        EXPECT_TRUE(status.error().contains(path)) << status.error().toStdString();
        EXPECT_EQ(timeline.lines(), Rows{LrcParser::blankLine()});
        // The same error text must also be in the log.
        EXPECT_TRUE(log.contains(status.error()));
    }
}

// The clock text is matched as a prefix of position, and the first matching row in table order is
// returned.
TEST_F(LyricTimelineTest, FindTakesTheFirstRowThatBeginsWithTheClockText) {
    ASSERT_TRUE(timeline.parse(fixture("tianmimi_gbk.lrc")));
    struct FindCase {
        const char* clock;
        std::optional<LyricLine> found;
    };
    const FindCase cases[] = {
        {"00:00", row("00:00", "")},          // the blank line hides the tag within the first second
        {"00:12", row("00:12.10", "甜蜜蜜")}, // two tags in one second: the first in the table
        {"00:10", row("00:10", "前")},
        {"00:30", row("00:30", "副歌")},
        {"00:50", row("00:50", "副歌")},
        {"00:40", row("00:40", "好像花儿开在春风里")},
        {"01:02", row("01:02:50", "开在春风里")}, // the colon before the hundredths is no obstacle
        {"00:45", std::nullopt},                  // its line ended with "]"
        {"00:46", std::nullopt},
        {"00:55", std::nullopt}, // its line did not pair
        {"00:59", std::nullopt},
        {"TI", row("ti", "甜蜜蜜")}, // letter case is ignored
        {"", std::nullopt},          // an empty clock names no time
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(timeline.find(QString::fromUtf8(c.clock)), c.found);
    }
}

TEST_F(LyricTimelineTest, ClearMeansASongWithoutLyric) {
    // The return value of parseText is not checked; the find call below shows whether the row was
    // built.
    timeline.parseText(QStringLiteral("[00:01]a"));
    ASSERT_EQ(timeline.find(QStringLiteral("00:01")), row("00:01", "a"));
    timeline.clear();
    // After clear the table is empty, without even the blank line a failed parse leaves behind, so
    // find("00:00") no longer finds anything.
    EXPECT_TRUE(timeline.lines().empty());
    EXPECT_EQ(timeline.find(QStringLiteral("00:00")), std::nullopt);
    EXPECT_EQ(timeline.find(QStringLiteral("00:01")), std::nullopt);
}

TEST(MusicClockText, IsMinutesWithinTheHourAndSeconds) {
    // Minutes are taken modulo 60 and parts of a second are dropped. For example, 3,605,000 ms is
    // 60 min 5 s, which gives "00:05", and a negative time gives "00:00".
    const std::pair<qint64, const char*> cases[] = {
        {0, "00:00"},      {999, "00:00"},     {1000, "00:01"},    {59999, "00:59"},   {60000, "01:00"},
        {425000, "07:05"}, {3599999, "59:59"}, {3600000, "00:00"}, {3605000, "00:05"}, {-1500, "00:00"},
    };
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(musicClockText(ms), QString::fromUtf8(text)) << ms << " ms";
}

} // namespace
} // namespace orvane
