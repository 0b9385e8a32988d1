/*
 * Tests the step that turns one lyric row's stored settings into a label's font, colour and place
 * on a surface of any size, plus the decimal colour helpers, the line display that converts script
 * first, and the real font measure. applyLyricSettings takes a measure function, so most cases
 * pass fixedMeasure and every expected rectangle can be worked out by hand. The numbers show sizes
 * and the default top scaling by the surface height over 390, with the label centred across the
 * width. Only the last test builds a QGuiApplication, because only measureLyricLabel needs real
 * fonts.
 */
#include "lyrics/lyric_display.h"

#include "album/tokens.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A label 10 pixels a point wide and twice its size high, 20 pixels wider when bold: the numbers
// below can be worked out by hand, and centring shows whether it used the final style.
QSize fixedMeasure(const LyricLabel& label) {
    // Example: 11 points bold gives 11 × 10 + 20 = 130 by 22.
    return QSize(label.pointSize * 10 + (label.bold ? 20 : 0), label.pointSize * 2);
}

// What Apply leaves in the label.
struct Placed {
    QRect geometry;
    int pointSize;
    bool bold;
    bool italic;
};

// One table row: a label for SCOPED_TRACE, an edit made to default settings, the surface size, and
// what Apply must leave.
struct ApplyCase {
    const char* name;
    std::function<void(LyricSettings&)> edit;
    QSize surface;
    Placed placed;
};

TEST(ApplyLyricSettings, ScalesAndPlacesOnAnySurface) {
    using Edit = std::function<void(LyricSettings&)>;
    // Leaves the defaults: bold, 10 points, default placement at top 335.
    const Edit none = [](LyricSettings&) {};
    // Switches to custom placement and sets left, top and the centring token in one go.
    const auto custom = [](const char* left, const char* top, const char* centring) -> Edit {
        return [=](LyricSettings& s) {
            s.moren_or_zidingyi = QString::fromLatin1(token::zidingyi_xianshi);
            s.zidingyi_Left = QString::fromLatin1(left);
            s.zidingyi_Top = QString::fromLatin1(top);
            s.zidingyi_juzhong = QString::fromLatin1(centring);
        };
    };
    const auto style = [](const char* token) -> Edit {
        return [=](LyricSettings& s) { s.zixing = QString::fromLatin1(token); };
    };
    // Sets the custom left but not the placement token, so default placement stays in force and
    // the left must be ignored.
    const Edit customLeftOnly = [](LyricSettings& s) { s.zidingyi_Left = QStringLiteral("500"); };
    const Edit size30 = [](LyricSettings& s) { s.daxiao = QStringLiteral("30"); };
    // clang-format off
    const ApplyCase cases[] = {
        // 335 × 450 div 390 = 386, 10 × 450 div 390 = 11; 11 points bold are 130 wide.
        {"defaults on an 800 x 450 view",               none,                                  {800, 450},   {{335, 386, 130, 22}, 11, true, false}},
        {"defaults on the preview panel, unscaled",     none,                                  {679, 390},   {{279, 335, 120, 20}, 10, true, false}},
        {"default placement ignores the custom left",   customLeftOnly,                        {679, 390},   {{279, 335, 120, 20}, 10, true, false}},
        {"custom left and top scale with the surface",  custom("100", "200", token::wu),       {1358, 780},  {{200, 400, 220, 40}, 20, true, false}},
        {"custom and centred",                          custom("100", "200", token::zidingyi_juzhong), {800, 450}, {{335, 230, 130, 22}, 11, true, false}},
        {"regular",                                     style(token::changgui),                {679, 390},   {{289, 335, 100, 20}, 10, false, false}},
        {"italic",                                      style(token::xieti),                   {679, 390},   {{289, 335, 100, 20}, 10, false, true}},
        {"bold italic",                                 style(token::cutixieti),               {679, 390},   {{279, 335, 120, 20}, 10, true, true}},
        {"size 30 on a 1920 x 1080 frame",              size30,                                {1920, 1080}, {{535, 927, 850, 166}, 83, true, false}},
        {"a surface too low for any size keeps 1 pt",   none,                                  {100, 30},    {{35, 25, 30, 2}, 1, true, false}},
    };
    // clang-format on
    for (const ApplyCase& c : cases) {
        // Names the failing row, since every row runs through the same assertions.
        SCOPED_TRACE(c.name);
        LyricSettings settings;
        c.edit(settings);
        LyricLabel label;
        label.text = QStringLiteral("甜蜜蜜");
        // Starting from bold and italic shows that each style token sets both flags, not only the
        // one it names.
        label.bold = label.italic = true; // what the label had before is overwritten
        // Low case: 10 × 30 div 390 is 0, held at 1 point, so the label is 30 by 2, left (100 −
        // 30) div 2 = 35, top 335 × 30 div 390 = 25.
        applyLyricSettings(settings, label, c.surface, fixedMeasure);
        EXPECT_EQ(label.geometry, c.placed.geometry);
        EXPECT_EQ(label.pointSize, c.placed.pointSize);
        EXPECT_EQ(label.bold, c.placed.bold);
        EXPECT_EQ(label.italic, c.placed.italic);
        // Every row expects the default family, whatever the edit was.
        EXPECT_EQ(label.fontFamily, QStringLiteral("黑体"));
        EXPECT_EQ(label.text, QStringLiteral("甜蜜蜜"));
    }
}

