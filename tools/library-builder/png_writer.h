#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QImage>

namespace orvane::builder {

// A PNG (8-bit RGBA, no filtering, quick deflate) of an image. Effect frames are mostly transparent, where
// this is several times quicker than the general encoder and barely larger.
QByteArray encodeFastPng(const QImage& image);

Status writeFastPng(const QString& path, const QImage& image);

} // namespace orvane::builder
