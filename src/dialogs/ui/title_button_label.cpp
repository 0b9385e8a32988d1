/*
 * Swaps one of three pixmaps on a label, or on another label given at construction, as the mouse
 * enters, leaves, presses and releases, and emits clicked() only for a left press released inside.
 * m_held links press to release: leaving while held shows the normal piece, coming back shows the
 * pressed piece again, and disabling the label clears the hold.
 */
#include "dialogs/ui/title_button_label.h"

#include <QMouseEvent>

namespace orvane {

TitleButtonLabel::TitleButtonLabel(QPixmap normal, QPixmap hover, QPixmap pressed, QLabel* picture,
                                   QWidget* parent)
    : QLabel(parent), m_picture(picture ? picture : this) {
    setCursor(Qt::PointingHandCursor);
    setPieces(std::move(normal), std::move(hover), std::move(pressed));
}

void TitleButtonLabel::setPieces(QPixmap normal, QPixmap hover, QPixmap pressed) {
    m_normal = std::move(normal);
    m_hover = std::move(hover);
    m_pressed = std::move(pressed);
    showPiece(m_normal);
}

void TitleButtonLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    if (isEnabled())
        showPiece(m_held ? m_pressed : m_hover);
}

void TitleButtonLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    showPiece(m_normal);
}

void TitleButtonLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    m_held = true;
    showPiece(m_pressed);
    event->accept();
}

void TitleButtonLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_held) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    m_held = false;
    event->accept();
    // A release outside the label, as after dragging off it, cancels the click.
    if (!rect().contains(event->position().toPoint())) {
        showPiece(m_normal);
        return;
    }
    showPiece(m_hover);
    Q_EMIT clicked();
}

void TitleButtonLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // Disabling mid-press drops the hold, so a later release emits nothing.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        m_held = false;
        showPiece(m_normal);
    }
}

void TitleButtonLabel::showPiece(const QPixmap& piece) {
    m_picture->setPixmap(piece);
}

} // namespace orvane
