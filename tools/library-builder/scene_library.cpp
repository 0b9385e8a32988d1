// The painted scenes of the demo photos and the default background picture.
#include "art_painter.h"
#include "scene_painter.h"

#include <QHash>
#include <QPainterPath>
#include <QtMath>

namespace orvane::builder {

using namespace scene;

namespace {

// Every scene starts on this opaque black premultiplied canvas, so any area a scene leaves
// unpainted shows as black.
QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Fills everything from baseY down before drawing the trees, so they stand on solid ground and a
// nearer row hides the foot of the rows painted before it.
void pineRow(QPainter& p, QSizeF size, double baseY, double height, const QColor& colour,
             QRandomGenerator& random) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(0, baseY, size.width(), size.height() - baseY));
    // Trees start 20 px left of the picture and run 20 px past its right edge, so the row has no
    // gaps at the sides. The spacing is 18–38% of height, so neighbouring trees overlap.
    for (double x = -20; x < size.width() + 20; x += height * (0.18 + random.generateDouble() * 0.2)) {
        // Each tree is 60–110% of the nominal height.
        const double h = height * (0.6 + random.generateDouble() * 0.5);
        QPainterPath tree;
        tree.moveTo(x, baseY - h);
        // Right side, top to bottom: at each of four tiers the outline steps out to 0.09·h·tier
        // and back in to 0.03·h·tier, which gives layers of branches. For h = 100 the lowest tier
        // reaches x + 36 and then pulls in to x + 12 on the baseline.
        for (int tier = 1; tier <= 4; ++tier) {
            const double y = baseY - h + h * tier / 4.0;
            tree.lineTo(x + h * 0.09 * tier, y);
            tree.lineTo(x + h * 0.03 * tier, y);
        }
        // Left side, mirrored and walked bottom tier first, so the path climbs back toward the top
        // point and closes there.
        for (int tier = 4; tier >= 1; --tier) {
            const double y = baseY - h + h * tier / 4.0;
            tree.lineTo(x - h * 0.03 * tier, y);
            tree.lineTo(x - h * 0.09 * tier, y);
        }
        tree.closeSubpath();
        p.drawPath(tree);
    }
}

QImage sunsetLake(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    // The horizon sits at 62% of the height. waterReflection later replaces everything below it
    // with a mirror of what is painted above.
    const double w = size.width(), h = size.height(), horizon = h * 0.62;
    {
        // This painter lives in the inner block so that it ends before waterReflection opens its
        // own painter on the same image; a QImage can have only one active painter at a time.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        skyGradient(p, QRectF(0, 0, w, horizon),
                    {{0, QColor(29, 43, 100)}, {0.5, QColor(201, 92, 110)}, {1, QColor(250, 208, 120)}});
        // A wide soft halo and a small bright disc at the same point together make the sun.
        glow(p, QPointF(w * 0.62, horizon - h * 0.07), w * 0.35, QColor(255, 220, 150, 170));
        glow(p, QPointF(w * 0.62, horizon - h * 0.07), w * 0.045, QColor(255, 250, 225, 255));
        clouds(p, QRectF(0, h * 0.08, w, h * 0.25), 5, QColor(255, 170, 170, 60), random);
        // The farther, paler ridge is drawn first, so the nearer, darker one overlaps its foot.
        ridge(p, size, horizon - h * 0.12, h * 0.14, QColor(112, 88, 140), random);
        ridge(p, size, horizon - h * 0.05, h * 0.08, QColor(66, 52, 96), random, 0.6);
        // The pines stand on the horizon line. Their solid band below it is overwritten by the
        // reflection.
        pineRow(p, size, horizon, h * 0.07, QColor(28, 26, 46), random);
    }
    waterReflection(image, int(horizon), QColor(30, 36, 80), random);
    return image;
}

