#pragma once

#include <QRect>
#include <QString>

namespace orvane {

inline constexpr QSize kDefaultWindowSize{1189, 695};
inline constexpr int kTitleStripHeight = 49;
inline constexpr int kBottomEdgeHeight = 18;
inline constexpr int kCommandColumnWidth = 186;
inline constexpr int kPictureFrameTop = 62;
inline constexpr int kLargeModeRightMargin = 15;
inline constexpr int kPhotoPageTop = 560;
inline constexpr int kThumbnailBoxWidth = 127;

// Where everything of the main window goes in one window mode. In the default mode the picture area is
// 800 × 450; in the larger modes it grows with the window (16:9, centred in its frame) and ListView1 takes
// the room below it. Window in screen coordinates, the rest
// in window coordinates; pictureArea is relative to pictureFrame.
struct MainWindowLayout {
    QRect window;
    QRect pictureFrame;
    QRect pictureArea;
    QRect transportRow;
    // The summary lists: right of the frame in the default mode, inside the frame's right margin in the
    // larger modes when there is room; empty when hidden.
    QRect summaries;
    bool photoPageVisible = true;
    QRect photoList; // ListView1, empty in the default mode
};

// The layout of a mode (moren_chuangkou, fangda_chuangkou, quanping_chuangkou) on a screen; an unknown mode
// is the default one.
MainWindowLayout mainWindowLayout(const QString& mode, const QRect& screen);

// The mode a double click on the title strip switches to.
QString titleDoubleClickMode(const QString& mode);

} // namespace orvane
