#pragma once

#include "album/result.h"
#include "playback/album_timeline.h"
#include "production/album_frame_renderer.h"
#include "production/production_job.h"
#include "production/production_music.h"

#include <functional>
#include <optional>
#include <vector>

namespace orvane {

class AlbumFrameRenderer;
class AlbumSession;
class Interaction;
class ProductionSink;

// What an album will be before anything is written: its sequence and its songs.
struct ProductionPlan {
    AlbumTimeline timeline;
    std::vector<ProductionMusicRow> music;
};

// The album's plan at the session's settings; applies the render size. Songs that cannot be read are
// logged and left out. Music sync with no playable song is refused with the music message; an album with
// no completed template with "没有已完成照片匹配的模板！".
Result<ProductionPlan> planProduction(AlbumSession& session, const std::function<void(const QString&)>& log);

// The plan and the prepared work folder: everything the renderer draws from. Nothing (no value) when the
// interaction asked to stop.
Result<std::optional<AlbumFramePlan>> prepareAlbumFrames(AlbumSession& session, ProductionSink& sink,
                                                         Interaction& interaction);

// One allocator pool for the whole program; call first thing in main(). Threads that come and go with each
// album otherwise leave their freed memory spread over a pool each, and every album peaks higher than the one
// before (480 MB at the third 1080p album against 399 MB at the first); with one pool the peak stays, at
// the same speed.
void useOneAllocatorPool();

// Makes the album file of the session's output settings: plan, work folder at the render size, frames,
// encoding. Stop (the interaction's) works from the start.
ProductionResult produceAlbum(AlbumSession& session, ProductionSink& sink, Interaction& interaction);
// The same, letting the caller look at the renderer before the frames are made (the command line taps it).
ProductionResult produceAlbum(AlbumSession& session, ProductionSink& sink, Interaction& interaction,
                              const std::function<void(AlbumFrameRenderer&)>& prepare);

} // namespace orvane
