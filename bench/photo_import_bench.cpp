// Photo import and matching.
// 1. Importing N photos of 4000 × 3000 (reading, recording, matching) against a full libjpeg-turbo decode of
// the
//    same files, both in photos per second, and the 300-pixel thumbnails the windows show.
// 2. Matching M photos against a generated library, against M / 5 photos times five (how it scales).
// Usage: orvane-bench-photo-import [photos=200] [matching photos=5000]
#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "matching/matching_engine.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

#include <turbojpeg.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace orvane;

namespace {

// A photo-like picture: gradients with grain, so the file is as large as a camera's.
QByteArray cameraLikeJpeg(int width, int height) {
    // Each pixel adds one random offset of 0 to 23 to all three channels over horizontal, vertical
    // and diagonal ramps. Masking with 255 wraps values past 255 back to the low end.
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int n = int(grain.bounded(24));
            line[x] =
                qRgb((x * 255 / width + n) & 255, (y * 255 / height + n) & 255, ((x + y) / 31 + n) & 255);
        }
    }
    // Quality 90 with 4:2:0 chroma. Format_RGB32 keeps each pixel as 0xffRRGGBB in a 32-bit word,
    // which little-endian memory lays out as BGRX. The library allocates the output, which is
    // copied into the QByteArray and then freed with tjFree.
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(handle, image.constBits(), width, int(image.bytesPerLine()), height, TJPF_BGRX, &out, &size,
                TJSAMP_420, 90, 0);
    QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// Returns an empty array when the file cannot be opened.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The reference: what reading a photo costs when every pixel is decoded.
