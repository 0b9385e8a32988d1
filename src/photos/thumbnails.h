#pragma once

#include "album/result.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace orvane {

// Pictures of photo files for the screen. Every picture shows the photo as it is displayed upright
// (EXIF orientation applied) and is decoded with DCT scaling, so no full-size photo is ever held.
// Every call returns: a file that cannot be read gives the file-type icon instead of the photo.

// What the JPEG header and the EXIF block tell without decoding pixels.
struct JpegFacts {
    QSize stored;        // width and height as stored in the file
    int orientation = 1; // EXIF orientation 1 … 8 (1 when the file has none)

    // 5 … 8 turn the picture a quarter: the upright picture is stored × transposed.
    bool quarterTurned() const { return orientation >= 5 && orientation <= 8; }
    QSize upright() const { return quarterTurned() ? stored.transposed() : stored; }
};

// Reads the stored size and the EXIF orientation. Fails, naming the file, when it is not a regular
// readable file with a JPEG header.
Result<JpegFacts> probeJpeg(const QString& path);

// The upright-orientation query of the import: the size of the photo as displayed upright.
Result<QSize> uprightSize(const QString& path);

// A thumbnail: the photo upright, scaled into the requested box with its shape kept, or the icon.
struct Thumbnail {
    QImage image;
    bool isIcon = false; // the file could not be read; image is the file-type icon
};

// Renders a thumbnail that fits into box (never larger than box in either direction).
Thumbnail loadThumbnail(const QString& path, QSize box);

// A photo decoded upright for drawing at `drawn` pixels: the smallest DCT scale whose picture still covers
// `drawn` (never more than the full size), not scaled further. Fails, naming the file, when it cannot be
// read. A damaged file (its data ends early or is corrupt) still gives what could be decoded, the rest
// grey, and sets *damaged.
Result<QImage> decodeUprightAtLeast(const QString& path, QSize drawn, bool* damaged = nullptr);

// The generic picture-file icon drawn into a box (white background).
QImage fileTypeIcon(QSize box);

// Fits a photo of recorded size photo into box, integer arithmetic: a horizontal photo (square included)
// takes the full width first, a vertical one the full height first, and either is shrunk to stay inside.
QSize fitIntoBox(QSize photo, QSize box);

// Geometry of a framed thumbnail: the photo fitted into the box less 6 pixels, placed at (3, 3) inside a
// white panel 6 pixels larger than the thumbnail (a 3-pixel white border).
struct FramedLayout {
    QSize thumbnail;
    QPoint at{3, 3};
    QSize panel;
};
FramedLayout framedLayout(QSize recordedPhoto, QSize box);

// The framed thumbnail of a photo (photo window preview, template tray, page of nine): the panel of
// framedLayout painted into an image of the panel's size. A non-empty badge (see trayBadgeText) is
// drawn at (3, 3) on a yellow shape.
QImage framedThumbnail(const QString& path, QSize recordedPhoto, QSize box, const QString& badge = {});

// Badge text of the template tray: "〔" + n + "〕".
QString trayBadgeText(int number);

// An item picture of the thumbnail lists (main window's all-photo list, photo files grid): the photo fitted
// into the box less 8 pixels, inside a light grey frame 3 pixels wide, centred in a white picture of the
// box's size. Always a picture (the icon for an unreadable file), so item i stays photo row i.
QImage listThumbnail(const QString& path, QSize box);

// Icon spacing of a thumbnail list for a box: (box width + 20, box height + 40).
inline QSize listIconSpacing(QSize box) {
    return {box.width() + 20, box.height() + 40};
}

} // namespace orvane
