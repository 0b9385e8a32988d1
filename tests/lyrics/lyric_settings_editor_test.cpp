/*
 * Tests LyricSettingsEditor, which opens on one lyric's settings row, shows a sample label on the
 * 679 × 390 preview and writes back to the row only on save. The editor keeps a working copy: in
 * default placement the controls are disabled and edits are ignored; in custom placement each
 * choice restyles the label and moves it at once, and centring keeps it centred across the width
 * as its size changes. fixedMeasure makes every width worked by hand, and the font list is given
 * as kInstalled so no system fonts are read.
 */
#include "lyrics/lyric_settings_editor.h"

#include "album/album_session.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_texts.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A measure that needs no fonts: size × characters wide (bold adds 8), twice the size high.
QSize fixedMeasure(const LyricLabel& label) {
    // Example: the eight-character sample, bold at 10 points, is 8 × 10 + 8 = 88 wide and 20 high.
    return QSize(int(label.text.size()) * label.pointSize + (label.bold ? 8 : 0), label.pointSize * 2);
}

// Stands for the families installed on the machine.
const QStringList kInstalled{QStringLiteral("Sans A"), QStringLiteral("Serif B")};

class LyricSettingsEditorTest : public testing::Test {
protected:
    LyricSettingsEditorTest() {
        session.ListView_daoru_LRC.push_back(makeLyricRecord(QStringLiteral("/songs/a.lrc"), 1));
        session.ListView_daoru_LRC.push_back(makeLyricRecord(QStringLiteral("/songs/b.lrc"), 2));
    }
    LyricSettings& row(int i) { return session.ListView_daoru_LRC[size_t(i)].shezhi; }
    // Fails the test when the editor refuses to open.
    LyricSettingsEditor open(int i) {
        std::optional<LyricSettingsEditor> editor =
            LyricSettingsEditor::open(session, i, interaction, kInstalled, fixedMeasure);
        EXPECT_TRUE(editor.has_value());
        return *editor;
    }

    AlbumSession session;
    test::RecordingInteraction interaction;
};

TEST_F(LyricSettingsEditorTest, RefusedWithoutLyricsOrSelection) {
    AlbumSession empty;
    // An empty list is refused before the selection is looked at; each refusal shows its own
    // message.
    EXPECT_FALSE(LyricSettingsEditor::open(empty, 0, interaction, kInstalled, fixedMeasure));
    EXPECT_FALSE(LyricSettingsEditor::open(session, -1, interaction, kInstalled, fixedMeasure));
    EXPECT_EQ(interaction.messages, (QStringList{music_text::noLyrics, music_text::noLyricSelected}));
}

TEST_F(LyricSettingsEditorTest, OpensOnTheStoredDefaultLook) {
    const LyricSettingsEditor editor = open(1);
    EXPECT_FALSE(editor.customPlacement());
    EXPECT_FALSE(editor.controlsEnabled());
    // Bold 10-point sample of eight characters: 88 wide, centred on 679, at the default top.
    EXPECT_EQ(editor.label().geometry, QRect(679 / 2 - 88 / 2, 335, 88, 20));
    EXPECT_EQ(editor.label().text, kLyricSampleText);
    EXPECT_EQ(editor.label().colour, QColor(Qt::white));
    EXPECT_TRUE(editor.label().bold);
    // The sliders start at the label's position, 295 and 335.
    EXPECT_EQ(editor.sliderX(), 295);
    EXPECT_EQ(editor.sliderY(), 335);
    EXPECT_EQ(editor.colourChoices().size(), 16u);
    EXPECT_EQ(editor.colourChoices()[size_t(editor.colourIndex())].name, QStringLiteral("clWhite"));
    // 黑体 is not installed here: offered after the installed families so that it is kept.
    EXPECT_EQ(editor.fontChoices(), kInstalled + QStringList{QStringLiteral("黑体")});
    EXPECT_EQ(editor.fontIndex(), 2);
    // Sizes start at "10" and rise by one, so index 0 is "10", 10 is "20" and 20 is "30".
    EXPECT_EQ(editor.sizeChoices().size(), 51);
    EXPECT_EQ(editor.sizeIndex(), 0);
    EXPECT_EQ(editor.styleIndex(), 2); // 粗体
    EXPECT_EQ(editor.scriptIndex(), 0);
}

