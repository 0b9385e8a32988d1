#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "effects/effect_library.h"

class QPushButton;
class QRadioButton;

namespace orvane {

class AlbumSession;
class Interaction;

// "选择删除特效" (TForm36 for text effects, TForm37 for picture effects): delete every manually or every
// automatically placed effect of the kind. Leaves with accept() when something was deleted.
class EffectDeletionWindow : public DialogFrame {
    Q_OBJECT

public:
    EffectDeletionWindow(const QString& className, EffectKind kind, AlbumSession& session,
                         Interaction& interaction, QWidget* parent);

    // Opened from the effects window: refused without rows, else the manual option chosen and shown modally.
    // True when something was deleted.
    bool openWindow();
    void confirm();

    QRadioButton* manualOption() const { return m_manual; }
    QRadioButton* automaticOption() const { return m_automatic; }
    QPushButton* confirmButton() const { return m_confirm; }

private:
    EffectKind m_kind;
    AlbumSession& m_session;
    Interaction& m_interaction;
    QRadioButton* m_manual;
    QRadioButton* m_automatic;
    QPushButton* m_confirm;
};

} // namespace orvane
