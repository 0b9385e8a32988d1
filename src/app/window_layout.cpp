/*
 * From a mode token and a screen rectangle, computes where the main window and its parts go, and
 * which mode a title double click switches to. Full mode fills the screen, large mode is centred
 * at the screen's size minus a twentieth of its width and a tenth of its height, and any other
 * mode is centred at the default size. In the two larger modes the picture grows at 16:9 inside
 * its frame, the summaries go in the frame's right margin when it is wide enough, and the photo
 * list fills the rest of the bottom. In the default mode the picture keeps kPictureAreaSize, the
 * summaries sit to the right of the frame and the photo page is shown.
 */
#include "app/window_layout.h"

#include "album/tokens.h"
#include "app/photo_view_rules.h"

#include <algorithm>

namespace orvane {

namespace {

constexpr int kTransportGap = 8;
constexpr int kTransportHeight = 34;
constexpr int kSummaryGap = 12;
constexpr int kSummaryMinWidth = 170;
constexpr int kSummaryMaxWidth = 300;
constexpr int kPhotoListSideMargin = 10;
constexpr int kPhotoListBottomMargin = 24;
// ListView1 keeps room for one row of thumbnails below a grown picture.
constexpr int kPhotoListMinHeight = 136;

// A window larger than the screen gets a negative offset and overhangs both sides equally. Integer
// division drops an odd leftover pixel.
QRect centredWindow(QSize size, const QRect& screen) {
    return {screen.x() + (screen.width() - size.width()) / 2,
            screen.y() + (screen.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace

MainWindowLayout mainWindowLayout(const QString& mode, const QRect& screen) {
    MainWindowLayout layout;
    const bool large = mode == QLatin1String(token::fangda_chuangkou);
    const bool full = mode == QLatin1String(token::quanping_chuangkou);

    if (full)
        layout.window = QRect(screen.topLeft(), screen.size());
    else if (large)
        layout.window = centredWindow(
            QSize(screen.width() - screen.width() / 20, screen.height() - screen.height() / 10), screen);
    else
        layout.window = centredWindow(kDefaultWindowSize, screen);

    const int width = layout.window.width();
    const int height = layout.window.height();
    if (large || full) {
        // Continuing the example, the frame is 1824 − 186 − 15 = 1623 wide. Below it, 16 + 34 +
        // 136 + 24 = 210 px are reserved, so the frame is 972 − 62 − 210 = 700 high.
        const int frameWidth =
            std::max(kPictureAreaSize.width(), width - kCommandColumnWidth - kLargeModeRightMargin);
        const int below = 2 * kTransportGap + kTransportHeight + kPhotoListMinHeight + kPhotoListBottomMargin;
        const int frameHeight = std::max(kPictureAreaSize.height(), height - kPictureFrameTop - below);
        layout.pictureFrame = QRect(kCommandColumnWidth, kPictureFrameTop, frameWidth, frameHeight);
        // The picture grows with the window, 16:9, leaving the frame's side margins to the summaries while
        // that still leaves it larger than the default area; never smaller than the default area.
        const int fitted = std::min(frameWidth, frameHeight * 16 / 9);
        // The cap keeps 2 × (170 + 24) = 388 px for a minimum-width summary on each side. In the
        // example, fitted = min(1623, 700 × 16 / 9 = 1244) = 1244 and areaWidth = min(1244, 1235)
        // = 1235.
        int areaWidth = std::min(fitted, frameWidth - 2 * (kSummaryMinWidth + 2 * kSummaryGap));
        if (areaWidth < kPictureAreaSize.width())
            areaWidth = fitted;
        // Rounding the width down to a multiple of 16 makes the 16:9 height exact. In the example,
        // 1235 becomes 1232, which gives 1232 × 693.
        areaWidth = std::max(kPictureAreaSize.width(), areaWidth / 16 * 16);
        const QSize area(areaWidth, areaWidth / 16 * 9);
        // The frame is as high as the picture; ListView1 takes what is left below.
        layout.pictureFrame.setHeight(std::max(kPictureAreaSize.height(), area.height()));
        layout.pictureArea = QRect(centredIn(layout.pictureFrame.size(), area), area);
    } else {
        layout.pictureFrame = QRect(QPoint(kCommandColumnWidth, kPictureFrameTop), kPictureAreaSize);
        layout.pictureArea = QRect(QPoint(0, 0), kPictureAreaSize);
    }

    const QRect area = layout.pictureArea.translated(layout.pictureFrame.topLeft());
    // The transport row sits one gap below the frame and matches the picture's left edge and
    // width.
    layout.transportRow =
        QRect(area.left(), layout.pictureFrame.bottom() + 1 + kTransportGap, area.width(), kTransportHeight);

    if (large || full) {
        // Beside the picture, in the frame's own margin, when that margin is wide enough.
        const int margin = layout.pictureFrame.right() - area.right();
        // Subtracting the gaps leaves kSummaryGap on each side of the summaries. A margin narrower
        // than 194 px gives a width under kSummaryMinWidth, so summaries stays empty.
        const int summaryWidth = std::min(kSummaryMaxWidth, margin - 2 * kSummaryGap);
        if (summaryWidth >= kSummaryMinWidth)
            layout.summaries = QRect(layout.pictureFrame.right() - kSummaryGap - summaryWidth + 1,
                                     kPictureFrameTop, summaryWidth, layout.pictureFrame.height());
        layout.photoPageVisible = false;
        // The list never starts above kPhotoPageTop, even when the picture is short.
        const int listTop = std::max(kPhotoPageTop, layout.transportRow.bottom() + 1 + kTransportGap);
        // Clamping at zero keeps the list's size from going negative on a small screen.
        const int listHeight = std::max(0, height - kPhotoListBottomMargin - listTop);
        layout.photoList =
            QRect(kPhotoListSideMargin, listTop, std::max(0, width - 2 * kPhotoListSideMargin), listHeight);
    } else {
        const int left = layout.pictureFrame.right() + 1 + kSummaryGap;
        // In the default mode the summaries fill the space from one gap right of the frame to one
        // gap before the window's right edge. Vertically they run from the frame's top to the
        // transport row's bottom.
        layout.summaries = QRect(left, kPictureFrameTop, width - left - kSummaryGap,
                                 layout.transportRow.bottom() - kPictureFrameTop + 1);
        layout.photoPageVisible = true;
    }
    return layout;
}

QString titleDoubleClickMode(const QString& mode) {
    // Only the default mode switches to full screen. Every other mode, including large, full and
    // unknown ones, returns to the default mode.
    if (mode == QLatin1String(token::moren_chuangkou))
        return QString::fromLatin1(token::quanping_chuangkou);
    return QString::fromLatin1(token::moren_chuangkou);
}

} // namespace orvane
