/*
 * Points the session at the program folder, checks that it holds a vevevev folder, then loads the
 * template library into the session. It returns 0 on success; otherwise it returns the exit code
 * from complain(), after the reason has gone to stderr.
 */
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "cli/cli_command.h"
#include "library/program_folder.h"
#include "library/template_index.h"

#include <QCoreApplication>
#include <QDir>

namespace orvane::cli {

int loadLibraryForCli(AlbumSession& session, const QString& programDir, Interaction& interaction) {
    session.programFolder = programDir;
    // The folder is checked before loading so that a missing library is reported with every folder
    // searched, joined by commas, rather than as a loader error.
    if (!QDir(programDir + QStringLiteral("/vevevev")).exists())
        return complain(QStringLiteral("no library (vevevev) in %1")
                            .arg(searchedProgramFolders(QCoreApplication::applicationDirPath(), programDir)
                                     .join(QStringLiteral(", "))));
    // A library that exists but fails to load gets its own message, which carries the loader's
    // reason.
    if (Status loaded = loadTemplateLibrary(session, interaction); !loaded)
        return complain(QStringLiteral("the template library cannot be used: %1").arg(loaded.error()));
    return 0;
}

} // namespace orvane::cli
