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
        const int frameWidth =
            std::max(kPictureAreaSize.width(), width - kCommandColumnWidth - kLargeModeRightMargin);
        layout.pictureFrame =
            QRect(kCommandColumnWidth, kPictureFrameTop, frameWidth, kPictureAreaSize.height());
    } else {
        layout.pictureFrame = QRect(QPoint(kCommandColumnWidth, kPictureFrameTop), kPictureAreaSize);
    }
    layout.pictureArea = QRect(centredIn(layout.pictureFrame.size(), kPictureAreaSize), kPictureAreaSize);

    const QRect area = layout.pictureArea.translated(layout.pictureFrame.topLeft());
    layout.transportRow =
        QRect(area.left(), layout.pictureFrame.bottom() + 1 + kTransportGap, area.width(), kTransportHeight);

    if (large || full) {
        // Beside the picture, in the frame's own margin, when that margin is wide enough.
        const int margin = layout.pictureFrame.right() - area.right();
        const int summaryWidth = std::min(kSummaryMaxWidth, margin - 2 * kSummaryGap);
        if (summaryWidth >= kSummaryMinWidth)
            layout.summaries = QRect(layout.pictureFrame.right() - kSummaryGap - summaryWidth + 1,
                                     kPictureFrameTop, summaryWidth, kPictureAreaSize.height());
        layout.photoPageVisible = false;
        const int listHeight = std::max(0, height - kPhotoListBottomMargin - kPhotoPageTop);
        layout.photoList = QRect(kPhotoListSideMargin, kPhotoPageTop,
                                 std::max(0, width - 2 * kPhotoListSideMargin), listHeight);
    } else {
        const int left = layout.pictureFrame.right() + 1 + kSummaryGap;
        layout.summaries = QRect(left, kPictureFrameTop, width - left - kSummaryGap,
                                 layout.transportRow.bottom() - kPictureFrameTop + 1);
        layout.photoPageVisible = true;
    }
    return layout;
}

QString titleDoubleClickMode(const QString& mode) {
    if (mode == QLatin1String(token::moren_chuangkou))
        return QString::fromLatin1(token::quanping_chuangkou);
    return QString::fromLatin1(token::moren_chuangkou);
}

} // namespace orvane
