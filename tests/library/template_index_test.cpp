/*
 * Tests the layer that turns the packed template library into the session's lists. The first four
 * tests call pure helpers on hand-built records: frame counts into clock text, bar-separated lists
 * into items, orientation lists into categories and photo slots into landscape/portrait counts.
 * The LibraryLoading tests write a fixture library into a temporary program folder and run
 * loadTemplateLibrary through the fixture. They then check the index rows, the category and
 * manager lists, the work folder's contents and the error text for broken libraries. The tests
 * rely on `classifyTemplates` running before `countTemplatePhotos`, because counting fills records
 * in the category lists that classification builds.
 */
#include "album/album_session.h"
#include "library/clock.h"
#include "library/library_paths.h"
#include "library/template_index.h"
#include "packer.h"
#include "support/template_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

// The cases imply 25 frames per second, rounded down: 24 frames is still 00:00:00 and 25 is
// 00:00:01. The short text drops the hours, so 90000 frames (one hour) shows 00:00 and 89999 shows
// 59:59.
TEST(ClockRule, FramesAndSeconds) {
    struct Case {
        qint64 frames;
        const char* longText;
        const char* shortText;
    } cases[] = {
        {0, "00:00:00", "00:00"},      {24, "00:00:00", "00:00"},      {25, "00:00:01", "00:01"},
        {1499, "00:00:59", "00:59"},   {1500, "00:01:00", "01:00"},    {2250, "00:01:30", "01:30"},
        {90000, "01:00:00", "00:00"},  {89999, "00:59:59", "59:59"},   {360000 * 25, "100:00:00", "00:00"},
    };
    for (const Case& c : cases) {
        const ClockFields clock = framesToClock(c.frames);
        EXPECT_EQ(clock.longText(), QLatin1String(c.longText)) << c.frames;
        EXPECT_EQ(clock.shortText(), QLatin1String(c.shortText)) << c.frames;
    }
    // 3725 seconds is 1 h, 2 min and 5 s, so seconds go straight to the clock without the frame
    // division.
    EXPECT_EQ(secondsToClock(3725).longText(), QStringLiteral("01:02:05"));
}

