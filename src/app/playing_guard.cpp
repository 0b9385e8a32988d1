/*
 * Refuses a main-window command while the session's Edit_tuichu equals the bofang_kaishi token,
 * showing the playing refusal message once.
 */
#include "app/playing_guard.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "app/shell_texts.h"

namespace orvane {

bool refuseWhilePlaying(const AlbumSession& session, Interaction& interaction) {
    if (session.Edit_tuichu != QLatin1String(token::bofang_kaishi))
        return false;
    interaction.message(text::playingRefusal);
    return true;
}

} // namespace orvane
