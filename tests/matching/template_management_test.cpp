/*
 * Exercises TemplateManagement against a small hand-built album session. Each test builds a
 * HandAlbum, appends used templates from the library and usually shows one, because drop and
 * beginDrag act only on the shown used template. It then calls drop, swap, delete or preview and
 * checks the session's record lists and the messages and questions captured by
 * RecordingInteraction. Effect records are set up by hand to check how deleting templates removes
 * and retimes them. The last test checks the gridPlacement layout helper on its own.
 */
#include "matching/session_library.h"

#include "album/texts.h"
#include "matching/template_management.h"
#include "matching/template_texts.h"
#include "support/test_support.h"
#include "support/text_list.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Messages expected when a drop or swap is refused for orientation; tests compare whole message
// lists against them, so any extra message fails a case.
const QString kNeedsHorizontal = QStringLiteral("此处需要一张横照片！");
const QString kNeedsVertical = QStringLiteral("此处需要一张竖照片！");

// Library: A single horizontal, M advanced with one horizontal and one vertical frame, D two horizontal.
// Photos: 0 square 300×300, 1 vertical 300×400, 2 horizontal 4000×3000, 3 horizontal 400×300.
struct HandAlbum {
    // Gives each fixture a program folder of its own, which the constructor stores in the session
    // before the library is built.
    TempProgramFolder folder;
    AlbumSession session;
    RecordingInteraction interaction;
    // Declared after session and interaction so that both already exist when it is constructed,
    // since members initialise in declaration order.
    TemplateManagement management{session, interaction, firstOfPool};

    // Photo 0 is square; the drop cases show it counts as horizontal.
    HandAlbum() {
        session.programFolder = folder.path();
        buildLibrary(session,
                     {singleTemplate(QStringLiteral("A")), advancedTemplate(QStringLiteral("M"), 1, 1),
                      advancedTemplate(QStringLiteral("D"), 2, 0)});
        addPhotoRows(session, {QSize(300, 300), QSize(300, 400), QSize(4000, 3000), QSize(400, 300)});
    }

    // Linear search by template name that returns -1 for an unknown name; both appendByHand and
    // libraryPreview answer an invalid row with noTemplateSelected.
    qsizetype libraryRow(const QString& name) const {
        for (std::size_t i = 0; i < session.ListView_moban.size(); ++i)
            if (session.ListView_moban[i].moban == name)
                return qsizetype(i);
        return -1;
    }

    // The index of the new used template is taken with value(), so this helper is only used where
    // the append must succeed.
    std::size_t append(const QString& name) { return management.appendByHand(libraryRow(name)).value(); }

    // Frame records are matched by text: hanghao holds the owning used template's index and
    // duiyingkongjian the frame number within it. The throw makes a missing frame fail the test
    // instead of reading a wrong record.
    const FrameSlotRecord& frame(std::size_t used, int number) const {
        for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
            if (f.hanghao == QString::number(used) && f.duiyingkongjian == QString::number(number))
                return f;
        throw std::runtime_error("no such frame");
    }

    // taboban holds text::wancheng while some frame holds the photo and is empty otherwise; the
    // tests check both states through this helper.
    QString placed(int photo) const { return session.ListView_daoru_zhaopian[size_t(photo)].taoban; }
    QString matchState(std::size_t used) const { return session.ListView_moban_shiyong[used].zhaopianpipei; }
};

// Builds an effect marked as added automatically through tianjiafangshi. The group tag matches the
// tag that frame records carry, and the owner is a used-template index as text. deleteUsed
// renumbers the owner, and deleteAll removes effects built this way.
EffectRecord automaticEffect(const QString& group, const QString& owner, const QString& frame) {
    EffectRecord e;
    e.wenzitexiao_shifou_zidongtianjia_biaozhu = group;
    e.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao = owner;
    e.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu = frame;
    e.tianjiafangshi = text::zidongtianjia;
    return e;
}

} // namespace