// Only the text between the first and last bar is split, so "x|a|b|y" loses x and y. Empty fields
// stay as empty strings, and fewer than two bars gives no items.
TEST(TemplateIndex, SplitBarList) {
    struct Case {
        const char* text;
        QStringList items;
    } cases[] = {
        {"|a|b|c|", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {"x|a|b|y", {QStringLiteral("a"), QStringLiteral("b")}},
        {"|a||b|", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"||", {QString()}},
        {"|a", {}},
        {"heng", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitBarList(QLatin1String(c.text)), c.items) << c.text;
}

namespace {

// Builds a minimal index row with only the orientation list, the slot names and a fixed mbdx,
// which is enough for the classify and count helpers.
TemplateIndexRecord indexRow(const char* szhz, const char* names = nullptr) {
    TemplateIndexRecord r;
    r.szhz = QLatin1String(szhz);
    r.xpjpgmc = names ? QLatin1String(names) : QString();
    r.mbdx = QStringLiteral("250");
    return r;
}

} // namespace

// A single heng, shu or shuheng entry puts the record in the landscape list, the portrait list or
// both. Two or more heng/shu entries make an advanced template. Any shuheng among several entries,
// upper case or a missing bar leaves the record unclassified and unlisted.
TEST(TemplateIndex, Classification) {
    struct Case {
        const char* szhz;
        const char* cls;
        int landscapeList, portraitList, advancedList;
    } cases[] = {
        {"|heng|", "heng", 1, 0, 0},
        {"|shu|", "shu", 0, 1, 0},
        {"|shuheng|", "shuheng", 1, 1, 0},
        {"|heng|heng|", "gaojimoban", 0, 0, 1},
        {"|shu|shu|", "gaojimoban", 0, 0, 1},
        {"|heng|shu|", "gaojimoban", 0, 0, 1},
        {"|shuheng|heng|", "", 0, 0, 0},
        {"|shuheng|shuheng|", "", 0, 0, 0},
        {"heng", "", 0, 0, 0},
        {"|HENG|", "", 0, 0, 0},
        {"", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        AlbumSession session;
        session.ListView_mobancanshu = {indexRow(c.szhz)};
        classifyTemplates(session);
        EXPECT_EQ(session.ListView_mobancanshu[0].fenleibiaozhu, QLatin1String(c.cls)) << c.szhz;
        EXPECT_EQ(int(session.ListView_hengzhaopian.size()), c.landscapeList) << c.szhz;
        EXPECT_EQ(int(session.ListView_shuzhaopian.size()), c.portraitList) << c.szhz;
        EXPECT_EQ(int(session.ListView_gaojimoban.size()), c.advancedList) << c.szhz;
    }
}

// Only slots named pic_N count, each under the orientation at the same position. So
// "|heng|heng|shu|" with "|pic_1|bg|pic_2|" gives 1/1, because the second heng belongs to bg. A
// shuheng template counts as landscape in one list and as portrait in the other.
TEST(TemplateIndex, PhotoSlotCounting) {
    struct Case {
        const char* szhz;
        const char* names;
        const char* landscapeList; // "H/S" counts in each list, "-" when not listed there
        const char* portraitList;
        const char* advancedList;
    } cases[] = {
        {"|shuheng|", "|pic_1|", "1/0", "0/1", "-"},
        {"|heng|heng|shu|", "|pic_1|bg|pic_2|", "-", "-", "1/1"},
        {"|heng|shu|shu|", "|pic_1|pic_2|pic_3|", "-", "-", "1/2"},
        {"|heng|", "|bg|", "0/0", "-", "-"},
        {"|heng|", "|a_b_c|", "0/0", "-", "-"},
        // Fewer orientations than slots: the slots without one are not counted, nothing is read past the end.
        {"|heng|shu|", "|pic_1|pic_2|pic_3|pic_4|", "-", "-", "1/1"},
    };
    for (const Case& c : cases) {
        AlbumSession session;
        session.ListView_mobancanshu = {indexRow(c.szhz, c.names)};
        classifyTemplates(session);
        countTemplatePhotos(session);
        const auto counts = [](const std::vector<CategoryTemplateRecord>& list) {
            return list.empty() ? QStringLiteral("-") : list[0].hengzhaojizhang + QLatin1Char('/') + list[0].shuzhaojizhang;
        };
        EXPECT_EQ(counts(session.ListView_hengzhaopian), QLatin1String(c.landscapeList)) << c.szhz << c.names;
        EXPECT_EQ(counts(session.ListView_shuzhaopian), QLatin1String(c.portraitList)) << c.szhz << c.names;
        EXPECT_EQ(counts(session.ListView_gaojimoban), QLatin1String(c.advancedList)) << c.szhz << c.names;
    }
}

class LibraryLoading : public ::testing::Test {
protected:
    // Stores the load result in `status` rather than returning it, so a test can load several
    // times and check the error after each call.
    AlbumSession loadedSession() {
        AlbumSession session;
        session.programFolder = folder.path();
        status = loadTemplateLibrary(session, interaction);
        return session;
    }
    TempProgramFolder folder;
    RecordingInteraction interaction;
    Status status;
};

TEST_F(LibraryLoading, BuildsIndexCategoriesAndManagerList) {
    FixtureTemplate mixed;
    mixed.name = QStringLiteral("春天");
    mixed.szhz = QStringLiteral("|heng|shu|heng|");
    mixed.xpjpgmc = QStringLiteral("|pic_1|pic_2|pic_3|");
    mixed.xpkd = QStringLiteral("|800|400|800|");
    mixed.xpgd = QStringLiteral("|600|600|600|");
    mixed.frames = 2250;
    FixtureTemplate either;
    either.name = QStringLiteral("秋叶");
    either.szhz = QStringLiteral("|shuheng|");
    FixtureTemplate landscape;
    landscape.name = QStringLiteral("海边");
    FixtureTemplate portrait;
    portrait.name = QStringLiteral("花园");
    portrait.szhz = QStringLiteral("|shu|");
    // Four templates cover one per category: mixed is advanced, either is both landscape and
    // portrait, and the other two use fixture defaults or a single shu.
    writeFixtureLibrary(folder.path(), {mixed, either, landscape, portrait});
    // A work folder left by a crashed run is cleared first.
    writeFile(LibraryPaths(folder.path()).workFolder() + QStringLiteral("/old/leftover-1-120000.rar"), "x");

    const AlbumSession session = loadedSession();
    ASSERT_TRUE(status) << status.error().toStdString();

    ASSERT_EQ(session.ListView_mobancanshu.size(), 4u);
    const TemplateIndexRecord& first = session.ListView_mobancanshu[0];
    EXPECT_EQ(first.mobanmingcheng, QStringLiteral("春天"));
    EXPECT_EQ(first.mblx, QStringLiteral("春天"));
    EXPECT_EQ(first.mbfl, QStringLiteral("风景"));
    EXPECT_EQ(first.xpsl, QStringLiteral("3"));
    EXPECT_EQ(first.xpkd, QStringLiteral("|800|400|800|"));
    EXPECT_EQ(first.sl, QStringLiteral("|pic_1|pic_2|pic_3|"));
    EXPECT_EQ(first.wxcs03, QStringLiteral("|03|"));
    // The sequence heng/shu/heng has three entries, so this row is advanced; the manager list
    // below shows its 2 landscape and 1 portrait slots.
    EXPECT_EQ(first.fenleibiaozhu, QStringLiteral("gaojimoban"));
    // Each row's number is its position, and its movie path is the scanned movie at the same
    // position.
    for (size_t i = 0; i < session.ListView_mobancanshu.size(); ++i) {
        EXPECT_EQ(session.ListView_mobancanshu[i].xuhao, QString::number(i));
        EXPECT_EQ(session.ListView_mobancanshu[i].weizhi, session.ListBox_saomiaomobanwenjian_swf[qsizetype(i)]);
    }
    EXPECT_EQ(interaction.maximum, 4);
    EXPECT_EQ(interaction.position, 4);

    // The work folder holds the intermediates of this run only, and no unpacked INI text.
    const QDir work(LibraryPaths(folder.path()).workFolder());
    EXPECT_FALSE(work.exists(QStringLiteral("old")));
    // Each of the four templates leaves 19 files in the work folder, and no leftover from the
    // crashed run.
    EXPECT_EQ(work.entryList(QDir::Files).size(), 4 * 19);
    EXPECT_TRUE(work.entryList({QStringLiteral("*.ini")}, QDir::Files).isEmpty());
    EXPECT_TRUE(work.entryList({QStringLiteral("wjj_00_j_y1-1??????.rar")}, QDir::Files).size() == 1);

    std::vector<QStringList> rows;
    for (const TemplateManagerRow& r : session.ListView_moban)
        rows.push_back({r.xuhao, r.moban, r.leixing, r.hengzhaopian, r.shuzhaopian, r.shichang, r.fenlei});
    // The manager list groups advanced rows, then landscape, then portrait. The shuheng template
    // 秋叶 appears twice, keeping its index number 1, and 2250 frames reads as 00:01:30.
    const std::vector<QStringList> expected = {
        {QStringLiteral("0"), QStringLiteral("春天"), QStringLiteral("高级模板"), QStringLiteral("2"), QStringLiteral("1"),
         QStringLiteral("00:01:30"), QStringLiteral("综合模板")},
        {QStringLiteral("1"), QStringLiteral("秋叶"), QStringLiteral("单张模板"), QStringLiteral("1"), QStringLiteral("0"),
         QStringLiteral("00:00:05"), QStringLiteral("横照模板")},
        {QStringLiteral("2"), QStringLiteral("海边"), QStringLiteral("单张模板"), QStringLiteral("1"), QStringLiteral("0"),
         QStringLiteral("00:00:05"), QStringLiteral("横照模板")},
        {QStringLiteral("1"), QStringLiteral("秋叶"), QStringLiteral("单张模板"), QStringLiteral("0"), QStringLiteral("1"),
         QStringLiteral("00:00:05"), QStringLiteral("竖照模板")},
        {QStringLiteral("3"), QStringLiteral("花园"), QStringLiteral("单张模板"), QStringLiteral("0"), QStringLiteral("1"),
         QStringLiteral("00:00:05"), QStringLiteral("竖照模板")},
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(LibraryLoading, PairsByScanPositionAndIgnoresAnExtraMovie) {
    FixtureTemplate a, b;
    a.fileName = QStringLiteral("B/one.rar");
    b.fileName = QStringLiteral("a/two.rar");
    writeFixtureLibrary(folder.path(), {a, b});
    const LibraryPaths paths(folder.path());
    // An extra movie with no parameter file is scanned but gets no index row.
    ASSERT_TRUE(writePackedFile(paths.templateMovieFolder() + QStringLiteral("/z_extra.rar"), "movie", 20));

    const AlbumSession session = loadedSession();
    ASSERT_TRUE(status) << status.error().toStdString();
    ASSERT_EQ(session.ListView_mobancanshu.size(), 2u);
    EXPECT_EQ(session.ListBox_saomiaomobanwenjian_swf.size(), 3);
    // Movies pair with rows by scan position, not by the fixture's order: a/two.rar comes first
    // although it was written second.
    EXPECT_TRUE(session.ListView_mobancanshu[0].weizhi.endsWith(QStringLiteral("wjj_02/a/two.rar")));
    EXPECT_TRUE(session.ListView_mobancanshu[1].weizhi.endsWith(QStringLiteral("wjj_02/B/one.rar")));
}

TEST_F(LibraryLoading, DamagedParameterFileDropsOnlyItsTemplate) {
    FixtureTemplate a, b, c;
    a.name = QStringLiteral("一");
    c.name = QStringLiteral("三");
    writeFixtureLibrary(folder.path(), {a, b, c});
    const LibraryPaths paths(folder.path());
    // The second parameter file has 19 layers instead of 20.
    ASSERT_TRUE(writePackedFile(paths.templateParameterFolder() + QStringLiteral("/t01.rar"), templateParameterText(b), 19));

    const AlbumSession session = loadedSession();
    ASSERT_TRUE(status) << status.error().toStdString();
    ASSERT_EQ(session.ListView_mobancanshu.size(), 2u);
    EXPECT_EQ(session.ListView_mobancanshu[1].mobanmingcheng, QStringLiteral("三"));
    // Rows are renumbered after the drop, yet the surviving third template still pairs with the
    // third scanned movie, t02.rar.
    EXPECT_EQ(session.ListView_mobancanshu[1].xuhao, QStringLiteral("1"));
    // The third template keeps the third movie.
    EXPECT_TRUE(session.ListView_mobancanshu[1].weizhi.endsWith(QStringLiteral("wjj_02/t02.rar")));
}

TEST_F(LibraryLoading, UnusableLibrariesFailWithTheReason) {
    // With an empty program folder, nothing is scanned and the error names the missing parameter
    // folder.
    EXPECT_FALSE(loadedSession().ListBox_saomiaomobanwenjian_ini.size());
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.error().contains(QStringLiteral("wjj_01"))) << status.error().toStdString();

    FixtureTemplate good, unmarked;
    unmarked.marker = false;
    writeFixtureLibrary(folder.path(), {good, unmarked});
    // A template without its marker fails the whole load, and the error names its file and the
    // marker.
    loadedSession();
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().contains(QStringLiteral("t01.rar"))) << status.error().toStdString();
    EXPECT_TRUE(status.error().contains(QStringLiteral("marker")));

    // With the movie folder gone, the load fails and names it, even though the parameter files are
    // valid.
    QDir(LibraryPaths(folder.path()).templateMovieFolder()).removeRecursively();
    loadedSession();
    ASSERT_FALSE(status);
    EXPECT_TRUE(status.error().contains(QStringLiteral("wjj_02"))) << status.error().toStdString();
}
