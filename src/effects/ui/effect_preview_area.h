#pragma once

#include "effects/effect_stepper.h"

#include <QImage>
#include <QWidget>

namespace orvane {

// ScrollBox_texiao_xianshi: the 800 × 450 preview of the effects windows, a backdrop (a sample picture or
// plain dark) under the overlays of the current preview frame.
class EffectPreviewArea : public QWidget {
    Q_OBJECT

public:
    explicit EffectPreviewArea(QWidget* parent = nullptr);

    void setBackdrop(const QImage& backdrop);
    void setOverlays(std::vector<EffectOverlay> overlays);
    const std::vector<EffectOverlay>& overlays() const { return m_overlays; }

    // The picture-effects window's sample picture: a quiet landscape so decorations read over it.
    static QImage samplePicture(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_backdrop;
    std::vector<EffectOverlay> m_overlays;
};

} // namespace orvane
