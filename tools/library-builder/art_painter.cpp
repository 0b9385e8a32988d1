/*
 * Renders the builder's decorative "art" pictures from JSON descriptions into transparent ARGB
 * images. artImage checks the size, handles text through TextStyle::fromJson and paintText, and
 * dispatches every other kind through a static table of painter functions. paintArt then encodes
 * the image as PNG. Missing keys fall back to each painter's defaults through colourOf and
 * numberOf, and the seeded generators keep bokeh and paper grain the same from build to build.
 */
#include "art_painter.h"

#include "image_blur.h"
#include "png_writer.h"
#include "scene_painter.h"

#include <QFontMetricsF>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QtMath>

namespace orvane::builder {

// Only texts of exactly 7 or 9 characters that start with '#' are parsed; anything else yields an
// invalid QColor. For "#ff000080" the first seven characters give red, and "80" is read as hex,
// giving alpha 128.
QColor colourFromText(const QString& text) {
    if (!text.startsWith(QLatin1Char('#')) || (text.size() != 7 && text.size() != 9))
        return {};
    QColor colour = QColor::fromString(text.left(7));
    if (text.size() == 9)
        colour.setAlpha(text.mid(7, 2).toInt(nullptr, 16));
    return colour;
}

namespace {

// A missing key or a text that colourFromText rejects both fall back, so a malformed colour does
// not fail the picture.
QColor colourOf(const QJsonObject& o, const char* key, const QColor& fallback) {
    const QColor c = colourFromText(o.value(QLatin1String(key)).toString());
    return c.isValid() ? c : fallback;
}

double numberOf(const QJsonObject& o, const char* key, double fallback) {
    return o.value(QLatin1String(key)).toDouble(fallback);
}

QImage transparentImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the fill is needed before anything is drawn onto
    // it.
    image.fill(Qt::transparent);
    return image;
}

// Builds the text as one path with its first baseline at the font ascent, so the top of the text
// is near y = 0. Horizontally, centred lines straddle x = 0, left-aligned lines start there and
// right-aligned lines end there. Callers place the path by its bounding rectangle. The pixel size
// is rounded and kept at 1 or more.
QPainterPath textPath(const TextStyle& style) {
    QFont font;
    font.setFamilies(style.fonts);
    font.setPixelSize(std::max(1, qRound(style.pixelSize)));
    font.setWeight(QFont::Weight(style.weight));
    font.setItalic(style.italic);
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.spacing);
    const QFontMetricsF metrics(font);
    QPainterPath path;
    if (style.vertical) {
        // One character under the other, each centred on the column.
        const double step = metrics.height() * 0.95 + style.spacing;
        double y = metrics.ascent();
        for (const QChar ch : style.text) {
            const QString s(ch);
            path.addText(QPointF(-metrics.horizontalAdvance(s) / 2, y), font, s);
            y += step;
        }
        return path;
    }
    const QStringList lines = style.text.split(QLatin1Char('\n'));
    double y = metrics.ascent();
    for (const QString& line : lines) {
        const double width = metrics.horizontalAdvance(line);
        double x = -width / 2;
        if (style.align & Qt::AlignLeft)
            x = 0;
        else if (style.align & Qt::AlignRight)
            x = -width;
        path.addText(QPointF(x, y), font, line);
        // Lines stack by lineSpacing, so a text of n lines is about n line spacings tall.
        y += metrics.lineSpacing();
    }
    return path;
}

