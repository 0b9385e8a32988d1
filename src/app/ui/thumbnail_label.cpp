/*
 * A thumbnail label that carries a fixed number and reports it through clicked, doubleClicked and
 * hovered. It paints a dark rounded box under the QLabel's own pixmap. The border takes the accent
 * colour only when the label holds a pixmap and the mouse is over it or it is marked current, and
 * it is 2 px wide only for a current label with a pixmap.
 */
#include "app/ui/thumbnail_label.h"

#include "dialogs/ui/studio_palette.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

namespace orvane {

ThumbnailLabel::ThumbnailLabel(int number, QWidget* parent) : QLabel(parent), m_number(number) {
    setObjectName(QStringLiteral("Image") + QString::number(number));
    setAlignment(Qt::AlignCenter);
}

void ThumbnailLabel::setCurrent(bool current) {
    // Returning early when the state is unchanged avoids a needless repaint.
    if (m_current == current)
        return;
    m_current = current;
    update();
}

void ThumbnailLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The release that ends a double click has been answered by the double click already.
    const bool afterDoubleClick = std::exchange(m_doubleClicked, false);
    // A release counts as a click only when the cursor is still inside the label, so dragging off
    // the label before releasing cancels it.
    if (event->button() == Qt::LeftButton && !afterDoubleClick &&
        rect().contains(event->position().toPoint()))
        Q_EMIT clicked(m_number);
    QLabel::mouseReleaseEvent(event);
}

void ThumbnailLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_doubleClicked = true;
        Q_EMIT doubleClicked(m_number);
    }
    QLabel::mouseDoubleClickEvent(event);
}

void ThumbnailLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    m_hover = true;
    update();
    Q_EMIT hovered(m_number);
}

void ThumbnailLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    m_hover = false;
    update();
}

void ThumbnailLabel::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px pen on pixel centres, so the border is not clipped at the
    // widget's edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool marked = hasPicture() && (m_hover || m_current);
    p.setPen(QPen(marked ? studio::accent : studio::border, m_current && hasPicture() ? 2 : 1));
    p.setBrush(QColor(0x15, 0x17, 0x1b));
    p.drawRoundedRect(box, 4, 4);
    // The painter is ended first because QLabel::paintEvent opens its own painter, which draws the
    // pixmap over this box.
    p.end();
    QLabel::paintEvent(event);
}

} // namespace orvane
