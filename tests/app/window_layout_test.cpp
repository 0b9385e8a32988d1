#include "album/tokens.h"
#include "app/window_layout.h"

#include <gtest/gtest.h>

#include <vector>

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

TEST(MainWindowLayout, LargeModesGrowThePictureWithTheWindow) {
    struct Case {
        const char* name;
        QString mode;
        QRect screen;
        QRect window;
        QRect frame;
        QRect area;
        bool summaries;
    };
    const std::vector<Case> cases = {
        // 1623 × 700 of room: 16:9 as wide as leaves the summaries a margin, in whole 16:9 steps; the frame
        // is as high as the picture.
        {"large window", kLarge, QRect(0, 0, 1920, 1080), QRect(48, 54, 1824, 972), QRect(186, 62, 1623, 693),
         QRect(195, 0, 1232, 693), true},
        // 1165 × 496 of room: with the summaries beside it the picture would be smaller than 800 wide, so
        // it takes the height and the summaries are hidden.
        {"full screen", kFull, QRect(1920, 0, 1366, 768), QRect(1920, 0, 1366, 768),
         QRect(186, 62, 1165, 495), QRect(142, 0, 880, 495), false},
    };
    for (const Case& c : cases) {
        const MainWindowLayout layout = mainWindowLayout(c.mode, c.screen);
        EXPECT_EQ(layout.window, c.window) << c.name;
        EXPECT_EQ(layout.pictureFrame, c.frame) << c.name;
        EXPECT_EQ(layout.pictureArea, c.area) << c.name;
        EXPECT_EQ(layout.pictureArea.width() * 9, layout.pictureArea.height() * 16) << c.name;
        EXPECT_FALSE(layout.photoPageVisible) << c.name;
        // The transport row under the picture, ListView1 below it down to 24 pixels above the bottom.
        const int areaLeft = c.frame.left() + c.area.left();
        EXPECT_EQ(layout.transportRow.left(), areaLeft) << c.name;
        EXPECT_EQ(layout.transportRow.width(), c.area.width()) << c.name;
        EXPECT_GT(layout.transportRow.top(), c.frame.bottom()) << c.name;
        EXPECT_GT(layout.photoList.top(), layout.transportRow.bottom()) << c.name;
        EXPECT_EQ(layout.photoList.left(), 10) << c.name;
        EXPECT_EQ(layout.photoList.width(), c.window.width() - 20) << c.name;
        EXPECT_EQ(layout.photoList.bottom(), c.window.height() - 24 - 1) << c.name;
        EXPECT_GE(layout.photoList.height(), 130) << c.name;
        EXPECT_EQ(!layout.summaries.isEmpty(), c.summaries) << c.name;
        if (c.summaries) {
            EXPECT_GT(layout.summaries.left(), areaLeft + c.area.width()) << c.name;
            EXPECT_LE(layout.summaries.right(), c.frame.right()) << c.name;
        }
    }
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
