/*
 * Tests the operations that edit a session's effect rows: adding picture and text effects from
 * library listings and the refusals this can raise, display ordering, deleting single rows,
 * grouped auto-added rows and all rows, and saving or resetting a text effect's position. The
 * fixture writes one picture and one text effect into a temporary program folder, points the
 * AlbumSession at it and keeps the resulting listings in pictures and texts. Operations change the
 * session's TForm32 picture rows or TForm33 text rows. RecordingInteraction stands in for dialogs:
 * it records each message and each caption|question pair, and answers questions from its queued
 * answers in turn.
 */
#include "effect_fixture.h"
#include "support/test_support.h"

#include "album/album_session.h"
#include "effects/effect_records.h"
#include "effects/effect_texts.h"

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

class EffectRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        session.programFolder = program.path();
        FixtureEffect effect;
        effect.name = QStringLiteral("花瓣");
        writeFixtureEffect(pictureEffectFolder(program.path(), 1), effect);
        effect.name = QStringLiteral("新婚");
        writeFixtureEffect(textEffectFolder(program.path(), 1, 1), effect);
        pictures = listPictureEffects(program.path());
        texts = listTextEffects(program.path(), 0);
    }

    // A text row of group `mark` for used template `templateRow`.
    void addGroupRow(const QString& mark, const QString& templateRow) {
        EffectRecord row;
        row.wenzitexiao_shifou_zidongtianjia_biaozhu = mark;
        row.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao = templateRow;
        // Rows built here count as automatically added; deletion groups them by the shared mark
        // and matches frame slots by that mark.
        row.tianjiafangshi = text::zidongtianjia;
        session.TForm33_ListView_Image.push_back(row);
    }

    TempProgramFolder program;
    AlbumSession session;
    RecordingInteraction interaction;
    std::vector<EffectListItem> pictures;
    std::vector<EffectListItem> texts;
};

} // namespace

TEST_F(EffectRecordsTest, AddRefusalsLeaveTheListsUnchanged) {
    struct Case {
        const char* label;
        bool emptySelector;
        QString minutes;
        QString seconds;
        int position;
        QString message;
    };
    // Each case triggers exactly one refusal: an empty selector, a missing minute, a missing
    // second, or no effect chosen (position -1). Each must produce only its own message.
    const Case cases[] = {
        {"no library", true, QStringLiteral("00"), QStringLiteral("00"), 0, effect_text::noPictureLibrary},
        {"no minute", false, QString(), QStringLiteral("00"), 0, effect_text::noMinute},
        {"no second", false, QStringLiteral("00"), QString(), 0, effect_text::noSecond},
        {"no effect", false, QStringLiteral("00"), QStringLiteral("00"), -1, effect_text::noPictureEffect},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Messages are cleared for each case so the comparison sees only the message of the case
        // under test.
        interaction.messages.clear();
        EffectStartChoice start;
        start.minutes = c.minutes;
        start.seconds = c.seconds;
        EXPECT_FALSE(addPictureEffect(session, c.emptySelector ? std::vector<EffectListItem>{} : pictures,
                                      c.position, start, interaction));
        EXPECT_EQ(interaction.messages, QStringList{c.message});
    }
    // None of the four refused adds may leave a picture row behind.
    EXPECT_TRUE(session.TForm32_ListView_Image.empty());
}

TEST_F(EffectRecordsTest, AddWithAMissingParameterFileNamesTheFile) {
    // This listing entry points at a text folder that was never written. The add must fail with
    // the missing-file text followed, on a new line, by the relative path of the ini file.
    std::vector<EffectListItem> stale{{QStringLiteral("旧"), 3, 4}};
    EXPECT_FALSE(addTextEffect(session, stale, 0, {}, interaction));
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_EQ(interaction.messages[0],
              effect_text::textFileMissing +
                  QStringLiteral("\nvevevev/wj_x_g_c_l_2/wj_x_g_c_l_1/wj_x_g_c_l_1/wj_x_g_c_l_0/wj_x_g_c_l_3/"
                                 "wj_x_g_c_l_4/wj_x_g_c_l_4.ini"));
    EXPECT_TRUE(session.TForm33_ListView_Image.empty());
}

