#pragma once

#include "effects/ui/effect_deletion_window.h"

namespace orvane {

// TForm37: bulk deletion of the picture effects.
class PictureEffectDeletionWindow : public EffectDeletionWindow {
    Q_OBJECT

public:
    PictureEffectDeletionWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr)
        : EffectDeletionWindow(QStringLiteral("TForm37"), EffectKind::Picture, session, interaction, parent) {
    }
};

} // namespace orvane
