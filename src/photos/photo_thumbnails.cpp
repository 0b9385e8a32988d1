/*
 * Picks the thumbnail box from the session's stored display size and feeds thumbnail-list items
 * one photo at a time, with progress and a stop check before each photo.
 */
#include "photos/photo_thumbnails.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

namespace orvane {

QSize thumbnailBox(const AlbumSession& session) {
    const QSize box(session.ScrollBox_xianshituxiang_Width.toInt(),
                    session.ScrollBox_xianshituxiang_Height.toInt());
    // Any stored size other than exactly 375 × 240, including unparsable text that reads as 0 × 0,
    // falls back to the small box.
    return box == kLargeThumbnailBox ? kLargeThumbnailBox : kSmallThumbnailBox;
}

void buildThumbnailList(const std::vector<PhotoRecord>& photos, QSize box, Interaction& interaction,
                        const std::function<void(const ThumbnailListItem&)>& add) {
    interaction.setRange(0, int(photos.size()));
    for (const PhotoRecord& photo : photos) {
        // Events are pumped before each check, so a stop pressed during the previous thumbnail is
        // seen; items already handed to add stay, and the progress is not advanced.
        interaction.pump();
        if (interaction.stopRequested())
            return;
        add({listThumbnail(photo.weizhi, box), photo.zhaopian + photo.geshi, photo.weizhi});
        interaction.advance();
    }
}

} // namespace orvane