// Appending the same library template twice gives two separate used templates numbered 1 and 2 in
// bianhao, each with its own empty frames and its own background record. In albumPlan, "-" marks
// an empty frame.
TEST(TemplateManagement, AppendByHandGivesIndependentEmptyNamedFrames) {
    HandAlbum album;
    EXPECT_EQ(album.append(QStringLiteral("M")), 0u);
    EXPECT_EQ(album.append(QStringLiteral("M")), 1u);
    ASSERT_EQ(album.session.ListView_moban_shiyong.size(), 2u);
    EXPECT_EQ(albumPlan(album.session), QStringList({QStringLiteral("M:-,-"), QStringLiteral("M:-,-")}));
    for (std::size_t t : {0u, 1u}) {
        EXPECT_EQ(album.matchState(t), text::weiwancheng);
        EXPECT_EQ(album.session.ListView_moban_shiyong[t].bianhao, QString::number(t + 1));
        // Picture names follow the frame number plus one: frame 0 gets pic_1 and frame 1 gets
        // pic_2.
        EXPECT_EQ(album.frame(t, 0).picture, QStringLiteral("pic_1"));
        EXPECT_EQ(album.frame(t, 1).picture, QStringLiteral("pic_2"));
        EXPECT_EQ(album.frame(t, 1).mobanchicun_width, QStringLiteral("600"));
    }
    EXPECT_EQ(album.session.ListView_moban_beijing.size(), 2u);
    EXPECT_TRUE(album.interaction.messages.isEmpty());

    // A row outside the list is no selection; an empty library does nothing at all.
    EXPECT_FALSE(album.management.appendByHand(7));
    // Row 7 lies past the three library rows, so the append fails with noTemplateSelected.
    EXPECT_EQ(album.interaction.messages, QStringList{template_text::noTemplateSelected});
    album.session.ListView_moban.clear();
    // With the library cleared, row 0 also fails, but no second message is added.
    EXPECT_FALSE(album.management.appendByHand(0));
    EXPECT_EQ(album.interaction.messages.size(), 1);
}

