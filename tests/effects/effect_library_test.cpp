/*
 * Checks the effect library's lookup functions: the text category selector items and the category
 * each maps to, the listing of picture and text effect folders, the default position of a text
 * effect under each placement rule, the path named when a parameter file is missing, and the
 * combination tables. Tests that touch disk write fixture effects into a TempProgramFolder with
 * writeFixtureEffect and then call the library on that folder. Tests that capture logging install
 * a sink with setLogSink and clear it with an empty function before returning.
 */
#include "effect_fixture.h"
#include "support/test_support.h"

#include "album/log.h"
#include "effects/effect_library.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

TEST(EffectLibrary, CategoryItemsMapToFolders) {
    const QStringList items = textCategoryItems();
    // The selector has exactly 42 items, so the probe indexes below (first item, separators, last
    // item) only hold while that count stays fixed.
    ASSERT_EQ(items.size(), 42);
    struct Case {
        int index;
        QString item;
        int category;
        bool separator;
    };
    // Category numbers count only the non-separator items, so index 2 is category 1 and index 16
    // is category 8. A separator reports the category of the item above it: index 15 gives 7 and
    // index 41 gives 20.
    const Case cases[] = {
        {0, QStringLiteral("01 全部文字元素"), 0, false},
        {1, QStringLiteral("---------------"), 0, true},
        {2, QStringLiteral("02 婚纱文字元素"), 1, false},
        {14, QStringLiteral("08 毕业文字元素"), 7, false},
        {15, QStringLiteral("------------"), 7, true},
        {16, QStringLiteral("09 友谊文字元素"), 8, false},
        {40, QStringLiteral("21 运动会文字元素"), 20, false},
        {41, QStringLiteral("---------------"), 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(items[c.index], c.item);
        EXPECT_EQ(categoryOfItem(c.index), c.category);
        EXPECT_EQ(isCategorySeparator(items[c.index]), c.separator);
    }
}

TEST(EffectLibrary, ListingSkipsUnusableFoldersAndStopsAtTheFirstGap) {
    TempProgramFolder program;
    QStringList logged;
    setLogSink([&](const QString& line) { logged << line; });
    // The four fixtures cover a usable folder, a folder with no parameter file, a non-numeric
    // frame count and a zero frame count; only the usable one may appear in the listing.
    FixtureEffect good;
    FixtureEffect noFile;
    noFile.parameterFile = false;
    FixtureEffect wordCount;
    wordCount.frameCount = QStringLiteral("abc");
    FixtureEffect zeroCount;
    zeroCount.frameCount = QStringLiteral("0");
    good.name = QStringLiteral("一");
    writeFixtureEffect(pictureEffectFolder(program.path(), 1), good);
    writeFixtureEffect(pictureEffectFolder(program.path(), 2), noFile);
    writeFixtureEffect(pictureEffectFolder(program.path(), 3), wordCount);
    writeFixtureEffect(pictureEffectFolder(program.path(), 4), zeroCount);
    good.name = QStringLiteral("五");
    writeFixtureEffect(pictureEffectFolder(program.path(), 5), good);
    writeFixtureEffect(pictureEffectFolder(program.path(), 7), good); // after the gap at 6

    // Folders 2, 3 and 4 are skipped but the scan goes on to 5. The missing folder 6 ends it, so
    // folder 7 is never listed even though it is valid.
    const std::vector<EffectListItem> pictures = listPictureEffects(program.path());
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0].name, QStringLiteral("一"));
    EXPECT_EQ(pictures[0].number, 1);
    EXPECT_EQ(pictures[1].name, QStringLiteral("五"));
    EXPECT_EQ(pictures[1].number, 5); // selector position 1 stands for folder 5
    // Three log lines are expected, one for each of the three unusable folders.
    EXPECT_EQ(logged.size(), 3);
    // The sink captures `logged` by reference, so it must be cleared before that local list goes
    // out of scope.
    setLogSink({});
}

