#include "effects/effect_stepper.h"

namespace orvane {

namespace {

// Until the effect libraries are read, an album has no placed effects to draw.
class IdleEffectStepper final : public EffectStepper {
public:
    void begin() override {}
    std::vector<EffectOverlay> step(int) override { return {}; }
    void end() override {}
};

} // namespace

std::unique_ptr<EffectStepper> makeEffectStepper(AlbumSession&, EffectSetting, QSize) {
    return std::make_unique<IdleEffectStepper>();
}

} // namespace orvane
