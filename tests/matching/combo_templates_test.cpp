/*
 * Tests the combo-template route for photo import. Packed combo files are read into a combo list,
 * a row is chosen, and the chosen photos are checked against the row's landscape and portrait
 * needs; the import then gives each photo to a library template frame. writeCombo produces the
 * packed files. ComboFixture holds a temporary program folder with a three-template library and
 * follows the order the photo window uses: buildComboList, chooseComboRow, applyAllocationChoice,
 * selectComboPhotos (repeated while it asks for more photos), then runComboImport. Results are
 * read back through albumPlan and the session's lists.
 */
#include "matching/session_library.h"
#include "photos/jpeg_fixture.h"

#include "album/texts.h"
#include "flows/combo_import.h"
#include "library/library_paths.h"
#include "library/text_decoding.h"
#include "matching/combo_templates.h"
#include "packer.h"
#include "photos/photo_texts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// The prompts expected when a selection has no landscape photo or no portrait photo for the chosen
// combination.
const QString kNeedLandscape =
    QStringLiteral("当前选中的组合模板，至少需要添加 1 张横照片,点[确定]按钮继续添加照片");
const QString kNeedPortrait =
    QStringLiteral("当前选中的组合模板，至少需要添加 1 张竖照片,点[确定]按钮继续添加照片");

void writeCombo(const QString& programFolder, int number, const QStringList& entries) {
    // Writes shuliang as the entry count and then canshu_1, canshu_2 and so on, with CRLF line
    // ends. The text is GBK-encoded and packed. Entries read name~landscape~portrait~, as
    // parseComboEntry shows below.
    QString ini = QStringLiteral("[zuhemoban_canshu]\r\nshuliang=%1\r\n").arg(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        ini += QStringLiteral("canshu_%1=%2\r\n").arg(i + 1).arg(entries[i]);
    // ASSERT_TRUE in this void helper only returns from it; the calling test still goes on and
    // fails later.
    ASSERT_TRUE(writePackedFile(LibraryPaths(programFolder).comboFile(number), encodeGbk(ini), 3));
}

// A library of T1 (one horizontal frame), T2 (two vertical frames) and T3 (three horizontal frames).
struct ComboFixture {
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    ImportHooks hooks;

    ComboFixture() {
        session.programFolder = folder.path();
        buildLibrary(session,
                     {singleTemplate(QStringLiteral("T1")), advancedTemplate(QStringLiteral("T2"), 0, 2),
                      advancedTemplate(QStringLiteral("T3"), 3, 0)});
        // Always taking the first background of the pool makes background choice repeatable.
        hooks.pickBackground = firstOfPool;
    }
    QString photo(const QString& name, QSize size, int orientation = 0) {
        // orientation is the EXIF orientation written into the JPEG.
        return writeQuadrantPhoto(folder.path(), name, size, orientation);
    }
    // The photo window's combo add: list, choose combo `number`, select the files (once or more), import.
    ImportReport add(int number, const std::vector<QStringList>& selections) {
        buildComboList(session, interaction);
        // number is 1-based, while rows are 0-based.
        chooseComboRow(session, number - 1, interaction);
        EXPECT_TRUE(applyAllocationChoice(session, AllocationChoice::ComboTemplate));
        // Selections are tried in turn. The first one that returns Import runs the import; if none
        // does, an empty report comes back.
        for (const QStringList& files : selections)
            if (selectComboPhotos(session, files, interaction) == ComboSelection::Import)
                return runComboImport(session, interaction, hooks);
        return {};
    }
};

// H is wider than tall and V is taller than wide.
const QSize H{40, 30};
const QSize V{30, 40};

} // namespace