TEST(TemplateManagement, DropsFollowTheRecordedOrientation) {
    struct Case {
        int photo;
        int frame; // M: 0 horizontal, 1 vertical
        DropOutcome outcome;
        QString message;
    };
    // M's frame 0 is horizontal and frame 1 is vertical. A refusal names the orientation the frame
    // needs, and an unknown photo or frame is ignored silently.
    const Case cases[] = {
        {0, 1, DropOutcome::Refused, kNeedsVertical},   // a square photo is horizontal
        {0, 0, DropOutcome::Placed, {}},                // and fits a horizontal frame
        {1, 0, DropOutcome::Refused, kNeedsHorizontal}, // a vertical photo does not
        {1, 1, DropOutcome::Placed, {}},
        {9, 0, DropOutcome::Ignored, {}}, // unknown photo
        {2, 5, DropOutcome::Ignored, {}}, // unknown frame
    };
    // A fresh album for each case keeps an earlier placement from affecting the next case.
    for (const Case& c : cases) {
        HandAlbum album;
        album.append(QStringLiteral("M"));
        ASSERT_TRUE(album.management.show(0));
        SCOPED_TRACE(testing::Message() << "photo " << c.photo << " frame " << c.frame);
        EXPECT_EQ(album.management.drop(c.photo, c.frame), c.outcome);
        EXPECT_EQ(album.interaction.messages, c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        const bool placed = c.outcome == DropOutcome::Placed;
        // Frames are checked only where they exist (0 and 1) and photos only for rows 0 to 3.
        // pipeizhuangtai becomes non-empty only on a Placed drop.
        if (c.frame < 2) {
            EXPECT_EQ(album.frame(0, c.frame).pipeizhuangtai.isEmpty(), !placed);
        }
        if (c.photo < 4) {
            EXPECT_EQ(album.placed(c.photo), placed ? text::wancheng : QString());
        }
    }
}

TEST(TemplateManagement, DropWritesPhotoAndCropsAndCompletesTheTemplate) {
    HandAlbum album;
    album.append(QStringLiteral("A"));
    album.append(QStringLiteral("M"));
    // Nothing is shown yet, so beginDrag reports noTemplateShown and the drop is refused.
    EXPECT_FALSE(album.management.beginDrag(2));
    EXPECT_EQ(album.interaction.messages, QStringList{template_text::noTemplateShown});
    EXPECT_EQ(album.management.drop(2, 0), DropOutcome::Refused);

    ASSERT_TRUE(album.management.show(1));
    EXPECT_TRUE(album.management.beginDrag(2));
    EXPECT_EQ(album.management.drop(2, 0), DropOutcome::Placed);
    const FrameSlotRecord& f = album.frame(1, 0);
    EXPECT_EQ(f.pipeizhuangtai, QLatin1String(token::yi_pipei));
    // zhaopianweizhihanghao stores the zero-based photo row, while file names and frame labels
    // count from one: row 2 is p3.jpg, and row 1 is labelled p2 below.
    EXPECT_EQ(f.zhaopianweizhihanghao, QStringLiteral("2"));
    EXPECT_EQ(f.zhaopianweizhi, QStringLiteral("/photos/p3.jpg"));
    // 4000 × 3000 in an 800 × 600 frame covers and fits it exactly.
    EXPECT_EQ(QStringList({f.jiancai_left_x, f.jiancai_top_y, f.jiancai_width, f.jiancai_height}),
              texts({"0", "0", "800", "600"}));
    EXPECT_EQ(f.jiancaibiaoji, QLatin1String(token::quanping_or_jubuquanping));
    EXPECT_EQ(album.matchState(1), text::weiwancheng);
    // One of M's two frames is filled, so the template stays weiwancheng. details() counts one
    // landscape and no portrait placement, and rowNumber "2" is used row 1 plus one.
    EXPECT_EQ(album.management.details().filledLandscape, QStringLiteral("1"));
    EXPECT_EQ(album.management.details().filledPortrait, QStringLiteral("0"));
    EXPECT_EQ(album.management.details().rowNumber, QStringLiteral("2"));

    EXPECT_EQ(album.management.drop(1, 1), DropOutcome::Placed);
    // Filling the second frame completes only template 1; template 0 (A) is still empty.
    EXPECT_EQ(album.matchState(1), text::yiwancheng);
    EXPECT_EQ(album.matchState(0), text::weiwancheng);
    const auto boxes = album.management.frameBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].horizontal);
    EXPECT_FALSE(boxes[1].horizontal);
    EXPECT_EQ(boxes[1].photoRow, 1);
    EXPECT_EQ(boxes[1].label, QStringLiteral("p2"));
}

TEST(TemplateManagement, ReplacedPhotoIsPlacedExactlyWhileAFrameHoldsIt) {
    HandAlbum album;
    album.append(QStringLiteral("D"));
    album.append(QStringLiteral("A"));
    album.management.show(1);
    album.management.drop(3, 0); // photo 3 also sits in template 1
    album.management.show(0);
    album.management.drop(2, 0);
    album.management.drop(3, 1);
    ASSERT_EQ(album.matchState(0), text::yiwancheng);

    album.management.drop(0, 0); // replaces photo 2, which no other frame holds
    // Photo 2 loses its placed mark as soon as no frame holds it.
    EXPECT_EQ(album.placed(2), QString());
    EXPECT_EQ(album.placed(0), text::wancheng);
    album.management.drop(0, 1); // replaces photo 3, still held by template 1
    EXPECT_EQ(album.placed(3), text::wancheng);
    // The same photo may fill both frames of one template, and the template stays complete.
    EXPECT_EQ(albumPlan(album.session), QStringList({QStringLiteral("D:0,0"), QStringLiteral("A:3")}));
    EXPECT_EQ(album.matchState(0), text::yiwancheng);
}

