/*
 * Paints a 1920 × 1080 benchmark picture from a frame index: a hue gradient that advances two
 * degrees per index, twelve drifting outlined ellipses and a sliding dark band.
 */
#pragma once

#include <QImage>
#include <QPainter>

// A 1920 × 1080 picture that changes from frame to frame like an animated album: a moving gradient and
// shapes.
inline QImage albumPicture(int index) {
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 1920, 1080);
    sky.setColorAt(0, QColor::fromHsv((index * 2) % 360, 120, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 2 + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 12; ++i) {
        // For a non-negative index, x lies in -100..1999, so an ellipse can start off the left
        // edge; index 0 and i 1 give 211 - 100 = 111.
        const int x = (index * (7 + i) + i * 211) % 2100 - 100;
        const int y = 100 + (i * 83 + index * 3) % 880;
        painter.setBrush(QColor::fromHsv((i * 30 + index) % 360, 180, 250, 200));
        painter.setPen(QPen(Qt::white, 4));
        painter.drawEllipse(QPoint(x, y), 60 + i * 9, 40 + i * 7);
    }
    painter.fillRect(200 + index % 600, 700, 500, 240, QColor(20, 20, 20, 160));
    return image;
}
