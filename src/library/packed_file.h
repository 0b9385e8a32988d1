#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

// The library's packed form: a stack of layers, each a 32-bit little-endian unpacked length followed by
// a zlib stream of exactly that many bytes. The number of layers is fixed per kind of file, not stored.

// Replaces the buffer by the content of its outermost layer. An empty buffer stays empty. A buffer that is
// not a layer (short header, bad zlib data, content shorter or longer than its length prefix) is a failure
// and the buffer is left unchanged.
Status unwrapLayer(QByteArray& buffer);

// Gives the intermediate path of layer 1 .. layers - 1.
using IntermediateName = std::function<QString(int layer)>;

// Unpacks a file of `layers` layers through intermediate files (each written, then read back), saving the
// innermost content to every target. Failures name the file and the layer.
Status unpackNested(const QString& source, int layers, const IntermediateName& intermediateName,
                    const QStringList& targets);

Result<QByteArray> readWholeFile(const QString& path);
Status writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace orvane
