/*
 * Builds the album-type, picture-quality and production windows with the main window as parent,
 * gives the production window its actions and a producer, and binds six main-window commands. The
 * picture-quality command opens its window through exec. Each of the five format commands builds
 * launch choices from the album-type window, the main window and the session's save-folder
 * setting. It then hands launchProduction the format token and a callback that runs the production
 * window's produce. The returned struct holds the three window pointers.
 */
#include "app/wiring/production_windows.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "app/main_commands.h"
#include "app/ui/main_window.h"
#include "production/album_production.h"
#include "production/production_launch.h"
#include "production/ui/album_type_window.h"
#include "production/ui/picture_quality_window.h"
#include "production/ui/window_launch_choices.h"

namespace orvane {

ProductionWindows installProductionWindows(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                           ProductionActions actions, AlbumProducer producer) {
    ProductionWindows windows;
    windows.albumType = new AlbumTypeWindow(interaction, &main);
    windows.pictureQuality = new PictureQualityWindow(session.outputSettings, &main);
    windows.production = new ProductionWindow(session, interaction, &main);
    windows.production->setActions(std::move(actions));
    // An empty producer falls back to produceAlbum, so callers may pass their own but the
    // production window is always given one.
    if (!producer)
        producer = [](AlbumSession& album, ProductionSink& sink, Interaction& user) {
            return produceAlbum(album, sink, user);
        };
    windows.production->setProducer(std::move(producer));

    // Copied into a local pointer so the lambda captures only the window, not the whole struct.
    PictureQualityWindow* quality = windows.pictureQuality;
    main.setCommandAction(MainCommand::PictureQuality, [quality] { quality->exec(); });
    const std::pair<MainCommand, const char*> commands[] = {{MainCommand::ProduceVcd, token::VCD},
                                                            {MainCommand::ProduceSvcd, token::SVCD},
                                                            {MainCommand::ProduceDvd, token::DVD},
                                                            {MainCommand::ProduceAvi, token::AVI},
                                                            {MainCommand::ProduceMp4, token::MP4}};
    for (const auto& [command, type] : commands) {
        // Each action copies the windows struct and its token pointer but holds main, session and
        // interaction by reference, so those three must outlive the command actions.
        main.setCommandAction(command, [&main, &session, &interaction, windows, type = type] {
            WindowLaunchChoices choices(*windows.albumType, main,
                                        session.outputSettings.Edit_xiangce_baocun_weizhi);
            launchProduction(session, QString::fromLatin1(type), choices, interaction,
                             [production = windows.production] { return production->produce(); });
        });
    }
    return windows;
}

} // namespace orvane