double fullDecodesPerSecond(const QStringList& files) {
    // One decompressor serves every file, and the buffer needs 4 bytes a pixel (4000 x 3000 x 4 =
    // 48,000,000). Reading the file is inside the timed loop, as it is for the import.
    tjhandle handle = tjInitDecompress();
    std::vector<unsigned char> pixels;
    QElapsedTimer clock;
    clock.start();
    for (const QString& path : files) {
        const QByteArray jpeg = readAll(path);
        int width = 0, height = 0, subsampling = 0, colorspace = 0;
        const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
        tjDecompressHeader3(handle, data, static_cast<unsigned long>(jpeg.size()), &width, &height,
                            &subsampling, &colorspace);
        pixels.resize(size_t(width) * height * 4);
        tjDecompress2(handle, data, static_cast<unsigned long>(jpeg.size()), pixels.data(), width, 0, height,
                      TJPF_BGRX, 0);
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    tjDestroy(handle);
    return files.size() / seconds;
}

// Builds a row whose four fields are '|'-separated lists with a leading '|', one entry per frame.
// Landscape entries come first (800 then 600), then portrait ones (600 then 800). One of each
// gives szhz "|heng|shu|" and xpkd "|800|600|".
void addIndexRow(AlbumSession& session, const QString& name, int landscape, int portrait) {
    TemplateIndexRecord r;
    r.szhz = r.xpjpgmc = r.xpkd = r.xpgd = QStringLiteral("|");
    for (int i = 0; i < landscape + portrait; ++i) {
        const bool h = i < landscape;
        r.szhz += (h ? QStringLiteral("heng") : QStringLiteral("shu")) + QLatin1Char('|');
        r.xpjpgmc += QStringLiteral("pic_%1|").arg(i + 1);
        r.xpkd += (h ? QStringLiteral("800|") : QStringLiteral("600|"));
        r.xpgd += (h ? QStringLiteral("600|") : QStringLiteral("800|"));
    }
    r.mblx = r.mobanmingcheng = name;
    // The row count before the push, so rows are numbered from 0 in the order they are added.
    r.xuhao = QString::number(session.ListView_mobancanshu.size());
    r.mbdx = QStringLiteral("250");
    session.ListView_mobancanshu.push_back(r);
}

// 100 templates: 30 single horizontal, 20 single vertical, 50 advanced with 1 to 4 frames of each kind.
void generateLibrary(AlbumSession& session) {
    for (int i = 0; i < 30; ++i)
        addIndexRow(session, QStringLiteral("h%1").arg(i), 1, 0);
    for (int i = 0; i < 20; ++i)
        addIndexRow(session, QStringLiteral("v%1").arg(i), 0, 1);
    // Row i gets i % 5 of the first kind and (i / 5) % 4 of the second, plus one when i % 5 is 0,
    // so no row is empty. For example, i = 0 gives 0 + 1 and i = 7 gives 2 + 1.
    for (int i = 0; i < 50; ++i)
        addIndexRow(session, QStringLiteral("a%1").arg(i), i % 5, (i / 5) % 4 + (i % 5 == 0 ? 1 : 0));
    // Runs after every row exists, so the derived lists cover the whole library.
    classifyTemplates(session);
    countTemplatePhotos(session);
    fillTemplateManagerList(session);
}

// Milliseconds to match `count` photos (two of three horizontal) into a fresh album.
double matchingMs(int count) {
    AlbumSession session;
    generateLibrary(session);
    QRandomGenerator shapes(11);
    // Seed 11 means the small run's shapes are a prefix of the large run's. Two of three values
    // from bounded(3) are nonzero, giving landscape, and records are numbered from 1.
    for (int i = 0; i < count; ++i) {
        const bool horizontal = shapes.bounded(3) != 0;
        session.ListView_daoru_zhaopian.push_back(
            makePhotoRecord(QStringLiteral("/photos/%1.jpg").arg(i),
                            horizontal ? QSize(4000, 3000) : QSize(3000, 4000), i + 1));
    }
    session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    SilentInteraction quiet;
    QElapsedTimer clock;
    // Only pool building, queue building and the matching loop are timed; the library and the
    // photo records are built before.
    clock.start();
    rebuildLandscapePool(session);
    buildPhotoQueues(session);
    const MatchingRun run = runMatchingLoop(session, quiet, randomPoolPicker());
    const double ms = clock.nsecsElapsed() / 1e6;
    // A stall or unplaced photos are only reported; the time is returned either way.
    if (run.stalled || unplacedPhotoCount(session) != 0)
        std::printf("  (warning: %lld photos left unplaced)\n",
                    static_cast<long long>(unplacedPhotoCount(session)));
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int photoCount = argc > 1 ? qMax(1, std::atoi(argv[1])) : 200;
    const int matchCount = argc > 2 ? qMax(5, std::atoi(argv[2])) : 5000;
    // Log lines are discarded, so the timings carry no log output.
    setLogSink([](const QString&) {});

    QTemporaryDir folder;
    const QByteArray jpeg = cameraLikeJpeg(4000, 3000);
    QStringList files;
    for (int i = 0; i < photoCount; ++i) {
        // Zero-padded to four digits (photo0007.jpg), so names sort in creation order up to 10,000
        // photos.
        files.append(folder.filePath(QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'))));
        QFile file(files.back());
        // Every file holds the same JPEG bytes. A failed or short write ends with exit code 1.
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            return 1;
    }
    std::printf("photo import: %d photos of 4000 x 3000, %.1f MB each\n", photoCount, jpeg.size() / 1e6);
    for (const QString& path : files) // every measurement reads from the page cache
        readAll(path);

    const double reference = fullDecodesPerSecond(files);

    AlbumSession session;
    session.programFolder = folder.path();
    generateLibrary(session);
    SilentInteraction quiet;
    QElapsedTimer clock;
    clock.start();
    // The rate divides by every requested photo, even when fewer were added.
    const ImportReport report = addPhotosWithLibraryTemplates(session, files, quiet);
    const double importRate = photoCount / (clock.nsecsElapsed() / 1e9);
    if (report.added != photoCount)
        std::printf("  (warning: %d of %d photos imported)\n", report.added, photoCount);

    clock.restart();
    for (const QString& path : files)
        loadThumbnail(path, {300, 300});
    const double thumbnailRate = photoCount / (clock.nsecsElapsed() / 1e9);

    std::printf("  full decode (reference)   %9.1f photos/s\n", reference);
    std::printf("  import (read + match)     %9.1f photos/s   ratio %.1fx\n", importRate,
                importRate / reference);
    std::printf("  300-pixel thumbnail       %9.1f photos/s   ratio %.1fx\n", thumbnailRate,
                thumbnailRate / reference);

    // Both runs build fresh libraries. large / (5 x small) near 1 means linear scaling: with 5000
    // photos, 1000 taking 20 ms and 5000 taking 100 ms give 1.00.
    const double small = matchingMs(matchCount / 5);
    const double large = matchingMs(matchCount);
    std::printf("matching against 100 generated templates:\n");
    std::printf("  %5d photos  %8.1f ms\n", matchCount / 5, small);
    std::printf("  %5d photos  %8.1f ms   ratio to 5 x %d photos: %.2f\n", matchCount, large, matchCount / 5,
                large / (5 * small));
    return 0;
}
