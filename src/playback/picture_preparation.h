#pragma once

#include "album/result.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orvane {

struct FrameSlotRecord;

// Crops and template picture sizes are given for this movie frame.
inline constexpr QSize kDesignFrameSize{1920, 1080};

// How landscape templates show their photos: 照片全屏显示效果 (full-frame crop) or 照片适中显示效果.
enum class PhotoDisplayMode { FullScreen, Fitted };

// A picture laid out in a white panel: the photo stretched into `image`, which may reach past the panel
// (the panel cuts it off). Both in design pixels.
struct PanelLayout {
    QRect image;
    QSize panel;
};

// The render size of "宽 × 高" texts; "0" or anything not positive stands for the design frame.
QSize renderSizeOf(const QString& width, const QString& height);

// Pass 1: where a slot's photo (upright size `photo`) lies in its panel, by the used template's kind
// ("综合模板", "横照模板", "竖照模板"). A portrait photo in a fitted landscape template is fitted by its
// height; a portrait panel is the frame's own size when the template gives it.
PanelLayout slotPanelLayout(const QString& kind, PhotoDisplayMode mode, const FrameSlotRecord& slot,
                            QSize photo);

// Pass 2: the size of template picture j (listed `listed` design pixels) made from a slot whose panel is
// `panel`, at the render size. Never smaller than 1 × 1.
QSize pictureTargetSize(const QString& kind, PhotoDisplayMode mode, QSize panel, QSize listed,
                        QSize renderSize);

// Which slot feeds template picture `jpgName`: the slot of that very name, else the slot with the longest
// name that the picture's name contains (pic_11 takes pic_11's photo, never pic_1's); -1 for none.
int sourceSlotFor(const QString& jpgName, const QStringList& slotPictures);

// Where a background picture of `picture` pixels lies on a panel: it covers the panel, centred across,
// cut off at the bottom when too tall.
QRect backgroundCoverRect(QSize picture, QSize panel);

// Pass 1 and pass 2 in one step: `photo` (any resolution) drawn into layout.image on a white panel, the
// panel scaled to `target`. A null photo leaves the panel white.
QImage composePanelPicture(const QImage& photo, const PanelLayout& layout, QSize target);

// The pixels at which the photo is drawn when the panel is scaled to `target`: what its decode must cover.
QSize drawnPhotoSize(const PanelLayout& layout, QSize target);

// A background picture: the file decoded for the size it is drawn and laid over a black surface of
// `target` pixels; no file (or one that cannot be read, reported in `unreadable`) leaves it black. A file
// decoded only in part is drawn as far as it goes and reported in `damaged`.
QImage makeBackgroundPicture(const QString& file, QSize picture, QSize target, QStringList* unreadable,
                             QStringList* damaged = nullptr);

// A photo picture of template picture j: the slot photo at `photoPath` laid out and scaled to `target`,
// decoded at the smallest DCT scale that covers what is drawn. Unreadable: white, reported. Decoded only in
// part: drawn as far as it goes, reported in `damaged`.
QImage makePhotoPicture(const QString& photoPath, const PanelLayout& layout, QSize target,
                        QStringList* unreadable, QStringList* damaged = nullptr);

// Writes a picture as JPEG of quality 90.
Status saveJpeg(const QImage& picture, const QString& path);

} // namespace orvane
