/*
 * Creates the picture-effects, text-effects and background-pictures windows with the main window
 * as parent. It binds three main-window commands to open them, and gives the photo window, when it
 * is found among the main window's children, a set of import hooks filled in by
 * setEffectImportHooks.
 */
#include "app/wiring/effect_windows.h"

#include "app/ui/main_window.h"
#include "effects/ui/background_pictures_window.h"
#include "effects/ui/picture_effects_window.h"
#include "effects/ui/text_effects_window.h"
#include "flows/effect_import_hooks.h"
#include "photos/ui/photo_window.h"

namespace orvane {

EffectWindows installEffectWindows(MainWindow& main, AlbumSession& session, Interaction& interaction) {
    EffectWindows windows;
    windows.pictures = new PictureEffectsWindow(session, interaction, &main);
    windows.texts = new TextEffectsWindow(session, interaction, &main);
    windows.backgrounds = new BackgroundPicturesWindow(session, interaction, &main);
    // Each command captures its window's pointer by value, so the returned struct may be discarded
    // without affecting the commands.
    main.setCommandAction(MainCommand::PictureEffects, [w = windows.pictures] { w->openWindow(); });
    main.setCommandAction(MainCommand::TextEffects, [w = windows.texts] { w->openWindow(); });
    main.setCommandAction(MainCommand::BackgroundPictures, [w = windows.backgrounds] { w->openWindow(); });
    // Both imports of the photo window (library templates and combo templates) place effects after matching.
    if (auto* photos = main.findChild<PhotoWindow*>()) {
        ImportHooks hooks;
        setEffectImportHooks(hooks);
        photos->setImportHooks(std::move(hooks));
    }
    return windows;
}

} // namespace orvane
