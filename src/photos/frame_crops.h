#pragma once

#include <QSize>
#include <QString>

namespace orvane {

struct FrameSlotRecord;
struct SystemSettings;

// The design frame a frame of unknown size ("0") stands in.
inline constexpr QSize kUnknownFrameSize{1920, 1080};

// Both crops of a photo in a frame, in the frame's pixel space.
struct FrameCrops {
    int fullLeft = 0, fullTop = 0, fullWidth = 0, fullHeight = 0; // the photo scaled to cover the frame
    int fitLeft = 0, fitTop = 0, fitWidth = 0, fitHeight = 0;     // the photo scaled to fit inside it
    QString mark;                                                 // quanping_or_jubuquanping or shizhong
};

// Crops of a photo of recorded size `photo` in a frame of size `frame`; integer arithmetic, divisions
// truncate. sizeKnown is false for a frame whose size the template does not give (frame is then
// 1920 × 1080); portraitFitted is the setting "竖照片剪裁成适中效果".
FrameCrops computeFrameCrops(bool verticalFrame, bool sizeKnown, QSize frame, QSize photo,
                             bool portraitFitted);

// Whether the frame's size is given (mobanchicun_width and _height positive), and the size to crop in.
bool frameSizeKnown(const FrameSlotRecord& frame);
QSize frameSize(const FrameSlotRecord& frame);

// Writes both crops and the crop mark of a frame for a photo of recorded size `photo`.
void computeCrops(FrameSlotRecord& frame, QSize photo, const SystemSettings& settings);

} // namespace orvane