// Draws a blurred copy of `path` in `colour` onto the target (shadows and glows).
void paintBlurred(QImage& target, const QPainterPath& path, const QColor& colour, double spread, int blur) {
    // The shape is drawn on a layer of its own, so the blur spreads only this shape before the
    // layer is laid over the target.
    QImage layer = transparentImage(target.size());
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    // A positive spread strokes the outline with a round pen, which widens the shape by half the
    // spread on each side before blurring; otherwise only the fill is drawn.
    p.setPen(spread > 0 ? QPen(colour, spread, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    p.setBrush(colour);
    p.drawPath(path);
    p.end();
    blurImage(layer, blur);
    QPainter onto(&target);
    onto.drawImage(0, 0, layer);
}

// A soft drop shadow: a rounded rectangle inset by default 1.5 times the blur, so the blurred edge
// fades out inside the image. With the default blur of 24, the inset is 36 pixels.
Result<QImage> shadowArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    const int blur = int(numberOf(art, "blur", 24));
    const double margin = numberOf(art, "inset", blur * 1.5);
    const double radius = numberOf(art, "radius", 6);
    QColor colour = colourOf(art, "colour", QColor(0, 0, 0));
    // The opacity replaces any alpha given in the colour text.
    colour.setAlphaF(numberOf(art, "opacity", 0.55));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(margin, margin, size.width() - 2 * margin, size.height() - 2 * margin), radius,
                      radius);
    p.end();
    blurImage(image, blur);
    return image;
}

Result<QImage> vignetteArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    QColor edge = colourOf(art, "colour", QColor(0, 0, 0));
    edge.setAlphaF(numberOf(art, "strength", 0.6));
    QColor clear = edge;
    clear.setAlpha(0);
    // The gradient is defined on a unit circle and the painter scales it to the image. The factor
    // 1.42 stretches it so radius 1 reaches the corners, and the centre stays clear out to "inner"
    // (0.55 by default) of that radius.
    QRadialGradient g(QPointF(0, 0), 1);
    g.setColorAt(0, clear);
    g.setColorAt(numberOf(art, "inner", 0.55), clear);
    g.setColorAt(1, edge);
    QPainter p(&image);
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.scale(size.width() / 2.0 * 1.42, size.height() / 2.0 * 1.42);
    // In the scaled coordinates this square is 1.42 times the image on each side, so it covers
    // every pixel.
    p.fillRect(QRectF(-1, -1, 2, 2), g);
    return image;
}

Result<QImage> glowArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    const QColor centre = colourOf(art, "colour", QColor(255, 240, 210, 200));
    const double falloff = numberOf(art, "falloff", 2);
    QRadialGradient g(QPointF(0, 0), 1);
    // Nine stops at t = 0, 1/8 … 1 give alpha = centre alpha × (1 − t)^falloff. With the default
    // falloff of 2, the alpha at half the radius is a quarter of the centre's, and it is zero at
    // the rim.
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        QColor c = centre;
        c.setAlphaF(centre.alphaF() * std::pow(1 - t, falloff));
        g.setColorAt(t, c);
    }
    QPainter p(&image);
    p.translate(size.width() / 2.0, size.height() / 2.0);
    p.scale(size.width() / 2.0, size.height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The ellipse fills the image and touches all four edges.
    p.drawEllipse(QPointF(0, 0), 1, 1);
    return image;
}

Result<QImage> bokehArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    // The seed defaults to 7, so the same JSON gives the same circles in every build.
    QRandomGenerator random(quint32(numberOf(art, "seed", 7)));
    QList<QColor> colours;
    for (const QJsonValue& c : art.value(QStringLiteral("colours")).toArray())
        colours.append(colourFromText(c.toString()));
    // An empty or missing colour list takes two warm defaults.
    if (colours.isEmpty())
        colours = {QColor(255, 236, 200), QColor(255, 200, 220)};
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    scene::bokeh(p, QRectF(QPointF(0, 0), size), int(numberOf(art, "count", 24)),
                 numberOf(art, "minRadius", 12), numberOf(art, "maxRadius", 60), colours, random);
    return image;
}

Result<QImage> spriteArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    QPainter p(&image);
    const QColor colour = colourOf(art, "colour", QColor(255, 182, 203));
    paintSprite(p, art.value(QStringLiteral("shape")).toString(), QRectF(QPointF(0, 0), size), colour,
                colourOf(art, "accent", colour.darker(120)));
    return image;
}