TEST_F(LyricSettingsEditorTest, DisabledControlsChangeNothing) {
    // Row 0 is still in default placement, so every edit below must be ignored.
    LyricSettingsEditor editor = open(0);
    const LyricLabel before = editor.label();
    editor.setSliderX(10);
    editor.setSliderY(10);
    editor.chooseColour(9);
    editor.chooseSize(20);
    editor.chooseStyle(0);
    editor.chooseScript(1);
    editor.chooseCentred(true);
    // The label compares equal field by field, so no choice changed anything.
    EXPECT_EQ(editor.label(), before);
    // Copied before save, to show save writes back the same values.
    const LyricSettings stored = row(0);
    editor.save();
    EXPECT_EQ(row(0).ziti, stored.ziti);
    EXPECT_EQ(row(0).yanse, stored.yanse);
    EXPECT_EQ(row(0).moren_or_zidingyi, stored.moren_or_zidingyi);
    EXPECT_EQ(row(0).zidingyi_Left, stored.zidingyi_Left);
}

TEST_F(LyricSettingsEditorTest, CustomPlacementEditsAreSavedIntoTheRow) {
    LyricSettingsEditor editor = open(1);
    editor.chooseCustomPlacement();
    EXPECT_TRUE(editor.controlsEnabled());
    EXPECT_TRUE(editor.xSliderEnabled());
    // Switching to custom keeps the label where the default put it.
    EXPECT_EQ(editor.label().geometry.topLeft(), QPoint(295, 335)); // no jump
    editor.setSliderX(100);
    editor.setSliderY(50);
    editor.chooseSize(10); // "20"
    // Size 20 bold: 8 × 20 + 8 = 168 wide, 40 high, at the sliders' 100, 50.
    EXPECT_EQ(editor.label().geometry, QRect(100, 50, 8 * 20 + 8, 40));
    editor.chooseStyle(1); // 倾斜: the bold goes
    EXPECT_FALSE(editor.label().bold);
    EXPECT_TRUE(editor.label().italic);
    // Without bold the 8 extra go: 8 × 20 = 160.
    EXPECT_EQ(editor.label().geometry.width(), 160);
    editor.chooseColour(9); // clRed
    EXPECT_EQ(editor.label().colour, QColor(Qt::red));
    editor.chooseFont(0);
    editor.chooseScript(1);
    // The traditional script choice converts the sample text at once; the left stays put.
    EXPECT_EQ(editor.label().text, QStringLiteral("此處顯示歌詞內容"));
    EXPECT_EQ(editor.label().geometry.left(), 100);

    // Nothing is written before the save.
    EXPECT_EQ(row(1).moren_or_zidingyi, QStringLiteral("moren_xianshi"));
    // Save writes the working copy into the row.
    editor.save();
    const LyricSettings& s = row(1);
    EXPECT_EQ(s.moren_or_zidingyi, QStringLiteral("zidingyi_xianshi"));
    EXPECT_EQ(s.zidingyi_Left, QStringLiteral("100"));
    EXPECT_EQ(s.zidingyi_Top, QStringLiteral("50"));
    EXPECT_EQ(s.zidingyi_juzhong, QStringLiteral("wu"));
    EXPECT_EQ(s.morenxianshi_Top, QStringLiteral("335"));
    EXPECT_EQ(s.ziti, QStringLiteral("Sans A"));
    EXPECT_EQ(s.zixing, QStringLiteral("xieti"));
    EXPECT_EQ(s.daxiao, QStringLiteral("20"));
    EXPECT_EQ(s.yanse, QStringLiteral("clRed"));
    // clRed is 0xFF0000, written as decimal 16711680.
    EXPECT_EQ(s.yanseshuzi, QStringLiteral("16711680"));
    EXPECT_EQ(s.jiantifanti, QStringLiteral("fanti"));
    // Columns 0–3 and 12 stay as imported.
    EXPECT_EQ(s.xuhao, QStringLiteral("2"));
    EXPECT_EQ(s.gecineirong, QStringLiteral("b"));
    EXPECT_EQ(s.weizhi, QStringLiteral("/songs/b.lrc"));
    EXPECT_EQ(s.placeholder, QStringLiteral("暂时不用"));
    // The other lyric's row is untouched.
    EXPECT_EQ(row(0).moren_or_zidingyi, QStringLiteral("moren_xianshi"));
}

