/*
 * Unpacks files wrapped in one or more layers, each a 4-byte little-endian length followed by a
 * zlib stream that must inflate to exactly that many bytes. unpackNested reads the source, unwraps
 * a layer, writes it to an intermediate file named for that layer and reads that file back for the
 * next layer; the last layer is written to every target.
 */
#include "library/packed_file.h"

#include <QFile>

#include <zlib.h>

#include <cstring>

namespace orvane {
namespace {

// Deflate cannot expand data by more than about 1032:1; a length prefix beyond that is not believable and
// would only make us allocate memory for nothing.
constexpr qint64 kMaxInflateRatio = 1032;

quint32 readLittleEndian32(const QByteArray& buffer) {
    const auto* p = reinterpret_cast<const unsigned char*>(buffer.constData());
    // Lowest byte first: bytes 10 27 00 00 give 10000.
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

} // namespace

Status unwrapLayer(QByteArray& buffer) {
    // An empty buffer counts as already unwrapped and stays empty.
    if (buffer.isEmpty())
        return {};
    if (buffer.size() < 4)
        return fail(QStringLiteral("packed layer too short (%1 bytes)").arg(buffer.size()));

    const quint32 length = readLittleEndian32(buffer);
    const qint64 streamSize = buffer.size() - 4;
    // A claim beyond 1032 times the stream size plus 64 bytes of slack is refused: a 100-byte
    // stream may claim at most 103264 bytes.
    if (qint64(length) > streamSize * kMaxInflateRatio + 64)
        return fail(QStringLiteral("packed layer claims %1 bytes from a %2-byte stream").arg(length).arg(streamSize));

    QByteArray content(qsizetype(length), Qt::Uninitialized);
    unsigned char spare = 0; // zlib wants somewhere to write even when nothing is expected

    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK)
        return fail(QStringLiteral("cannot start zlib"));
    stream.next_in = reinterpret_cast<Bytef*>(buffer.data() + 4);
    stream.avail_in = uInt(streamSize);
    // With a zero length the output points at spare, so zlib always gets a writable target of at
    // least one byte.
    stream.next_out = length ? reinterpret_cast<Bytef*>(content.data()) : &spare;
    stream.avail_out = length ? uInt(length) : 1;

    int rc = inflate(&stream, Z_FINISH);
    // Taken before the probe, so the messages below report only the bytes that fit the claimed
    // length.
    const qint64 produced = qint64(stream.total_out);
    // A stream longer than its prefix fills the buffer without reaching its end; probe one byte further.
    if (rc == Z_BUF_ERROR && stream.avail_out == 0 && length > 0) {
        stream.next_out = &spare;
        stream.avail_out = 1;
        rc = inflate(&stream, Z_FINISH);
    }
    const qint64 total = qint64(stream.total_out);
    const char* zmsg = stream.msg;
    inflateEnd(&stream);

    // Success needs both the end of the stream and exactly the claimed length; on any failure
    // buffer keeps its packed bytes.
    if (rc == Z_STREAM_END && total == qint64(length)) {
        buffer = std::move(content);
        return {};
    }
    // Failures are told apart in order: corrupt stream, then content longer than the prefix, then
    // content ending early, and otherwise input that ran out before the stream's end.
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR)
        return fail(QStringLiteral("not a valid zlib stream (%1)")
                        .arg(zmsg ? QString::fromLatin1(zmsg) : QStringLiteral("bad data")));
    if (total > qint64(length))
        return fail(QStringLiteral("zlib content is longer than its length prefix %1").arg(length));
    if (rc == Z_STREAM_END)
        return fail(QStringLiteral("zlib content ends after %1 of %2 bytes").arg(produced).arg(length));
    return fail(QStringLiteral("zlib stream is cut off after %1 of %2 bytes").arg(produced).arg(length));
}

Result<QByteArray> readWholeFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

Status writeWholeFile(const QString& path, const QByteArray& bytes) {
    // Scratch files: no sync to disk, which would cost more than all the unpacking.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        // The error text is saved first because remove() resets the file's error state.
        const QString why = file.errorString();
        file.remove(); // no half-written file that looks complete
        return fail(QStringLiteral("cannot write %1: %2").arg(path, why));
    }
    return {};
}

Status unpackNested(const QString& source, int layers, const IntermediateName& intermediateName,
                    const QStringList& targets) {
    // Layer counts below 1 are refused before any file is read.
    if (layers < 1)
        return fail(QStringLiteral("%1: a packed file has at least one layer").arg(source));
    QString current = source;
    for (int layer = 1; layer <= layers; ++layer) {
        auto loaded = readWholeFile(current);
        if (!loaded)
            return fail(loaded.error());
        QByteArray bytes = std::move(loaded).value();
        if (Status unwrapped = unwrapLayer(bytes); !unwrapped)
            return fail(QStringLiteral("%1: layer %2 of %3: %4").arg(source).arg(layer).arg(layers).arg(unwrapped.error()));
        if (layer == layers) {
            // The first target that fails stops the loop; targets already written stay on disk.
            for (const QString& target : targets)
                if (Status written = writeWholeFile(target, bytes); !written)
                    return written;
            return {};
        }
        // Each middle layer goes to a file that the next pass reads back: with 3 layers, layer 1
        // writes intermediateName(1), layer 2 writes intermediateName(2) and layer 3 writes the
        // targets.
        current = intermediateName(layer);
        if (Status written = writeWholeFile(current, bytes); !written)
            return written;
    }
    return {};
}

} // namespace orvane
