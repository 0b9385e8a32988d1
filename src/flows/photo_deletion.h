#pragma once

#include "effects/background_rows.h"

namespace orvane {

class AlbumSession;
class Interaction;

struct PhotoDeletion {
    bool deleted = false;
    bool textEffectsRemoved = false; // automatic text effects of the emptied templates went with it
    bool listEmptied = false;        // that was the last photo
};

// "删除照片" for photo row `row` (-1: no row selected), after the confirmation: the frames holding it are
// emptied (placeholder, size and text-effect mark kept) and their templates become "未完成", frames of later
// rows are renumbered, background rows without a picture are refilled from the pool, the automatic text
// effects of the emptied templates are removed and the start times of the others recomputed.
PhotoDeletion deletePhoto(AlbumSession& session, qsizetype row, Interaction& interaction,
                          const PoolPicker& pick = randomPoolPicker());

// "全部删除": after the confirmation, the album returns to empty apart from music, lyrics and manually placed
// effects. True when deleted.
bool deleteAllPhotos(AlbumSession& session, Interaction& interaction);

struct DeletionRequestRun {
    bool deletedOne = false;
    bool deletedAll = false;
};

// Carries out the deletion requests of the photo files window (photoFilesRequest) and of the main window
// (mainWindowRequest) on the selected row; empties mainWindowRequest. photoFilesRequest stays set until that
// window is left, so its refresh can follow. Both windows asking for a single deletion at once still delete
// one photo: the second request would otherwise take the photo that moved into the selected row.
DeletionRequestRun carryOutDeletionRequests(AlbumSession& session, qsizetype selectedRow,
                                            Interaction& interaction,
                                            const PoolPicker& pick = randomPoolPicker());

} // namespace orvane
