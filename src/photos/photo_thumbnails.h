#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;
struct PhotoRecord;

// Thumbnail box of the thumbnail lists: 125 × 80 (small, the default) or 375 × 240 (large).
inline constexpr QSize kSmallThumbnailBox{125, 80};
inline constexpr QSize kLargeThumbnailBox{375, 240};
QSize thumbnailBox(const AlbumSession& session);

// One item of a thumbnail list: item i is always photo row i, with an empty-looking picture when the photo
// cannot be read.
struct ThumbnailListItem {
    QImage image;
    QString caption; // file name with extension
    QString path;
};

// Builds the items of a thumbnail list in photo-list order, handing each to `add` as soon as it is ready.
// Progress: 0 .. number of photos, one step per photo; ends early when a stop is requested.
void buildThumbnailList(const std::vector<PhotoRecord>& photos, QSize box, Interaction& interaction,
                        const std::function<void(const ThumbnailListItem&)>& add);

} // namespace orvane