QImage beach(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    // There is no reflection here, so a single painter serves the whole scene. The horizon is at
    // half the height.
    const double w = size.width(), h = size.height(), horizon = h * 0.5;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, horizon), {{0, QColor(58, 140, 214)}, {1, QColor(196, 232, 255)}});
    glow(p, QPointF(w * 0.85, h * 0.12), w * 0.3, QColor(255, 250, 220, 150));
    clouds(p, QRectF(0, h * 0.05, w, h * 0.3), 6, QColor(255, 255, 255, 150), random);
    // The sea is a band from the horizon down to 76% of the height; the sand drawn later covers
    // its lower part.
    skyGradient(p, QRectF(0, horizon, w, h * 0.26), {{0, QColor(24, 110, 150)}, {1, QColor(60, 200, 200)}});
    p.setPen(QPen(QColor(255, 255, 255, 60), 2));
    for (int i = 0; i < 60; ++i) {
        // pow(·, 1.5) bunches the wave highlights near the horizon, within the top quarter of the
        // height below it.
        const double y = horizon + std::pow(random.generateDouble(), 1.5) * h * 0.25;
        const double x = random.generateDouble() * w;
        p.drawLine(QPointF(x, y), QPointF(x + 20 + random.generateDouble() * 80, y));
    }
    QPainterPath shore;
    shore.moveTo(0, h * 0.74);
    shore.cubicTo(w * 0.3, h * 0.70, w * 0.6, h * 0.78, w, h * 0.73);
    shore.lineTo(w, h);
    shore.lineTo(0, h);
    shore.closeSubpath();
    QLinearGradient sand(0, h * 0.7, 0, h);
    sand.setColorAt(0, QColor(214, 196, 150));
    sand.setColorAt(0.12, QColor(236, 219, 176));
    sand.setColorAt(1, QColor(222, 196, 146));
    // The white 5 px pen outlines the sand, which draws a line of surf along the shore.
    p.setPen(QPen(QColor(255, 255, 255, 200), 5));
    p.setBrush(sand);
    p.drawPath(shore);
    // A palm leaning in from the left.
    p.setPen(QPen(QColor(70, 52, 36), w * 0.018, Qt::SolidLine, Qt::RoundCap));
    // The trunk rises from the bottom edge at 6% of the width and curves up to the crown at (0.2w,
    // 0.2h), where the fronds are anchored.
    QPainterPath trunk;
    trunk.moveTo(w * 0.06, h);
    trunk.cubicTo(w * 0.08, h * 0.6, w * 0.12, h * 0.35, w * 0.2, h * 0.2);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(34, 92, 52));
    for (int i = 0; i < 7; ++i) {
        // Seven fronds fan out from -170° in 38° steps, plus up to 10° of jitter each, so the last
        // one lies near 58°.
        const double angle = -170 + i * 38 + random.generateDouble() * 10;
        // save/restore undoes the translate and rotate, so each frond starts from the
        // untransformed frame instead of adding to the previous frond's rotation.
        p.save();
        p.translate(w * 0.2, h * 0.2);
        p.rotate(angle);
        QPainterPath frond;
        frond.moveTo(0, 0);
        frond.quadTo(w * 0.09, -h * 0.06, w * 0.2, h * 0.04);
        frond.quadTo(w * 0.09, -h * 0.01, 0, 0);
        p.drawPath(frond);
        p.restore();
    }
    return image;
}

