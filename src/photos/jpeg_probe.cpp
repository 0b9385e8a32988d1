// Stored size and EXIF orientation of a JPEG file, read from its first segments only.
#include "photos/jpeg_source.h"
#include "photos/thumbnails.h"

#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

namespace orvane {

namespace {

// The header, the EXIF block (at most 64 KB) and the tables sit in front of the picture data.
constexpr qint64 kProbePrefixBytes = 256 * 1024;

// The payload of the first APP1 segment that starts with "Exif\0\0", or an empty array.
QByteArray exifPayload(const QByteArray& jpeg) {
    const auto* d = reinterpret_cast<const unsigned char*>(jpeg.constData());
    const qsizetype size = jpeg.size();
    if (size < 4 || d[0] != 0xFF || d[1] != 0xD8)
        return {};
    qsizetype at = 2;
    while (at + 4 <= size) {
        if (d[at] != 0xFF)
            return {};
        const unsigned char marker = d[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // picture data or end: no EXIF in front of it
            return {};
        const qsizetype length = (qsizetype(d[at + 2]) << 8) | d[at + 3];
        if (length < 2 || at + 2 + length > size)
            return {};
        if (marker == 0xE1 && length >= 8 && std::memcmp(d + at + 4, "Exif\0\0", 6) == 0)
            return jpeg.mid(at + 4, length - 2);
        at += 2 + length;
    }
    return {};
}

int exifOrientation(const QByteArray& jpeg) {
    const QByteArray payload = exifPayload(jpeg);
    if (payload.isEmpty())
        return 1;
    std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(
        exif_data_new_from_data(reinterpret_cast<const unsigned char*>(payload.constData()),
                                static_cast<unsigned int>(payload.size())),
        &exif_data_unref);
    if (!exif)
        return 1;
    ExifEntry* entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1 || !entry->data)
        return 1;
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

Result<QSize> headerSize(const QByteArray& jpeg) {
    std::unique_ptr<void, decltype(&tjDestroy)> handle(tjInitDecompress(), &tjDestroy);
    if (!handle)
        return fail(QStringLiteral("the JPEG decoder cannot start"));
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle.get(), reinterpret_cast<const unsigned char*>(jpeg.constData()),
                            static_cast<unsigned long>(jpeg.size()), &width, &height, &subsampling,
                            &colorspace) != 0 ||
        width <= 0 || height <= 0)
        return fail(QString::fromUtf8(tjGetErrorStr2(handle.get())));
    return QSize(width, height);
}

} // namespace

Result<QByteArray> readJpegBytes(const QString& path, qint64 limit) {
    const QFileInfo info(path);
    // Only regular files: a pipe or a device would leave the caller waiting.
    if (!info.exists())
        return fail(QStringLiteral("%1 does not exist").arg(path));
    if (!info.isFile())
        return fail(QStringLiteral("%1 is not a file").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2").arg(path, file.errorString()));
    if (limit < 0 && file.size() > kMaxJpegFileBytes)
        return fail(QStringLiteral("%1 is too large for a photo").arg(path));
    QByteArray bytes = limit < 0 ? file.readAll() : file.read(limit);
    if (bytes.isEmpty())
        return fail(QStringLiteral("%1 is empty").arg(path));
    return bytes;
}

Result<JpegFacts> probeJpegBytes(const QByteArray& jpeg, const QString& path) {
    const auto size = headerSize(jpeg);
    if (!size)
        return fail(QStringLiteral("%1 is not a readable JPEG file (%2)").arg(path, size.error()));
    return JpegFacts{*size, exifOrientation(jpeg)};
}

Result<JpegFacts> probeJpeg(const QString& path) {
    auto prefix = readJpegBytes(path, kProbePrefixBytes);
    if (!prefix)
        return fail(prefix.error());
    auto facts = probeJpegBytes(*prefix, path);
    if (!facts && prefix->size() == kProbePrefixBytes) {
        // Unusually long segments in front of the picture: try the whole file.
        auto whole = readJpegBytes(path);
        if (!whole)
            return fail(whole.error());
        facts = probeJpegBytes(*whole, path);
    }
    return facts;
}

Result<QSize> uprightSize(const QString& path) {
    auto facts = probeJpeg(path);
    if (!facts)
        return fail(facts.error());
    return facts->upright();
}

} // namespace orvane
