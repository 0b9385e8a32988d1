/*
 * Tests the sizing rules of the photo view. It covers shownPhotoSize for landscape fill and fit,
 * for portraits and for unusable inputs, and the switch for the portrait margin. It also covers
 * centring with integer halves, zooming in and out within kPictureAreaSize, and restoring a stored
 * zoom from texts.
 */
#include "app/photo_view_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// landscapeFit chooses fit over fill for photos at least as wide as tall. An empty expected size
// means nothing is shown.
struct FitCase {
    const char* name;
    QSize photo;
    QSize box;
    bool landscapeFit;
    QSize expected;
};

TEST(ShownPhotoSize, FollowsTheFitRules) {
    // Worked fit: the box less 6 is 794 × 444. Width-led 4000 × 3000 becomes 794 × 595, too tall,
    // so the height of 444 sets the width: 4000*444/3000 = 592. A portrait gets 3000*444/4000 =
    // 333.
    const std::vector<FitCase> cases = {
        // Landscape fill: as wide as the box, height by the aspect ratio, even when taller than the box.
        {"landscape fill", {4000, 3000}, {800, 450}, false, {800, 600}},
        {"wide landscape fill", {1600, 600}, {800, 450}, false, {800, 300}},
        // Landscape fit: the box less 6, then the height caps the width.
        {"landscape fit capped by height", {4000, 3000}, {800, 450}, true, {592, 444}},
        {"wide landscape fit", {1600, 600}, {800, 450}, true, {794, 297}},
        // Square photos are landscape ones.
        {"square fill", {1000, 1000}, {800, 450}, false, {800, 800}},
        {"square fit", {1000, 1000}, {800, 450}, true, {444, 444}},
        // Portrait photos always fit inside the box less 6.
        {"portrait", {3000, 4000}, {800, 450}, false, {333, 444}},
        {"slim portrait in a narrow box", {100, 400}, {50, 450}, true, {44, 176}},
        // Integer arithmetic truncates.
        {"truncation", {1001, 667}, {800, 450}, false, {800, 533}},
        // Zoomed sizes use the same rule.
        {"zoomed in fit", {1920, 1080}, {874, 491}, true, {862, 485}},
        // Unusable records or boxes show nothing.
        {"no width", {0, 100}, {800, 450}, true, {}},
        {"box smaller than the margin", {100, 100}, {5, 5}, true, {}},
    };
    // The final true turns the portrait margin on for every case.
    for (const FitCase& c : cases)
        EXPECT_EQ(shownPhotoSize(c.photo, c.box, c.landscapeFit, true), c.expected) << c.name;
}

TEST(ShownPhotoSize, PortraitMarginFollowsItsOwnSetting) {
    EXPECT_EQ(shownPhotoSize({300, 400}, {800, 450}, true, true), QSize(333, 444));
    // Without the margin the portrait uses the full height of 450: 300*450/400 = 337.5, truncated
    // to 337.
    EXPECT_EQ(shownPhotoSize({300, 400}, {800, 450}, true, false), QSize(337, 450));
}

TEST(CentredIn, CentresWithIntegerHalves) {
    // (800−592)/2 = 104 and (450−444)/2 = 3. A picture taller than the box gets a negative offset:
    // (450−600)/2 = −75.
    EXPECT_EQ(centredIn({800, 450}, {592, 444}), QPoint(104, 3));
    EXPECT_EQ(centredIn({800, 450}, {800, 600}), QPoint(0, -75));
    EXPECT_EQ(centredIn({800, 450}, {333, 444}), QPoint(234, 3));
}

TEST(Zoom, OutFromTheDefaultStepsByATenthUntilNegative) {
    const QSize area = kPictureAreaSize;
    QSize zoom = defaultZoom(area);
    std::vector<int> widths{zoom.width()};
    // Each step out takes 80 from the width, starting at 794. It stops at 74, since 74 − 80 would
    // be negative.
    for (;;) {
        const std::optional<QSize> next = zoomedOut(zoom, area);
        if (!next)
            break;
        zoom = *next;
        widths.push_back(zoom.width());
        // The height follows the area's 450:800 ratio, truncated.
        EXPECT_EQ(zoom.height(), zoom.width() * 450 / 800);
    }
    EXPECT_EQ(widths, (std::vector<int>{794, 714, 634, 554, 474, 394, 314, 234, 154, 74}));
}

TEST(Zoom, InAddsATenthOfTheAreaWidth) {
    EXPECT_EQ(zoomedIn(defaultZoom(kPictureAreaSize), kPictureAreaSize), QSize(874, 491));
    // A second step in gives 954 × 536, since 954*450/800 = 536.6 truncates to 536.
    EXPECT_EQ(zoomedIn(QSize(874, 491), kPictureAreaSize), QSize(954, 536));
}

TEST(Zoom, StoredTextsFallBackToTheDefault) {
    EXPECT_EQ(zoomFromTexts(QStringLiteral("714"), QStringLiteral("401"), kPictureAreaSize), QSize(714, 401));
    // Empty, unparsable or negative texts all give the default 794 × 444.
    EXPECT_EQ(zoomFromTexts(QString(), QString(), kPictureAreaSize), QSize(794, 444));
    EXPECT_EQ(zoomFromTexts(QStringLiteral("wu"), QStringLiteral("12"), kPictureAreaSize), QSize(794, 444));
    EXPECT_EQ(zoomFromTexts(QStringLiteral("-6"), QStringLiteral("-3"), kPictureAreaSize), QSize(794, 444));
}

} // namespace
} // namespace orvane