TEST(TemplateManagement, SwapExchangesOrMovesAndIsRefusedAsAWhole) {
    HandAlbum album;
    album.append(QStringLiteral("D"));
    album.append(QStringLiteral("M"));
    album.management.show(0);
    album.management.drop(2, 0);
    album.management.drop(3, 1);
    // Both of D's frames are filled, so swap exchanges the two photos instead of moving one.
    EXPECT_EQ(album.management.swap(0, 1), DropOutcome::Placed);
    EXPECT_EQ(albumPlan(album.session).first(), QStringLiteral("D:3,2"));
    EXPECT_EQ(album.frame(0, 0).jiancai_width, QStringLiteral("800"));

    album.management.show(1);
    album.management.drop(2, 0);
    // The swap is checked in both directions before anything changes. Refusing it leaves M's frame
    // 0 holding photo 2, and the only message is the one for the vertical frame.
    EXPECT_EQ(album.management.swap(0, 1), DropOutcome::Refused); // photo 2 cannot go into the vertical frame
    EXPECT_EQ(album.interaction.messages, QStringList{kNeedsVertical});
    EXPECT_EQ(albumPlan(album.session).last(), QStringLiteral("M:2,-"));
    // Frame 1 is empty, so there is no photo to drag from it.
    EXPECT_EQ(album.management.swap(1, 0), DropOutcome::Ignored); // nothing to drag

    album.management.drop(1, 1);
    EXPECT_EQ(album.matchState(1), text::yiwancheng);
    // Now both frames are filled, but vertical photo 1 cannot enter horizontal frame 0, so the
    // whole exchange is refused with the horizontal message.
    EXPECT_EQ(album.management.swap(1, 0), DropOutcome::Refused); // the vertical photo cannot go across
    EXPECT_EQ(album.interaction.messages.last(), kNeedsHorizontal);
}

TEST(TemplateManagement, MoveToAnEmptyFrameEmptiesTheSource) {
    HandAlbum album;
    album.append(QStringLiteral("D"));
    album.management.show(0);
    album.management.drop(2, 0);
    // Moving into an empty frame clears the source frame, including its crop fields, and the photo
    // keeps its placed mark because it still sits in a frame.
    EXPECT_EQ(album.management.swap(0, 1), DropOutcome::Placed);
    EXPECT_EQ(albumPlan(album.session), QStringList{QStringLiteral("D:-,2")});
    EXPECT_TRUE(album.frame(0, 0).jiancai_width.isEmpty());
    EXPECT_EQ(album.placed(2), text::wancheng);
}

