/*
 * Wraps content in nested layers, each a four-byte little-endian length of the data it wraps
 * followed by that data as a zlib stream; only the innermost layer is really compressed. With zero
 * layers the content is returned unchanged.
 */
#include "packer.h"

#include "library/packed_file.h"

#include <QDir>
#include <QFileInfo>

#include <zlib.h>

namespace orvane {

QByteArray packLayers(const QByteArray& content, int layers) {
    QByteArray data = content;
    for (int layer = 0; layer < layers; ++layer) {
        uLongf bound = compressBound(uLong(data.size()));
        QByteArray packed(qsizetype(4 + bound), Qt::Uninitialized);
        const quint32 length = quint32(data.size());
        for (int b = 0; b < 4; ++b)
            packed[b] = char((length >> (8 * b)) & 0xFF);
        compress2(reinterpret_cast<Bytef*>(packed.data() + 4), &bound,
                  reinterpret_cast<const Bytef*>(data.constData()), uLong(data.size()),
                  // Outer layers wrap data that is already compressed: they are stored, which costs no time.
                  layer == 0 ? Z_DEFAULT_COMPRESSION : Z_NO_COMPRESSION);
        // compress2 lowers bound to the bytes it wrote, so this trims the worst-case buffer to the
        // prefix plus the real stream.
        packed.resize(qsizetype(4 + bound));
        data = std::move(packed);
    }
    return data;
}

Status writePackedFile(const QString& path, const QByteArray& content, int layers) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeWholeFile(path, packLayers(content, layers));
}

} // namespace orvane
