#include "production/ui/production_windows.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "app/main_commands.h"
#include "app/ui/main_window.h"
#include "dialogs/ui/file_dialogs.h"
#include "production/album_production.h"
#include "production/production_launch.h"
#include "production/production_texts.h"
#include "production/ui/album_type_window.h"
#include "production/ui/picture_quality_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane {
namespace {

// The album-type window, then the folder browser.
class WindowLaunchChoices : public LaunchChoices {
public:
    WindowLaunchChoices(AlbumTypeWindow& albumType, QWidget& owner, QString lastFolder)
        : m_albumType(albumType), m_owner(owner), m_lastFolder(std::move(lastFolder)) {}
    bool chooseOutput(OutputSettings& settings) override { return m_albumType.choose(settings); }
    QString chooseFolder() override {
        QFileDialog dialog(&m_owner, production_text::xuanzeLujing);
        prepareSaveFolderDialog(dialog, m_lastFolder);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    }

private:
    AlbumTypeWindow& m_albumType;
    QWidget& m_owner;
    QString m_lastFolder;
};

} // namespace

QString saveFolderStart(const QString& lastFolder) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    return !videos.isEmpty() && QFileInfo(videos).isDir() ? videos : QDir::homePath();
}

void prepareSaveFolderDialog(QFileDialog& dialog, const QString& lastFolder) {
    // The program's own file dialog, whose buttons are the ones the prompt names: "确定" and "取消".
    prepareFileDialog(dialog);
    dialog.setObjectName(QStringLiteral("SelectDirectory_baocun"));
    dialog.setDirectory(saveFolderStart(lastFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("确定"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
}

ProductionWindows installProductionWindows(MainWindow& main, AlbumSession& session, Interaction& interaction,
                                           ProductionActions actions, AlbumProducer producer) {
    ProductionWindows windows;
    windows.albumType = new AlbumTypeWindow(interaction, &main);
    windows.pictureQuality = new PictureQualityWindow(session.outputSettings, &main);
    windows.production = new ProductionWindow(session, interaction, &main);
    windows.production->setActions(std::move(actions));
    if (!producer)
        producer = [](AlbumSession& album, ProductionSink& sink, Interaction& user) {
            return produceAlbum(album, sink, user);
        };
    windows.production->setProducer(std::move(producer));

    PictureQualityWindow* quality = windows.pictureQuality;
    main.setCommandAction(MainCommand::PictureQuality, [quality] { quality->exec(); });
    const std::pair<MainCommand, const char*> commands[] = {{MainCommand::ProduceVcd, token::VCD},
                                                            {MainCommand::ProduceSvcd, token::SVCD},
                                                            {MainCommand::ProduceDvd, token::DVD},
                                                            {MainCommand::ProduceAvi, token::AVI},
                                                            {MainCommand::ProduceMp4, token::MP4}};
    for (const auto& [command, type] : commands) {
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
