#pragma once

#include "effects/background_rows.h"
#include "photos/photo_files.h"

#include <QStringList>

#include <functional>

namespace orvane {

class AlbumSession;
class Interaction;

// What the import flows need from outside the photo core.
struct ImportHooks {
    // Which photo of the landscape pool a background row shows.
    PoolPicker pickBackground = randomPoolPicker();
    // Automatic effect placement after matching (system settings "自动添加文字特效", "自动添加画面特效"):
    // each runs the placement without its window to the end and raises its done flag. Left empty until the
    // effects placement exists; the import then places no effects.
    std::function<void(AlbumSession&, Interaction&)> placeAutomaticTextEffects;
    std::function<void(AlbumSession&, Interaction&)> placeAutomaticPictureEffects;
};

// The album-wide import flows: they sit above the photo list, the matching engine and the effect steps,
// so the hand-made and the automatic flows share one import run.

// The import run of the photo window (progress caption "添加照片"): reads the files in order up to the
// 30000-photo limit, appends a photo for each, refreshes the background pool and rows, matches the unplaced
// photos to library templates, gives rows still without a picture the default background, then the
// automatic effects. Files that cannot be read are skipped and named in one message at the end; so are
// photos left unplaced.
ImportReport importPhotos(AlbumSession& session, const QStringList& files, Interaction& interaction,
                          const ImportHooks& hooks = {});

// "添加照片" with library templates: allocation mode shiyong_suijimoban, the selection remembered for the
// automatic matching command, then the import run. An empty selection (a cancelled dialog) changes nothing.
ImportReport addPhotosWithLibraryTemplates(AlbumSession& session, const QStringList& files,
                                           Interaction& interaction, const ImportHooks& hooks = {});

// "自动套版" (progress caption "自动匹配模板"): matches the unplaced photos with the allocation mode of the
// last add, without default background and effects.
void runAutomaticMatching(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks = {});

// The landscape pool rebuilt from all photos, then the background rows without a picture filled from it.
void refreshBackgroundPool(AlbumSession& session, const PoolPicker& pick);

// The automatic effects that follow matching, when the system settings ask for them.
void runAutomaticEffectSteps(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks);

} // namespace orvane
