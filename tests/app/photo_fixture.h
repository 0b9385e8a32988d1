#pragma once

#include "album/photo_record.h"
#include "support/movie_fixture.h"
#include "support/test_support.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <vector>

namespace orvane::test {

// A photo file and its record as the import would list it: "photo_<n>.jpg" in `folder`, recorded at `size`.
// An unreadable one holds bytes that are no JPEG.
inline PhotoRecord writePhoto(const QString& folder, int number, QSize size, bool readable = true) {
    const QString name = QStringLiteral("photo_%1").arg(number);
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".jpg");
    if (readable)
        writePicture(path, size, QColor::fromHsv(number * 37 % 360, 180, 230));
    else
        writeFile(path, "not a jpeg");
    return {QString::number(number),
            name,
            QStringLiteral(".jpg"),
            QString::number(size.width()),
            QString::number(size.height()),
            path,
            QString()};
}

inline std::vector<PhotoRecord> writePhotos(const QString& folder, int count, QSize size = {400, 300}) {
    std::vector<PhotoRecord> photos;
    for (int n = 1; n <= count; ++n)
        photos.push_back(writePhoto(folder, n, size));
    return photos;
}

} // namespace orvane::test
