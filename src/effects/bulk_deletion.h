#pragma once

#include "effects/effect_library.h"

namespace orvane {

class AlbumSession;
class Interaction;

// What a bulk deletion (TForm36 for text, TForm37 for picture effects) removes.
enum class BulkDeletion { ManualText, AutomaticText, ManualPicture, AutomaticPicture };

// "选择删除特效": true when the kind has rows, so the deletion window may open.
bool bulkDeletionAllowed(const AlbumSession& session, EffectKind kind, Interaction& interaction);

// "确定": removes every row placed that way; automatic text effects also take every group mark of the
// frame list with them. Start times are not recomputed. True when something was deleted (the window
// closes); the message says what happened either way.
bool deleteEffectsInBulk(AlbumSession& session, BulkDeletion which, Interaction& interaction);

} // namespace orvane
