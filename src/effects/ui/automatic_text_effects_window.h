#pragma once

#include "dialogs/ui/dialog_frame.h"

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm34 "文字特效自动加入模板中": puts text effects of a category into the used templates' text slots.
class AutomaticTextEffectsWindow : public DialogFrame {
    Q_OBJECT

public:
    AutomaticTextEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Prepared as the text effects window opens it (nothing chosen), then shown modally. True when placed.
    bool openWindow();
    void prepare();
    // "自动加入".
    void place();

    QComboBox* categorySelector() const { return m_category; }
    QComboBox* intervalSelector() const { return m_interval; }
    QRadioButton* everyOption() const { return m_every; }
    QRadioButton* intervalOption() const { return m_intervalOption; }
    QRadioButton* randomOption() const { return m_random; }
    QCheckBox* overlapOption() const { return m_overlaps; }
    QPushButton* placeButton() const { return m_place; }

private:
    AlbumSession& m_session;
    Interaction& m_interaction;
    QComboBox* m_category;
    QRadioButton* m_every;
    QRadioButton* m_intervalOption;
    QRadioButton* m_random;
    QComboBox* m_interval;
    QCheckBox* m_overlaps;
    QProgressBar* m_progress;
    QPushButton* m_place;
};

} // namespace orvane