// A symmetric ornamental divider or an ornamental corner, drawn as thin tapered curls.
Result<QImage> flourishArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    const QColor colour = colourOf(art, "colour", QColor(226, 190, 120));
    // The line width defaults to a thirtieth of the height, and to at least 2 pixels.
    const double line = numberOf(art, "lineWidth", std::max(2.0, size.height() / 30.0));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double w = size.width();
    const double h = size.height();
    // The corner style draws two curls that meet at a knot 22% in from the top-left, with a small
    // ring there, two short hooks and three dots. m keeps the strokes two line widths away from
    // the edges.
    if (art.value(QStringLiteral("style")).toString() == QLatin1String("corner")) {
        const double m = line * 2;
        QPainterPath path;
        path.moveTo(w - m, m + h * 0.06);
        path.cubicTo(w * 0.55, m, w * 0.3, m + h * 0.14, w * 0.22, h * 0.22);
        path.moveTo(m + w * 0.06, h - m);
        path.cubicTo(m, h * 0.55, m + w * 0.14, h * 0.3, w * 0.22, h * 0.22);
        path.addEllipse(QPointF(w * 0.22, h * 0.22), w * 0.05, h * 0.05);
        path.moveTo(w * 0.42, m + h * 0.08);
        path.quadTo(w * 0.48, h * 0.2, w * 0.38, h * 0.24);
        path.moveTo(m + w * 0.08, h * 0.42);
        path.quadTo(w * 0.2, h * 0.48, w * 0.24, h * 0.38);
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (const QPointF& dot :
             {QPointF(w * 0.62, h * 0.1), QPointF(w * 0.1, h * 0.62), QPointF(w * 0.32, h * 0.32)})
            p.drawEllipse(dot, line * 1.2, line * 1.2);
        return image;
    }
    const double cy = h / 2;
    const double cx = w / 2;
    QPainterPath path;
    // The curls are sized by the height, not the width, so a wide strip keeps round curls and only
    // its straight lines grow. Side −1 mirrors every x about the centre.
    for (const int side : {-1, 1}) {
        // Curl beside the centre, then a long line that thins out towards the end.
        path.moveTo(cx + side * h * 0.35, cy);
        path.cubicTo(cx + side * h * 0.9, cy - h * 0.45, cx + side * h * 1.5, cy + h * 0.35,
                     cx + side * h * 1.0, cy + h * 0.2);
        path.moveTo(cx + side * h * 0.95, cy);
        // Each straight line stops two line widths before the edge, where a dot is drawn below.
        path.lineTo(cx + side * (w / 2 - line * 2), cy);
        path.moveTo(cx + side * h * 1.6, cy);
        path.cubicTo(cx + side * h * 1.9, cy - h * 0.42, cx + side * h * 2.4, cy - h * 0.3,
                     cx + side * h * 2.3, cy - h * 0.05);
    }
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    QPainterPath diamond;
    // The central diamond is 0.6 heights tall and 0.44 heights wide.
    diamond.moveTo(cx, cy - h * 0.3);
    diamond.lineTo(cx + h * 0.22, cy);
    diamond.lineTo(cx, cy + h * 0.3);
    diamond.lineTo(cx - h * 0.22, cy);
    diamond.closeSubpath();
    p.drawPath(diamond);
    for (const int side : {-1, 1})
        p.drawEllipse(QPointF(cx + side * (w / 2 - line * 2), cy), line * 1.3, line * 1.3);
    return image;
}

// An ornamental border with a transparent middle: outer band, thin inner line, corner jewels.
Result<QImage> frameArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    const QColor light = colourOf(art, "colour", QColor(243, 220, 160));
    const QColor dark = colourOf(art, "accent", QColor(166, 124, 52));
    const double t = numberOf(art, "thickness", 18);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half the band thickness, so the pen of width t, centred on it,
    // just reaches the image edge.
    const QRectF outer = QRectF(QPointF(0, 0), size).adjusted(t / 2, t / 2, -t / 2, -t / 2);
    QLinearGradient g(outer.topLeft(), outer.bottomRight());
    g.setColorAt(0, light);
    g.setColorAt(0.5, dark);
    g.setColorAt(1, light);
    p.setPen(QPen(QBrush(g), t));
    p.drawRect(outer);
    p.setPen(QPen(light, std::max(1.5, t / 6)));
    // The thin inner line sits 1.1 thicknesses inside the band's centre line; its width is a sixth
    // of the thickness, and at least 1.5 pixels.
    p.drawRect(outer.adjusted(t * 1.1, t * 1.1, -t * 1.1, -t * 1.1));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    // Each corner of the band gets a diamond with half-diagonals of 1.1 thicknesses, centred on
    // that corner.
    for (const QPointF& c : {outer.topLeft(), outer.topRight(), outer.bottomLeft(), outer.bottomRight()}) {
        QPainterPath jewel;
        jewel.moveTo(c.x(), c.y() - t * 1.1);
        jewel.lineTo(c.x() + t * 1.1, c.y());
        jewel.lineTo(c.x(), c.y() + t * 1.1);
        jewel.lineTo(c.x() - t * 1.1, c.y());
        jewel.closeSubpath();
        p.drawPath(jewel);
    }
    return image;
}

