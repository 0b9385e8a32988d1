/*
 * Checks the pure geometry used to prepare photos for a template's picture slots. renderSizeOf
 * picks the output size, and slotPanelLayout places a photo in its panel. pictureTargetSize
 * decides how large the prepared picture is. sourceSlotFor matches picture names to slot names.
 * backgroundCoverRect and composePanelPicture draw a photo into a panel. The three template kinds
 * are passed as their displayed names. Photos are placed in a 1920x1080 design frame and then
 * scaled to the render size.
 */
#include "playback/picture_preparation.h"

#include "album/frame_slot_record.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QString kCombo = QStringLiteral("综合模板");
const QString kLandscape = QStringLiteral("横照模板");
const QString kPortrait = QStringLiteral("竖照模板");

// Stores every number as decimal text in the record's string fields. An empty QRect writes 0 for
// all four values, which the cases use for a crop the slot does not give.
FrameSlotRecord slotOf(QSize frame, QRect full, QRect fitted) {
    FrameSlotRecord slot;
    slot.mobanchicun_width = QString::number(frame.width());
    slot.mobanchicun_height = QString::number(frame.height());
    slot.jiancai_left_x = QString::number(full.left());
    slot.jiancai_top_y = QString::number(full.top());
    slot.jiancai_width = QString::number(full.width());
    slot.jiancai_height = QString::number(full.height());
    slot.shizhong_jiancai_left_x = QString::number(fitted.left());
    slot.shizhong_jiancai_top_x = QString::number(fitted.top());
    slot.shizhong_jiancai_width = QString::number(fitted.width());
    slot.shizhong_jiancai_height = QString::number(fitted.height());
    return slot;
}

TEST(PicturePreparation, RenderSizeZeroIsTheDesignFrame) {
    // A width or height that is "0" or empty falls back to the 1920x1080 design frame, even when
    // the other value is given.
    EXPECT_EQ(renderSizeOf(QStringLiteral("0"), QStringLiteral("0")), QSize(1920, 1080));
    EXPECT_EQ(renderSizeOf(QString(), QStringLiteral("450")), QSize(1920, 1080));
    EXPECT_EQ(renderSizeOf(QStringLiteral("800"), QStringLiteral("450")), QSize(800, 450));
}

TEST(PicturePreparation, PanelLayoutOfEachKind) {
    struct Case {
        const char* name;
        QString kind;
        PhotoDisplayMode mode;
        FrameSlotRecord slot;
        QSize photo;
        QRect image;
        QSize panel;
    };
    // The full crop overhangs the design frame (x from -40, 2000x1125). The fitted crop is a
    // 810x1080 portrait area.
    const QRect full(-40, 0, 2000, 1125), fitted(0, 0, 810, 1080);
    const auto fit = PhotoDisplayMode::Fitted, fullScreen = PhotoDisplayMode::FullScreen;
    // Worked examples for the landscape fitted cases. A 4000x3000 photo at height 1080 gives
    // 1440x1080. A 3000x1000 photo at width 1920 gives 1920x640. A square gives 1080x1080, and
    // 600x800 gives 810x1080. The panel always equals the image size. Combo templates take the
    // full crop as given. A portrait template uses the fitted crop, and keeps its offset when the
    // frame size is known.
    const std::vector<Case> cases = {
        {"combo: full crop in the frame",
         kCombo,
         fit,
         slotOf({960, 540}, {-5, 0, 970, 540}, {}),
         {4000, 3000},
         {-5, 0, 970, 540},
         {960, 540}},
        {"combo: frame size 0 is the design frame",
         kCombo,
         fullScreen,
         slotOf({0, 0}, full, {}),
         {4000, 3000},
         full,
         {1920, 1080}},
        {"landscape full screen",
         kLandscape,
         fullScreen,
         slotOf({0, 0}, full, {}),
         {4000, 3000},
         full,
         {1920, 1080}},
        {"landscape fitted 4:3 limited by height",
         kLandscape,
         fit,
         slotOf({0, 0}, full, {}),
         {4000, 3000},
         {0, 0, 1440, 1080},
         {1440, 1080}},
        {"landscape fitted wide",
         kLandscape,
         fit,
         slotOf({0, 0}, full, {}),
         {3000, 1000},
         {0, 0, 1920, 640},
         {1920, 640}},
        {"landscape fitted square",
         kLandscape,
         fit,
         slotOf({0, 0}, full, {}),
         {500, 500},
         {0, 0, 1080, 1080},
         {1080, 1080}},
        {"landscape fitted portrait photo by height",
         kLandscape,
         fit,
         slotOf({0, 0}, full, {}),
         {600, 800},
         {0, 0, 810, 1080},
         {810, 1080}},
        {"portrait, frame size unknown",
         kPortrait,
         fit,
         slotOf({0, 0}, {}, fitted),
         {600, 800},
         fitted,
         {810, 1080}},
        {"portrait, frame known keeps a moved crop",
         kPortrait,
         fit,
         slotOf({600, 800}, {}, {20, -10, 600, 800}),
         {600, 800},
         {20, -10, 600, 800},
         {600, 800}},
    };
    for (const Case& c : cases) {
        const PanelLayout layout = slotPanelLayout(c.kind, c.mode, c.slot, c.photo);
        EXPECT_EQ(layout.image, c.image) << c.name;
        EXPECT_EQ(layout.panel, c.panel) << c.name;
    }
}

