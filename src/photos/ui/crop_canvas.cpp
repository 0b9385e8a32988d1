/*
 * Widget that draws the crop editor through CropRenderer and turns pointer, wheel and arrow-key
 * input into editor calls, in coordinates relative to the frame box's top-left. Every editor
 * change is followed by refresh(), which recomputes the scale, fixes the widget's size, places the
 * three overlay children and emits changed.
 */
#include "photos/ui/crop_canvas.h"

#include "photos/crop_editor.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace orvane {

namespace {

QWidget* overlay(const char* name, QWidget* parent) {
    auto* widget = new QWidget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    // The overlays let the mouse through, so every press, move and wheel event reaches the canvas
    // itself.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

} // namespace

CropCanvas::CropCanvas(CropEditor& editor, QWidget* parent)
    : QWidget(parent), m_editor(editor), m_box(overlay("ScrollBox_jiequtupian", this)),
      m_shape(overlay("Shape_jiancai", m_box)), m_picture(overlay("Image_load", m_box)) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    refresh();
}

void CropCanvas::refresh() {
    const QSize area = m_editor.areaSize();
    const QSize view = CropEditor::kAreaSize;
    // The scale never exceeds 1. An area of 1000 × 600 gives min(1, 0.8, 0.75) = 0.75.
    m_scale = std::min({1.0, double(view.width()) / area.width(), double(view.height()) / area.height()});
    // The widget's size is fixed to the area plus the margin on each side, scaled: in the example
    // above, 1080 × 680 becomes 810 × 510.
    const QSize size = toView(QRect(QPoint(0, 0), area + QSize(2 * kMargin, 2 * kMargin))).size();
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
    // frameBox is in area coordinates, so it is shifted by the margin before scaling.
    m_box->setGeometry(toView(m_editor.frameBox().translated(kMargin, kMargin)));
    m_shape->setGeometry(QRect(QPoint(0, 0), m_box->size()));
    m_picture->setGeometry(toView(m_editor.picture()));
    m_picture->setVisible(m_editor.hasPicture());
    update();
    Q_EMIT changed();
}

QRect CropCanvas::toView(const QRect& editing) const {
    const QRectF scaled(QPointF(editing.topLeft()) * m_scale, QSizeF(editing.size()) * m_scale);
    return scaled.toRect();
}

QPoint CropCanvas::inBox(QPointF position) const {
    // The inverse of toView: it unscales, then subtracts the margin and the frame box's origin.
    // Points left of or above the frame box come out negative.
    return (position / m_scale).toPoint() - m_editor.frameBox().topLeft() - QPoint(kMargin, kMargin);
}

void CropCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_scale < 1.0) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The renderer always draws at editing pixels, margin included; scaling the painter fits
        // that into the smaller widget.
        painter.scale(m_scale, m_scale);
    }
    painter.drawImage(0, 0, m_renderer.render(m_editor, kMargin));
}

void CropCanvas::mousePressEvent(QMouseEvent* event) {
    // Taking focus on a click lets the arrow keys reach the canvas afterwards; the view is
    // refreshed only when press reports a change.
    setFocus();
    if (event->button() == Qt::LeftButton && m_editor.press(inBox(event->position())))
        refresh();
}

void CropCanvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = inBox(event->position());
    setCursor(m_editor.zoomEnabled() && m_editor.picture().contains(point) ? Qt::PointingHandCursor
                                                                           : Qt::ArrowCursor);
    if (m_editor.dragging()) {
        m_editor.move(point);
        refresh();
    }
}

void CropCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_editor.dragging()) {
        m_editor.release();
        refresh();
    }
}

void CropCanvas::wheelEvent(QWheelEvent* event) {
    m_wheelRest += event->angleDelta().y();
    // Division truncates toward zero. Three trackpad events of 40 make one notch of 120 with
    // nothing left, and -200 makes -1 notch with -80 kept. Notches are consumed even when there is
    // no picture.
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0 && m_editor.hasPicture()) {
        m_editor.wheel(inBox(event->position()), notches);
        refresh();
    }
    event->accept();
}

void CropCanvas::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const QPoint by = key == Qt::Key_Left    ? QPoint(-1, 0)
                      : key == Qt::Key_Right ? QPoint(1, 0)
                      : key == Qt::Key_Up    ? QPoint(0, -1)
                      : key == Qt::Key_Down  ? QPoint(0, 1)
                                             : QPoint();
    if (by.isNull()) {
        // Keys other than the arrows keep QWidget's default handling.
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_editor.nudge(by.x(), by.y()))
        refresh();
}

} // namespace orvane
