#include "album/tokens.h"
#include "app/window_layout.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

const QString kDefault = QString::fromLatin1(token::moren_chuangkou);
const QString kLarge = QString::fromLatin1(token::fangda_chuangkou);
const QString kFull = QString::fromLatin1(token::quanping_chuangkou);

TEST(MainWindowLayout, DefaultModeIsCentredWithThePageOfNine) {
    const MainWindowLayout layout = mainWindowLayout(kDefault, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(layout.window, QRect(365, 192, 1189, 695));
    EXPECT_EQ(layout.pictureFrame, QRect(186, 62, 800, 450));
    EXPECT_EQ(layout.pictureArea, QRect(0, 0, 800, 450));
    EXPECT_TRUE(layout.photoPageVisible);
    EXPECT_TRUE(layout.photoList.isEmpty());
    // The summaries sit right of the frame, inside the window.
    EXPECT_GT(layout.summaries.left(), layout.pictureFrame.right());
    EXPECT_LE(layout.summaries.right(), 1189);
    EXPECT_LT(layout.transportRow.bottom(), kPhotoPageTop);
}

TEST(MainWindowLayout, LargeModeFillsMostOfTheScreen) {
    const MainWindowLayout layout = mainWindowLayout(kLarge, QRect(0, 0, 1920, 1080));
    EXPECT_EQ(layout.window, QRect(48, 54, 1824, 972));
    EXPECT_EQ(layout.pictureFrame, QRect(186, 62, 1824 - 186 - 15, 450));
    // The 800 × 450 area stays centred in the wider frame.
    EXPECT_EQ(layout.pictureArea, QRect((1623 - 800) / 2, 0, 800, 450));
    EXPECT_FALSE(layout.photoPageVisible);
    EXPECT_EQ(layout.photoList, QRect(10, kPhotoPageTop, 1824 - 20, 972 - 24 - kPhotoPageTop));
    // The summaries move into the frame's margin beside the picture, clear of it.
    ASSERT_FALSE(layout.summaries.isEmpty());
    EXPECT_GT(layout.summaries.left(), layout.pictureFrame.left() + layout.pictureArea.right());
    EXPECT_LE(layout.summaries.right(), layout.pictureFrame.right());
}

TEST(MainWindowLayout, FullScreenTakesTheScreen) {
    const QRect screen(1920, 0, 1366, 768);
    const MainWindowLayout layout = mainWindowLayout(kFull, screen);
    EXPECT_EQ(layout.window, screen);
    EXPECT_EQ(layout.pictureFrame, QRect(186, 62, 1366 - 201, 450));
    EXPECT_EQ(layout.photoList, QRect(10, kPhotoPageTop, 1346, 768 - 24 - kPhotoPageTop));
    // 1165 - 800 leaves 182 on each side: too narrow for the summaries, which are hidden.
    EXPECT_TRUE(layout.summaries.isEmpty());
}

TEST(MainWindowLayout, TinyScreensKeepTheAreaAndNoNegativeSizes) {
    const MainWindowLayout layout = mainWindowLayout(kFull, QRect(0, 0, 800, 600));
    EXPECT_EQ(layout.pictureArea.size(), QSize(800, 450));
    EXPECT_GE(layout.photoList.height(), 0);
    EXPECT_GE(layout.photoList.width(), 0);
}

TEST(MainWindowLayout, UnknownModeIsTheDefault) {
    EXPECT_EQ(mainWindowLayout(QStringLiteral("bogus"), QRect(0, 0, 1920, 1080)).window,
              mainWindowLayout(kDefault, QRect(0, 0, 1920, 1080)).window);
}

TEST(TitleDoubleClick, TogglesBetweenDefaultAndFullScreen) {
    EXPECT_EQ(titleDoubleClickMode(kDefault), kFull);
    EXPECT_EQ(titleDoubleClickMode(kFull), kDefault);
    EXPECT_EQ(titleDoubleClickMode(kLarge), kDefault);
}

} // namespace
} // namespace orvane
