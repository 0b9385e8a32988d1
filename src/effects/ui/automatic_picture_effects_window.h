#pragma once

#include "dialogs/ui/dialog_frame.h"

class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace orvane {

class AlbumSession;
class Interaction;

// TForm35 "自动添加画面特效": fills the album with picture effect combinations of one family.
class AutomaticPictureEffectsWindow : public DialogFrame {
    Q_OBJECT

public:
    AutomaticPictureEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // Prepared as the picture effects window opens it, then shown modally. True when effects were placed.
    bool openWindow();
    void prepare();
    void confirm();

    QComboBox* familySelector() const { return m_family; }
    QComboBox* secondsSelector() const { return m_seconds; }
    QRadioButton* continuousOption() const { return m_continuous; }
    QRadioButton* randomOption() const { return m_random; }
    QRadioButton* secondsOption() const { return m_interval; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    void optionChanged();

    AlbumSession& m_session;
    Interaction& m_interaction;
    QComboBox* m_family;
    QRadioButton* m_continuous;
    QRadioButton* m_random;
    QRadioButton* m_interval;
    QComboBox* m_seconds;
    QProgressBar* m_progress;
    QPushButton* m_confirm;
};

} // namespace orvane
