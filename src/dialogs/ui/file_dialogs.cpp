/*
 * Shared setup for the program's file dialogs. lastFolder holds the folder of the most recent
 * choice for the life of the process. fileDialogStartFolder prefers it, then a Pictures folder it
 * creates, then home. prepareFileDialog applies that folder together with the fixed size and
 * detail-column widths, and rememberFileDialogChoice updates it afterwards.
 * installQtChineseTranslations stands apart and loads Qt's own Chinese texts once.
 */
#include "dialogs/ui/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>

namespace orvane {
namespace {

// A function-local static, so every dialog shares one remembered folder, which starts empty until
// the first choice.
QString& lastFolder() {
    static QString folder;
    return folder;
}

// Columns wide enough for "IMG_20240101_120000.jpg", "12.5 MiB", "JPEG 图像", "2024/01/01 12:00".
constexpr int kNameColumn = 300;
constexpr int kSizeColumn = 96;
constexpr int kTypeColumn = 110;
constexpr int kDateColumn = 150;
constexpr int kDialogWidth = 980;
constexpr int kDialogHeight = 580;

} // namespace

bool installQtChineseTranslations(QApplication& app) {
    // Success is remembered so a second call installs no second translator; a failed load leaves
    // it false, so a later call tries again.
    static bool installed = false;
    if (installed)
        return true;
    auto* translator = new QTranslator(&app);
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    if (!translator->load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QApplication::installTranslator(translator);
    QLocale::setDefault(chinese); // sizes and dates in the dialogs as a Chinese desktop writes them
    installed = true;
    return true;
}

QString fileDialogStartFolder() {
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir())
        return lastFolder();
    // The Pictures folder is made when missing: a bare home folder (/root for root) is no place to start.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QDir().mkpath(pictures))
        return pictures;
    return QDir::homePath();
}

void rememberFileDialogChoice(const QStringList& chosen) {
    if (chosen.isEmpty())
        return;
    const QFileInfo first(chosen.first());
    // A chosen folder is remembered itself; for a chosen file, its containing folder is
    // remembered. For example, choosing /home/u/a.jpg stores /home/u.
    lastFolder() = first.isDir() ? first.absoluteFilePath() : first.absolutePath();
}

void prepareFileDialog(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setDirectory(fileDialogStartFolder());
    dialog.resize(kDialogWidth, kDialogHeight);
    dialog.setMinimumSize(720, 420);
    // The detail list inside Qt's own dialog is found by its object name; if no child has that
    // name, the column widths are left as they are.
    if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = details->header();
        header->setMinimumSectionSize(60);
        const int widths[] = {kNameColumn, kSizeColumn, kTypeColumn, kDateColumn};
        for (int column = 0; column < 4; ++column)
            header->resizeSection(column, widths[column]);
        header->setStretchLastSection(true);
    }
}

} // namespace orvane