TEST(ComboImport, CombinationRepeatsUntilEveryPhotoIsPlaced) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1, {QStringLiteral("T1~1~0~"), QStringLiteral("T2~0~2~")});
    // Although the counter starts at 5, the plan below still begins T1 at row 0.
    f.session.comboLandscapeCounter = 5; // left from an earlier import
    const QStringList files = {f.photo(QStringLiteral("h1.jpg"), H), f.photo(QStringLiteral("v1.jpg"), V),
                               f.photo(QStringLiteral("h2.jpg"), H), f.photo(QStringLiteral("v2.jpg"), V),
                               f.photo(QStringLiteral("h3.jpg"), H)};
    const ImportReport report = f.add(1, {files});
    EXPECT_EQ(report.added, 5);
    EXPECT_TRUE(f.interaction.messages.isEmpty())
        << f.interaction.messages.join(QLatin1Char('|')).toStdString();
    // Horizontal photos are imported first: rows 0-2 are h1-h3, rows 3-4 v1-v2.
    EXPECT_EQ(f.session.ListView_daoru_zhaopian[3].zhaopian, QStringLiteral("v1"));
    // Entries read template:rows. T1 takes the landscape rows 0, 1 and 2 in turn, and T2 takes
    // both portrait rows 3 and 4 each time. The combination repeats until all five photos are
    // placed.
    EXPECT_EQ(albumPlan(f.session),
              QStringList({QStringLiteral("T1:0"), QStringLiteral("T2:3,4"), QStringLiteral("T1:1"),
                           QStringLiteral("T2:3,4"), QStringLiteral("T1:2")}));
    for (const UsedTemplateRecord& t : f.session.ListView_moban_shiyong)
        EXPECT_EQ(t.zhaopianpipei, text::yiwancheng);
    for (const PhotoRecord& p : f.session.ListView_daoru_zhaopian)
        EXPECT_EQ(p.taoban, text::wancheng);
    // One background entry per used template: five.
    EXPECT_EQ(f.session.ListView_moban_beijing.size(), 5u);
    EXPECT_EQ(f.session.Edit_mobanfashi, QLatin1String(token::shiyong_zuhemoban));
    // The progress reached its maximum, so the import ran to its end.
    EXPECT_EQ(f.interaction.position, f.interaction.maximum);
    // The scratch INI is gone.
    EXPECT_TRUE(
        QDir(LibraryPaths(f.folder.path()).workFolder()).entryList({QStringLiteral("*.ini")}).isEmpty());
}

// T3 has three landscape frames but only two photos are given, so the third frame wraps back to
// row 0.
TEST(ComboImport, SurplusFramesTakePhotosFromTheStartAgain) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1, {QStringLiteral("T3~3~0~")});
    f.add(1, {{f.photo(QStringLiteral("a.jpg"), H), f.photo(QStringLiteral("b.jpg"), H)}});
    EXPECT_EQ(albumPlan(f.session), QStringList({QStringLiteral("T3:0,1,0")}));
}

// T1~2~0~ does not match T1's one frame, and T9 is not in the library, so only the first entry is
// used, once per photo.
TEST(ComboImport, EntriesMustMatchNameAndCounts) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1,
               {QStringLiteral("T1~1~0~"), QStringLiteral("T1~2~0~"), QStringLiteral("T9~1~0~")});
    f.add(1, {{f.photo(QStringLiteral("a.jpg"), H), f.photo(QStringLiteral("b.jpg"), H)}});
    EXPECT_EQ(albumPlan(f.session), QStringList({QStringLiteral("T1:0"), QStringLiteral("T1:1")}));
}

// T1 has no portrait frame, so the import stops with the tall photo unplaced, and the message
// names that file.
TEST(ComboImport, EndsWhenTheCombinationHasNoFrameForWhatIsLeft) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1, {QStringLiteral("T1~1~0~")});
    const QString tall = f.photo(QStringLiteral("tall.jpg"), V);
    f.add(1, {{f.photo(QStringLiteral("wide.jpg"), H), tall}});
    EXPECT_EQ(albumPlan(f.session), QStringList({QStringLiteral("T1:0")}));
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::unplacedPhotos({tall})}));

    // A combination naming no library template at all appends nothing and ends too.
    ComboFixture g;
    writeCombo(g.folder.path(), 1, {QStringLiteral("Nowhere~1~0~")});
    const QString wide = g.photo(QStringLiteral("wide.jpg"), H);
    g.add(1, {{wide}});
    EXPECT_TRUE(g.session.ListView_moban_shiyong.empty());
    EXPECT_EQ(g.interaction.messages, QStringList({photo_text::unplacedPhotos({wide})}));
}

