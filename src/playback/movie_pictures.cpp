#include "playback/movie_pictures.h"

#include "album/log.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>

namespace orvane {

namespace {

// Quality of re-encoded pictures: they are shown full screen, so keep them close to the source.
constexpr int kJpegQuality = 90;

QByteArray dataUri(const QByteArray& mime, const QByteArray& bytes) {
    return QByteArrayLiteral("data:") + mime + QByteArrayLiteral(";base64,") + bytes.toBase64();
}

// A picture asset that is not embedded data. One marked embedded ("e": 1) whose "p" is no data URI would
// have the renderer open "p" as a file itself, wherever it points: it is drawn blank instead.
bool isFileReference(const QJsonObject& asset) {
    const QString name = asset.value(QLatin1String("p")).toString();
    if (name.isEmpty() || asset.contains(QLatin1String("layers")))
        return false;
    return !name.startsWith(QLatin1String("data:"));
}

bool isEmbedded(const QJsonObject& asset) {
    return asset.value(QLatin1String("e")).toInt() == 1;
}

} // namespace

Result<QByteArray> pictureDataUri(const QString& file, QSize size) {
    // A name may point anywhere: a pipe or a device would be read without end.
    if (!QFileInfo(file).isFile())
        return fail(QStringLiteral("picture %1 is not a picture file").arg(file));
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("picture %1 cannot be opened: %2").arg(file, in.errorString()));
    const QByteArray bytes = in.readAll();
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    const QSize fileSize = reader.size();
    if (!size.isValid() || size.isEmpty())
        size = fileSize;
    // The decoder inside rlottie reads baseline and progressive JPEG and PNG as they are.
    if (fileSize == size && (format == "jpeg" || format == "png"))
        return dataUri(QByteArrayLiteral("image/") + format, bytes);

    // Shrinking while decoding lets the JPEG decoder skip most of the work; the quality asks for its
    // smooth scaler rather than the fast one.
    if (fileSize.width() >= size.width() && fileSize.height() >= size.height()) {
        reader.setScaledSize(size);
        reader.setQuality(kJpegQuality);
    }
    QImage image = reader.read();
    if (image.isNull())
        return fail(QStringLiteral("picture %1 cannot be read: %2").arg(file, reader.errorString()));
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return fail(QStringLiteral("picture %1 cannot be scaled to %2 x %3")
                        .arg(file)
                        .arg(size.width())
                        .arg(size.height()));
    const bool alpha = image.hasAlphaChannel();
    QByteArray encoded;
    QBuffer out(&encoded);
    out.open(QIODevice::WriteOnly);
    // JPEG: about ten times cheaper to encode than PNG and quicker for rlottie to decode.
    if (!image.save(&out, alpha ? "PNG" : "JPEG", alpha ? -1 : kJpegQuality))
        return fail(QStringLiteral("picture %1 cannot be encoded").arg(file));
    return dataUri(alpha ? QByteArrayLiteral("image/png") : QByteArrayLiteral("image/jpeg"), encoded);
}

QByteArray blankPictureDataUri() {
    static const QByteArray uri = [] {
        QImage pixel(1, 1, QImage::Format_ARGB32);
        pixel.fill(Qt::transparent);
        QByteArray png;
        QBuffer out(&png);
        out.open(QIODevice::WriteOnly);
        pixel.save(&out, "PNG");
        return dataUri(QByteArrayLiteral("image/png"), png);
    }();
    return uri;
}

void embedPictures(QJsonObject& movie, const QString& movieFolder, bool readFiles) {
    QJsonArray assets = movie.value(QLatin1String("assets")).toArray();
    const QDir folder(movieFolder);
    for (qsizetype i = 0; i < assets.size(); ++i) {
        QJsonObject asset = assets.at(i).toObject();
        if (!isFileReference(asset))
            continue;
        // Templates written on Windows may use "\" in their folders.
        QString relative =
            asset.value(QLatin1String("u")).toString() + asset.value(QLatin1String("p")).toString();
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString file = QDir::cleanPath(folder.filePath(relative));
        const QSize declared(asset.value(QLatin1String("w")).toInt(),
                             asset.value(QLatin1String("h")).toInt());
        Result<QByteArray> uri = readFiles && !isEmbedded(asset) ? pictureDataUri(file, declared)
                                                                 : Result<QByteArray>(blankPictureDataUri());
        if (!uri.ok())
            logLine(QStringLiteral("movie picture left blank: %1").arg(uri.error()));
        asset.insert(QLatin1String("u"), QString());
        asset.insert(QLatin1String("p"), QString::fromLatin1(uri.ok() ? uri.value() : blankPictureDataUri()));
        asset.insert(QLatin1String("e"), 1);
        assets.replace(i, asset);
    }
    movie.insert(QLatin1String("assets"), assets);
}

} // namespace orvane
