/*
 * Picks the program folder: the chosen one when given, else the first default folder holding a
 * vevevev subfolder, falling back to the first folder searched when none does.
 * searchedProgramFolders rebuilds that list later for a folder already known.
 */
#include "library/program_folder.h"

#include <QDir>
#include <QFileInfo>

namespace orvane {

namespace {
bool holdsLibrary(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/vevevev")).isDir();
}
} // namespace

QStringList defaultProgramFolders(const QString& executableFolder) {
    const QDir executable(executableFolder);
    return {executable.absolutePath(),
            QDir::cleanPath(executable.absoluteFilePath(QStringLiteral("../share/orvane")))};
}

ProgramFolderSearch findProgramFolder(const QString& executableFolder, const QString& chosen) {
    ProgramFolderSearch search;
    search.searched =
        chosen.isEmpty() ? defaultProgramFolders(executableFolder) : QStringList{QDir(chosen).absolutePath()};
    // Set before the loop so a search that finds nothing still names a folder; searched always has
    // at least one entry, so front() is valid.
    search.programFolder = search.searched.front();
    for (const QString& folder : std::as_const(search.searched)) {
        if (holdsLibrary(folder)) {
            search.programFolder = folder;
            search.found = true;
            break;
        }
    }
    return search;
}

QStringList searchedProgramFolders(const QString& executableFolder, const QString& programFolder) {
    const QStringList defaults = defaultProgramFolders(executableFolder);
    const QString folder = QDir(programFolder).absolutePath();
    return defaults.contains(folder) ? defaults : QStringList{folder};
}

} // namespace orvane