// EXIF orientation 6 is a 90° rotation, so a 40×30 file is shown 30×40 and counts as portrait. A
// square photo counts as landscape. In the first case, the second selection adds to the first, so
// three photos are imported.
TEST(ComboSelection, NeedsAreCheckedByTheShapeShownUpright) {
    struct Case {
        const char* what;
        QStringList combo;
        std::vector<std::vector<std::pair<QSize, int>>> selections; // size and EXIF orientation per file
        QStringList messages;
        int imported;
    } cases[] = {
        {"vertical photos missing, then added: the first choice is kept",
         {QStringLiteral("T1~1~0~"), QStringLiteral("T2~0~2~")},
         {{{H, 0}, {H, 0}}, {{V, 0}}},
         {kNeedPortrait},
         3},
        {"horizontal photos missing", {QStringLiteral("T1~1~0~")}, {{{V, 0}}}, {kNeedLandscape}, 0},
        {"both missing",
         {QStringLiteral("T1~1~0~"), QStringLiteral("T2~0~2~")},
         {{}},
         {kNeedLandscape, kNeedPortrait},
         0},
        {"a square photo is horizontal", {QStringLiteral("T1~1~0~")}, {{{{50, 50}, 0}}}, {}, 1},
        {"a photo stored wide but shown upright tall is vertical",
         {QStringLiteral("T2~0~2~")},
         {{{H, 6}}},
         {},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComboFixture f;
        writeCombo(f.folder.path(), 1, c.combo);
        std::vector<QStringList> selections;
        // Numbers the files across all selections, so each name is unique.
        int n = 0;
        for (const auto& selection : c.selections) {
            selections.emplace_back();
            for (const auto& [size, orientation] : selection)
                selections.back().append(f.photo(QStringLiteral("f%1.jpg").arg(++n), size, orientation));
        }
        f.add(1, selections);
        EXPECT_EQ(f.interaction.messages, c.messages);
        EXPECT_EQ(int(f.session.ListView_daoru_zhaopian.size()), c.imported);
    }
}

TEST(ComboSelection, UnreadableFilesAreNamedAndLeftOut) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1, {QStringLiteral("T1~1~0~")});
    const QString broken = f.folder.file(QStringLiteral("broken.jpg"));
    writeFile(broken, "broken");
    f.add(1, {{broken, f.photo(QStringLiteral("ok.jpg"), H)}});
    EXPECT_EQ(f.interaction.messages, QStringList({photo_text::unreadableFiles({broken})}));
    EXPECT_EQ(albumPlan(f.session), QStringList({QStringLiteral("T1:0")}));
}

// A count of 2147483647 counts as damage. readComboFile fails with a message naming the packed
// file, and the list still shows the row with a landscape count of 0.
TEST(ComboList, ACountBeyondAnyAlbumIsDamageNotAnEndlessList) {
    ComboFixture f;
    const QString packed = LibraryPaths(f.folder.path()).comboFile(1);
    ASSERT_TRUE(writePackedFile(
        packed, encodeGbk(QStringLiteral("[zuhemoban_canshu]\r\nshuliang=2147483647\r\ncanshu_1=T1~1~0~\r\n")), 3));
    const auto entries = readComboFile(f.session, 1, f.interaction);
    ASSERT_FALSE(entries.ok());
    EXPECT_TRUE(entries.error().contains(packed)) << entries.error().toStdString();
    buildComboList(f.session, f.interaction);
    ASSERT_EQ(f.session.ListView_zuhemoban.size(), 1u);
    EXPECT_EQ(f.session.ListView_zuhemoban[0].hengzhaopian_zhang, QStringLiteral("0"));
}

