/*
 * Tests automatic placement of text and picture effects end to end, using fixture libraries
 * written into a temporary program folder. It checks which used templates get effects, the frames
 * and start times chosen, the stamps left on frame rows and the completion flags. PlacementTest
 * seeds the session's random generator and writes three text effects whose marks are ab, b and cd,
 * so every mark has a known set of candidates. Picture tests add their own picture effects. The
 * last tests check that automatic text effects are moved off the lyric line, and check the band
 * arithmetic on its own.
 */
#include "album_fixture.h"
#include "effect_fixture.h"
#include "support/test_support.h"

#include "effects/automatic_picture_placement.h"
#include "effects/automatic_text_placement.h"
#include "effects/effect_records.h"
#include "effects/effect_texts.h"
#include "effects/lyric_band_clearance.h"
#include "lyrics/lyric_display.h"

#include <QFile>
#include <QGuiApplication>

#include <optional>

#include <gtest/gtest.h>

using namespace orvane;
using namespace orvane::test;

namespace {

class PlacementTest : public ::testing::Test {
protected:
    // The fixed seed makes the random choice among matching effects repeatable. Each effect
    // declares ten frames but gets only one frame image; the declared ten is what the overlap and
    // timing expectations rely on.
    void SetUp() override {
        session.programFolder = program.path();
        session.random.seed(7);
        // Mark a is carried only by effect 1, b by effects 1 and 2, and c and d only by effect 3.
        const char* marks[] = {"ab", "b", "cd"};
        for (int n = 1; n <= 3; ++n) {
            FixtureEffect effect;
            effect.name = QStringLiteral("文字%1").arg(n);
            effect.frameCount = QStringLiteral("10");
            effect.marks = QString::fromLatin1(marks[n - 1]);
            effect.framesWritten = 1;
            writeFixtureEffect(textEffectFolder(program.path(), 1, n), effect);
        }
    }

    // Writes a picture effect with the given folder number and declared frame count but no frame
    // images.
    void writePictureEffect(int number, int frames) {
        FixtureEffect effect;
        effect.name = QStringLiteral("画面%1").arg(number);
        effect.frameCount = QString::number(frames);
        effect.framesWritten = 0;
        writeFixtureEffect(pictureEffectFolder(program.path(), number), effect);
    }

    // Used-template rows (对应模板行号) of the text effects, in order.
    QStringList templatesWithEffects() const {
        QStringList rows;
        for (const EffectRecord& e : session.TForm33_ListView_Image)
            rows << e.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao;
        return rows;
    }
    QStringList startTimes(const std::vector<EffectRecord>& rows) const {
        QStringList times;
        for (const EffectRecord& e : rows)
            times << e.kaishishijian;
        return times;
    }

    TempProgramFolder program;
    AlbumSession session;
    RecordingInteraction interaction;
};

} // namespace

// Seven completed 100-frame templates, each with one slot at frame 10 that needs mark a; with
// interval 3 only rows 2 and 6 get an effect. Template 2 follows 200 frames, so its effect starts
// at frame 210, shown as 00:00:08; template 6 starts at frame 610, shown as 00:00:24.
TEST_F(PlacementTest, IntervalThreeOverSevenTemplates) {
    for (int t = 0; t < 7; ++t)
        addUsedTemplate(session, 100);
    TextPlacementOptions options;
    options.rule = TextPlacementRule::Interval;
    options.interval = 3;
    options.timeOfDay = QStringLiteral("203512");
    ASSERT_TRUE(placeTextEffectsFromWindow(session, options, interaction));
    EXPECT_EQ(templatesWithEffects(), QStringLiteral("2,6").split(QLatin1Char(',')));
    EXPECT_EQ(interaction.messages, QStringList{effect_text::textPlacementDone});
    // Start: frame position 10 plus the frames of the completed templates before.
    EXPECT_EQ(startTimes(session.TForm33_ListView_Image),
              QStringLiteral("00:00:08,00:00:24").split(QLatin1Char(',')));
    // Each template has two frame rows, so rows 4 and 5 belong to template 2. The stamp is the
    // time of day, an underscore and the template row. Template 0 got nothing, so its row stays
    // unstamped.
    EXPECT_EQ(session.ListView_moban_shiyong_canshu[4].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("203512_2"));
    EXPECT_TRUE(session.ListView_moban_shiyong_canshu[0].wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty());
    // The failure tests below show this flag is set even when nothing is placed.
    EXPECT_EQ(session.Edit_zidongtianjia_wenzitexiao_wancheng,
              QStringLiteral("zidongtianjia_wenzitexiao_wangcheng"));
}