TEST_F(EffectRecordsTest, AddedRowsCarryTheLibraryValues) {
    // The three parts are joined with colons into the start time, giving "00:01:05".
    EffectStartChoice start{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("05")};
    ASSERT_TRUE(addPictureEffect(session, pictures, 0, start, interaction));
    ASSERT_TRUE(addTextEffect(session, texts, 0, start, interaction));
    const EffectRecord& picture = session.TForm32_ListView_Image.at(0);
    // A manually added row takes its frame count from the library and gets fixed initial values:
    // no end time, the stopped state, order number 0 and the manual-add label.
    EXPECT_EQ(picture.zhenshu, QStringLiteral("3"));
    EXPECT_EQ(picture.kaishishijian, QStringLiteral("00:01:05"));
    EXPECT_EQ(picture.jieshushijian, QStringLiteral("暂无"));
    EXPECT_EQ(picture.qidong, QStringLiteral("tingzhi"));
    EXPECT_EQ(picture.shunxuhao, QStringLiteral("0"));
    EXPECT_EQ(picture.tianjiafangshi, QStringLiteral("手动添加"));
    const EffectRecord& word = session.TForm33_ListView_Image.at(0);
    EXPECT_EQ(word.tupianzhuangshitexiao, QStringLiteral("新婚"));
    EXPECT_EQ(word.fenleihao, QStringLiteral("1"));
    // The text row carries the library's default position, which is (10, 20) for this fixture
    // effect.
    EXPECT_EQ(std::make_pair(word.X_weizhi, word.Y_weizhi),
              std::make_pair(QStringLiteral("10"), QStringLiteral("20")));
    const auto display = effectDisplayRows(session.TForm33_ListView_Image);
    ASSERT_EQ(display.size(), 1u);
    // Display numbers start at 1, not at the row index.
    EXPECT_EQ(display[0].xuhao, QStringLiteral("1"));
    EXPECT_EQ(display[0].texiaomingcheng, QStringLiteral("新婚"));
    // Each time selector item is a two-digit number, two spaces, then the unit, so index 7 gives
    // "07  分".
    EXPECT_EQ(timeSelectorItems(QStringLiteral("分")).at(7), QStringLiteral("07  分"));
}

// The effects windows list the rows by start time, numbered as shown, each item naming its row; rows that
// start together stay in list order and a start that is no clock text goes last.
TEST(EffectDisplayRows, ShowTheRowsByStartTime) {
    std::vector<EffectRecord> rows;
    // "bad" is not clock text, and the two "00:00:30" entries test that equal starts keep their
    // list order.
    for (const char* start : {"00:01:05", "00:00:30", "bad", "00:00:30", "00:00:00"}) {
        EffectRecord row;
        row.kaishishijian = QString::fromLatin1(start);
        row.tupianzhuangshitexiao = QStringLiteral("特效%1").arg(rows.size());
        rows.push_back(row);
    }
    const std::vector<EffectDisplayRow> display = effectDisplayRows(rows);
    std::vector<int> shown;
    QStringList numbers;
    for (const EffectDisplayRow& row : display) {
        shown.push_back(row.row);
        numbers << row.xuhao;
        EXPECT_EQ(row.texiaomingcheng, rows[size_t(row.row)].tupianzhuangshitexiao);
    }
    // The row at 00:00:00 (4) comes first, then the two rows at 00:00:30 in list order (1, then
    // 3), then 00:01:05 (0), and finally the unparseable row (2).
    EXPECT_EQ(shown, (std::vector<int>{4, 1, 3, 0, 2}));
    EXPECT_EQ(numbers, QStringLiteral("1,2,3,4,5").split(QLatin1Char(',')));
    // At 25 frames per second, 1 minute 5 seconds is 65 × 25 = 1625. The unpadded "0:1:5" is
    // rejected with -1.
    EXPECT_EQ(effectStartFrame(QStringLiteral("00:01:05")), 65 * 25);
    EXPECT_EQ(effectStartFrame(QStringLiteral("0:1:5")), -1);
}