TEST_F(LyricSettingsEditorTest, CentringKeepsTheLabelCentredAndLocksTheXSlider) {
    row(0).moren_or_zidingyi = QStringLiteral("zidingyi_xianshi");
    row(0).zidingyi_Left = QStringLiteral("40");
    row(0).zidingyi_Top = QStringLiteral("60");
    LyricSettingsEditor editor = open(0);
    EXPECT_EQ(editor.sliderX(), 40);
    EXPECT_EQ(editor.sliderY(), 60);
    editor.chooseCentred(true);
    EXPECT_FALSE(editor.xSliderEnabled());
    // Centring moves the label to the centred left and locks the X slider.
    EXPECT_EQ(editor.label().geometry.left(), 295);
    editor.setSliderX(5);
    // With the X slider locked, setting it does not move the label.
    EXPECT_EQ(editor.label().geometry.left(), 295);
    editor.chooseSize(20); // "30": wider, still centred
    // At size 30: 8 × 30 + 8 = 248 wide, so left is 339 − 124 = 215.
    EXPECT_EQ(editor.label().geometry.left(), 679 / 2 - (8 * 30 + 8) / 2);
    editor.save();
    EXPECT_EQ(row(0).zidingyi_juzhong, QStringLiteral("zidingyi_juzhong"));
    // The saved left is the centred one, so the row records where the label actually was.
    EXPECT_EQ(row(0).zidingyi_Left, QString::number(679 / 2 - 124));
    EXPECT_EQ(row(0).zidingyi_Top, QStringLiteral("60"));

    // Opened again: centred, the slider where the label is.
    LyricSettingsEditor again = open(0);
    EXPECT_TRUE(again.centred());
    // On reopening a centred row, the X slider starts at the label's left.
    EXPECT_EQ(again.sliderX(), again.label().geometry.left());
    again.chooseCentred(false);
    again.setSliderX(7);
    EXPECT_EQ(again.label().geometry.left(), 7);
}

TEST_F(LyricSettingsEditorTest, BackToDefaultShowsAndSavesTheStoredLook) {
    row(0).moren_or_zidingyi = QStringLiteral("zidingyi_xianshi");
    row(0).zidingyi_Left = QStringLiteral("40");
    row(0).zidingyi_Top = QStringLiteral("60");
    row(0).daxiao = QStringLiteral("30");
    LyricSettingsEditor editor = open(0);
    // These choices are dropped when default placement is chosen.
    editor.chooseColour(12);
    editor.chooseSize(0);
    editor.chooseDefaultPlacement();
    EXPECT_FALSE(editor.controlsEnabled());
    // Default placement shows the stored look again: size 30 from the row, 248 × 60, centred, at
    // top 335.
    EXPECT_EQ(editor.label().geometry, QRect(679 / 2 - 124, 335, 248, 60));
    EXPECT_EQ(editor.colourChoices()[size_t(editor.colourIndex())].name, QStringLiteral("clWhite"));
    EXPECT_EQ(editor.sizeChoices()[editor.sizeIndex()], QStringLiteral("30"));
    editor.save();
    EXPECT_EQ(row(0).moren_or_zidingyi, QStringLiteral("moren_xianshi"));
    // The custom left and top stay in the row for a later switch back to custom.
    EXPECT_EQ(row(0).zidingyi_Left, QStringLiteral("40"));
    EXPECT_EQ(row(0).zidingyi_Top, QStringLiteral("60"));
    EXPECT_EQ(row(0).daxiao, QStringLiteral("30"));
    EXPECT_EQ(row(0).yanse, QStringLiteral("clWhite"));
}

TEST_F(LyricSettingsEditorTest, AnUnlistedColourIsKeptUnlessChanged) {
    row(0).yanse = QStringLiteral("clSkyBlue");
    row(0).yanseshuzi = QStringLiteral("15780518");
    row(0).moren_or_zidingyi = QStringLiteral("zidingyi_xianshi");
    LyricSettingsEditor editor = open(0);
    // A stored colour name that is not among the 16 is added as a 17th choice and selected.
    ASSERT_EQ(editor.colourChoices().size(), 17u);
    EXPECT_EQ(editor.colourIndex(), 16);
    // The label takes its colour from the stored number, not from the name.
    EXPECT_EQ(editor.label().colour, QColor(QRgb(15780518)));
    editor.chooseColour(0);
    // Choosing the kept colour again, after another one, saves the same name and number.
    editor.chooseColour(16);
    editor.save();
    EXPECT_EQ(row(0).yanse, QStringLiteral("clSkyBlue"));
    EXPECT_EQ(row(0).yanseshuzi, QStringLiteral("15780518"));
    LyricSettingsEditor changed = open(0);
    changed.chooseColour(0);
    changed.save();
    // Choice 0 is black, saved as name and number 0.
    EXPECT_EQ(row(0).yanse, QStringLiteral("clBlack"));
    EXPECT_EQ(row(0).yanseshuzi, QStringLiteral("0"));
}

} // namespace
} // namespace orvane
