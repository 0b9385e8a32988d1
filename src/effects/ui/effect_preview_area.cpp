/*
 * A fixed-size widget that paints a backdrop image and then the current effect overlays on top.
 * Both setters only store their value and call update, so all drawing happens in paintEvent.
 * There, drawEffectOverlays draws the overlays over either the backdrop or a plain fill.
 */
#include "effects/ui/effect_preview_area.h"

#include "dialogs/ui/studio_palette.h"
#include "effects/effect_library.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace orvane {

EffectPreviewArea::EffectPreviewArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ScrollBox_texiao_xianshi"));
    setFixedSize(kEffectViewSize);
}

void EffectPreviewArea::setBackdrop(const QImage& backdrop) {
    m_backdrop = backdrop;
    update();
}

void EffectPreviewArea::setOverlays(std::vector<EffectOverlay> overlays) {
    m_overlays = std::move(overlays);
    update();
}

// The picture is laid out relative to size, except for the sun's fixed 38 px radius. For an 800 ×
// 450 picture the sun is centred at (560, 202.5) and the hill curve meets the right edge at y =
// 270.
QImage EffectPreviewArea::samplePicture(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0x3a, 0x5f, 0x8f));
    sky.setColorAt(0.6, QColor(0xe8, 0xb0, 0x86));
    sky.setColorAt(1, QColor(0x5a, 0x4a, 0x52));
    // The gradient covers every pixel, so none of the new image's uninitialised contents can show.
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfb, 0xe3, 0xa8));
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.45), 38, 38);
    QPainterPath hills;
    hills.moveTo(0, size.height());
    hills.cubicTo(size.width() * 0.25, size.height() * 0.55, size.width() * 0.5, size.height() * 0.85,
                  size.width(), size.height() * 0.6);
    hills.lineTo(size.width(), size.height());
    painter.setBrush(QColor(0x2c, 0x3a, 0x3a));
    painter.drawPath(hills);
    return picture;
}

void EffectPreviewArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_backdrop.isNull())
        painter.fillRect(rect(), studio::pictureBackground);
    else
        painter.drawImage(rect(), m_backdrop);
    drawEffectOverlays(painter, m_overlays);
}

} // namespace orvane