// One template with required marks a and b and optional marks c, d, c. With three positions each
// slot gets its own frame. With two positions, the optional slot falls back to the last one, 15.
TEST_F(PlacementTest, RequiredAndOptionalSlots) {
    struct Case {
        QString positions;
        QStringList frames;
    };
    const Case cases[] = {
        {QStringLiteral("|5|15|25|"), QStringLiteral("5,15,25").split(QLatin1Char(','))},
        {QStringLiteral("|5|15|"),
         QStringLiteral("5,15,15").split(QLatin1Char(','))}, // optional slot takes the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positions.toStdString());
        // Every list the run reads or writes is cleared, so the second case does not start from an
        // album already placed and stamped.
        session.ListView_mobancanshu.clear();
        session.ListView_moban_shiyong.clear();
        session.ListView_moban_shiyong_canshu.clear();
        session.TForm33_ListView_Image.clear();
        addUsedTemplate(session, 100, c.positions, QStringLiteral("|a|b|"), QStringLiteral("|c|d|c|"));
        ASSERT_TRUE(runTextPlacement(session, {}, interaction));
        QStringList frames;
        QString marks;
        for (const EffectRecord& e : session.TForm33_ListView_Image) {
            frames << e.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu;
            marks += e.wenzitexiao_zidongtianjia_biaozhu;
            EXPECT_EQ(e.tianjiafangshi, QStringLiteral("自动添加"));
        }
        EXPECT_EQ(frames, c.frames);
        // Required marks come first and in order; the optional mark is whichever of c or d was
        // drawn.
        EXPECT_TRUE(marks.startsWith(QStringLiteral("ab")));
        EXPECT_TRUE(marks.endsWith(QLatin1Char('c')) || marks.endsWith(QLatin1Char('d')));
        // Mark c or d: only effect 3 suits it.
        EXPECT_EQ(session.TForm33_ListView_Image.back().fenleihao +
                      session.TForm33_ListView_Image.back().shunxuhao,
                  QStringLiteral("12"));
    }
}

// Template 0 needs z, which no effect carries, and a, so only a is placed. Template 1 has no frame
// positions and gets nothing, so its first frame row (row 2) gets no stamp.
TEST_F(PlacementTest, SlotsWithoutCandidatesOrPositionsAreSkipped) {
    addUsedTemplate(session, 100, QStringLiteral("|10|"), QStringLiteral("|z|a|"));
    addUsedTemplate(session, 100, QString(), QStringLiteral("|a|"));
    ASSERT_TRUE(runTextPlacement(session, {}, interaction));
    ASSERT_EQ(session.TForm33_ListView_Image.size(), 1u);
    EXPECT_EQ(session.TForm33_ListView_Image[0].wenzitexiao_zidongtianjia_biaozhu, QStringLiteral("a"));
    EXPECT_TRUE(session.ListView_moban_shiyong_canshu[2].wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty());
}

