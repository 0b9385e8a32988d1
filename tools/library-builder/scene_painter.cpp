/*
 * Painting helpers shared by the scenes, and the two entry points that turn a recipe file into a
 * picture. The functions in the scene namespace each draw one layer (a gradient sky, hills, glows,
 * clouds or bokeh discs) through a caller's QPainter. They take their positions from the caller's
 * QRandomGenerator, so the seed fixes the layout. waterReflection, grain and vignette work on a
 * whole QImage instead, and waterReflection opens its own painter, so callers must end theirs
 * first. paintSceneFile reads and checks a recipe's [photo] section and calls paintScene;
 * writeDemoPhoto turns that picture when asked and writes it as a JPEG with an EXIF orientation
 * tag.
 */
#include "scene_painter.h"

#include "library/ini_file.h"
#include "library/packed_file.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPainterPath>

namespace orvane::builder {

namespace scene {

// A vertical gradient from the top edge of area to its bottom edge. Stop positions are fractions
// of its height, so {0.5, colour} lands halfway down.
void skyGradient(QPainter& p, const QRectF& area, std::initializer_list<std::pair<double, QColor>> stops) {
    QLinearGradient g(area.topLeft(), area.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(area, g);
}

void ridge(QPainter& p, QSizeF size, double baseY, double amplitude, const QColor& colour,
           QRandomGenerator& random, double roughness) {
    // Midpoint displacement: large swells with finer detail on top, like a real skyline of hills.
    const int segments = 128;
    // 129 heights for 128 segments. The two ends get random offsets within ±amplitude/2 of baseY.
    std::vector<double> heights(segments + 1, 0.0);
    heights.front() = (random.generateDouble() - 0.5) * amplitude;
    heights.back() = (random.generateDouble() - 0.5) * amplitude;
    double spread = amplitude;
    // Each pass fills the midpoints between points already set: step 128 sets index 64, step 64
    // sets 32 and 96, and so on until step 2 fills the odd indices, so every entry gets a value.
    // The random offset is multiplied by roughness after each pass, so a roughness below 1 keeps
    // the fine detail small.
    for (int step = segments; step > 1; step /= 2) {
        for (int i = step / 2; i < segments; i += step)
            heights[size_t(i)] = (heights[size_t(i - step / 2)] + heights[size_t(i + step / 2)]) / 2 +
                                 (random.generateDouble() - 0.5) * spread;
        spread *= roughness;
    }
    QPainterPath path;
    // The outline starts at the bottom-left, follows the heights and closes along the bottom, so
    // each hill is filled down to the bottom of the image.
    path.moveTo(0, size.height());
    for (int i = 0; i <= segments; ++i)
        path.lineTo(size.width() * i / segments, baseY + heights[size_t(i)]);
    path.lineTo(size.width(), size.height());
    path.closeSubpath();
    // The shading runs from amplitude above baseY down to the bottom edge, where it reaches
    // darker(135).
    QLinearGradient shade(0, baseY - amplitude, 0, size.height());
    shade.setColorAt(0, colour);
    shade.setColorAt(1, colour.darker(135));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(path);
}

// The stops are full colour at the centre, 35% of the colour's alpha at 35% of the radius, and
// transparent at the edge, so the light fades out smoothly.
void glow(QPainter& p, QPointF centre, double radius, const QColor& colour) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, colour);
    QColor mid = colour;
    mid.setAlphaF(colour.alphaF() * 0.35);
    g.setColorAt(0.35, mid);
    QColor none = colour;
    none.setAlpha(0);
    g.setColorAt(1, none);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(centre, radius, radius);
}

// Each cloud is nine elliptical puffs around a random centre inside area, and its width is 12–30%
// of the area's width.
void clouds(QPainter& p, const QRectF& area, int count, const QColor& colour, QRandomGenerator& random) {
    for (int c = 0; c < count; ++c) {
        const QPointF centre(area.left() + random.generateDouble() * area.width(),
                             area.top() + random.generateDouble() * area.height());
        const double width = area.width() * (0.12 + random.generateDouble() * 0.18);
        for (int puff = 0; puff < 9; ++puff) {
            // The vertical offset spans −0.7 to +0.3 of the spread, so most puffs sit above the
            // centre and the cloud has a flatter base.
            const QPointF at = centre + QPointF((random.generateDouble() - 0.5) * width,
                                                (random.generateDouble() - 0.7) * width * 0.18);
            const double r = width * (0.12 + random.generateDouble() * 0.14);
            QRadialGradient g(at, r);
            QColor core = colour;
            g.setColorAt(0, core);
            core.setAlphaF(colour.alphaF() * 0.6);
            g.setColorAt(0.6, core);
            core.setAlpha(0);
            g.setColorAt(1, core);
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(at, r * 1.6, r);
        }
    }
}

// Each disc is flat inside at 70% of its alpha, has a brighter rim at 92% of the radius and fades
// to transparent at the edge. The alpha is the colour's own alpha times 0.35–0.85, and colours are
// used in turn by index.
void bokeh(QPainter& p, const QRectF& area, int count, double minRadius, double maxRadius,
           const QList<QColor>& colours, QRandomGenerator& random) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double r = minRadius + random.generateDouble() * (maxRadius - minRadius);
        const QPointF c(area.left() + random.generateDouble() * area.width(),
                        area.top() + random.generateDouble() * area.height());
        QColor colour = colours.at(i % colours.size());
        const double alpha = colour.alphaF() * (0.35 + random.generateDouble() * 0.5);
        QRadialGradient g(c, r);
        colour.setAlphaF(alpha * 0.7);
        g.setColorAt(0, colour);
        g.setColorAt(0.8, colour);
        colour.setAlphaF(alpha);
        g.setColorAt(0.92, colour);
        colour.setAlpha(0);
        g.setColorAt(1, colour);
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
}