QImage flowerField(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h * 0.6), {{0, QColor(120, 180, 235)}, {1, QColor(235, 244, 250)}});
    clouds(p, QRectF(0, h * 0.05, w, h * 0.25), 4, QColor(255, 255, 255, 170), random);
    ridge(p, size, h * 0.5, h * 0.08, QColor(130, 170, 160), random);
    ridge(p, size, h * 0.58, h * 0.06, QColor(92, 150, 80), random, 0.5);
    skyGradient(p, QRectF(0, h * 0.62, w, h * 0.38), {{0, QColor(96, 150, 60)}, {1, QColor(40, 96, 30)}});
    const QColor flowers[] = {QColor(235, 60, 80), QColor(250, 210, 60), QColor(255, 250, 245),
                              QColor(170, 90, 200), QColor(255, 140, 60)};
    p.setPen(Qt::NoPen);
    // pow(·, 0.7) pushes depth toward 1, so more of the 5000 flowers sit low in the picture and
    // near the viewer.
    for (int i = 0; i < 5000; ++i) {
        const double depth = std::pow(random.generateDouble(), 0.7);
        // A depth of 0 puts a flower at 60% of the height, and a depth of 1 puts it slightly below
        // the bottom edge.
        const double y = h * 0.6 + depth * h * 0.42;
        // The radius grows with depth squared. Far flowers are 1 px, and the nearest reach 1 +
        // 0.008w, which is 13.8 px for a picture 1600 px wide.
        const double r = 1 + depth * depth * w * 0.008;
        QColor c = flowers[random.bounded(5)];
        // darker(100 + …) dims far flowers the most; at a depth of 0 their brightness is divided
        // by 1.4.
        c = c.darker(100 + int((1 - depth) * 40));
        p.setBrush(c);
        p.drawEllipse(QPointF(random.generateDouble() * w, y), r * 1.3, r);
    }
    return image;
}

QImage cityNight(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height(), horizon = h * 0.7;
    {
        // As in sunsetLake, this painter must end before waterReflection paints on the same image.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        skyGradient(p, QRectF(0, 0, w, horizon),
                    {{0, QColor(10, 14, 38)}, {0.7, QColor(40, 52, 104)}, {1, QColor(120, 90, 120)}});
        p.setPen(Qt::NoPen);
        // 160 stars in the top 40% of the picture, each with an alpha between 60 and 209.
        for (int i = 0; i < 160; ++i) {
            p.setBrush(QColor(255, 255, 255, 60 + int(random.bounded(150))));
            p.drawEllipse(QPointF(random.generateDouble() * w, random.generateDouble() * h * 0.4), 1.2, 1.2);
        }
        // Layer 0 is the farther, lighter skyline, with buildings 0.2–0.5 of the height. Layer 1
        // is drawn over it and is darker and lower, at 0.1–0.35 of the height.
        for (int layer = 0; layer < 2; ++layer) {
            const QColor body = layer == 0 ? QColor(34, 38, 70) : QColor(14, 16, 34);
            // The step and the building width are drawn separately, so neighbouring buildings may
            // overlap or leave gaps of sky between them.
            for (double x = -10; x < w; x += w * (0.03 + random.generateDouble() * 0.05)) {
                const double bw = w * (0.03 + random.generateDouble() * 0.05);
                const double bh =
                    h * (layer == 0 ? 0.2 : 0.1) + random.generateDouble() * h * (layer == 0 ? 0.3 : 0.25);
                p.setBrush(body);
                p.drawRect(QRectF(x, horizon - bh, bw, bh));
                // Windows sit on a 10 × 12 px grid inset from the walls. random.bounded(10) < 4
                // lights about 40% of them, each at a random brightness.
                for (double wy = horizon - bh + 8; wy < horizon - 6; wy += 12)
                    for (double wx = x + 5; wx < x + bw - 6; wx += 10)
                        if (random.bounded(10) < 4) {
                            p.setBrush(QColor(255, 214, 140, 120 + int(random.bounded(120))));
                            p.drawRect(QRectF(wx, wy, 4, 6));
                        }
            }
        }
    }
    // The skyline and stars are mirrored. The bokeh street lights are painted afterwards with a
    // new painter, so they get no reflection.
    waterReflection(image, int(horizon), QColor(10, 14, 40), random);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Blurred lights fill the band from 75% of the height to just past the bottom edge, with radii
    // of 1.5–4.5% of the width.
    bokeh(p, QRectF(0, h * 0.75, w, h * 0.3), 26, w * 0.015, w * 0.045,
          {QColor(255, 190, 90), QColor(255, 90, 120), QColor(120, 200, 255)}, random);
    return image;
}

