/*
 * Decodes JPEG files into upright pictures at a reduced size. The bytes are read and probed for
 * the stored size and the orientation. libjpeg-turbo then decodes at the smallest DCT scale that
 * covers the target, with Qt's reader taking over when it gives nothing, and the result is turned
 * upright. loadThumbnail and decodeUprightAtLeast share this path: the first falls back to
 * fileTypeIcon, the second returns a failure. The integer geometry of fitIntoBox and framedLayout
 * decides where framedThumbnail and listThumbnail paint.
 */
#include "photos/thumbnails.h"

#include "album/log.h"
#include "photos/jpeg_source.h"

#include <turbojpeg.h>

#include <QBuffer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImageReader>
#include <QMutex>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTransform>

#include <memory>

namespace orvane {

namespace {

// A DCT-scaled decode never produces more than this many pixels: the largest JPEG (65535 × 65535) at the
// decoder's smallest scale, 1/8.
constexpr qint64 kMaxDecodedPixels = 8192LL * 8192;

// A damaged photo is decoded again for every picture drawn of it; its warning is logged the first time.
void logDecodeWarningOnce(const QString& path, const QString& warning) {
    // The function-local statics are shared by every caller and thread; the mutex guards the set,
    // which only grows for the life of the program.
    static QMutex mutex;
    static QSet<QString> warned;
    QMutexLocker lock(&mutex);
    if (warned.contains(path))
        return;
    warned.insert(path);
    logLine(QStringLiteral("photo %1: %2; what could be decoded is shown").arg(path, warning));
}

// The smallest decoder scale (at most 1/1) whose picture still covers the target, so the final smooth
// scaling only ever shrinks.
tjscalingfactor pickScale(QSize stored, QSize target) {
    // Walks every scale the decoder offers, skips the ones that enlarge, and keeps the smallest
    // that still covers the target. For a stored 4000 × 3000 and a target of 200 × 150, 1/8 gives
    // 500 × 375 and wins. For a target of 1000 × 750, 1/8 falls short and 1/4 gives exactly 1000 ×
    // 750. If no scale covers the target, 1/1 stays.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue;
        const bool covers =
            TJSCALED(stored.width(), f) >= target.width() && TJSCALED(stored.height(), f) >= target.height();
        // Compares f.num/f.denom with best.num/best.denom by cross-multiplying in 64 bits, so no
        // floating point is involved.
        if (covers && qint64(f.num) * best.denom < qint64(best.num) * f.denom)
            best = f;
    }
    return best;
}

// *damaged is set when the decoder warned: the picture holds only what could be read.
QImage decodeWithTurbo(const QByteArray& jpeg, QSize stored, QSize target, const QString& path,
                       bool* damaged = nullptr) {
    // The handle is released by tjDestroy on every return path below.
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    if (!handle)
        return {};
    const tjscalingfactor scale = pickScale(stored, target);
    const int width = TJSCALED(stored.width(), scale);
    const int height = TJSCALED(stored.height(), scale);
    // Above the cap this returns an empty picture and the callers try Qt's reader, which has a cap
    // of its own.
    if (qint64(width) * height > kMaxDecodedPixels)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    // A null image here means the pixel buffer could not be allocated.
    if (image.isNull())
        return {};
    // The pitch is the QImage's bytesPerLine, so rows land on the image's own stride;
    // TJFLAG_FASTDCT trades a little accuracy for speed.
    const int rc = tjDecompress2(handle.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                                 static_cast<unsigned long>(jpeg.size()), image.bits(), width,
                                 int(image.bytesPerLine()), height, TJPF_BGRX, TJFLAG_FASTDCT);
    // A warning (a truncated file, say) still leaves a picture worth showing: the rest is grey.
    if (rc != 0 && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return {};
    // Reaching here with rc nonzero can only mean a warning; the picture is kept and the path is
    // logged once.
    if (rc != 0) {
        logDecodeWarningOnce(path, QString::fromLocal8Bit(tjGetErrorStr2(handle.get())));
        if (damaged)
            *damaged = true;
    }
    return image;
}

// Pictures the fast path refuses (CMYK, for one) go through Qt's own reader, also scaled while decoding.
QImage decodeWithQt(const QByteArray& jpeg, QSize target) {
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The orientation is applied later by upright(), so letting the reader turn the picture too
    // would turn it twice.
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxDecodedPixels * 4)
        return {};
    // Expanding gives a size that covers the target, and boundedTo keeps it no larger than the
    // full picture. For a 4000 × 3000 file and a 200 × 200 target, the integer arithmetic in
    // QSize::scaled gives 266 × 200.
    reader.setScaledSize(size.scaled(target, Qt::KeepAspectRatioByExpanding).boundedTo(size));
    return reader.read();
}

// EXIF codes 2 to 4 only mirror; 5 to 8 turn a quarter (6 clockwise, 8 three quarters), and 5 and
// 7 then mirror. Any other value, 1 included, leaves the picture as stored.
QImage upright(const QImage& stored, int orientation) {
    QTransform turn;
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        return stored.transformed(turn.rotate(90)).mirrored(true, false);
    case 6:
        return stored.transformed(turn.rotate(90));
    case 7:
        return stored.transformed(turn.rotate(90)).mirrored(false, true);
    case 8:
        return stored.transformed(turn.rotate(270));
    default:
        return stored;
    }
}

