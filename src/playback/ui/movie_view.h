#pragma once

#include "playback/flash_player.h"

#include <QImage>
#include <QWidget>

namespace orvane {

// A movie player shown in a window: owns a FlashPlayer and paints its current frame stretched over the
// widget, repainting whenever the player's 25 fps clock moves on. Takes no mouse input.
class MovieView : public QWidget {
    Q_OBJECT

public:
    explicit MovieView(QWidget* parent = nullptr);

    FlashPlayer& player() { return m_player; }
    // The frame as last painted (for looking at it in tests and screenshots).
    QImage currentFrame();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& frameForSize(QSize size);

    FlashPlayer m_player;
    QImage m_frame;
    int m_renderedFrame = -1;
    QString m_renderedMovie;
};

} // namespace orvane