TEST(TemplateManagement, DeletingTwoOfThreeRenumbersAndTakesItsEffects) {
    HandAlbum album;
    // Sets up three used templates: 0 is A with photo 3, 1 is A with photo 2, and 2 is D with
    // photos 0 and 2.
    for (const char* name : {"A", "A", "D"})
        album.append(QLatin1String(name));
    album.management.show(0);
    album.management.drop(3, 0);
    album.management.show(1);
    album.management.drop(2, 0);
    album.management.show(2);
    album.management.drop(0, 0);
    album.management.drop(2, 1); // photo 2 is held by templates 1 and 2
    for (FrameSlotRecord& f : album.session.ListView_moban_shiyong_canshu)
        f.wenzitexiao_shifou_zidongtianjia_biaozhu = QStringLiteral("120000_") + f.hanghao;
    EffectRecord manual;
    manual.kaishishijian = QStringLiteral("00:01:00");
    album.session.TForm33_ListView_Image = {
        automaticEffect(QStringLiteral("120000_0"), QStringLiteral("0"), QStringLiteral("5")),
        automaticEffect(QStringLiteral("120000_1"), QStringLiteral("1"), QStringLiteral("5")), manual,
        automaticEffect(QStringLiteral("120000_2"), QStringLiteral("2"), QStringLiteral("30"))};
    album.interaction.messages.clear();

    // answers supplies the reply to the next confirmation question. With false, deleteUsed returns
    // false and keeps all three templates.
    album.interaction.answers = {false};
    EXPECT_FALSE(album.management.deleteUsed(1));
    EXPECT_EQ(album.session.ListView_moban_shiyong.size(), 3u);

    album.interaction.answers = {true};
    EXPECT_TRUE(album.management.deleteUsed(1));
    EXPECT_EQ(album.interaction.questions.last(), QStringLiteral("删除模板文件|从相册中删除此模板?"));
    EXPECT_EQ(album.interaction.messages, QStringList{template_text::deletedOne});
    // After deleting template 1, no template is shown. The later template's frames, bianhao and
    // background captions are renumbered, so owner 2 becomes 1 and the numbers run 1, 2.
    EXPECT_EQ(album.management.shownRow(), -1);
    EXPECT_EQ(albumPlan(album.session), QStringList({QStringLiteral("A:3"), QStringLiteral("D:0,2")}));
    QStringList owners, numbers, captions;
    for (const FrameSlotRecord& f : album.session.ListView_moban_shiyong_canshu)
        owners.append(f.hanghao);
    for (const UsedTemplateRecord& u : album.session.ListView_moban_shiyong)
        numbers.append(u.bianhao);
    for (const BackgroundRecord& b : album.session.ListView_moban_beijing)
        captions.append(b.bianhao);
    EXPECT_EQ(owners, texts({"0", "1", "1"}));
    EXPECT_EQ(numbers, texts({"1", "2"}));
    EXPECT_EQ(captions, texts({"1", "2"}));
    EXPECT_EQ(album.placed(2), text::wancheng); // still in template D

    // The deleted template's effect is gone, the later one follows its template and restarts after A (125).
    const auto& effects = album.session.TForm33_ListView_Image;
    ASSERT_EQ(effects.size(), 3u);
    EXPECT_EQ(effects[1].kaishishijian, QStringLiteral("00:01:00"));
    // The manual effect moves up to index 1 unchanged. The effect of former template 2 now names
    // owner 1, and its start time is recomputed.
    EXPECT_EQ(effects[2].wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao, QStringLiteral("1"));
    EXPECT_EQ(effects[2].kaishishijian, QStringLiteral("00:00:06"));

    album.interaction.answers = {true};
    // The only remaining frame holding photo 3 goes away with this template; index 5 then exceeds
    // the two used rows and is reported as noTemplateSelected.
    album.management.deleteUsed(0);
    EXPECT_EQ(album.placed(3), QString()); // photo 3 is in no frame any more
    EXPECT_FALSE(album.management.deleteUsed(5));
    EXPECT_EQ(album.interaction.messages.last(), template_text::noTemplateSelected);
}

TEST(TemplateManagement, DeleteAllLeavesPhotosUnplacedAndManualEffects) {
    HandAlbum album;
    // With no used templates, deleteAll refuses and reports noUsedTemplates.
    EXPECT_FALSE(album.management.deleteAll());
    EXPECT_EQ(album.interaction.messages, QStringList{template_text::noUsedTemplates});
    album.append(QStringLiteral("A"));
    album.management.show(0);
    album.management.drop(2, 0);
    EffectRecord manual;
    album.session.TForm33_ListView_Image = {
        automaticEffect(QStringLiteral("1_0"), QStringLiteral("0"), QStringLiteral("0")), manual};
    album.interaction.answers = {true};
    // After confirmation, all three used-template lists are emptied. The photo rows stay but lose
    // their placed mark, and only the manual effect survives.
    EXPECT_TRUE(album.management.deleteAll());
    EXPECT_EQ(album.interaction.messages.last(), template_text::deletedAll);
    EXPECT_TRUE(album.session.ListView_moban_shiyong.empty());
    EXPECT_TRUE(album.session.ListView_moban_shiyong_canshu.empty());
    EXPECT_TRUE(album.session.ListView_moban_beijing.empty());
    EXPECT_EQ(album.session.ListView_daoru_zhaopian.size(), 4u);
    EXPECT_EQ(album.placed(2), QString());
    ASSERT_EQ(album.session.TForm33_ListView_Image.size(), 1u);
    EXPECT_TRUE(album.session.TForm33_ListView_Image[0].tianjiafangshi.isEmpty());
}

