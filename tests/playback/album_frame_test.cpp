#include "playback/album_frame.h"

#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A movie frame as the animation renders it: premultiplied colour with every kind of coverage.
QImage movieFrame(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int alpha = (x * 7 + y * 3) % 256;
            line[x] = qPremultiply(qRgba((x * 13) % 256, (y * 29) % 256, (x * y) % 256, alpha));
        }
    }
    return image;
}

TEST(AlbumFrameTest, AMovieFrameComposedInPlaceEqualsItDrawnOverBlack) {
    const QSize size(64, 36);
    const QImage movie = movieFrame(size);
    QImage expected(size, QImage::Format_RGB32);
    {
        QPainter painter(&expected);
        painter.fillRect(expected.rect(), Qt::black);
        painter.drawImage(QPoint(0, 0), movie);
    }
    const std::vector<EffectOverlay> none;
    const QImage composed = composeAlbumFrame(size, movie, none, nullptr);
    EXPECT_EQ(composed.format(), QImage::Format_RGB32);
    EXPECT_EQ(composed, expected);
    // The encoder's view, which reads no alpha: the colour bytes unchanged.
    for (int y = 0; y < size.height(); ++y) {
        const auto* got = reinterpret_cast<const quint32*>(composed.constScanLine(y));
        const auto* want = reinterpret_cast<const quint32*>(expected.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            ASSERT_EQ(got[x] & 0xffffffu, want[x] & 0xffffffu) << x << "," << y;
    }
    // The caller's movie frame is left alone; without a movie the frame stays black.
    EXPECT_EQ(movie, movieFrame(size));
    EXPECT_EQ(composeAlbumFrame(size, QImage(), none, nullptr).pixel(3, 3), qRgb(0, 0, 0));
}

} // namespace
} // namespace orvane
