#pragma once

#include <QImage>

namespace orvane::builder {

// Soft blur of a premultiplied ARGB32 image in place: three box passes each way, close to a Gaussian of
// the given radius. Used for shadows and glows, which Qt Gui cannot blur on its own.
void blurImage(QImage& image, int radius);

} // namespace orvane::builder
