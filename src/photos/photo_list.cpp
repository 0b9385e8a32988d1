/*
 * Builds and maintains the session's photo list and the lists derived from it. It makes a row from
 * a file, renumbers the rows, rebuilds the landscape pool and the horizontal and vertical queues
 * of unplaced photos, and counts placements. Sizes are stored in the records as decimal text and
 * read back through recordedSize, so every orientation test here depends on those text fields.
 */
#include "photos/photo_list.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "photos/thumbnails.h"

#include <QFileInfo>

#include <algorithm>

namespace orvane {

// QString::toInt gives 0 for empty or non-numeric text, so such a row reads as 0 × 0, which
// isHorizontalSize counts as horizontal.
QSize recordedSize(const PhotoRecord& photo) {
    return {photo.kuandu.toInt(), photo.gaodu.toInt()};
}

Result<QSize> readPhotoSize(const QString& path) {
    // The stored size and the upright shape come from the header and the EXIF block: a photo turned a
    // quarter by its orientation is recorded with width and height exchanged, whichever way it is stored.
    auto facts = probeJpeg(path);
    if (!facts)
        return fail(facts.error());
    // For example, a file stored 4000 × 3000 with EXIF orientation 6 is recorded as 3000 × 4000, a
    // vertical photo.
    return facts->upright();
}

PhotoRecord makePhotoRecord(const QString& path, QSize recorded, qsizetype number) {
    const QFileInfo info(path);
    PhotoRecord photo;
    photo.xuhao = QString::number(number);
    photo.zhaopian = info.completeBaseName();
    // QFileInfo splits at the last dot: "a.b.JPG" gives zhaopian "a.b" and geshi ".JPG", kept in
    // its own case; a path with no dot gives an empty geshi.
    photo.geshi = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    photo.kuandu = QString::number(recorded.width());
    photo.gaodu = QString::number(recorded.height());
    photo.weizhi = path;
    return photo;
}

void renumberPhotos(AlbumSession& session) {
    // The pre-increment makes the first row 1, not 0.
    qsizetype number = 0;
    for (PhotoRecord& photo : session.ListView_daoru_zhaopian)
        photo.xuhao = QString::number(++number);
}

void rebuildLandscapePool(AlbumSession& session) {
    session.ListView_qubu_hengzhao.clear();
    const auto& photos = session.ListView_daoru_zhaopian;
    // The last field is the 0-based row index in the photo list, unlike the 1-based xuhao, so the
    // pool goes stale whenever rows are reordered or removed.
    for (size_t row = 0; row < photos.size(); ++row) {
        const PhotoRecord& p = photos[row];
        if (isHorizontal(p))
            session.ListView_qubu_hengzhao.push_back(
                {p.xuhao, p.zhaopian, p.geshi, p.kuandu, p.gaodu, p.weizhi, QString::number(row)});
    }
}

void buildPhotoQueues(AlbumSession& session) {
    session.ListView_heng_zhao.clear();
    session.ListView_shu_zhao.clear();
    for (const PhotoRecord& photo : session.ListView_daoru_zhaopian) {
        // Only photos with an empty taoban go into either queue; placed photos are left out.
        if (!photo.taoban.isEmpty())
            continue;
        PhotoQueueEntry entry = photo;
        entry.taoban.clear();
        (isHorizontal(photo) ? session.ListView_heng_zhao : session.ListView_shu_zhao)
            .push_back(std::move(entry));
    }
}

qsizetype unplacedPhotoCount(const AlbumSession& session) {
    return std::count_if(session.ListView_daoru_zhaopian.begin(), session.ListView_daoru_zhaopian.end(),
                         [](const PhotoRecord& p) { return p.taoban.isEmpty(); });
}

qsizetype framesHoldingPhoto(const AlbumSession& session, qsizetype row) {
    // Frames store the 0-based row as plain decimal text, and the comparison is exact text, so
    // "07" would not match row 7.
    const QString key = QString::number(row);
    return std::count_if(session.ListView_moban_shiyong_canshu.begin(),
                         session.ListView_moban_shiyong_canshu.end(),
                         [&](const FrameSlotRecord& f) { return f.zhaopianweizhihanghao == key; });
}

} // namespace orvane