void waterReflection(QImage& image, int horizon, const QColor& tint, QRandomGenerator& random) {
    // The rows above the horizon are copied before painting, so each mirrored row reads the
    // original picture and never a row this loop has already drawn.
    const QImage above = image.copy(0, 0, image.width(), horizon);
    QPainter p(&image);
    for (int y = horizon; y < image.height(); ++y) {
        // Row k below the horizon takes source row horizon − 1 − int(0.9k), which squashes the
        // reflection to 90%: with a horizon of 620, row 630 copies row 610. The loop stops once
        // the source row would lie above the top edge.
        const int mirrored = horizon - 1 - int((y - horizon) * 0.9);
        if (mirrored < 0)
            break;
        // Each row is shifted sideways by a sine of y with a random phase. The shift is up to 2 px
        // at the horizon and grows by 0.02 px per row, reaching 4 px 100 rows down.
        const int ripple = int(std::sin(y * 0.35 + random.generateDouble()) * (2 + (y - horizon) * 0.02));
        p.drawImage(QPointF(ripple, y), above, QRectF(0, mirrored, image.width(), 1));
    }
    // The tint goes from alpha 70 at the horizon to 170 at the bottom, so the water darkens toward
    // the viewer.
    QLinearGradient water(0, horizon, 0, image.height());
    QColor near = tint;
    water.setColorAt(0, QColor(tint.red(), tint.green(), tint.blue(), 70));
    near.setAlpha(170);
    water.setColorAt(1, near);
    p.fillRect(QRect(0, horizon, image.width(), image.height() - horizon), water);
    // Glints on the ripples.
    p.setPen(Qt::NoPen);
    // One glint per 6 px of width. pow(·, 1.6) bunches the glints near the horizon, and glints
    // lower down can be longer.
    for (int i = 0; i < image.width() / 6; ++i) {
        const double y = horizon + std::pow(random.generateDouble(), 1.6) * (image.height() - horizon);
        const double x = random.generateDouble() * image.width();
        const double len = 6 + random.generateDouble() * 30 * (1 + (y - horizon) / image.height());
        p.setBrush(QColor(255, 255, 255, 25 + int(random.bounded(40))));
        p.drawRect(QRectF(x, y, len, 1.5));
    }
}

void grain(QImage& image, int amount, quint32 seed) {
    // The generator has its own seed, so the noise does not depend on how many random values the
    // scene used.
    QRandomGenerator random(seed);
    // Converting to RGB32 drops the alpha and gives a 32-bit QRgb per pixel, which the scanline
    // loop below relies on.
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The same offset is added to all three channels, so the noise is grey. An amount of 5
            // gives bounded(11) − 5, a value from −5 to 5, and the result is clamped to 0–255.
            const int n = int(random.bounded(2 * amount + 1)) - amount;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
}