TEST_F(EffectRecordsTest, DeletingTheLastRowOfAGroupFreesItsFrames) {
    // Group 101010_0 has two rows and group 101010_1 has one.
    addGroupRow(QStringLiteral("101010_0"), QStringLiteral("0"));
    addGroupRow(QStringLiteral("101010_0"), QStringLiteral("0"));
    addGroupRow(QStringLiteral("101010_1"), QStringLiteral("1"));
    FrameSlotRecord frame;
    frame.hanghao = QStringLiteral("0");
    frame.wenzitexiao_shifou_zidongtianjia_biaozhu = QStringLiteral("101010_0");
    session.ListView_moban_shiyong_canshu = {frame, frame};
    // A frame re-stamped to another template row still belongs to the group by its mark.
    session.ListView_moban_shiyong_canshu[1].hanghao = QStringLiteral("5");

    // Answers are used in order: the first delete is confirmed, the second declined and the third
    // confirmed.
    interaction.answers = {true, false, true};
    // Row 0 still has a sibling in its group, so the question asked is the group one. One row
    // goes, but the frame marks stay because the group is still in use.
    EXPECT_EQ(deleteSelectedEffects(session, EffectKind::Text, {0}, interaction), 1);
    EXPECT_EQ(interaction.questions.at(0),
              effect_text::textCaption + QLatin1Char('|') + effect_text::deleteGroupTextQuestion);
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[0].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("101010_0"));
    EXPECT_EQ(deleteSelectedEffects(session, EffectKind::Text, {0}, interaction), 0); // answered no
    // This deletes the group's last row, so every frame slot carrying 101010_0 loses its mark.
    EXPECT_EQ(deleteSelectedEffects(session, EffectKind::Text, {0}, interaction), 1);
    for (const FrameSlotRecord& f : session.ListView_moban_shiyong_canshu)
        EXPECT_TRUE(f.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty());
    // Only the row of the untouched group 101010_1 remains.
    ASSERT_EQ(session.TForm33_ListView_Image.size(), 1u);
    EXPECT_EQ(session.TForm33_ListView_Image[0].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("101010_1"));
}

TEST_F(EffectRecordsTest, DeleteRefusalsAndDeleteAll) {
    // With no picture rows, deleting is refused with noPictureRows. With no text rows, delete-all
    // is refused with noTextRows.
    EXPECT_EQ(deleteSelectedEffects(session, EffectKind::Picture, {0}, interaction), 0);
    EXPECT_FALSE(deleteAllEffects(session, EffectKind::Text, interaction));
    // A default start is accepted here, as the final picture row count of 1 confirms. An empty
    // selection then gives noRowSelected.
    addPictureEffect(session, pictures, 0, {}, interaction);
    EXPECT_EQ(deleteSelectedEffects(session, EffectKind::Picture, {}, interaction), 0);
    EXPECT_EQ(interaction.messages,
              (QStringList{effect_text::noPictureRows, effect_text::noTextRows, effect_text::noRowSelected}));
    addGroupRow(QStringLiteral("1_0"), QStringLiteral("0"));
    FrameSlotRecord frame;
    frame.wenzitexiao_shifou_zidongtianjia_biaozhu = QStringLiteral("1_0");
    session.ListView_moban_shiyong_canshu = {frame};
    interaction.answers = {true};
    // Delete-all on grouped text rows asks the all-groups question, removes every text row and
    // clears the frame marks. Picture rows are left alone.
    EXPECT_TRUE(deleteAllEffects(session, EffectKind::Text, interaction));
    EXPECT_EQ(interaction.questions.back(),
              effect_text::textCaption + QLatin1Char('|') + effect_text::deleteAllGroupTextsQuestion);
    EXPECT_TRUE(session.TForm33_ListView_Image.empty());
    EXPECT_TRUE(session.ListView_moban_shiyong_canshu[0].wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty());
    EXPECT_EQ(session.TForm32_ListView_Image.size(), 1u);
}

TEST_F(EffectRecordsTest, SaveAndResetPosition) {
    // Saving is refused while there are no text rows.
    EXPECT_FALSE(saveTextEffectPosition(session, 0, {1, 2}, interaction));
    addTextEffect(session, texts, 0, {}, interaction);
    // An invalid row index gives no position, only the noRowSelected message.
    EXPECT_FALSE(resetTextEffectPosition(session, -1, interaction).has_value());
    // Negative and out-of-view coordinates are stored unchanged as text.
    ASSERT_TRUE(saveTextEffectPosition(session, 0, {-30, 400}, interaction));
    EXPECT_EQ(session.TForm33_ListView_Image[0].X_weizhi, QStringLiteral("-30"));
    // Reset returns the library default (10, 20) and writes it back into the row.
    EXPECT_EQ(resetTextEffectPosition(session, 0, interaction), QPoint(10, 20));
    EXPECT_EQ(session.TForm33_ListView_Image[0].Y_weizhi, QStringLiteral("20"));
    EXPECT_EQ(interaction.messages, (QStringList{effect_text::noTextRows, effect_text::noRowSelected,
                                                 effect_text::positionSaved, effect_text::positionReset}));
}