TEST(TemplateManagement, PreviewRequestsAreMadeOnlyAfterEveryRefusal) {
    HandAlbum album;
    const QString movie = album.folder.file(QStringLiteral("M.rar"));
    writeFile(movie, QByteArray("movie"));
    // A library row's xuhao indexes ListView_mobancanshu. Only M's parameter record is pointed at
    // an existing file, so only M can be previewed.
    album.session
        .ListView_mobancanshu[size_t(
            album.session.ListView_moban[size_t(album.libraryRow(QStringLiteral("M")))].xuhao.toInt())]
        .weizhi = movie;

    EXPECT_FALSE(album.management.usedPreview(0));
    EXPECT_EQ(album.interaction.messages, QStringList{template_text::noUsedTemplates});
    album.append(QStringLiteral("A"));
    album.append(QStringLiteral("M"));
    album.interaction.messages.clear();
    // Template 0 is not shown, so no preview and no message are produced.
    EXPECT_FALSE(album.management.usedPreview(1)); // nothing shown: nothing happens
    EXPECT_TRUE(album.interaction.messages.isEmpty());

    album.management.show(1);
    EXPECT_FALSE(album.management.usedPreview(1));
    // The count is M's two unfilled frames. A preview is refused until every frame is matched.
    EXPECT_EQ(album.interaction.messages.last(),
              QStringLiteral("选中的模板文件,照片与此模板还有 2 处没有完成匹配！"));
    album.management.drop(2, 0);
    album.management.drop(1, 1);
    const auto used = album.management.usedPreview(1);
    ASSERT_TRUE(used);
    EXPECT_EQ(used->token, QStringLiteral("yulan_shiyongmoban"));
    EXPECT_EQ(used->row, 1);
    EXPECT_EQ(used->columns.moban, QStringLiteral("M"));
    EXPECT_EQ(used->weizhi, movie);
    // The frame records of A's single frame come first at index 0, so M's two frames are records 1
    // and 2.
    EXPECT_EQ(used->frameRows, std::vector<int>({1, 2}));

    const auto library = album.management.libraryPreview(album.libraryRow(QStringLiteral("M")));
    ASSERT_TRUE(library);
    EXPECT_EQ(library->token, QStringLiteral("yulan_yuanmoban"));
    EXPECT_TRUE(library->frameRows.empty());
    album.interaction.messages.clear();
    EXPECT_FALSE(
        album.management.libraryPreview(album.libraryRow(QStringLiteral("A")))); // its movie is missing
    EXPECT_EQ(album.interaction.messages,
              QStringList{template_text::unreadableTemplate + QStringLiteral("/library/A.rar")});
    EXPECT_FALSE(album.management.libraryPreview(-1));
    EXPECT_EQ(album.interaction.messages.last(), template_text::noTemplateSelected);
    album.session.ListView_moban.clear();
    EXPECT_FALSE(album.management.libraryPreview(0));
    // An empty library gets its own message rather than noTemplateSelected.
    EXPECT_EQ(album.interaction.messages.last(), template_text::noLibraryTemplates);
}

// Traces the placement with a 300 wide area and 131 x 96 controls. The margin is 10; the second
// column starts at 156 = 10 + 131 + 15, and the second row at 126 = 10 + 96 + 20. A third column
// would start at 302 and end past 300, so the third control wraps to the next row.
TEST(TemplateManagement, GridPlacesControlsInRowsThatFitTheArea) {
    const auto placed = gridPlacement(300, QSize(131, 96), 3);
    ASSERT_EQ(placed.size(), 3u);
    EXPECT_EQ(placed[0], QRect(10, 10, 131, 96));
    EXPECT_EQ(placed[1], QRect(156, 10, 131, 96));
    EXPECT_EQ(placed[2], QRect(10, 126, 131, 96));
    // An area narrower than one control still places one control per row.
    EXPECT_EQ(gridPlacement(50, QSize(131, 96), 2)[1].topLeft(), QPoint(10, 126)); // narrower than one
}
