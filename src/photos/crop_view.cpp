/*
 * Draws the crop editor's editing area into an image and keeps the decoded photos it needs.
 * CropRenderer holds one CropPictureCache per photo-list row of the selected crop row, keeps only
 * the most recently shown few and drops the oldest. Each cache decodes its photo again only when
 * the shown picture outgrows what it kept. render and showsIcon both go through cacheOf, so either
 * call marks the photo as recently shown.
 */
#include "photos/crop_view.h"

#include "album/photo_record.h"
#include "photos/crop_editor.h"
#include "photos/photo_list.h"

#include <QPainter>
#include <QPainterPath>

namespace orvane {

const Thumbnail& CropPictureCache::pictureFor(const QString& path, QSize recorded, QSize shown) {
    // The need is the shown size, at least 1 × 1, capped at the recorded size when that is known;
    // e.g. 400 × 300 shown of a 4000 × 3000 photo needs 400 × 300.
    QSize need = shown.expandedTo(QSize(1, 1));
    const bool sized = recorded.width() > 0 && recorded.height() > 0;
    if (sized)
        need = need.boundedTo(recorded);
    const QSize kept = m_picture.image.size();
    const bool covers =
        path == m_path && !m_picture.image.isNull() &&
        (m_picture.isIcon ? kept == shown : kept.width() >= need.width() && kept.height() >= need.height());
    if (!covers) {
        // Decoding twice the need leaves room to zoom: in the example an 800 × 600 decode serves
        // every shown size up to 800 × 600 before the next decode.
        QSize target = need * 2;
        if (sized)
            target = target.boundedTo(recorded);
        m_picture = loadThumbnail(path, target);
        // The icon is drawn for the shown size: scaling an icon up would blur it.
        if (m_picture.isIcon)
            m_picture.image = fileTypeIcon(shown.expandedTo(QSize(1, 1)));
        m_path = path;
        ++m_decodes;
    }
    return m_picture;
}

CropPictureCache* CropRenderer::cacheOf(const CropEditor& editor) {
    if (editor.selectedRow() < 0 || !editor.selectedPhoto())
        return nullptr;
    const QString key = editor.rows()[size_t(editor.selectedRow())].photoRow;
    m_recent.removeOne(key);
    m_recent.append(key);
    while (m_recent.size() > kKeptPhotos) {
        // The dropped cache's decodes move into m_droppedDecodes so decodes() still counts them;
        // value() of a missing key gives a cache with zero.
        m_droppedDecodes += m_caches.value(m_recent.front()).decodes();
        m_caches.remove(m_recent.takeFirst());
    }
    // operator[] creates an empty cache for a photo not kept yet, which decodes on its first
    // pictureFor call.
    return &m_caches[key];
}

bool CropRenderer::showsIcon(const CropEditor& editor) {
    CropPictureCache* cache = cacheOf(editor);
    if (!cache || !editor.hasPicture())
        return false;
    const PhotoRecord& photo = *editor.selectedPhoto();
    return cache->pictureFor(photo.weizhi, recordedSize(photo), editor.picture().size()).isIcon;
}

int CropRenderer::decodes() const {
    int total = m_droppedDecodes;
    for (const CropPictureCache& cache : m_caches)
        total += cache.decodes();
    return total;
}

QImage CropRenderer::render(const CropEditor& editor, int margin) {
    const QSize areaSize = editor.areaSize() + QSize(2 * margin, 2 * margin);
    QImage area(areaSize, QImage::Format_RGB32);
    area.fill(QColor(48, 48, 52));
    QPainter painter(&area);
    const QRect box = editor.frameBox().translated(margin, margin);
    painter.fillRect(box, QColor(120, 120, 120));
    painter.fillRect(box, QBrush(QColor(165, 165, 165), Qt::DiagCrossPattern));

    CropPictureCache* cache = cacheOf(editor);
    if (cache && editor.hasPicture()) {
        const PhotoRecord& photo = *editor.selectedPhoto();
        const QRect picture = editor.picture().translated(box.topLeft());
        const QImage& image = cache->pictureFor(photo.weizhi, recordedSize(photo), picture.size()).image;
        // Only the part of the picture inside the area is scaled: source maps it into image
        // pixels, e.g. a 1600-wide picture at left −400 from an 800-wide image gives sx 0.5 and a
        // source starting at x 200.
        const QRect visible = picture.intersected(QRect(QPoint(0, 0), areaSize));
        if (!visible.isEmpty() && !image.isNull()) {
            const qreal sx = qreal(image.width()) / picture.width();
            const qreal sy = qreal(image.height()) / picture.height();
            const QRectF source((visible.left() - picture.left()) * sx, (visible.top() - picture.top()) * sy,
                                visible.width() * sx, visible.height() * sy);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(visible), image, source);
        }
        QPainterPath outside;
        outside.addRect(QRectF(QRect(QPoint(0, 0), areaSize)));
        QPainterPath inside;
        inside.addRect(QRectF(box));
        painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 150));
    }
    painter.setPen(QPen(QColor(255, 210, 60), 1));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    return area;
}

} // namespace orvane