// A strip of film: a dark band with sprocket holes punched along both edges.
Result<QImage> filmArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(image.rect(), colourOf(art, "colour", QColor(18, 16, 16, 240)));
    // The hole height defaults to 5% of the strip height. Holes are 1.3 hole heights wide, repeat
    // every 2.1 hole heights starting 0.4 pitch in, and stop where a whole hole no longer fits. At
    // a height of 200, holes are 10 by 13 pixels, one every 21 pixels.
    const double hole = size.height() * numberOf(art, "hole", 0.05);
    const double pitch = hole * 2.1;
    // Light shows through the sprocket holes.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.setPen(Qt::NoPen);
    // Under Source composition the accent's own alpha (210 by default) becomes the hole's alpha
    // instead of blending over the dark band.
    p.setBrush(colourOf(art, "accent", QColor(236, 228, 212, 210)));
    for (double x = pitch * 0.4; x + hole * 1.3 < size.width(); x += pitch) {
        p.drawRoundedRect(QRectF(x, hole * 0.55, hole * 1.3, hole), hole * 0.2, hole * 0.2);
        p.drawRoundedRect(QRectF(x, size.height() - hole * 1.55, hole * 1.3, hole), hole * 0.2, hole * 0.2);
    }
    return image;
}

Result<QImage> paperArt(const QJsonObject& art, QSize size) {
    // Every pixel is written directly below, so no transparent fill is needed.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    const QColor base = colourOf(art, "colour", QColor(250, 246, 238));
    const int grain = int(numberOf(art, "grain", 6));
    QRandomGenerator random(quint32(numberOf(art, "seed", 3)));
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            // All three channels get the same offset n in −grain … grain (13 values with the
            // default of 6), clamped to 0–255. Alpha is 255 throughout, so the premultiplied
            // format holds the plain values.
            const int n = int(random.bounded(2 * grain + 1)) - grain;
            line[x] = qRgba(std::clamp(base.red() + n, 0, 255), std::clamp(base.green() + n, 0, 255),
                            std::clamp(base.blue() + n, 0, 255), 255);
        }
    }
    return image;
}

// A linear gradient from top to bottom, or a radial one from the middle: {"stops": [[at, "#colour"], ...]}.
Result<QImage> gradientArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    QGradient* gradient = nullptr;
    QLinearGradient linear(0, 0, 0, size.height());
    QRadialGradient radial(QPointF(0, 0), 1);
    const bool round = art.value(QStringLiteral("radial")).toBool();
    // Both gradients live on the stack, and the pointer picks one, so stops are added through a
    // single QGradient.
    gradient = round ? static_cast<QGradient*>(&radial) : static_cast<QGradient*>(&linear);
    const QJsonArray stops = art.value(QStringLiteral("stops")).toArray();
    // Fewer than two stops fail before any painting. Each stop is read as [position, colour]. A
    // stop that is not an array, or lacks a colour, yields an empty text and fails as an invalid
    // colour. A missing position reads as 0.
    if (stops.size() < 2)
        return fail(QStringLiteral("a gradient needs two stops or more"));
    for (const QJsonValue& stop : stops) {
        const QColor colour = colourFromText(stop.toArray().at(1).toString());
        if (!colour.isValid())
            return fail(QStringLiteral("gradient stop colour \"%1\" is no #rrggbb[aa]")
                            .arg(stop.toArray().at(1).toString()));
        gradient->setColorAt(stop.toArray().at(0).toDouble(), colour);
    }
    QPainter p(&image);
    if (round) {
        // The radial gradient is scaled as in vignetteArt: radius 1 reaches the corners.
        p.translate(size.width() / 2.0, size.height() / 2.0);
        p.scale(size.width() / 2.0 * 1.42, size.height() / 2.0 * 1.42);
        p.fillRect(QRectF(-1, -1, 2, 2), *gradient);
    } else {
        p.fillRect(image.rect(), *gradient);
    }
    return image;
}