void vignette(QImage& image, double strength) {
    QPainter p(&image);
    // The gradient is defined in unit coordinates and then scaled, so a radius of 1 becomes 0.72
    // of the width across and 0.72 of the height down, which makes an ellipse with the image's
    // proportions.
    QRadialGradient g(QPointF(0, 0), 1);
    g.setColorAt(0, QColor(0, 0, 0, 0));
    g.setColorAt(0.6, QColor(0, 0, 0, 0));
    // Clear out to 0.6 of the radius, about 0.43 of the width from the centre, then darkening. The
    // corners lie at about 0.98, which is nearly the full alpha: 71 for a strength of 0.28.
    g.setColorAt(1, QColor(0, 0, 0, int(255 * strength)));
    p.translate(image.width() / 2.0, image.height() / 2.0);
    p.scale(image.width() * 0.72, image.height() * 0.72);
    p.fillRect(QRectF(-1, -1, 2, 2), g);
}

} // namespace scene

// [photo] size must be WxH, such as 1600x1200. It fails if the value doesn't split into exactly
// two parts, if either part isn't a number (toInt gives 0, which makes the size empty), or if
// either side is over 4000. A seed that isn't a number reads as 0.
Result<QImage> paintSceneFile(const QString& recipeFile) {
    Result<QByteArray> bytes = readWholeFile(recipeFile);
    if (!bytes.ok())
        return fail(bytes.error());
    const IniFile ini = IniFile::parse(QString::fromUtf8(bytes.value()));
    const QString section = QStringLiteral("photo");
    const QStringList size = ini.value(section, QStringLiteral("size")).split(QLatin1Char('x'));
    const QSize pixels = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
    if (pixels.isEmpty() || pixels.width() > 4000 || pixels.height() > 4000)
        return fail(QStringLiteral("%1: [photo] size must be WxH").arg(recipeFile));
    const QString name = ini.value(section, QStringLiteral("scene"));
    QImage image = paintScene(name, pixels, ini.value(section, QStringLiteral("seed")).toUInt());
    // The size has already been checked, so a null image here means paintScene did not know the
    // scene name.
    if (image.isNull())
        return fail(QStringLiteral("%1: unknown scene \"%2\"").arg(recipeFile, name));
    return image;
}

namespace {

// An APP1 segment with a one-entry EXIF block: Orientation (0x0112) = `orientation`. Qt's JPEG writer
// turns the pixels instead of tagging them, so the tag is written here.
QByteArray exifOrientationSegment(int orientation) {
    QByteArray tiff("MM\0*\0\0\0\x08", 8);      // big-endian TIFF header, first directory at 8
    tiff.append("\0\x01", 2);                   // one entry
    tiff.append("\x01\x12\0\x03\0\0\0\x01", 8); // Orientation, SHORT, one value
    tiff.append(char(0));
    tiff.append(char(orientation));
    tiff.append("\0\0", 2);     // value padding
    tiff.append("\0\0\0\0", 4); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    // A JPEG segment's length counts its own two bytes and the payload, but not the FF E1 marker:
    // 6 + 26 = 32 payload bytes give a length of 34.
    const int length = int(payload.size()) + 2;
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(length >> 8));
    segment.append(char(length & 0xFF));
    return segment + payload;
}

} // namespace

Status writeDemoPhoto(const QString& recipeFile, const QString& targetJpeg) {
    Result<QImage> upright = paintSceneFile(recipeFile);
    if (!upright.ok())
        return fail(upright.error());
    const IniFile ini = IniFile::parse(QString::fromUtf8(readWholeFile(recipeFile).value()));
    const int orientation = ini.value(QStringLiteral("photo"), QStringLiteral("orientation")).toInt();
    // Orientations 0 and 1 are written upright with no tag. Only 6 is rotated and tagged.
    if (orientation != 0 && orientation != 1 && orientation != 6)
        return fail(QStringLiteral("%1: only orientations 1 and 6 are made").arg(recipeFile));
    // Orientation 6 is a picture stored a quarter turn to the left, as a camera held upright writes it.
    const QImage stored =
        orientation == 6 ? upright.value().transformed(QTransform().rotate(-90)) : upright.value();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // JPEG quality 88. The buffer collects the whole file so the EXIF segment can be spliced in
    // before it is written.
    if (!stored.save(&buffer, "JPEG", 88))
        return fail(QStringLiteral("cannot encode %1").arg(targetJpeg));
    if (orientation == 6)
        jpeg.insert(2, exifOrientationSegment(orientation)); // right after the start-of-image marker
    return writeWholeFile(targetJpeg, jpeg);
}

} // namespace orvane::builder