QImage mountainSnow(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h * 0.7), {{0, QColor(30, 80, 160)}, {1, QColor(200, 225, 245)}});
    clouds(p, QRectF(0, h * 0.1, w, h * 0.2), 4, QColor(255, 255, 255, 140), random);
    // A pale, snow-coloured ridge with large swings sits far back, and a grey ridge in front of
    // it; the drawing order sets which one overlaps the other.
    ridge(p, size, h * 0.38, h * 0.3, QColor(232, 238, 248), random, 0.6);
    ridge(p, size, h * 0.52, h * 0.16, QColor(120, 140, 170), random, 0.65);
    pineRow(p, size, h * 0.72, h * 0.16, QColor(30, 64, 46), random);
    // The meadow from 78% of the height down covers the pine row's solid band.
    skyGradient(p, QRectF(0, h * 0.78, w, h * 0.22), {{0, QColor(90, 140, 60)}, {1, QColor(60, 100, 40)}});
    return image;
}

QImage blossom(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h),
                {{0, QColor(140, 190, 235)}, {0.7, QColor(240, 220, 232)}, {1, QColor(250, 236, 240)}});
    bokeh(p, QRectF(0, 0, w, h), 30, w * 0.03, w * 0.09, {QColor(255, 190, 210), QColor(255, 255, 255)},
          random);
    const QColor bark(74, 50, 46);
    p.setBrush(Qt::NoBrush);
    for (int b = 0; b < 4; ++b) {
        QPainterPath branch;
        // Odd branches start just past the right edge and even ones just past the left, at 15%,
        // 35%, 55% and 75% of the height. Each ends at a random point in the middle half of the
        // width.
        const QPointF start(b % 2 ? w * 1.02 : -w * 0.02, h * (0.15 + b * 0.2));
        const QPointF end(w * (0.25 + random.generateDouble() * 0.5),
                          h * (0.1 + random.generateDouble() * 0.8));
        branch.moveTo(start);
        // The first control point bows the branch upward near its start; the second bends it down
        // toward its end.
        branch.cubicTo(QPointF((start.x() + end.x()) / 2, start.y() - h * 0.08),
                       QPointF(end.x(), (start.y() + end.y()) / 2), end);
        // Each later branch is thinner, from 0.028w for the first down to 0.016w for the fourth.
        p.setPen(QPen(bark, w * (0.028 - b * 0.004), Qt::SolidLine, Qt::RoundCap));
        p.drawPath(branch);
        // 22 flowers per branch, placed along its last three quarters and scattered up to ±4% of
        // the width around the curve.
        for (int f = 0; f < 22; ++f) {
            const QPointF at = branch.pointAtPercent(0.25 + random.generateDouble() * 0.75) +
                               QPointF((random.generateDouble() - 0.5) * w * 0.08,
                                       (random.generateDouble() - 0.5) * w * 0.08);
            const double r = w * (0.022 + random.generateDouble() * 0.022);
            // random.bounded(3) is nonzero two times in three, so about two thirds of the flowers
            // are pink and the rest are near white.
            paintSprite(p, QStringLiteral("flower"), QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r),
                        random.bounded(3) ? QColor(255, 196, 214) : QColor(255, 244, 248),
                        QColor(240, 130, 165));
        }
    }
    return image;
}

