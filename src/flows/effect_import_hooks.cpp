/*
 * Chooses the text-effect step of an import: with no time given the stock after-matching
 * placement, otherwise a placement run with the group time fixed to it; the picture step is always
 * the stock one.
 */
#include "flows/effect_import_hooks.h"

#include "effects/automatic_picture_placement.h"
#include "effects/automatic_text_placement.h"
#include "effects/placement_interaction.h"

namespace orvane {

void setEffectImportHooks(ImportHooks& hooks, const QString& timeOfDay) {
    if (timeOfDay.isEmpty()) {
        hooks.placeAutomaticTextEffects = placeTextEffectsAfterMatching;
    } else {
        hooks.placeAutomaticTextEffects = [timeOfDay](AlbumSession& session, Interaction& interaction) {
            TextPlacementOptions options;
            options.timeOfDay = timeOfDay;
            WithoutOwnProgress quiet(interaction);
            runTextPlacement(session, options, quiet);
        };
    }
    hooks.placeAutomaticPictureEffects = placePictureEffectsAfterMatching;
}

} // namespace orvane
