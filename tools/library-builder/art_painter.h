#pragma once

#include "album/result.h"

#include <QColor>
#include <QImage>
#include <QJsonObject>
#include <QStringList>

class QPainter;

namespace orvane::builder {

// Decorative words: real text in a real font, with the fills, outlines and glows studios use.
struct TextStyle {
    QString text;
    QStringList fonts{QStringLiteral("WenQuanYi Micro Hei")};
    double pixelSize = 96;
    int weight = 700;
    bool italic = false;
    QColor fillTop = Qt::white;
    QColor fillBottom = Qt::white;
    QColor outline = Qt::transparent;
    double outlineWidth = 0;
    QColor glow = Qt::transparent;
    int glowRadius = 0;
    QColor shadow = Qt::transparent;
    QPointF shadowOffset{4, 4};
    int shadowBlur = 6;
    double spacing = 0;    // extra pixels between letters
    bool vertical = false; // one character under the other
    int align = Qt::AlignCenter;

    // Keys as in the JSON "art" objects: text, font, px, weight, italic, fill (colour or [top, bottom]),
    // outline, outlineWidth, glow, glowRadius, shadow, shadowOffset, shadowBlur, spacing, vertical, align.
    static TextStyle fromJson(const QJsonObject& object);
};

// Paints the text into `target`, centred in `box`, effects included (glow and shadow may reach outside).
void paintText(QImage& target, const QRectF& box, const TextStyle& style);

// Draws a small decorative sprite centred in `box`: petal, heart, star, sparkle, leaf, flower, snowflake,
// bubble. `colour` is its main colour, `accent` its second one.
void paintSprite(QPainter& painter, const QString& shape, const QRectF& box, const QColor& colour,
                 const QColor& accent);

// The pictures a movie source asks the builder to draw ("art" assets). Kinds: text, shadow, vignette, glow,
// bokeh, sprite, flourish, frame, film, paper, sweep, checker, gradient. The result is a PNG of exactly
// `size`.
Result<QByteArray> paintArt(const QJsonObject& art, QSize size);

// The image behind paintArt, for callers that draw further on it.
Result<QImage> artImage(const QJsonObject& art, QSize size);

// "#rrggbb" or "#rrggbbaa"; invalid colours come back invalid.
QColor colourFromText(const QString& text);

} // namespace orvane::builder
