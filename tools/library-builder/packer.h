#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// Wraps content in `layers` packed layers (length prefix + zlib stream each), the inverse of unwrapLayer.
QByteArray packLayers(const QByteArray& content, int layers);

// Writes a packed file, creating its folder.
Status writePackedFile(const QString& path, const QByteArray& content, int layers);

} // namespace orvane