// Light and dark squares: what shows through a transparent picture.
Result<QImage> checkerArt(const QJsonObject& art, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A cell is at least 4 pixels.
    const int cell = std::max(4, int(numberOf(art, "cell", 60)));
    const QColor light = colourOf(art, "colour", QColor(236, 236, 236));
    const QColor dark = colourOf(art, "accent", QColor(200, 200, 200));
    QPainter p(&image);
    // x and y step in whole cells, so (x + y) / cell is the sum of column and row numbers, and its
    // parity alternates the squares. Cells at the right and bottom are clipped at the image edge,
    // and every pixel gets painted.
    for (int y = 0; y < size.height(); y += cell)
        for (int x = 0; x < size.width(); x += cell)
            p.fillRect(QRect(x, y, cell, cell), ((x + y) / cell) % 2 ? dark : light);
    return image;
}

Result<QImage> sweepArt(const QJsonObject& art, QSize size) {
    QImage image = transparentImage(size);
    QColor peak = colourOf(art, "colour", QColor(255, 255, 255, 150));
    QColor clear = peak;
    clear.setAlpha(0);
    // A horizontal band that is transparent at both sides and peaks at the middle column with the
    // colour's alpha (150 by default).
    QLinearGradient g(QPointF(0, 0), QPointF(size.width(), 0));
    g.setColorAt(0, clear);
    g.setColorAt(0.5, peak);
    g.setColorAt(1, clear);
    QPainter p(&image);
    p.fillRect(image.rect(), g);
    return image;
}

} // namespace

TextStyle TextStyle::fromJson(const QJsonObject& o) {
    // Starts from TextStyle's defaults and overrides them only where keys are present.
    TextStyle style;
    style.text = o.value(QStringLiteral("text")).toString();
    // The font list is comma-separated, and each name is trimmed.
    if (o.contains(QStringLiteral("font")))
        style.fonts = o.value(QStringLiteral("font")).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (QString& font : style.fonts)
        font = font.trimmed();
    style.pixelSize = numberOf(o, "px", style.pixelSize);
    style.weight = int(numberOf(o, "weight", style.weight));
    style.italic = o.value(QStringLiteral("italic")).toBool();
    const QJsonValue fill = o.value(QStringLiteral("fill"));
    // A fill array gives the top and bottom colours; a single string sets both.
    if (fill.isArray()) {
        style.fillTop = colourFromText(fill.toArray().at(0).toString());
        style.fillBottom = colourFromText(fill.toArray().at(1).toString());
    } else if (fill.isString()) {
        style.fillTop = style.fillBottom = colourFromText(fill.toString());
    }
    style.outline = colourOf(o, "outline", style.outline);
    // The outline width and glow radius default to 3 and 12 only when their colour is visible;
    // otherwise they default to 0, which keeps that effect off.
    style.outlineWidth = numberOf(o, "outlineWidth", style.outline.alpha() ? 3 : 0);
    style.glow = colourOf(o, "glow", style.glow);
    style.glowRadius = int(numberOf(o, "glowRadius", style.glow.alpha() ? 12 : 0));
    style.shadow = colourOf(o, "shadow", style.shadow);
    if (o.value(QStringLiteral("shadowOffset")).isArray()) {
        const QJsonArray offset = o.value(QStringLiteral("shadowOffset")).toArray();
        style.shadowOffset = QPointF(offset.at(0).toDouble(), offset.at(1).toDouble());
    }
    style.shadowBlur = int(numberOf(o, "shadowBlur", style.shadowBlur));
    style.spacing = numberOf(o, "spacing", 0);
    style.vertical = o.value(QStringLiteral("vertical")).toBool();
    const QString align = o.value(QStringLiteral("align")).toString();
    // Any align value other than left or right, including a missing one, centres the text.
    style.align = align == QLatin1String("left")    ? int(Qt::AlignLeft | Qt::AlignVCenter)
                  : align == QLatin1String("right") ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                    : int(Qt::AlignCenter);
    return style;
}

