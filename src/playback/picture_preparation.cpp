/*
 * Computes where slot photos and backgrounds fall in template pictures, then renders those
 * pictures. slotPanelLayout places a photo's rectangle inside a panel in design pixels, chosen by
 * template kind. pictureTargetSize gives the size of the finished picture at the render size.
 * composePanelPicture and makeBackgroundPicture draw with these numbers, and the make functions
 * decode files only as large as they are drawn, reporting failures through the optional lists.
 * Sizes are raised to at least 1 × 1 so that zero or empty inputs still give a drawable image.
 */
#include "playback/picture_preparation.h"

#include "album/frame_slot_record.h"
#include "album/log.h"
#include "matching/frame_crops.h"
#include "photos/thumbnails.h"

#include <QPainter>

namespace orvane {

namespace {

const QString kKindCombo = QStringLiteral("综合模板");
const QString kKindPortrait = QStringLiteral("竖照模板");

int number(const QString& text) {
    // Surrounding spaces are trimmed; text that is not a number reads as 0.
    return text.trimmed().toInt();
}

QSize atLeastOnePixel(QSize size) {
    return size.expandedTo(QSize(1, 1));
}

} // namespace

QSize renderSizeOf(const QString& width, const QString& height) {
    const int w = number(width), h = number(height);
    // If either side is zero, negative or not a number, the whole design frame is used.
    return w > 0 && h > 0 ? QSize(w, h) : kDesignFrameSize;
}

PanelLayout slotPanelLayout(const QString& kind, PhotoDisplayMode mode, const FrameSlotRecord& slot,
                            QSize photo) {
    // The slot's crop in design pixels, used as it stands by combo and full-screen landscape
    // templates.
    const QRect full(number(slot.jiancai_left_x), number(slot.jiancai_top_y), number(slot.jiancai_width),
                     number(slot.jiancai_height));
    if (kind == kKindCombo)
        return {full, frameSize(slot)};
    if (kind == kKindPortrait) {
        const QRect fitted(number(slot.shizhong_jiancai_left_x), number(slot.shizhong_jiancai_top_x),
                           number(slot.shizhong_jiancai_width), number(slot.shizhong_jiancai_height));
        // A crop moved by hand keeps its place in a frame of known width.
        const QSize panel = frameSizeKnown(slot)
                                ? frameSize(slot)
                                : QSize(fitted.width() + 2 * fitted.left(), kDesignFrameSize.height());
        return {fitted, atLeastOnePixel(panel)};
    }
    if (mode == PhotoDisplayMode::FullScreen)
        return {full, kDesignFrameSize};
    // Fitted landscape: the photo is scaled to fill the design frame's width, or its height when
    // that would be too tall. 4000 × 3000 gives a height of 1440, over 1080, so the panel is 1440
    // × 1080. 3000 × 1000 gives 1920 × 640, a square gives 1080 × 1080, and 1000 × 2000 gives 540
    // × 1080. qMax keeps a zero photo size from dividing by zero.
    const qint64 pw = qMax(1, photo.width()), ph = qMax(1, photo.height());
    const qint64 dw = kDesignFrameSize.width(), dh = kDesignFrameSize.height();
    qint64 w = dw, h = dh;
    if (ph < pw) {
        h = ph * dw / pw;
        if (h > dh) {
            h = dh;
            w = pw * dh / ph;
        }
    } else if (ph == pw) {
        w = h = dh;
    } else {
        h = dh;
        w = pw * dh / ph;
    }
    const QSize size = atLeastOnePixel(QSize(int(w), int(h)));
    return {QRect(QPoint(0, 0), size), size};
}

QSize pictureTargetSize(const QString& kind, PhotoDisplayMode mode, QSize panel, QSize listed,
                        QSize renderSize) {
    // Design pixels are scaled to the render size. For a combo template, a render size of 1280 ×
    // 720 turns a listed 960 × 540 into 640 × 360. For a portrait template the height is the
    // render height and the width follows the panel's shape: a 1200 × 1080 panel at height 720
    // gives 800. A full-screen landscape template keeps the whole render size.
    const qint64 zw = renderSize.width(), zh = renderSize.height();
    const qint64 dw = kDesignFrameSize.width(), dh = kDesignFrameSize.height();
    qint64 w = zw, h = zh;
    if (kind == kKindCombo) {
        w = zw * listed.width() / dw;
        h = zh * listed.height() / dh;
    } else if (kind == kKindPortrait) {
        h = zh;
        w = qint64(panel.width()) * h / qMax(1, panel.height());
    } else if (mode == PhotoDisplayMode::Fitted) {
        w = zw * panel.width() / dw;
        h = zh * panel.height() / dh;
    }
    return atLeastOnePixel(QSize(int(w), int(h)));
}

int sourceSlotFor(const QString& jpgName, const QStringList& slotPictures) {
    // An exact name returns at once. Otherwise the longest contained name wins, and on equal
    // lengths the later slot wins because of >=.
    int best = -1;
    for (int i = 0; i < slotPictures.size(); ++i) {
        const QString& name = slotPictures[i];
        if (name.isEmpty() || !jpgName.contains(name))
            continue;
        if (name == jpgName)
            return i;
        if (best < 0 || name.size() >= slotPictures[best].size())
            best = i;
    }
    return best;
}

QRect backgroundCoverRect(QSize picture, QSize panel) {
    // Scales to the panel's height, then to its width if the result is too narrow. A 1000 × 1000
    // picture on 1920 × 1080 becomes 1920 × 1920 at x 0, reaching past the bottom. A 4000 × 1000
    // picture becomes 4320 × 1080 at x −1200.
    const qint64 pw = qMax(1, picture.width()), ph = qMax(1, picture.height());
    qint64 h = panel.height();
    qint64 w = pw * h / ph;
    if (w < panel.width()) {
        w = panel.width();
        h = ph * w / pw;
    }
    return QRect(int(panel.width() / 2 - w / 2), 0, int(w), int(h));
}

QSize drawnPhotoSize(const PanelLayout& layout, QSize target) {
    // The ratios from the design panel to the target; rounding up keeps the decode from falling
    // below the drawn pixels.
    const double sx = double(target.width()) / qMax(1, layout.panel.width());
    const double sy = double(target.height()) / qMax(1, layout.panel.height());
    return atLeastOnePixel(QSize(qCeil(layout.image.width() * sx), qCeil(layout.image.height() * sy)));
}

QImage composePanelPicture(const QImage& photo, const PanelLayout& layout, QSize target) {
    // A white RGB32 canvas, so panel area the photo leaves uncovered, or a missing photo, shows
    // white.
    QImage picture(atLeastOnePixel(target), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (photo.isNull() || layout.image.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scaling the painter keeps the layout in design pixels; the clip then cuts off any image that
    // reaches past the panel.
    painter.scale(double(picture.width()) / qMax(1, layout.panel.width()),
                  double(picture.height()) / qMax(1, layout.panel.height()));
    painter.setClipRect(QRect(QPoint(0, 0), layout.panel));
    painter.drawImage(QRectF(layout.image), photo);
    return picture;
}

QImage makeBackgroundPicture(const QString& file, QSize picture, QSize target, QStringList* unreadable,
                             QStringList* damaged) {
    QImage surface(atLeastOnePixel(target), QImage::Format_RGB32);
    surface.fill(Qt::black);
    if (file.isEmpty())
        return surface;
    // The cover is measured against the target surface, so the decode matches the drawn size.
    const QRect cover = backgroundCoverRect(picture, surface.size());
    bool partial = false;
    Result<QImage> decoded = decodeUprightAtLeast(file, cover.size(), &partial);
    // The partial flag is recorded before the success check, so one file can land in both lists.
    if (partial && damaged)
        damaged->append(file);
    if (!decoded.ok()) {
        logLine(QStringLiteral("background picture: %1").arg(decoded.error()));
        if (unreadable)
            unreadable->append(file);
        return surface;
    }
    QPainter painter(&surface);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(cover), decoded.value());
    return surface;
}

QImage makePhotoPicture(const QString& photoPath, const PanelLayout& layout, QSize target,
                        QStringList* unreadable, QStringList* damaged) {
    bool partial = false;
    Result<QImage> decoded = decodeUprightAtLeast(photoPath, drawnPhotoSize(layout, target), &partial);
    if (partial && damaged)
        damaged->append(photoPath);
    if (!decoded.ok()) {
        logLine(QStringLiteral("photo picture: %1").arg(decoded.error()));
        if (unreadable)
            unreadable->append(photoPath);
        // A failed decode still returns a white panel of the target size.
        return composePanelPicture(QImage(), layout, target);
    }
    return composePanelPicture(decoded.value(), layout, target);
}

Status saveJpeg(const QImage& picture, const QString& path) {
    // A failed write becomes a failure that names the path.
    if (!picture.save(path, "JPG", 90))
        return fail(QStringLiteral("%1 cannot be written").arg(path));
    return Status::success();
}

} // namespace orvane
