#pragma once

#include <QString>
#include <QStringList>

namespace orvane {

// Where a program finds the folder holding the library vevevev/ (and the demo song and photos beside it).
struct ProgramFolderSearch {
    QString programFolder; // the folder found; the first one searched when none holds a library
    QStringList searched;  // every folder looked at, in order
    bool found = false;
};

// The folders looked at when none is named: the executable's own folder (a build tree), then
// ../share/orvane relative to it (an installed copy).
QStringList defaultProgramFolders(const QString& executableFolder);

// `chosen` (--program-dir) when given, else the first default folder that holds vevevev/.
ProgramFolderSearch findProgramFolder(const QString& executableFolder, const QString& chosen = {});

// The folders a run on `programFolder` looked at: the default ones when it is one of them, else itself.
QStringList searchedProgramFolders(const QString& executableFolder, const QString& programFolder);

} // namespace orvane