TEST(EffectLibrary, TextListingGivesCategoryAndNumberPerItem) {
    TempProgramFolder program;
    FixtureEffect effect;
    writeFixtureEffect(textEffectFolder(program.path(), 1, 1), effect);
    writeFixtureEffect(textEffectFolder(program.path(), 1, 2), effect);
    writeFixtureEffect(textEffectFolder(program.path(), 2, 1), effect);
    // Category 0 lists every category in order, so the single category 2 entry comes after both
    // category 1 entries and sits at index 2 as (2, 1).
    const auto all = listTextEffects(program.path(), 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(std::make_pair(all[2].category, all[2].number), std::make_pair(2, 1));
    const auto second = listTextEffects(program.path(), 2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].category, 2);
    // A category with no folders gives an empty list rather than an error.
    EXPECT_TRUE(listTextEffects(program.path(), 5).empty());
}

TEST(EffectLibrary, DefaultPositions) {
    TempProgramFolder program;
    struct Case {
        const char* rule;
        const char* left;
        const char* top;
        bool still;
        QPoint expected;
    };
    // Rule "n" takes the stored left/top when they are numeric and (0, 0) otherwise. Rule "z"
    // centres: with a still it gives (400 − 50, 225 − 20) for the 100×40 screen size, and
    // otherwise the bare (400, 225). An unknown rule such as "q" gives (0, 0).
    const Case cases[] = {
        {"n", "680", "50", true, {680, 50}},
        {"n", "abc", "50", true, {0, 0}},
        {"z", "0", "0", true, {400 - 50, 225 - 20}},
        {"z", "0", "0", false, {400, 225}},
        {"q", "5", "5", true, {0, 0}},
    };
    // Each case is written to its own text folder number so that an earlier case's files cannot
    // affect a later one.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        FixtureEffect effect;
        effect.rule = QString::fromLatin1(c.rule);
        effect.left = QString::fromLatin1(c.left);
        effect.top = QString::fromLatin1(c.top);
        effect.screen = {100, 40};
        // Only the rule "z" cases differ in this value: -1 marks a still and 0 the other case.
        effect.framesWritten = c.still ? -1 : 0;
        const QString folder = textEffectFolder(program.path(), 1, n++);
        writeFixtureEffect(folder, effect);
        const Result<EffectParameters> parameters = readEffectParameters(folder, program.path());
        ASSERT_TRUE(parameters.ok());
        EXPECT_EQ(defaultTextPosition(*parameters, folder), c.expected);
    }
}

TEST(EffectLibrary, ParameterFailureNamesTheFileRelativeToTheProgram) {
    TempProgramFolder program;
    const Result<EffectParameters> missing =
        readEffectParameters(pictureEffectFolder(program.path(), 3), program.path());
    // Folder 3 was never written, so reading fails. The error names the ini file relative to the
    // program folder, which keeps the message independent of the temp folder's location.
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error(), QStringLiteral("vevevev/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0/"
                                              "wj_x_g_c_l_3/wj_x_g_c_l_3.ini"));
}

TEST(EffectLibrary, CombinationFamilies) {
    // Five families exist. The one named first has four combinations and each of the other four
    // has two; an unknown name gives none.
    EXPECT_EQ(combinationFamilies().size(), 5);
    EXPECT_EQ(combinationsOf(QStringLiteral("婚纱特效组合")).size(), 4u);
    for (const QString& family : combinationFamilies().mid(1))
        EXPECT_EQ(combinationsOf(family).size(), 2u);
    EXPECT_TRUE(combinationsOf(QStringLiteral("别的")).empty());
    // Splitting drops the empty pieces before the leading bar and after the trailing bar but keeps
    // the repeated 5s.
    EXPECT_EQ(barItems(QStringLiteral("|1|5|5|5|")), QStringLiteral("1,5,5,5").split(QLatin1Char(',')));
}
