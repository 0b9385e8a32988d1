#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QSize>
#include <QString>

namespace orvane {

// rlottie draws an image asset at its file's pixel size and caches files by path, so the player hands it
// every picture already scaled to the asset's declared size, inside the document, read afresh per load.

// A data URI of the picture file scaled to exactly `size` (an invalid size keeps the file's own size).
// A file already of that size is passed on as it is; others are encoded as JPEG, or PNG when they have alpha.
Result<QByteArray> pictureDataUri(const QString& file, QSize size);

// A transparent pixel: what a missing picture draws.
QByteArray blankPictureDataUri();

// Replaces the file reference of every image asset of the movie by its data URI. Files are named
// relative to the movie's folder ("u" + "p"); a missing or unreadable one is logged and draws nothing.
void embedPictures(QJsonObject& movie, const QString& movieFolder, bool readFiles = true);

} // namespace orvane
