#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "effects/effect_library.h"
#include "effects/effect_records.h"
#include "effects/effect_stepper.h"

#include <QTimer>

#include <memory>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvane {

class AlbumSession;
class EffectPreviewArea;
class Interaction;

// What the picture effects window (TForm32) and the text effects window (TForm33) share: the display list
// ListView_Image_2, the time and effect selectors, the 800 × 450 preview with its stopwatch and progress bar,
// and the single and all previews (paced by a 40 ms timer: one album frame a tick, no sleeping).
class EffectsWindow : public DialogFrame {
    Q_OBJECT

public:
    EffectsWindow(const QString& className, const QString& caption, EffectKind kind, AlbumSession& session,
                  Interaction& interaction, QWidget* parent);

    // The display list rebuilt from the effect rows, in order of start time (rows starting together in
    // list order); 序号 numbers the shown order.
    void refreshList();
    // The effect rows (positions in the session's list) selected in the display list, in list order.
    std::vector<int> selectedRows() const;
    // Selects the display item of effect row `row`.
    void selectRow(int row);
    // The effect row a display item shows; -1 for none.
    int rowOfItem(const QTreeWidgetItem* item) const;

    void addEffect();
    void deleteSelected();
    void deleteAll();
    void previewSelected();
    void previewAll();
    void stopPreview();
    // One tick of the preview (the timer calls it; tests may call it directly).
    void previewTick();
    bool previewing() const { return m_stepper != nullptr; }

    QTreeWidget* displayList() const { return m_list; }
    QComboBox* effectSelector() const { return m_effects; }
    QComboBox* hourSelector() const { return m_hours; }
    QComboBox* minuteSelector() const { return m_minutes; }
    QComboBox* secondSelector() const { return m_seconds; }
    EffectPreviewArea* previewArea() const { return m_preview; }
    QProgressBar* progressBar() const { return m_progress; }
    QLineEdit* stopwatch() const { return m_stopwatch; }
    QTimer* previewTimer() { return &m_timer; }
    QPushButton* button(const QString& caption) const;

    // The category items into a selector, the separator lines shown but not selectable.
    static void fillCategorySelector(QComboBox* selector, const QStringList& items);

protected:
    void closeAction() override;
    void reject() override;
    // The selectors and lists for a fresh opening.
    void fillTimeSelectors();
    EffectStartChoice startChoice() const;
    // The listed library into the effect selector; with anything listed the first item of every selector.
    void showItems(std::vector<EffectListItem> items);
    // Buttons under the list and under the preview; subclasses add their own before calling it.
    QPushButton* addButton(const QString& caption, const QString& name, QGridLayout* grid, int row,
                           int column, int columnSpan = 1);
    // The five list commands from row `firstRow` of the controls grid and the four buttons under the
    // preview (the return button captioned `backCaption`), wired; they join the controls a preview disables.
    void addCommandButtons(int firstRow, const QString& backCaption);
    // Controls that a running preview disables.
    void setEditingEnabled(bool enabled);
    // The progress bar at rest: empty, not the busy animation.
    void idleProgress();
    // The start-time selectors take the start of the selected row, so an effect added next starts there.
    void followSelectedStart();
    virtual void previewStarting() {}
    virtual void addClicked() { addEffect(); }
    virtual void stopClicked() { stopPreview(); }
    virtual void openDeletion() = 0;
    virtual void openAutomaticPlacement() = 0;

    EffectKind m_kind;
    AlbumSession& m_session;
    Interaction& m_interaction;
    std::vector<EffectListItem> m_items; // the effect selector's items
    QTreeWidget* m_list;
    QComboBox* m_hours;
    QComboBox* m_minutes;
    QComboBox* m_seconds;
    QComboBox* m_effects;
    EffectPreviewArea* m_preview;
    QProgressBar* m_progress;
    QLineEdit* m_stopwatch;
    QGridLayout* m_controls; // selectors and buttons, right of the list
    QGridLayout* m_previewButtons;
    std::vector<QWidget*> m_editing; // disabled while a preview runs

private:
    void startPreview(bool single);

    QTimer m_timer;
    std::unique_ptr<EffectStepper> m_stepper;
    int m_frame = 0;
    bool m_single = false;
};

} // namespace orvane
