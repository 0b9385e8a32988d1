#pragma once

#include "album/result.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>

namespace orvane::builder {

// Synthetic photographs for the demo photos and the default background: painted scenes with the
// structure of real pictures (skies, ridges, water, light, texture) rather than flat colour.

// A recipe file: [photo] scene, size (WxH of the upright picture), seed, orientation (EXIF value; 6 stores
// the picture turned a quarter left with the tag saying "turn right to view").
Result<QImage> paintSceneFile(const QString& recipeFile);
Status writeDemoPhoto(const QString& recipeFile, const QString& targetJpeg);

// The scenes by name; a null image for an unknown name.
QImage paintScene(const QString& scene, QSize size, quint32 seed);

// Drawing helpers the scenes share.
namespace scene {
void skyGradient(QPainter& p, const QRectF& area, std::initializer_list<std::pair<double, QColor>> stops);
// A jagged ridge line at `baseY` filled down to the bottom of the picture.
void ridge(QPainter& p, QSizeF size, double baseY, double amplitude, const QColor& colour,
           QRandomGenerator& random, double roughness = 0.55);
void glow(QPainter& p, QPointF centre, double radius, const QColor& colour);
void clouds(QPainter& p, const QRectF& area, int count, const QColor& colour, QRandomGenerator& random);
void bokeh(QPainter& p, const QRectF& area, int count, double minRadius, double maxRadius,
           const QList<QColor>& colours, QRandomGenerator& random);
// Mirrors the band above `horizon` below it, darkened and rippled, as still water does.
void waterReflection(QImage& image, int horizon, const QColor& tint, QRandomGenerator& random);
void grain(QImage& image, int amount, quint32 seed);
void vignette(QImage& image, double strength);
} // namespace scene

} // namespace orvane::builder
