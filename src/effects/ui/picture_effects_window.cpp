/*
 * Builds the picture effects window on the shared effects window: the sample picture becomes the
 * preview backdrop, the effect selector sits at the top of the controls grid with the shared
 * command buttons from row 1 down, and the placement and deletion windows are created as children.
 * Opening refills the time and effect selectors from the program folder's library, rests the
 * progress bar and rebuilds the display list before the modal run. Returning from either child
 * window rebuilds the list.
 */
#include "effects/ui/picture_effects_window.h"

#include "album/album_session.h"
#include "effects/automatic_picture_placement.h"
#include "effects/ui/automatic_picture_effects_window.h"
#include "effects/ui/effect_preview_area.h"
#include "effects/ui/picture_effect_deletion_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace orvane {

PictureEffectsWindow::PictureEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : EffectsWindow(QStringLiteral("TForm32"), QStringLiteral("画面特效"), EffectKind::Picture, session,
                    interaction, parent),
      m_placement(new AutomaticPictureEffectsWindow(session, interaction, this)),
      m_deletion(new PictureEffectDeletionWindow(session, interaction, this)) {
    m_preview->setBackdrop(EffectPreviewArea::samplePicture(kEffectViewSize));
    m_controls->addWidget(new QLabel(QStringLiteral("画面特效"), contentArea()), 0, 0);
    m_controls->addWidget(m_effects, 0, 1, 1, 2);
    addCommandButtons(1, QStringLiteral("返    回"));
}

void PictureEffectsWindow::prepare() {
    fillTimeSelectors();
    showItems(listPictureEffects(m_session.programFolder));
    idleProgress();
    refreshList();
}

void PictureEffectsWindow::openWindow() {
    prepare();
    exec();
}

void PictureEffectsWindow::openDeletion() {
    // Only a deletion run that reports a change rebuilds the display list.
    if (m_deletion->openWindow())
        refreshList();
}

void PictureEffectsWindow::openAutomaticPlacement() {
    // Sampled before the permission check, because the refresh below depends on whether rows
    // existed before it ran.
    const bool hadRows = !m_session.TForm32_ListView_Image.empty();
    if (!picturePlacementAllowed(m_session, m_interaction)) {
        return;
    }
    if (hadRows)
        refreshList(); // the placed effects were deleted first
    m_placement->openWindow();
    refreshList();
}

} // namespace orvane
