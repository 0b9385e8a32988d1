#include "playback/album_frame.h"

#include "lyrics/lyric_label.h"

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

// The lyric line keeps a thin outline of the contrasting shade, so it reads over a picture of its own colour.
TEST(AlbumFrameTest, TheLyricLineKeepsAContrastingOutlineOverAnyPicture) {
    static int argc = 1;
    static char name[] = "album_frame_test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv); // text needs the font machinery
    (void)app;
    struct Case {
        QColor words;
        QColor picture;
        bool darkOutline;
    };
    const Case cases[] = {
        {Qt::white, Qt::white, true},
        {QColor(255, 255, 0), QColor(255, 255, 0), true},
        {Qt::black, Qt::black, false},
        {QColor(0, 0, 128), QColor(0, 0, 128), false},
    };
    const QSize size(400, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.name().toStdString());
        EXPECT_EQ(lyricOutlineColour(c.words).lightness() < 128, c.darkOutline);
        QImage movie(size, QImage::Format_ARGB32_Premultiplied);
        movie.fill(c.picture);
        LyricLabel label;
        label.text = QStringLiteral("每一天都是甜蜜的等待");
        label.colour = c.words;
        label.pointSize = 24;
        label.geometry = QRect(10, 30, 380, 50);
        const QImage frame = composeAlbumFrame(size, movie, {}, &label);
        int outline = 0;
        int words = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QColor pixel = frame.pixelColor(x, y);
                const int lightness = pixel.lightness();
                outline += c.darkOutline ? lightness < c.picture.lightness() - 60
                                         : lightness > c.picture.lightness() + 60;
                words += pixel.rgb() == c.words.rgb();
                // Nothing leaves the label's box by more than the outline's width.
                if (!QRect(label.geometry).adjusted(-4, -4, 4, 4).contains(x, y))
                    ASSERT_EQ(pixel.rgb(), c.picture.rgb()) << x << "," << y;
            }
        EXPECT_GT(outline, 200);
        EXPECT_GT(words, 200); // the words themselves stay in their colour
    }
}

} // namespace
} // namespace orvane
