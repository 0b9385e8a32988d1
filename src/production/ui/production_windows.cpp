/*
 * Creates the three production windows under the main window and binds the main window's commands
 * to them. Each produce command passes its album-type token to launchProduction, together with
 * fresh launch choices and a callback through which the production window's produce runs. The
 * returned struct holds the window pointers; the main window owns the windows as their Qt parent.
 */
#include "production/ui/production_windows.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "app/main_commands.h"
#include "app/ui/main_window.h"
#include "production/album_production.h"
#include "production/production_launch.h"
#include "production/production_texts.h"
#include "production/ui/album_type_window.h"
#include "production/ui/picture_quality_window.h"

#include <QFileDialog>

namespace orvane {
namespace {

// The album-type window, then the platform folder browser.
class WindowLaunchChoices : public LaunchChoices {
public:
    WindowLaunchChoices(AlbumTypeWindow& albumType, QWidget& owner)
        : m_albumType(albumType), m_owner(owner) {}
    bool chooseOutput(OutputSettings& settings) override { return m_albumType.choose(settings); }
    QString chooseFolder() override {
        // An empty string when the user cancels the browser.
        return QFileDialog::getExistingDirectory(&m_owner, production_text::xuanzeLujing);
    }

private:
    AlbumTypeWindow& m_albumType;
    QWidget& m_owner;
};

} // namespace

ProductionWindows installProductionWindows(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                           ProductionActions actions, AlbumProducer producer) {
    ProductionWindows windows;
    windows.albumType = new AlbumTypeWindow(interaction, &main);
    windows.pictureQuality = new PictureQualityWindow(session.outputSettings, &main);
    windows.production = new ProductionWindow(session, interaction, &main);
    windows.production->setActions(std::move(actions));
    // Without a supplied producer, produceAlbum is used.
    if (!producer)
        producer = [](AlbumSession& album, ProductionSink& sink, Interaction& user) {
            return produceAlbum(album, sink, user);
        };
    windows.production->setProducer(std::move(producer));

    PictureQualityWindow* quality = windows.pictureQuality;
    // The quality dialog runs modally each time the command is given, reading and writing the
    // session's output settings.
    main.setCommandAction(MainCommand::PictureQuality, [quality] { quality->exec(); });
    const std::pair<MainCommand, const char*> commands[] = {{MainCommand::ProduceVcd, token::VCD},
                                                            {MainCommand::ProduceSvcd, token::SVCD},
                                                            {MainCommand::ProduceDvd, token::DVD},
                                                            {MainCommand::ProduceAvi, token::AVI},
                                                            {MainCommand::ProduceMp4, token::MP4}};
    for (const auto& [command, type] : commands) {
        // main, session and interaction are captured by reference and must outlive these actions.
        // windows and the type pointer are copied, type through an init-capture of the structured
        // binding.
        main.setCommandAction(command, [&main, &session, &interaction, windows, type = type] {
            WindowLaunchChoices choices(*windows.albumType, main);
            launchProduction(session, QString::fromLatin1(type), choices, interaction,
                             [production = windows.production] { return production->produce(); });
        });
    }
    return windows;
}

} // namespace orvane
