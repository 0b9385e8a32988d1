#pragma once

// Small JPEG files for the photo tests: four coloured quadrants (so a turned picture shows which way it
// turned), optionally with an EXIF block carrying an orientation.

#include "support/test_support.h"

#include <libexif/exif-data.h>
#include <turbojpeg.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

namespace orvane::test {

// Quadrant colours of a fixture photo as stored: top left red, top right green, bottom left blue,
// bottom right yellow.
inline const QColor kTopLeft{220, 30, 30};
inline const QColor kTopRight{30, 200, 30};
inline const QColor kBottomLeft{30, 30, 220};
inline const QColor kBottomRight{230, 230, 30};

inline QByteArray quadrantJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const int halfW = size.width() / 2, halfH = size.height() / 2;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const QColor& c =
                y < halfH ? (x < halfW ? kTopLeft : kTopRight) : (x < halfW ? kBottomLeft : kBottomRight);
            line[x] = c.rgb();
        }
    }
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    const int rc = tjCompress2(handle, image.constBits(), size.width(), int(image.bytesPerLine()),
                               size.height(), TJPF_BGRX, &out, &outSize, TJSAMP_444, 90, 0);
    EXPECT_EQ(rc, 0) << tjGetErrorStr2(handle);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// The JPEG with an APP1 EXIF segment (built by libexif, orientation tag in IFD 0) right after SOI.
inline QByteArray withExifOrientation(const QByteArray& jpeg, int orientation) {
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, EXIF_BYTE_ORDER_INTEL);
    ExifEntry* entry = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, EXIF_BYTE_ORDER_INTEL, ExifShort(orientation));
    exif_entry_unref(entry);
    unsigned char* data = nullptr;
    unsigned int length = 0;
    exif_data_save_data(exif, &data, &length);
    exif_data_unref(exif);
    EXPECT_TRUE(data && length > 6);
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char(((length + 2) >> 8) & 0xFF));
    segment.append(char((length + 2) & 0xFF));
    segment.append(reinterpret_cast<const char*>(data), length);
    free(data);
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// Writes a quadrant photo (with an orientation when orientation > 0) and returns its path.
inline QString writeQuadrantPhoto(const QString& folder, const QString& name, QSize size,
                                  int orientation = 0) {
    const QByteArray plain = quadrantJpeg(size);
    const QString path = folder + QLatin1Char('/') + name;
    writeFile(path, orientation > 0 ? withExifOrientation(plain, orientation) : plain);
    return path;
}

// Writes photo files named <prefix>NN.jpg of one size, returning their paths in order.
inline QStringList writePhotos(const QString& folder, const QString& prefix, int count, QSize size) {
    QStringList paths;
    const QByteArray bytes = quadrantJpeg(size);
    for (int i = 1; i <= count; ++i) {
        paths.append(folder + QStringLiteral("/%1%2.jpg").arg(prefix).arg(i, 2, 10, QLatin1Char('0')));
        writeFile(paths.back(), bytes);
    }
    return paths;
}

} // namespace orvane::test
