#pragma once

#include "effects/ui/effect_deletion_window.h"

namespace orvane {

// TForm36: bulk deletion of the text effects.
class TextEffectDeletionWindow : public EffectDeletionWindow {
    Q_OBJECT

public:
    TextEffectDeletionWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr)
        : EffectDeletionWindow(QStringLiteral("TForm36"), EffectKind::Text, session, interaction, parent) {}
};

} // namespace orvane