QSize atLeastOnePixel(QSize size) {
    // Turns zero or negative sizes into 1, so a box minus its border never gives an empty size to
    // fit or decode into.
    return size.expandedTo(QSize(1, 1));
}

bool canDrawText() {
    // Text needs a QGuiApplication for fonts; under a plain QCoreApplication the badge is drawn as
    // a bare 24 × 16 yellow shape.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

} // namespace

Thumbnail loadThumbnail(const QString& path, QSize box) {
    box = atLeastOnePixel(box);
    auto bytes = readJpegBytes(path);
    // A read failure is carried into facts, so one test below covers both steps, and the log takes
    // the error of the step that failed.
    auto facts = bytes ? probeJpegBytes(*bytes, path) : Result<JpegFacts>(fail(bytes.error()));
    if (!bytes || !facts) {
        logLine(QStringLiteral("thumbnail: %1").arg(bytes ? facts.error() : bytes.error()));
        return {fileTypeIcon(box), true};
    }
    // The upright photo is fitted into the box with its shape kept: a 3000 × 4000 upright photo in
    // a 125 × 80 box gives 60 × 80.
    const QSize target = atLeastOnePixel(facts->upright().scaled(box, Qt::KeepAspectRatio));
    // The decoder works on the stored orientation, so a quarter-turned photo asks for 80 × 60 in
    // the example above.
    const QSize storedTarget = facts->quarterTurned() ? target.transposed() : target;
    QImage picture = decodeWithTurbo(*bytes, facts->stored, storedTarget, path);
    if (picture.isNull())
        picture = decodeWithQt(*bytes, storedTarget);
    if (picture.isNull()) {
        logLine(QStringLiteral("thumbnail: %1 cannot be decoded").arg(path));
        return {fileTypeIcon(box), true};
    }
    picture = upright(picture, facts->orientation);
    if (picture.size() != target)
        picture = picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both decoders can return formats other than RGB32 (Qt's reader, for instance, may give
    // grayscale), so every thumbnail is converted to one format.
    return {picture.convertToFormat(QImage::Format_RGB32), false};
}

Result<QImage> decodeUprightAtLeast(const QString& path, QSize drawn, bool* damaged) {
    if (damaged)
        *damaged = false;
    auto bytes = readJpegBytes(path);
    if (!bytes)
        return fail(bytes.error());
    auto facts = probeJpegBytes(*bytes, path);
    if (!facts)
        return fail(facts.error());
    // Bounding by the upright full size keeps pickScale from ever needing more than 1/1. The
    // result is not scaled further, so it can be larger than drawn.
    const QSize target = atLeastOnePixel(drawn).boundedTo(facts->upright());
    const QSize storedTarget = facts->quarterTurned() ? target.transposed() : target;
    QImage picture = decodeWithTurbo(*bytes, facts->stored, storedTarget, path, damaged);
    if (picture.isNull())
        picture = decodeWithQt(*bytes, storedTarget);
    if (picture.isNull())
        return fail(QStringLiteral("%1 cannot be decoded").arg(path));
    return upright(picture, facts->orientation).convertToFormat(QImage::Format_RGB32);
}

QImage fileTypeIcon(QSize box) {
    box = atLeastOnePixel(box);
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A sheet with a folded corner showing a sun over a hill, as wide as the box allows but never huge.
    const qreal side = qMin<qreal>(qMin(box.width(), box.height()) * 0.8, 96.0);
    const QRectF sheet((box.width() - side * 0.8) / 2, (box.height() - side) / 2, side * 0.8, side);
    const qreal fold = side * 0.25;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    // The line width grows with the sheet but never drops below one pixel.
    painter.setPen(QPen(QColor(110, 110, 110), qMax<qreal>(1.0, side / 48)));
    painter.setBrush(QColor(245, 245, 245));
    painter.drawPath(outline);
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top()),
                     QPointF(sheet.right() - fold, sheet.top() + fold));
    painter.drawLine(QPointF(sheet.right() - fold, sheet.top() + fold),
                     QPointF(sheet.right(), sheet.top() + fold));
    const QRectF scene = sheet.adjusted(side * 0.12, side * 0.35, -side * 0.12, -side * 0.12);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 170, 225));
    painter.drawRect(scene);
    painter.setBrush(QColor(250, 200, 60));
    painter.drawEllipse(QPointF(scene.left() + scene.width() * 0.3, scene.top() + scene.height() * 0.3),
                        side * 0.07, side * 0.07);
    painter.setBrush(QColor(80, 150, 80));
    painter.drawPolygon(
        QPolygonF({scene.bottomLeft(), QPointF(scene.center().x(), scene.top() + scene.height() * 0.4),
                   scene.bottomRight()}));
    return image;
}

