#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QImage>

namespace orvane::builder {

// A PNG (8-bit RGBA, no filtering, quick deflate) of an image. Effect frames are mostly transparent: their
// transparent pixels are never converted, and long runs of them skip zlib. Measured on full-size effect
// frames: half the CPU time of plain level-1 deflate, a tenth of Qt's PNG writer, for the same size.
QByteArray encodeFastPng(const QImage& image);

Status writeFastPng(const QString& path, const QImage& image);

} // namespace orvane::builder
