#include "playback/album_frame.h"

#include "playback/flash_player.h"

#include <QGuiApplication>
#include <QPainter>

namespace orvane {

bool canDrawText() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

void drawLyricLabel(QPainter& painter, const LyricLabel& label) {
    if (label.text.isEmpty() || !canDrawText())
        return;
    QFont font(label.fontFamily);
    font.setPixelSize(qMax(1, qRound(label.pointSize * 96 / 72.0))); // as the label was measured
    font.setBold(label.bold);
    font.setItalic(label.italic);
    font.setUnderline(label.underline);
    painter.save();
    painter.setFont(font);
    painter.setPen(label.colour);
    const QRect box = label.geometry.isValid() ? label.geometry : painter.viewport();
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, label.text);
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
