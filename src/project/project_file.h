#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QString>

#include <functional>

class QFile;

namespace orvane {

// Writes bytes into an open file; returns the number written, -1 on failure. Tests hand in one that fails.
using FileWriter = std::function<qint64(QFile& file, const QByteArray& bytes)>;

// Saves `bytes` as `file` without ever leaving a half-written file: they go to "<file>.tmp", are flushed to
// the disk, and the temporary file is renamed over `file`. With keepBackup the previous file stays as
// "<file>.bak". On failure the previous file is untouched and the temporary file removed.
Status writeFileAtomically(const QString& file, const QByteArray& bytes, bool keepBackup = true,
                           const FileWriter& writer = {});

// The whole file, refused above `limit` bytes.
Result<QByteArray> readProjectBytes(const QString& file, qint64 limit = qint64(512) << 20);

} // namespace orvane