TEST(ComboList, RowsChoiceAndExplanation) {
    ComboFixture f;
    RecordingInteraction& ui = f.interaction;
    buildComboList(f.session, ui);
    EXPECT_TRUE(f.session.ListView_zuhemoban.empty());
    // With no combo files, choosing row 0 returns an empty text and shows the not-found message.
    EXPECT_EQ(chooseComboRow(f.session, 0, ui), QString());
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("没有找到组合模板！")}));

    // The field after the portrait count is ignored. File 3 is not packed, so its row has a total
    // of 0.
    writeCombo(f.folder.path(), 1, {QStringLiteral("T1~1~0~"), QStringLiteral("T2~0~2~extra~")});
    writeCombo(f.folder.path(), 2, {QStringLiteral("T3~3~0~"), QStringLiteral("T1~1~0~")});
    writeFile(LibraryPaths(f.folder.path()).comboFile(3), "not packed");
    buildComboList(f.session, ui);
    ASSERT_EQ(f.session.ListView_zuhemoban.size(), 3u);
    const ComboTemplateRow& first = f.session.ListView_zuhemoban[0];
    EXPECT_EQ(QStringList({first.mobanzuhe, first.hengzhaopian_zhang, first.shuzhaopian_zhang,
                           first.zhaopianzongshu_zhang}),
              QStringList({QStringLiteral("模板组合 - 1"), QStringLiteral("1"), QStringLiteral("2"),
                           QStringLiteral("3")}));
    // The counts are summed over the entries: T3 (3) and T1 (1) give 4 landscape.
    EXPECT_EQ(f.session.ListView_zuhemoban[1].hengzhaopian_zhang, QStringLiteral("4"));
    EXPECT_EQ(f.session.ListView_zuhemoban[2].zhaopianzongshu_zhang, QStringLiteral("0"));
    // Row 0 is chosen at once.
    EXPECT_EQ(f.session.Edit_zuhemoban_xuanhao, QStringLiteral("0"));
    EXPECT_EQ(f.session.comboNeededLandscape, 1);
    EXPECT_EQ(f.session.comboNeededPortrait, 2);

    ui.messages.clear();
    // The sentence says one landscape photo even though row 1 counts 4.
    EXPECT_EQ(chooseComboRow(f.session, 1, ui), QStringLiteral("说明：选中的组合模板至少需要 1 张横照片"));
    EXPECT_EQ(f.session.Edit_zuhemoban_xuanhao, QStringLiteral("1"));
    EXPECT_EQ(f.session.comboNeededPortrait, 0);
    // -1 is refused with a message, and the earlier choice of row 1 stays.
    EXPECT_EQ(chooseComboRow(f.session, -1, ui), QString());
    EXPECT_EQ(ui.messages, QStringList({QStringLiteral("没有选中组合模板！")}));
    EXPECT_EQ(f.session.Edit_zuhemoban_xuanhao, QStringLiteral("1"));

    // The text depends on which counts are non-zero; both zero gives an empty text.
    EXPECT_EQ(comboExplanation(0, 2), QStringLiteral("说明：选中的组合模板至少需要 1 张竖照片"));
    EXPECT_EQ(comboExplanation(1, 2), QStringLiteral("说明：选中的组合模板至少需要 1 张横照片和 1 张竖照片"));
    EXPECT_EQ(comboExplanation(0, 0), QString());

    // Fields after the portrait count are dropped.
    const ComboEntry entry = parseComboEntry(QStringLiteral("婚礼~2~1~ignored~"));
    EXPECT_EQ(QStringList({entry.name, entry.landscape, entry.portrait}),
              QStringList({QStringLiteral("婚礼"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_TRUE(
        QDir(LibraryPaths(f.folder.path()).workFolder()).entryList({QStringLiteral("*.ini")}).isEmpty());
}

TEST(ComboList, AllocationChoice) {
    AlbumSession session;
    session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    session.ListView_heng_zhao.resize(2);
    // Closed returns false and changes neither the token nor the landscape list; choosing
    // ComboTemplate empties ListView_heng_zhao.
    EXPECT_FALSE(applyAllocationChoice(session, AllocationChoice::Closed));
    EXPECT_EQ(session.Edit_mobanfashi, QLatin1String(token::shiyong_suijimoban));
    EXPECT_EQ(session.ListView_heng_zhao.size(), 2u);
    EXPECT_TRUE(applyAllocationChoice(session, AllocationChoice::ComboTemplate));
    EXPECT_EQ(session.Edit_mobanfashi, QLatin1String(token::shiyong_zuhemoban));
    EXPECT_TRUE(session.ListView_heng_zhao.empty());
    EXPECT_TRUE(applyAllocationChoice(session, AllocationChoice::LibraryTemplates));
    EXPECT_EQ(session.Edit_mobanfashi, QLatin1String(token::shiyong_suijimoban));
}

TEST(ComboImport, UnreadableComboFileImportsNothing) {
    ComboFixture f;
    writeCombo(f.folder.path(), 1, {QStringLiteral("T1~1~0~")});
    buildComboList(f.session, f.interaction);
    applyAllocationChoice(f.session, AllocationChoice::ComboTemplate);
    ASSERT_EQ(selectComboPhotos(f.session, {f.photo(QStringLiteral("a.jpg"), H)}, f.interaction),
              ComboSelection::Import);
    // The combo file is removed after the selection was accepted. The import reads the file again,
    // reports it missing and imports nothing.
    QFile::remove(LibraryPaths(f.folder.path()).comboFile(1));
    runComboImport(f.session, f.interaction, f.hooks);
    EXPECT_EQ(f.interaction.messages, QStringList({QStringLiteral("没有找到组合模板！")}));
    EXPECT_TRUE(f.session.ListView_daoru_zhaopian.empty());
}