// The second run skips template 0, which is already stamped, and places only on template 1. It
// still restamps every effect row and frame row with its own time of day. Frame 10 shows as
// 00:00:00 and frame 110 as 00:00:04.
TEST_F(PlacementTest, SecondRunSkipsMarkedTemplatesAndRestampsOldGroups) {
    addUsedTemplate(session, 100);
    TextPlacementOptions first;
    first.timeOfDay = QStringLiteral("101010");
    ASSERT_TRUE(runTextPlacement(session, first, interaction));
    addUsedTemplate(session, 100);
    TextPlacementOptions second;
    second.timeOfDay = QStringLiteral("111111");
    ASSERT_TRUE(runTextPlacement(session, second, interaction));
    ASSERT_EQ(session.TForm33_ListView_Image.size(), 2u); // template 0 got nothing new
    EXPECT_EQ(session.TForm33_ListView_Image[0].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("111111_0"));
    EXPECT_EQ(session.TForm33_ListView_Image[1].wenzitexiao_shifou_zidongtianjia_biaozhu,
              QStringLiteral("111111_1"));
    for (const FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        EXPECT_EQ(frame.wenzitexiao_shifou_zidongtianjia_biaozhu, QStringLiteral("111111_") + frame.hanghao);
    EXPECT_EQ(startTimes(session.TForm33_ListView_Image),
              QStringLiteral("00:00:00,00:00:04").split(QLatin1Char(',')));
}

// The effects last ten frames, so the choices at frames 0 and 5 overlap; with dropOverlaps the
// later one goes.
TEST_F(PlacementTest, OverlappingChoicesAreDroppedOnRequest) {
    addUsedTemplate(session, 100, QStringLiteral("|0|5|"), QStringLiteral("|a|b|"));
    TextPlacementOptions options;
    options.dropOverlaps = true;
    ASSERT_TRUE(runTextPlacement(session, options, interaction));
    EXPECT_EQ(session.TForm33_ListView_Image.size(), 1u); // [5, 15) overlaps [0, 10)
}

// The pool is listed while all three parameter files exist, and then effect 2's file is removed.
// Only effect 3 suits mark c, yet the whole run fails. Nothing is placed, there is one message
// that begins with the missing-file text and a line break, and the flag still overwrites x.
TEST_F(PlacementTest, MissingParameterFileMidRunPlacesNothingAndRaisesTheFlag) {
    addUsedTemplate(session, 100, QStringLiteral("|10|"), QStringLiteral("|c|"));
    TextPlacementOptions options;
    options.pool = listTextEffects(program.path(), 0);
    QFile::remove(effectParameterFile(textEffectFolder(program.path(), 1, 2)));
    session.Edit_zidongtianjia_wenzitexiao_wancheng = QStringLiteral("x");
    EXPECT_FALSE(runTextPlacement(session, options, interaction));
    EXPECT_TRUE(session.TForm33_ListView_Image.empty());
    EXPECT_EQ(session.Edit_zidongtianjia_wenzitexiao_wancheng,
              QStringLiteral("zidongtianjia_wenzitexiao_wangcheng"));
    ASSERT_EQ(interaction.messages.size(), 1);
    EXPECT_TRUE(interaction.messages[0].startsWith(effect_text::textFileMissing + QLatin1Char('\n')));
}

// Each case gets a fresh album and interaction, so exactly one refusal message is expected. In the
// last case completed is false for both templates.
TEST_F(PlacementTest, WindowRefusals) {
    struct Case {
        const char* label;
        int categoryItem;
        int templates;
        int unmatched;
        QString message;
    };
    const Case cases[] = {
        {"separator", 15, 1, 0, effect_text::noCategorySelected},
        {"no templates", 0, 0, 0, effect_text::noUsedTemplates},
        {"all unmatched", 0, 2, 2, effect_text::unmatchedTemplatesRefused(2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AlbumSession album;
        album.programFolder = program.path();
        for (int t = 0; t < c.templates; ++t)
            addUsedTemplate(album, 100, QStringLiteral("|10|"), QStringLiteral("|a|"), {}, t >= c.unmatched);
        RecordingInteraction answers;
        TextPlacementOptions options;
        options.categoryItem = c.categoryItem;
        EXPECT_FALSE(placeTextEffectsFromWindow(album, options, answers));
        EXPECT_EQ(answers.messages, QStringList{c.message});
        EXPECT_TRUE(album.TForm33_ListView_Image.empty());
    }
    // On the fixture session the check refuses with no templates, allows one unstamped template
    // without a message, and refuses once every frame row is stamped.
    EXPECT_FALSE(textPlacementAllowed(session, interaction));
    addUsedTemplate(session, 100);
    EXPECT_TRUE(textPlacementAllowed(session, interaction));
    for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        frame.wenzitexiao_shifou_zidongtianjia_biaozhu = QStringLiteral("1_0");
    EXPECT_FALSE(textPlacementAllowed(session, interaction));
    EXPECT_EQ(interaction.messages,
              (QStringList{effect_text::noUsedTemplates, effect_text::allTemplatesMarked}));
}

// The shunxuhao column shows two combinations on the template: one row of effect 1 followed by
// three of effect 5.
TEST_F(PlacementTest, PictureCombinationItemsAndOffsets) {
    writePictureEffect(1, 60);
    writePictureEffect(5, 20); // combinations naming 2, 3 or 6 are left out
    addUsedTemplate(session, 100);
    ASSERT_TRUE(placePictureEffectsFromWindow(session, {}, interaction));
    QStringList numbers;
    for (const EffectRecord& e : session.TForm32_ListView_Image)
        numbers << e.shunxuhao;
    EXPECT_EQ(numbers, QStringLiteral("0,4,4,4,0,4,4,4").split(QLatin1Char(',')));
    // 60 frames covered, then 120: over 100 by less than 30, kept; the second starts at frame 60.
    EXPECT_EQ(startTimes(session.TForm32_ListView_Image),
              QStringLiteral("00:00:00,00:00:00,00:00:01,00:00:02,00:00:02,00:00:02,00:00:03,00:00:04")
                  .split(QLatin1Char(',')));
    EXPECT_EQ(interaction.messages, QStringList{effect_text::picturePlacementDone});
    EXPECT_EQ(session.Edit_zidongtianjia_huamiantexiao_wancheng,
              QStringLiteral("zidongtianjia_huamiantexiao_wangcheng"));
}

// Effect 1 now lasts 80 frames. One 100-frame template keeps an overshooting second combination
// starting at 00:00:03. The same 100 frames split over two 50-frame templates give one combination
// only. With a 2-second gap and 200 frames, the second combination starts at 00:00:05.
TEST_F(PlacementTest, PictureOvershootAndGaps) {
    writePictureEffect(1, 80);
    writePictureEffect(5, 20);
    struct Case {
        const char* label;
        int templates;
        int albumFrames;
        PictureGap gap;
        int seconds;
        std::size_t rows;
        QString secondStart;
    };
    const Case cases[] = {
        {"single template keeps the overshoot", 1, 100, PictureGap::Continuous, 1, 8,
         QStringLiteral("00:00:03")},
        {"two templates drop it", 2, 100, PictureGap::Continuous, 1, 4, QString()},
        {"gap of 2 s", 1, 200, PictureGap::Seconds, 2, 8, QStringLiteral("00:00:05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AlbumSession album;
        album.programFolder = program.path();
        for (int t = 0; t < c.templates; ++t)
            addUsedTemplate(album, c.albumFrames / c.templates);
        PicturePlacementOptions options;
        options.gap = c.gap;
        options.seconds = c.seconds;
        runPicturePlacement(album, options, interaction);
        ASSERT_EQ(album.TForm32_ListView_Image.size(), c.rows);
        if (c.rows == 8) {
            EXPECT_EQ(album.TForm32_ListView_Image[4].kaishishijian, c.secondStart);
        }
    }
}

// No picture effects are written, so no combination can be built. The run refuses with
// noPictureLibrary but still replaces x with the completion flag.
TEST_F(PlacementTest, PictureRunWithoutUsableCombinations) {
    addUsedTemplate(session, 100);
    session.Edit_zidongtianjia_huamiantexiao_wancheng = QStringLiteral("x");
    EXPECT_FALSE(runPicturePlacement(session, {}, interaction));
    EXPECT_EQ(interaction.messages, QStringList{effect_text::noPictureLibrary});
    EXPECT_TRUE(session.TForm32_ListView_Image.empty());
    EXPECT_EQ(session.Edit_zidongtianjia_huamiantexiao_wancheng,
              QStringLiteral("zidongtianjia_huamiantexiao_wangcheng"));
}

// The calls run in order on a growing session. No templates refuses with noUsedTemplates, and an
// unmatched template refuses with noMatchedTemplates. With picture rows present, the first answer
// (false) keeps them and refuses, and the second (true) clears them and allows. The questions add
// nothing to messages.
TEST_F(PlacementTest, PicturePlacementChecks) {
    EXPECT_FALSE(picturePlacementAllowed(session, interaction));
    addUsedTemplate(session, 100, QStringLiteral("|10|"), QStringLiteral("|a|"), {}, false);
    EXPECT_FALSE(picturePlacementAllowed(session, interaction));
    addUsedTemplate(session, 100);
    session.TForm32_ListView_Image.resize(2);
    interaction.answers = {false, true};
    EXPECT_FALSE(picturePlacementAllowed(session, interaction));
    EXPECT_EQ(session.TForm32_ListView_Image.size(), 2u);
    EXPECT_TRUE(picturePlacementAllowed(session, interaction));
    EXPECT_TRUE(session.TForm32_ListView_Image.empty());
    EXPECT_EQ(interaction.messages,
              (QStringList{effect_text::noUsedTemplates, effect_text::noMatchedTemplates}));
}

// The lyric line is drawn over the effects: automatic placement moves a text effect out of the rows the
// line takes at both render sizes, with the line's own font; an effect added by hand keeps its place.
TEST_F(PlacementTest, TextEffectsStayClearOfTheLyricLine) {
    // QGuiApplication needs an argc that outlives it, hence the statics. The static local is
    // created once and never deleted, so repeated runs reuse it.
    static int argc = 1;
    static char name[] = "automatic_placement_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // lyric lines measured with real fonts
    (void)app;

    LyricSettings lowered; // the line set lower and larger than by default, as a user may
    lowered.morenxianshi_Top = QStringLiteral("360");
    lowered.daxiao = QStringLiteral("16");
    struct Case {
        const char* what;
        int top;                               // the effect's own position (wz2)
        std::optional<LyricSettings> settings; // of the one lyric file; none: no lyric file yet
        bool moves;
    };
    const Case cases[] = {
        {"clear above the default line", 20, std::nullopt, false},
        {"on the default line", 370, std::nullopt, true},
        {"reaching into the line from above", 345, std::nullopt, true},
        {"reaching into the line from below", 400, std::nullopt, true},
        {"on a lowered larger line", 395, lowered, true},
        {"where the lowered line is not", 300, lowered, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites all three effects with mark a and the same geometry, so whichever
        // effect is drawn is tested alike.
        for (int n = 1; n <= 3; ++n) {
            FixtureEffect effect;
            effect.marks = QStringLiteral("a");
            effect.top = QString::number(c.top);
            effect.screen = {200, 40};
            effect.production = {480, 96};
            effect.frameCount = QStringLiteral("2");
            writeFixtureEffect(textEffectFolder(program.path(), 1, n), effect);
        }
        // A fresh session per case, so the lyric list holds at most this case's one file.
        session = AlbumSession{};
        session.programFolder = program.path();
        if (c.settings) {
            LyricRecord lyric;
            lyric.shezhi = *c.settings;
            session.ListView_daoru_LRC.push_back(lyric);
        }
        addUsedTemplate(session, 100);
        addUsedTemplate(session, 100);
        ASSERT_TRUE(runTextPlacement(session, {}, interaction));
        ASSERT_EQ(session.TForm33_ListView_Image.size(), 2u);
        const LyricSettings settings = c.settings.value_or(LyricSettings{});
        for (const EffectRecord& row : session.TForm33_ListView_Image) {
            EXPECT_EQ(row.X_weizhi, QStringLiteral("10"));
            const int y = row.Y_weizhi.toInt();
            EXPECT_EQ(y != c.top, c.moves) << y;
            if (c.moves) { // moved, it stays inside the view
                EXPECT_GE(y, 0);
                EXPECT_LE(y + 40, 450);
            }
            // As the preview (screen frames) and production (1920-wide frames) draw it.
            for (const QSize surface : {QSize(800, 450), QSize(1920, 1080)}) {
                LyricLabel label;
                label.text = QStringLiteral("每一天都是甜蜜的等待");
                applyLyricSettings(settings, label, surface);
                // Positions are in the 450-high view, so they scale by height over 450. The effect
                // is 40 high in the preview and 96 scaled by width over 1920 in production. Apart
                // means the effect ends at or above the label's top, or starts at or below its
                // bottom.
                const int effectTop = y * surface.height() / 450;
                const int effectHeight = surface.width() == 800 ? 40 : 96 * surface.width() / 1920;
                const bool apart = effectTop + effectHeight <= label.geometry.top() ||
                                   effectTop >= label.geometry.top() + label.geometry.height();
                EXPECT_TRUE(apart) << surface.width() << ": effect " << effectTop << "+" << effectHeight
                                   << ", line " << label.geometry.top() << "+" << label.geometry.height();
            }
        }
    }

    // Added by hand on the line, an effect stays there.
    FixtureEffect onTheLine;
    // The last case's session is reused with its lyric list cleared, so the default line applies,
    // and 370 lies on it.
    onTheLine.top = QStringLiteral("370");
    onTheLine.screen = {200, 40};
    writeFixtureEffect(textEffectFolder(program.path(), 1, 1), onTheLine);
    session.ListView_daoru_LRC.clear();
    ASSERT_TRUE(
        addTextEffect(session, listTextEffects(program.path(), 1), 0, EffectStartChoice{}, interaction))
        << interaction.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(session.TForm33_ListView_Image.back().Y_weizhi, QStringLiteral("370"));
}

// Traced: 350 + 40 ends inside the kept rows. Moving above gives 376 − 40 = 336, a move of 14
// rows; moving below gives 404, a move of 54; so it goes above. 395 would move 59 above or 9
// below, so it goes below. With height 50, below would end at 454, past the 450 view, so it goes
// above to 326. Height 440 fits neither side; above has 376 rows against 46, and the top is
// clamped at 0.
TEST(TopClearOfBand, MovesToTheNearerSideThatFits) {
    const LyricBand band{380, 400}; // kept clear: rows 376 … 403
    struct Case {
        int top;
        int height;
        int expected;
    };
    const Case cases[] = {
        {300, 40, 300}, // ends at 340: clear
        {336, 40, 336}, // ends exactly at the margin
        {404, 40, 404}, // starts exactly after it
        {350, 40, 336}, // nearer above
        {395, 40, 404}, // nearer below
        {395, 50, 326}, // does not fit below: above
        {10, 440, 0},   // fits nowhere: the side with more room, as far as the view allows
    };
    for (const Case& c : cases)
        EXPECT_EQ(topClearOfBand(c.top, c.height, band, 450), c.expected) << c.top << "+" << c.height;
    // Band 20 to 60 keeps rows 16 to 63 clear; above would need a top of −24, so the effect goes
    // to 64.
    EXPECT_EQ(topClearOfBand(30, 40, {20, 60}, 450), 64);     // no room above: below
    EXPECT_EQ(topClearOfBand(200, 40, {300, 300}, 450), 200); // an empty band keeps every effect
}
