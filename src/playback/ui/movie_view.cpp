/*
 * A widget that paints a FlashPlayer's current frame stretched over itself. frameForSize keeps one
 * cached image and renders again only when the size, the frame number or the movie changes. The
 * player's frameChanged signal schedules the repaint.
 */
#include "playback/ui/movie_view.h"

#include <QPainter>

namespace orvane {

MovieView::MovieView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&m_player, &FlashPlayer::frameChanged, this, [this] { update(); });
}

const QImage& MovieView::frameForSize(QSize size) {
    // An empty size skips rendering and returns the old image, which may be null.
    const bool stale = m_frame.size() != size || m_renderedFrame != m_player.frameNum() ||
                       m_renderedMovie != m_player.movie();
    if (stale && !size.isEmpty()) {
        if (m_frame.size() != size)
            m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_player.render(m_frame);
        m_renderedFrame = m_player.frameNum();
        m_renderedMovie = m_player.movie();
    }
    return m_frame;
}

QImage MovieView::currentFrame() {
    return frameForSize(size());
}

void MovieView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    if (!m_player.hasMovie())
        return;
    const qreal ratio = devicePixelRatioF();
    // Rendering is done at device pixels (size × ratio) and drawn into the logical rect, so scaled
    // screens get a sharp frame. currentFrame asks for the logical size, so it renders again on
    // such screens.
    const QImage& frame = frameForSize(size() * ratio);
    p.drawImage(rect(), frame);
}

} // namespace orvane
