#pragma once

#include <QString>

namespace orvane {
class AlbumSession;
class Interaction;
namespace cli {

// Start-up library loading for a command: 0, or the exit code after the reason went to stderr.
int loadLibraryForCli(AlbumSession& session, const QString& programDir, Interaction& interaction);

} // namespace cli
} // namespace orvane