QImage lighthouse(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height(), horizon = h * 0.68;
    {
        // This painter is scoped to the inner block so that it ends before waterReflection paints
        // on the same image.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        skyGradient(p, QRectF(0, 0, w, horizon),
                    {{0, QColor(48, 40, 100)}, {0.55, QColor(214, 100, 96)}, {1, QColor(252, 196, 120)}});
        glow(p, QPointF(w * 0.3, horizon - h * 0.03), w * 0.5, QColor(255, 210, 150, 160));
        clouds(p, QRectF(0, h * 0.1, w, h * 0.3), 4, QColor(255, 160, 150, 70), random);
    }
    // Only the sky, the glow and the clouds get mirrored. The cliff and the tower are painted
    // afterwards, so they have no reflection.
    waterReflection(image, int(horizon), QColor(40, 36, 80), random);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath cliff;
    cliff.moveTo(w * 0.4, h);
    // The cliff rises from 40% of the width at the bottom edge to 64% of the height at the right
    // edge.
    cliff.cubicTo(w * 0.5, h * 0.74, w * 0.6, h * 0.66, w * 1.0, h * 0.64);
    cliff.lineTo(w, h);
    cliff.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 44));
    p.drawPath(cliff);
    // The tower is centred at 0.72w and runs from its base at 65.5% of the height up to 36%. half
    // is its half-width at the base.
    const double x = w * 0.72, base = h * 0.655, top = h * 0.36, half = w * 0.045;
    for (int band = 0; band < 6; ++band) {
        // Six bands of equal height. Each is a trapezoid whose half-width grows from 0.75·half at
        // the top to half at the base; band 0 runs from 0.75·half to about 0.79·half.
        const double y0 = top + (base - top) * band / 6, y1 = top + (base - top) * (band + 1) / 6;
        const double t0 = half * (0.75 + 0.25 * band / 6.0), t1 = half * (0.75 + 0.25 * (band + 1) / 6.0);
        QPainterPath part;
        part.moveTo(x - t0, y0);
        part.lineTo(x + t0, y0);
        part.lineTo(x + t1, y1);
        part.lineTo(x - t1, y1);
        part.closeSubpath();
        // Band 0 is the top one, so the stripes alternate starting with red at the top.
        p.setBrush(band % 2 ? QColor(236, 228, 220) : QColor(190, 50, 50));
        p.drawPath(part);
    }
    p.setBrush(QColor(40, 40, 48));
    // The dark lantern box sits on top of the tower, 1.6·half wide, and the glow is centred inside
    // it.
    p.drawRect(QRectF(x - half * 0.8, top - h * 0.045, half * 1.6, h * 0.045));
    glow(p, QPointF(x, top - h * 0.025), w * 0.16, QColor(255, 240, 180, 220));
    return image;
}

