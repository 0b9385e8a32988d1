/*
 * Asks for the save folder with the program's own directory dialog, which opens where the last
 * album was saved when that folder still exists.
 */
#include "production/ui/window_launch_choices.h"

#include "dialogs/ui/file_dialogs.h"
#include "production/production_texts.h"
#include "production/ui/album_type_window.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace orvane {

bool WindowLaunchChoices::chooseOutput(OutputSettings& settings) {
    return m_albumType.choose(settings);
}

QString WindowLaunchChoices::chooseFolder() {
    QFileDialog dialog(&m_owner, production_text::xuanzeLujing);
    prepareSaveFolderDialog(dialog, m_lastFolder);
    // A cancelled dialog or an empty selection gives an empty string, since value(0) returns an
    // empty QString for an empty list.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString saveFolderStart(const QString& lastFolder) {
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        return lastFolder;
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    // The Videos location is used only when Qt reports one and it is an existing folder; e.g. a
    // deleted last folder and no Videos folder both fall through to the home folder.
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

} // namespace orvane
