#pragma once

#include "album/result.h"
#include "photos/thumbnails.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// Larger files are no photos a studio imports; refusing them keeps a stray file from eating the memory.
inline constexpr qint64 kMaxJpegFileBytes = 512LL * 1024 * 1024;

// The bytes of a photo file: the first `limit` bytes, or the whole file when limit < 0. Refuses what is
// not a regular file (pipes, devices, folders), so a read never waits for a writer.
Result<QByteArray> readJpegBytes(const QString& path, qint64 limit = -1);

// probeJpeg on bytes already read (the whole file, or a prefix holding the header); path names the file
// in the failure.
Result<JpegFacts> probeJpegBytes(const QByteArray& jpeg, const QString& path);

} // namespace orvane
