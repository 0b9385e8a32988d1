#pragma once

#include "album/result.h"

namespace orvane {

class FlashPlayer;
class LibraryPaths;

inline constexpr int kStartupMovieLayers = 13;

// Starts the startup movie in `player`: unpacks it into the work folder, removes the leftovers of earlier
// runs, loads it, checks its marker, seeks to its last frame and back to the first and plays it; then removes
// the unpacked file and the preview tree. A failure means the library is unusable: the caller ends the
// program.
Status startStartupMovie(FlashPlayer& player, const LibraryPaths& paths);

} // namespace orvane