void paintText(QImage& target, const QRectF& box, const TextStyle& style) {
    QPainterPath path = textPath(style);
    const QRectF bounds = path.boundingRect();
    // The path is centred on the box by bounding rectangles. Left and right alignment instead pin
    // the path's edge to the box edge, inset by the outline width so that the stroke stays inside
    // the box.
    QPointF offset = box.center() - bounds.center();
    if (style.align & Qt::AlignLeft)
        offset.setX(box.left() - bounds.left() + style.outlineWidth);
    else if (style.align & Qt::AlignRight)
        offset.setX(box.right() - bounds.right() - style.outlineWidth);
    path.translate(offset);

    // Layers are painted back to front: glow, then shadow, then outline, then fill.
    if (style.glow.alpha() > 0 && style.glowRadius > 0)
        paintBlurred(target, path, style.glow, style.glowRadius * 0.8, style.glowRadius);
    if (style.shadow.alpha() > 0)
        paintBlurred(target, path.translated(style.shadowOffset), style.shadow, style.outlineWidth * 2,
                     style.shadowBlur);
    QPainter p(&target);
    p.setRenderHint(QPainter::Antialiasing);
    if (style.outline.alpha() > 0 && style.outlineWidth > 0) {
        // The pen is twice the outline width because half of a stroke lies inside the glyphs,
        // where the fill drawn next covers it.
        p.setPen(QPen(style.outline, style.outlineWidth * 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(style.outline);
        p.drawPath(path);
    }
    const QRectF filled = path.boundingRect();
    // The gradient spans the translated path's bounds, so fillTop and fillBottom land on the top
    // and bottom of the text itself.
    QLinearGradient fill(filled.topLeft(), filled.bottomLeft());
    fill.setColorAt(0, style.fillTop);
    fill.setColorAt(1, style.fillBottom);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
}

Result<QImage> artImage(const QJsonObject& art, QSize size) {
    // Each side must be 1 to 4096 pixels.
    if (size.isEmpty() || size.width() > 4096 || size.height() > 4096)
        return fail(QStringLiteral("art size %1 x %2 is out of range").arg(size.width()).arg(size.height()));
    const QString kind = art.value(QStringLiteral("kind")).toString();
    // Text is handled before the table because it needs the style parse and a non-empty text.
    if (kind == QLatin1String("text")) {
        const TextStyle style = TextStyle::fromJson(art);
        if (style.text.isEmpty())
            return fail(QStringLiteral("text art without \"text\""));
        QImage image = transparentImage(size);
        paintText(image, QRectF(QPointF(0, 0), size), style);
        return image;
    }
    using Painter = Result<QImage> (*)(const QJsonObject&, QSize);
    // The table is built once, on the first call, as a function-local static.
    static const QHash<QString, Painter> painters{
        {QStringLiteral("shadow"), shadowArt},   {QStringLiteral("vignette"), vignetteArt},
        {QStringLiteral("glow"), glowArt},       {QStringLiteral("bokeh"), bokehArt},
        {QStringLiteral("sprite"), spriteArt},   {QStringLiteral("flourish"), flourishArt},
        {QStringLiteral("frame"), frameArt},     {QStringLiteral("film"), filmArt},
        {QStringLiteral("paper"), paperArt},     {QStringLiteral("sweep"), sweepArt},
        {QStringLiteral("checker"), checkerArt}, {QStringLiteral("gradient"), gradientArt},
    };
    const auto found = painters.constFind(kind);
    if (found == painters.constEnd())
        return fail(QStringLiteral("unknown art kind \"%1\"").arg(kind));
    return (*found)(art, size);
}

Result<QByteArray> paintArt(const QJsonObject& art, QSize size) {
    // Errors pass through unchanged; only a successful image is encoded.
    Result<QImage> image = artImage(art, size);
    if (!image.ok())
        return fail(image.error());
    return encodeFastPng(image.value());
}

} // namespace orvane::builder
