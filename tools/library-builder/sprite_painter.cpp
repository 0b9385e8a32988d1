// Small decorative sprites shared by movie art and effect frames.
#include "art_painter.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace orvane::builder {

namespace {

// Draws a heart filling `r`: it starts at the bottom tip (half width, 97% height), runs two
// mirrored cubics up to the notch at 28% height and back. The control points at -5% and 105% width
// make the lobes full, so the outline can stray slightly outside `r`.
QPainterPath heartPath(const QRectF& r) {
    QPainterPath path;
    const double w = r.width();
    const double h = r.height();
    path.moveTo(r.left() + w * 0.5, r.top() + h * 0.97);
    path.cubicTo(r.left() - w * 0.05, r.top() + h * 0.6, r.left() + w * 0.02, r.top() + h * 0.05,
                 r.left() + w * 0.5, r.top() + h * 0.28);
    path.cubicTo(r.left() + w * 0.98, r.top() + h * 0.05, r.left() + w * 1.05, r.top() + h * 0.6,
                 r.left() + w * 0.5, r.top() + h * 0.97);
    return path;
}

// Alternates outer and inner radius over 2 × `points` vertices, each 180 / `points` degrees apart.
// With 5 points that gives 10 vertices 36° apart. Qt's y axis points down, so the default `turn`
// of -90 puts the first outer tip straight up.
QPainterPath starPath(const QPointF& c, double outer, double inner, int points, double turn = -90) {
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 ? inner : outer;
        const double angle = qDegreesToRadians(turn + i * 180.0 / points);
        const QPointF p(c.x() + radius * std::cos(angle), c.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

QPainterPath petalPath(const QRectF& r) {
    // A teardrop: round at the bottom, a soft point at the top with a little notch.
    QPainterPath path;
    const double w = r.width();
    const double h = r.height();
    // Starts at the notch 8% below the top, goes down the right side to the bottom centre, then
    // back up the left side.
    path.moveTo(r.left() + w * 0.5, r.top() + h * 0.08);
    path.cubicTo(r.left() + w * 1.05, r.top() + h * 0.3, r.left() + w * 0.95, r.top() + h * 0.95,
                 r.left() + w * 0.5, r.bottom());
    path.cubicTo(r.left() + w * 0.05, r.top() + h * 0.95, r.left() - w * 0.05, r.top() + h * 0.3,
                 r.left() + w * 0.5, r.top() + h * 0.08);
    return path;
}

// The gradient runs from the top edge of `r` to its bottom edge, whatever the rectangle's width.
QLinearGradient verticalGradient(const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    return g;
}

} // namespace

// Draws the sprite named by `shape` centred in `box`. Any name it does not recognise falls through
// to a petal. save() and restore() bracket all drawing, so the caller's pen, brush and transform
// come back unchanged.
void paintSprite(QPainter& painter, const QString& shape, const QRectF& box, const QColor& colour,
                 const QColor& accent) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF c = box.center();
    // Half the shorter side, so the sprite stays round and fits inside a box that is not square.
    const double r = std::min(box.width(), box.height()) / 2;
    if (shape == QLatin1String("heart")) {
        const QRectF square(c.x() - r, c.y() - r, 2 * r, 2 * r);
        painter.setBrush(verticalGradient(square, colour.lighter(125), accent));
        painter.drawPath(heartPath(square));
        QColor shine(255, 255, 255, 110);
        painter.setBrush(shine);
        // A translucent white highlight on the upper-left lobe.
        painter.drawEllipse(QRectF(c.x() - r * 0.62, c.y() - r * 0.55, r * 0.36, r * 0.24));
    } else if (shape == QLatin1String("star")) {
        QRadialGradient g(c, r);
        g.setColorAt(0, accent);
        g.setColorAt(1, colour);
        painter.setBrush(g);
        painter.drawPath(starPath(c, r, r * 0.45, 5));
    } else if (shape == QLatin1String("sparkle")) {
        QRadialGradient glow(c, r);
        QColor soft = colour;
        // The halo keeps 45% of the colour's own alpha and fades to transparent at the rim.
        soft.setAlphaF(colour.alphaF() * 0.45);
        glow.setColorAt(0, soft);
        glow.setColorAt(1, Qt::transparent);
        painter.setBrush(glow);
        painter.drawEllipse(c, r, r);
        painter.setBrush(accent);
        // A long thin four-point cross, then a shorter one turned 45° so its tips fall between the
        // first.
        painter.drawPath(starPath(c, r * 0.95, r * 0.09, 4));
        painter.drawPath(starPath(c, r * 0.45, r * 0.06, 4, -45));
    } else if (shape == QLatin1String("leaf")) {
        QPainterPath leaf;
        leaf.moveTo(c.x(), c.y() - r);
        leaf.quadTo(c.x() + r * 0.75, c.y(), c.x(), c.y() + r);
        leaf.quadTo(c.x() - r * 0.75, c.y(), c.x(), c.y() - r);
        // This gradient spans the whole box, not the leaf's square, so on a tall box the colour
        // change is stretched.
        painter.setBrush(verticalGradient(box, colour, accent));
        painter.drawPath(leaf);
        // The midrib is at least one pixel wide, so it stays visible on tiny sprites.
        painter.setPen(QPen(accent.darker(130), std::max(1.0, r * 0.05)));
        painter.drawLine(QPointF(c.x(), c.y() - r * 0.85), QPointF(c.x(), c.y() + r * 0.9));
    } else if (shape == QLatin1String("flower")) {
        for (int i = 0; i < 5; ++i) {
            // Each petal gets its own save and restore, so the rotations do not add up. Petal i
            // sits at i × 72°, and five of them close the circle.
            painter.save();
            painter.translate(c);
            painter.rotate(i * 72);
            // Each petal reaches from the centre up to distance r before it is rotated.
            const QRectF petal(-r * 0.34, -r, r * 0.68, r);
            painter.setBrush(verticalGradient(petal, colour.lighter(115), accent));
            painter.drawPath(petalPath(petal));
            painter.restore();
        }
        painter.setBrush(QColor(255, 214, 102));
        painter.drawEllipse(c, r * 0.2, r * 0.2);
    } else if (shape == QLatin1String("snowflake")) {
        // The snowflake is drawn entirely with pen strokes, and the round caps soften the ends of
        // the arms.
        QPen pen(colour, std::max(1.0, r * 0.09), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        // Six arms 60° apart, each with two side branches starting at 55% of its length.
        for (int i = 0; i < 6; ++i) {
            painter.save();
            painter.translate(c);
            painter.rotate(i * 60);
            painter.drawLine(QPointF(0, 0), QPointF(0, -r));
            painter.drawLine(QPointF(0, -r * 0.55), QPointF(r * 0.28, -r * 0.78));
            painter.drawLine(QPointF(0, -r * 0.55), QPointF(-r * 0.28, -r * 0.78));
            painter.restore();
        }
    } else if (shape == QLatin1String("bubble")) {
        QRadialGradient g(c, r);
        QColor inner = colour;
        // The inside keeps 8% of the colour's alpha up to 82% of the radius, then turns to the
        // accent rim by 97%.
        inner.setAlphaF(colour.alphaF() * 0.08);
        QColor rim = accent;
        g.setColorAt(0, inner);
        g.setColorAt(0.82, inner);
        g.setColorAt(0.97, rim);
        g.setColorAt(1, Qt::transparent);
        painter.setBrush(g);
        painter.drawEllipse(c, r, r);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawEllipse(QRectF(c.x() - r * 0.55, c.y() - r * 0.6, r * 0.38, r * 0.26));
    } else {
        // petal, the default
        painter.translate(c);
        // The outer restore() undoes this translate and rotate, since this branch has no save of
        // its own.
        painter.rotate(25);
        const QRectF petal(-r * 0.6, -r, r * 1.2, 2 * r);
        painter.setBrush(verticalGradient(petal, colour, accent));
        painter.drawPath(petalPath(petal));
    }
    painter.restore();
}

} // namespace orvane::builder