QImage balloons(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h),
                {{0, QColor(110, 170, 225)}, {0.75, QColor(250, 222, 190)}, {1, QColor(250, 230, 200)}});
    clouds(p, QRectF(0, h * 0.1, w, h * 0.4), 4, QColor(255, 255, 255, 120), random);
    ridge(p, size, h * 0.82, h * 0.05, QColor(150, 170, 170), random);
    ridge(p, size, h * 0.9, h * 0.04, QColor(90, 120, 90), random);
    const QColor palette[][2] = {{QColor(230, 60, 60), QColor(250, 210, 70)},
                                 {QColor(60, 120, 210), QColor(250, 250, 250)},
                                 {QColor(240, 140, 40), QColor(120, 40, 140)},
                                 {QColor(40, 160, 120), QColor(250, 230, 90)}};
    for (int b = 0; b < 6; ++b) {
        // The base radius cycles through 0.05, 0.10 and 0.15 of the width with b % 3, plus up to
        // 0.03w.
        const double r = w * (0.05 + (b % 3) * 0.05 + random.generateDouble() * 0.03);
        const QPointF c(w * (0.15 + random.generateDouble() * 0.7),
                        h * (0.15 + random.generateDouble() * 0.55));
        QPainterPath envelope;
        // A teardrop outline that runs from the bottom point at c.y + 1.25r up to c.y − 1.15r and
        // back, symmetric about c.x.
        envelope.moveTo(c.x(), c.y() + r * 1.25);
        envelope.cubicTo(c.x() - r * 1.4, c.y() + r * 0.2, c.x() - r * 1.1, c.y() - r * 1.2, c.x(),
                         c.y() - r * 1.15);
        envelope.cubicTo(c.x() + r * 1.1, c.y() - r * 1.2, c.x() + r * 1.4, c.y() + r * 0.2, c.x(),
                         c.y() + r * 1.25);
        p.save();
        // The stripes and shading are clipped to the envelope. restore() drops the clip so that
        // the ropes and basket below it can be drawn.
        p.setClipPath(envelope);
        // Eight stripes, each r/4 wide, span c.x − r to c.x + r. s & 1 alternates between 0 and 1
        // for negative s as well, picking the two colours of pair b % 4 in turn.
        for (int s = -4; s < 4; ++s) {
            p.fillRect(QRectF(c.x() + s * r * 0.25, c.y() - r * 1.3, r * 0.25, r * 2.6),
                       palette[b % 4][s & 1]);
        }
        // Offsetting the gradient centre up and to the left puts a highlight there and darkens the
        // opposite side.
        QRadialGradient shade(c - QPointF(r * 0.4, r * 0.5), r * 1.6);
        shade.setColorAt(0, QColor(255, 255, 255, 60));
        shade.setColorAt(1, QColor(0, 0, 0, 90));
        p.fillRect(envelope.boundingRect(), shade);
        p.restore();
        // The pen is at least 1 px wide, so small balloons still show their ropes.
        p.setPen(QPen(QColor(70, 50, 40), std::max(1.0, r * 0.03)));
        p.drawLine(QPointF(c.x() - r * 0.35, c.y() + r * 1.15), QPointF(c.x() - r * 0.12, c.y() + r * 1.55));
        p.drawLine(QPointF(c.x() + r * 0.35, c.y() + r * 1.15), QPointF(c.x() + r * 0.12, c.y() + r * 1.55));
        p.fillRect(QRectF(c.x() - r * 0.14, c.y() + r * 1.55, r * 0.28, r * 0.2), QColor(110, 70, 40));
    }
    return image;
}

QImage mistyPines(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h), {{0, QColor(200, 214, 206)}, {1, QColor(150, 170, 160)}});
    glow(p, QPointF(w * 0.7, h * 0.18), w * 0.7, QColor(255, 248, 220, 150));
    const QColor rows[] = {QColor(160, 180, 170), QColor(118, 144, 130), QColor(76, 104, 88),
                           QColor(36, 58, 46)};
    // Four rows, from far and pale to near and dark, with baselines from 45% to 90% of the height
    // and trees from 16% to 40% of it. Each row's solid band hides the foot of the row behind it.
    for (int r = 0; r < 4; ++r)
        pineRow(p, size, h * (0.45 + r * 0.15), h * (0.16 + r * 0.08), rows[r], random);
    // Light falling through the trees.
    p.setPen(Qt::NoPen);
    // Five slanted beams, 0.06w wide at the top and 0.15w at the bottom, leaning left. Their alpha
    // of 26 makes the overlaps brighter.
    for (int ray = 0; ray < 5; ++ray) {
        QPainterPath beam;
        const double x = w * (0.45 + ray * 0.12);
        beam.moveTo(x, 0);
        beam.lineTo(x + w * 0.06, 0);
        beam.lineTo(x - w * 0.25, h);
        beam.lineTo(x - w * 0.4, h);
        beam.closeSubpath();
        p.setBrush(QColor(255, 250, 220, 26));
        p.drawPath(beam);
    }
    return image;
}