TEST(ApplyLyricSettings, ColourAndValuesThatAreNotNumbers) {
    LyricSettings settings;
    LyricLabel label;
    label.colour = Qt::black;
    label.underline = true;
    // 255 is 0x0000FF, so only the blue byte is set.
    settings.yanseshuzi = QStringLiteral("255"); // 0xRRGGBB: blue
    applyLyricSettings(settings, label, {679, 390}, fixedMeasure);
    EXPECT_EQ(label.colour, QColor(0, 0, 255));
    EXPECT_TRUE(label.underline); // the style token says nothing about underline

    // Damaged values leave the label's own: no size 0, no jump to the corner.
    settings.yanseshuzi = QStringLiteral("red");
    // An empty size is not a number, so the label keeps its 10 points and nothing is scaled to 11
    // on the 800 × 450 surface.
    settings.daxiao = QString();
    settings.moren_or_zidingyi = QString::fromLatin1(token::zidingyi_xianshi);
    // Custom placement with a left and top that do not parse leaves the position where it was, not
    // at 0, 0.
    settings.zidingyi_Left = QStringLiteral("x");
    settings.zidingyi_Top = QStringLiteral("-");
    label.geometry.moveTo(12, 34);
    applyLyricSettings(settings, label, {800, 450}, fixedMeasure);
    // A colour that is not a number keeps the blue from the first apply.
    EXPECT_EQ(label.colour, QColor(0, 0, 255));
    EXPECT_EQ(label.pointSize, 10);
    EXPECT_EQ(label.geometry.topLeft(), QPoint(12, 34));
}

TEST(LyricColourNumber, IsDecimalRgb) {
    // White is 0xFFFFFF, written as decimal 16777215; (1, 2, 3) is 1 × 65536 + 2 × 256 + 3 =
    // 66051.
    EXPECT_EQ(lyricColourNumber(Qt::white), QStringLiteral("16777215"));
    EXPECT_EQ(lyricColourNumber(QColor(1, 2, 3)), QStringLiteral("66051"));
    EXPECT_EQ(lyricColourOfNumber(QStringLiteral("66051")), QColor(1, 2, 3));
    // Spaces around the number are accepted.
    EXPECT_EQ(lyricColourOfNumber(QStringLiteral(" 0 ")), QColor(0, 0, 0));
    // Each of these gives no colour: empty, negative, one past 0xFFFFFF, a colour name, and
    // exponent notation.
    for (const char* bad : {"", "-1", "16777216", "clWhite", "1e3"})
        EXPECT_EQ(lyricColourOfNumber(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(ShowLyricLine, ConvertsToTheRowsScriptThenApplies) {
    LyricSettings settings;
    settings.jiantifanti = QString::fromLatin1(token::fanti);
    LyricLabel label;
    // The time part of the line is not shown; only the text is converted to traditional script and
    // then placed.
    showLyricLine({QStringLiteral("00:40"), QStringLiteral("好像花儿开在春风里")}, settings, label,
                  {800, 450}, fixedMeasure);
    EXPECT_EQ(label.text, QStringLiteral("好像花兒開在春風裏"));
    // Same rectangle as the default 800 × 450 case, since fixedMeasure looks only at size and
    // bold.
    EXPECT_EQ(label.geometry, QRect(335, 386, 130, 22));

    settings.jiantifanti = QString::fromLatin1(token::jianti);
    // The jianti token converts back to simplified script.
    showLyricLine({QStringLiteral("00:41"), QStringLiteral("鄧麗君")}, settings, label, {800, 450},
                  fixedMeasure);
    EXPECT_EQ(label.text, QStringLiteral("邓丽君"));
}

TEST(MeasureLyricLabel, FollowsTextFontSizeAndStyle) {
    int argc = 1;
    char name[] = "lyric_display_test";
    char* argv[] = {name, nullptr};
    // Real text measuring needs a Qt GUI application to exist for the length of the test.
    QGuiApplication app(argc, argv);

    LyricLabel label;
    // A named family, so the comparisons below measure a real font.
    label.fontFamily = QStringLiteral("DejaVu Sans");
    label.text = QStringLiteral("Sweet as honey");
    const QSize regular = measureLyricLabel(label);
    EXPECT_GT(regular.width(), 0);
    EXPECT_GT(regular.height(), 0);

    LyricLabel bold = label;
    bold.bold = true;
    EXPECT_GT(measureLyricLabel(bold).width(), regular.width());
    LyricLabel larger = label;
    larger.pointSize = 20;
    EXPECT_GT(measureLyricLabel(larger).height(), regular.height());
    LyricLabel longer = label;
    longer.text += QStringLiteral(", sweet as honey");
    EXPECT_GT(measureLyricLabel(longer).width(), regular.width());

    // The default measure centres the real text: its middle lands on the middle of the surface.
    LyricSettings settings;
    label.text = QStringLiteral("甜蜜蜜你笑得甜蜜蜜");
    applyLyricSettings(settings, label, {800, 450});
    // Within one pixel, since halving an odd width rounds.
    EXPECT_LE(std::abs(label.geometry.center().x() - 400), 1);
    // The top follows the same scaled default as with fixedMeasure: 386 on a surface 450 high.
    EXPECT_EQ(label.geometry.top(), 386);
}

} // namespace
} // namespace orvane
