#include "cli/library_loading.h"

#include "album/album_session.h"
#include "cli/cli_command.h"
#include "library/template_index.h"

#include <QDir>

namespace orvane::cli {

int loadLibraryForCli(AlbumSession& session, const QString& programDir, Interaction& interaction) {
    session.programFolder = programDir;
    if (!QDir(programDir + QStringLiteral("/vevevev")).exists())
        return complain(QStringLiteral("no library (vevevev) in %1").arg(programDir));
    if (Status loaded = loadTemplateLibrary(session, interaction); !loaded)
        return complain(QStringLiteral("the template library cannot be used: %1").arg(loaded.error()));
    return 0;
}

} // namespace orvane::cli
