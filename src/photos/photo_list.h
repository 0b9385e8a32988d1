#pragma once

#include "album/photo_record.h"
#include "album/result.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace orvane {

class AlbumSession;

// The photo import holds the list to this many photos.
inline constexpr int kPhotoLimit = 30000;

// Orientation is derived from the recorded size: wider than high, or square, is horizontal.
inline bool isHorizontalSize(QSize size) {
    return size.width() >= size.height();
}
QSize recordedSize(const PhotoRecord& photo);
inline bool isHorizontal(const PhotoRecord& photo) {
    return isHorizontalSize(recordedSize(photo));
}

// Reads a photo file: the size recorded for it is its size as displayed upright (the EXIF orientation
// applied). Fails, naming the file, when it is not a readable JPEG.
Result<QSize> readPhotoSize(const QString& path);

// A new row of the photo list: name without folder and extension, extension with its dot as spelled in
// the path, the recorded size, the path, not placed.
PhotoRecord makePhotoRecord(const QString& path, QSize recorded, qsizetype number);

// Rewrites 序号 of every photo as 1..n.
void renumberPhotos(AlbumSession& session);

// ListView_qubu_hengzhao from every horizontal photo, placed or not.
void rebuildLandscapePool(AlbumSession& session);

// ListView_heng_zhao and ListView_shu_zhao from the unplaced photos, in list order.
void buildPhotoQueues(AlbumSession& session);

// Photos whose 套版 is empty.
qsizetype unplacedPhotoCount(const AlbumSession& session);

// Rows of frames that hold photo row `row` (as text, the way frames store it).
qsizetype framesHoldingPhoto(const AlbumSession& session, qsizetype row);

} // namespace orvane
