/*
 * Draws stepped effect overlays onto a painter in list order, so later overlays lie over earlier
 * ones; an overlay with a null picture is skipped.
 */
#include "effects/effect_stepper.h"

#include <QPainter>

namespace orvane {

void drawEffectOverlays(QPainter& painter, const std::vector<EffectOverlay>& overlays) {
    for (const EffectOverlay& overlay : overlays)
        if (!overlay.picture.isNull())
            painter.drawImage(overlay.target, overlay.picture);
}

} // namespace orvane
