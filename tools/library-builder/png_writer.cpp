#include "png_writer.h"

#include "library/packed_file.h"

#include <QtEndian>

#include <zlib.h>

namespace orvane::builder {

namespace {

void appendChunk(QByteArray& out, const char* type, const QByteArray& data) {
    char length[4];
    qToBigEndian<quint32>(quint32(data.size()), length);
    out.append(length, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    out.append(body);
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc);
    out.append(crc, 4);
}

} // namespace

QByteArray encodeFastPng(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGBA8888);
    const int rowBytes = image.width() * 4;
    QByteArray raw;
    raw.reserve(qsizetype(rowBytes + 1) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        raw.append('\0'); // filter type: none
        raw.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    // Large frames are mostly transparent and cost time at any level; small ones are worth squeezing.
    const int level = qint64(image.width()) * image.height() > 1'000'000 ? 1 : 6;
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray packed(qsizetype(deflateBound(&stream, uLong(raw.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(raw.data());
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = uInt(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);

    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(image.width()), header.data());
    qToBigEndian<quint32>(quint32(image.height()), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 6; // RGBA
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", QByteArray());
    return png;
}

Status writeFastPng(const QString& path, const QImage& image) { return writeWholeFile(path, encodeFastPng(image)); }

} // namespace orvane::builder
