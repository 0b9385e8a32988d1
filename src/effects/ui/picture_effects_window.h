#pragma once

#include "effects/ui/effects_window.h"

namespace orvane {

class AutomaticPictureEffectsWindow;
class PictureEffectDeletionWindow;

// TForm32 "画面特效": picture effects placed by hand over a sample picture; opens the combination
// placement (TForm35) and the bulk deletion (TForm37).
class PictureEffectsWindow : public EffectsWindow {
    Q_OBJECT

public:
    PictureEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Lists the library into the selectors and the rows into the display list, then shows modally.
    void openWindow();
    void prepare();

    AutomaticPictureEffectsWindow* placementWindow() const { return m_placement; }
    PictureEffectDeletionWindow* deletionWindow() const { return m_deletion; }

protected:
    void openDeletion() override;
    void openAutomaticPlacement() override;

private:
    AutomaticPictureEffectsWindow* m_placement;
    PictureEffectDeletionWindow* m_deletion;
};

} // namespace orvane