QImage flowerMacro(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    skyGradient(p, QRectF(0, 0, w, h), {{0, QColor(40, 90, 40)}, {1, QColor(120, 160, 60)}});
    bokeh(p, QRectF(0, 0, w, h), 40, w * 0.03, w * 0.1,
          {QColor(230, 240, 140), QColor(150, 210, 110), QColor(255, 255, 220)}, random);
    const QPointF c(w * 0.5, h * 0.52);
    // Rings of 14, 12 and 10 petals. Each ring is shorter (0.36w, 0.29w, 0.22w) and turned 11°
    // further, so the inner petals fall between the outer ones.
    for (int ring = 0; ring < 3; ++ring) {
        const int petals = 14 - ring * 2;
        const double length = w * (0.36 - ring * 0.07);
        for (int i = 0; i < petals; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 360.0 / petals + ring * 11);
            QLinearGradient g(0, 0, 0, -length);
            g.setColorAt(0, QColor(200, 40, 90));
            g.setColorAt(1, QColor(255, 160, 190));
            p.setBrush(g);
            p.setPen(QPen(QColor(150, 20, 70, 90), 1.5));
            // In the rotated frame each petal is an ellipse from the centre up to −length, 0.36
            // times as wide as it is long. The gradient runs from dark at the centre to light at
            // the tip.
            p.drawEllipse(QRectF(-length * 0.18, -length, length * 0.36, length));
            p.restore();
        }
    }
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 320; ++i) {
        // Each dot turns by a fixed angle and moves out with sqrt(i), which keeps the dots evenly
        // dense across the disc. The outermost dot lies about 0.075w from the centre.
        const double angle = i * 2.39996;
        const double r = w * 0.0042 * std::sqrt(double(i));
        p.setBrush(i % 2 ? QColor(250, 200, 60) : QColor(200, 130, 30));
        p.drawEllipse(c + QPointF(r * std::cos(angle), r * std::sin(angle)), w * 0.005, w * 0.005);
    }
    return image;
}

// The generator is used only by the bokeh.
QImage softBackdrop(QSize size, QRandomGenerator& random) {
    QImage image = canvas(size);
    const double w = size.width(), h = size.height();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A diagonal gradient from the top-left corner to the bottom-right corner.
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(250, 238, 226));
    g.setColorAt(0.55, QColor(236, 200, 196));
    g.setColorAt(1, QColor(196, 160, 176));
    p.fillRect(image.rect(), g);
    glow(p, QPointF(w * 0.25, h * 0.2), w * 0.6, QColor(255, 252, 240, 200));
    // These colours already have an alpha of 200, and bokeh scales its random alpha by the
    // colour's own, so these discs stay faint.
    bokeh(p, QRectF(0, 0, w, h), 36, w * 0.02, w * 0.07,
          {QColor(255, 255, 255, 200), QColor(255, 220, 200, 200)}, random);
    return image;
}

} // namespace

// Paints the named scene with a generator seeded from seed, so the same name, size and seed give
// the same picture, then darkens the edges and adds grain. An unknown name gives a null image.
// Each random call in a scene shifts all the ones after it, so adding or reordering draws changes
// the picture for every existing seed.
QImage paintScene(const QString& name, QSize size, quint32 seed) {
    using Scene = QImage (*)(QSize, QRandomGenerator&);
    // Built on the first call and reused afterwards.
    static const QHash<QString, Scene> scenes{
        {QStringLiteral("sunset-lake"), sunsetLake},     {QStringLiteral("beach"), beach},
        {QStringLiteral("flower-field"), flowerField},   {QStringLiteral("city-night"), cityNight},
        {QStringLiteral("mountain-snow"), mountainSnow}, {QStringLiteral("blossom"), blossom},
        {QStringLiteral("lighthouse"), lighthouse},      {QStringLiteral("balloons"), balloons},
        {QStringLiteral("misty-pines"), mistyPines},     {QStringLiteral("flower-macro"), flowerMacro},
        {QStringLiteral("soft-backdrop"), softBackdrop},
    };
    const auto found = scenes.constFind(name);
    if (found == scenes.constEnd())
        return {};
    QRandomGenerator random(seed);
    QImage image = (*found)(size, random);
    // The vignette comes before the grain, so the noise also lands on the darkened corners. grain
    // uses seed + 1 for its own stream and leaves the image as opaque RGB32.
    vignette(image, 0.28);
    grain(image, 5, seed + 1);
    return image;
}

} // namespace orvane::builder
