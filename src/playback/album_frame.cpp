#include "playback/album_frame.h"

#include "lyrics/lyric_display.h"
#include "playback/flash_player.h"

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace orvane {

bool canDrawText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// The line's outline: dark around a light colour, light around a dark one, about a twentieth of the
// font's size wide, so the words stay readable over any picture.
QColor lyricOutlineColour(const QColor& text) {
    return text.lightness() < 80 ? QColor(255, 255, 255, 170) : QColor(0, 0, 0, 170);
}

void drawLyricLabel(QPainter& painter, const LyricLabel& label) {
    if (label.text.isEmpty() || !canDrawText())
        return;
    const QFont font = lyricLabelFont(label);
    painter.save();
    painter.setFont(font);
    const QRect box = label.geometry.isValid() ? label.geometry : painter.viewport();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip;
    const int width = std::max(1, qRound(font.pixelSize() / 20.0));
    painter.setPen(lyricOutlineColour(label.colour));
    for (int dy = -width; dy <= width; dy += width)
        for (int dx = -width; dx <= width; dx += width)
            if (dx != 0 || dy != 0)
                painter.drawText(box.translated(dx, dy), flags, label.text);
    painter.setPen(label.colour);
    painter.drawText(box, flags, label.text);
    painter.restore();
}

namespace {

void drawOverMovie(QPainter& painter, QSize surface, const QImage& movieFrame,
                   const std::vector<EffectOverlay>& overlays, const LyricLabel* lyric) {
    painter.fillRect(QRect(QPoint(0, 0), surface), Qt::black);
    if (!movieFrame.isNull())
        painter.drawImage(QPoint(0, 0), movieFrame);
    drawEffectOverlays(painter, overlays);
    if (lyric)
        drawLyricLabel(painter, *lyric);
}

} // namespace

void drawAlbumFrame(QPainter& painter, QSize surface, FlashPlayer& movie,
                    const std::vector<EffectOverlay>& overlays, const LyricLabel* lyric) {
    drawOverMovie(painter, surface, movie.hasMovie() ? movie.renderFrame(surface) : QImage(), overlays,
                  lyric);
}

QImage composeAlbumFrame(QSize size, FlashPlayer& movie, const std::vector<EffectOverlay>& overlays,
                         const LyricLabel* lyric) {
    return composeAlbumFrame(size, movie.hasMovie() ? movie.renderFrame(size) : QImage(), overlays, lyric);
}

QImage composeAlbumFrame(QSize size, QImage movieFrame, const std::vector<EffectOverlay>& overlays,
                         const LyricLabel* lyric) {
    if (movieFrame.size() == size && movieFrame.format() == QImage::Format_ARGB32_Premultiplied) {
        // Premultiplied colour over black is that colour, opaque: the movie frame becomes the album frame
        // in place, without a black picture and a blending pass. The alpha bytes stay as they are: Qt
        // ignores them in a 32-bit RGB picture (reading, drawing, comparing, saving), as does the encoder.
        movieFrame.reinterpretAsFormat(QImage::Format_RGB32);
        QPainter painter(&movieFrame);
        drawEffectOverlays(painter, overlays);
        if (lyric)
            drawLyricLabel(painter, *lyric);
        painter.end();
        return movieFrame;
    }
    QImage frame(size, QImage::Format_RGB32);
    QPainter painter(&frame);
    drawOverMovie(painter, size, movieFrame, overlays, lyric);
    painter.end();
    return frame;
}

} // namespace orvane
