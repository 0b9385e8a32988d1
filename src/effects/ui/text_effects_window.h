#pragma once

#include "effects/ui/effects_window.h"

class QLabel;
class QSlider;

namespace orvane {

class AutomaticTextEffectsWindow;
class TextEffectDeletionWindow;

// TForm33 "文字特效": text effects placed by hand by category, moved with two sliders and kept or reset;
// opens the placement into the used templates (TForm34) and the bulk deletion (TForm36).
class TextEffectsWindow : public EffectsWindow {
    Q_OBJECT

public:
    TextEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Fills the selectors (category item 0, every category listed) and shows modally.
    void openWindow();
    void prepare();
    // A change of the category selector.
    void changeCategory(int item);
    // A click on display row `row`: its still picture at its position.
    void showRow(int row);
    void moveStill(int x, int y);
    void savePosition();
    void resetPosition();

    QComboBox* categorySelector() const { return m_category; }
    QSlider* sliderX() const { return m_x; }
    QSlider* sliderY() const { return m_y; }
    QLabel* stillPicture() const { return m_still; }
    AutomaticTextEffectsWindow* placementWindow() const { return m_placement; }
    TextEffectDeletionWindow* deletionWindow() const { return m_deletion; }

protected:
    void openDeletion() override;
    void openAutomaticPlacement() override;
    void addClicked() override;
    void stopClicked() override;
    void previewStarting() override;

private:
    void resetStill();
    bool rowChosen();

    QComboBox* m_category;
    QSlider* m_x;
    QSlider* m_y;
    QLabel* m_still;
    AutomaticTextEffectsWindow* m_placement;
    TextEffectDeletionWindow* m_deletion;
};

} // namespace orvane
