#pragma once

#include "production/production_launch.h"

#include <QString>

class QFileDialog;
class QWidget;

namespace orvane {

class AlbumTypeWindow;

// What a production launch asks in windows: the album-type window, then the save-folder browser.
class WindowLaunchChoices : public LaunchChoices {
public:
    WindowLaunchChoices(AlbumTypeWindow& albumType, QWidget& owner, QString lastFolder)
        : m_albumType(albumType), m_owner(owner), m_lastFolder(std::move(lastFolder)) {}
    bool chooseOutput(OutputSettings& settings) override;
    QString chooseFolder() override;

private:
    AlbumTypeWindow& m_albumType;
    QWidget& m_owner;
    QString m_lastFolder;
};

// Where the save-folder browser opens: the last album's folder while it exists, else the user's Videos
// folder, else the home folder.
QString saveFolderStart(const QString& lastFolder);
// The save-folder browser: folders only, opening at saveFolderStart, with the buttons "确定" and "取消".
void prepareSaveFolderDialog(QFileDialog& dialog, const QString& lastFolder);

} // namespace orvane