QSize fitIntoBox(QSize photo, QSize box) {
    // The arithmetic is 64-bit with truncation. A 4000 × 3000 photo in 119 × 74 first takes w =
    // 119, h = 89; that is too high, so h = 74 and w = 296000 / 3000 = 98, giving 98 × 74. A
    // non-positive photo size gives the whole box.
    const qint64 w0 = photo.width(), h0 = photo.height();
    if (w0 <= 0 || h0 <= 0)
        return atLeastOnePixel(box);
    qint64 w, h;
    if (w0 >= h0) {
        w = box.width();
        h = h0 * w / w0;
        if (h > box.height()) {
            h = box.height();
            w = w0 * h / h0;
        }
    } else {
        h = box.height();
        w = w0 * h / h0;
        if (w > box.width()) {
            w = box.width();
            h = h0 * w / w0;
        }
    }
    return atLeastOnePixel(QSize(int(w), int(h)));
}

FramedLayout framedLayout(QSize recordedPhoto, QSize box) {
    FramedLayout layout;
    // The box loses 6 pixels for the 3-pixel border on each side. A 125 × 80 box with a 4000 ×
    // 3000 photo gives a 98 × 74 thumbnail in a 104 × 80 panel.
    layout.thumbnail = fitIntoBox(recordedPhoto, atLeastOnePixel(box - QSize(6, 6)));
    layout.panel = layout.thumbnail + QSize(6, 6);
    return layout;
}

QString trayBadgeText(int number) {
    return QStringLiteral("〔%1〕").arg(number);
}

QImage framedThumbnail(const QString& path, QSize recordedPhoto, QSize box, const QString& badge) {
    const FramedLayout layout = framedLayout(recordedPhoto, box);
    const Thumbnail thumbnail = loadThumbnail(path, layout.thumbnail);
    QImage panel(layout.panel, QImage::Format_RGB32);
    panel.fill(Qt::white);
    QPainter painter(&panel);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Like the stretched picture slot it stands for: the thumbnail fills its rectangle exactly.
    painter.drawImage(QRect(layout.at, layout.thumbnail), thumbnail.image);
    if (!badge.isEmpty()) {
        // The badge shape starts at 24 × 16 and, when text can be drawn, takes the text's size
        // plus 4 × 2 pixels of padding.
        QRect shape(layout.at, QSize(24, 16));
        if (canDrawText()) {
            const QFontMetrics metrics(painter.font());
            shape.setSize(metrics.size(Qt::TextSingleLine, badge) + QSize(4, 2));
        }
        painter.fillRect(shape, Qt::yellow);
        if (canDrawText()) {
            painter.setPen(Qt::black);
            painter.drawText(shape, Qt::AlignCenter, badge);
        }
    }
    return panel;
}

QImage listThumbnail(const QString& path, QSize box) {
    box = atLeastOnePixel(box);
    // The 8 pixels leave room for the 6-pixel grey frame plus a pixel of white on each side once
    // centred. A 125 × 80 box gives an inner box of 117 × 72.
    const QSize inner = atLeastOnePixel(box - QSize(8, 8));
    auto size = uprightSize(path);
    // When the size cannot be read, the whole inner box is used, and loadThumbnail's icon fills
    // it.
    const QSize fitted = size ? fitIntoBox(*size, inner) : inner;
    const Thumbnail thumbnail = loadThumbnail(path, fitted);
    QImage image(box, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QSize frame = fitted + QSize(6, 6);
    // Integer halving puts any odd leftover pixel on the right or bottom.
    const QPoint frameAt((box.width() - frame.width()) / 2, (box.height() - frame.height()) / 2);
    QPainter painter(&image);
    painter.fillRect(QRect(frameAt, frame), QColor(208, 208, 208));
    painter.drawImage(QRect(frameAt + QPoint(3, 3), fitted), thumbnail.image);
    return image;
}

} // namespace orvane