TEST(PicturePreparation, PictureTargetSizes) {
    struct Case {
        const char* name;
        QString kind;
        PhotoDisplayMode mode;
        QSize panel;
        QSize listed;
        QSize render;
        QSize expected;
    };
    const auto fit = PhotoDisplayMode::Fitted, full = PhotoDisplayMode::FullScreen;
    // Worked examples at a 800x450 render size: a 960x540 combo panel scales by 800/1920 to
    // 400x225. A 1440x1080 fitted panel scales to 450 high, giving 600x450. A 810x1080 portrait
    // gives 337.5 wide, expected as 337. A known 600x800 portrait frame at a 1920x1080 render
    // takes the height 1080, giving 810x1080. A zero panel still gives a picture of at least 1x1.
    const std::vector<Case> cases = {
        {"standard definition full-frame landscape",
         kLandscape,
         full,
         {1920, 1080},
         {800, 600},
         {800, 450},
         {800, 450}},
        {"standard definition combo picture", kCombo, full, {960, 540}, {960, 540}, {800, 450}, {400, 225}},
        {"fitted landscape follows its panel",
         kLandscape,
         fit,
         {1440, 1080},
         {800, 600},
         {800, 450},
         {600, 450}},
        {"portrait takes the render height", kPortrait, fit, {810, 1080}, {600, 800}, {800, 450}, {337, 450}},
        {"portrait of a known frame", kPortrait, fit, {600, 800}, {600, 800}, {1920, 1080}, {810, 1080}},
        {"degenerate sizes stay one pixel", kCombo, full, {0, 0}, {0, 0}, {800, 450}, {1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pictureTargetSize(c.kind, c.mode, c.panel, c.listed, c.render), c.expected) << c.name;
}

// An exact name wins, so pic_1 and pic_11 each find their own slot. Otherwise the longest slot
// name that the picture name contains is used, so pic_11_b goes to pic_11 rather than pic_1. An
// empty slot name matches nothing, and a name with no matching slot gives -1.
TEST(PicturePreparation, EachPictureTakesItsOwnSlotElseTheLongestContained) {
    const QStringList slots = {QStringLiteral("pic_1"), QStringLiteral("pic_11"), QStringLiteral("pic_2")};
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_1"), slots), 0);
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_11"), slots), 1);
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_2"), slots), 2);
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_11_b"), slots), 1);
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_3"), slots), -1);
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_1"), {QString()}), -1);
    // A name and a longer one beginning with it both come from the one slot.
    EXPECT_EQ(sourceSlotFor(QStringLiteral("pic_1b"), {QStringLiteral("pic_1")}), 0);
}

// Worked examples: 4000x3000 scales by max(800/4000, 450/3000) = 0.2 to 800x600, placed at the
// top. 1000x200 scales by 2.25 to 2250x450, centred across at (800 - 2250) / 2 = -725. 1600x900
// fits exactly.
TEST(PicturePreparation, BackgroundCoversThePanel) {
    EXPECT_EQ(backgroundCoverRect({4000, 3000}, {800, 450}), QRect(0, 0, 800, 600));
    EXPECT_EQ(backgroundCoverRect({1000, 200}, {800, 450}), QRect(-725, 0, 2250, 450));
    EXPECT_EQ(backgroundCoverRect({1600, 900}, {800, 450}), QRect(0, 0, 800, 450));
}

TEST(PicturePreparation, ComposedPictureIsThePanelScaled) {
    QImage photo(100, 100, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The photo fills the left half (960x1080) of a 1920x1080 panel.
    const PanelLayout layout{QRect(0, 0, 960, 1080), QSize(1920, 1080)};
    // At 800x450 the red half ends at x = 400, so x = 100 is red and x = 700 shows the white
    // ground. The drawn photo is 960 * 800 / 1920 = 400 wide.
    const QImage picture = composePanelPicture(photo, layout, {800, 450});
    ASSERT_EQ(picture.size(), QSize(800, 450));
    EXPECT_EQ(picture.pixelColor(100, 200), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(700, 200), QColor(Qt::white));
    EXPECT_EQ(drawnPhotoSize(layout, {800, 450}), QSize(400, 450));

    // A null photo still gives a picture of the panel's size, white throughout.
    const QImage blank = composePanelPicture(QImage(), layout, {80, 45});
    EXPECT_EQ(blank.pixelColor(10, 10), QColor(Qt::white));
}

} // namespace
} // namespace orvane
