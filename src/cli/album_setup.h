#pragma once

#include <QString>
#include <QStringList>

namespace orvane {
class AlbumSession;
class CliInteraction;
} // namespace orvane

namespace orvane::cli {

class CliOptions;

// The value options of the commands that build an album from their arguments.
QStringList albumSetupOptions();
// Help lines for those options.
extern const char* const kAlbumSetupHelp;

// Loads the library and builds the album: the photos imported as "plan" does or, with --template K, added
// unmatched and placed by hand into library row K per option (in the given order, by orientation); then
// the --music and --lyrics files and the --sync mode. Returns the exit code to end with, 0 to go on.
int setUpAlbum(AlbumSession& session, const CliOptions& options, CliInteraction& interaction);

} // namespace orvane::cli
