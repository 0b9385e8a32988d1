#include "app/photo_thumbnails.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "app/photo_paging.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

namespace orvane {

QSize thumbnailBox(const AlbumSession& session) {
    const QSize box(session.ScrollBox_xianshituxiang_Width.toInt(),
                    session.ScrollBox_xianshituxiang_Height.toInt());
    return box == kLargeThumbnailBox ? kLargeThumbnailBox : kSmallThumbnailBox;
}

void buildThumbnailList(const std::vector<PhotoRecord>& photos, QSize box, Interaction& interaction,
                        const std::function<void(const ThumbnailListItem&)>& add) {
    interaction.setRange(0, int(photos.size()));
    for (const PhotoRecord& photo : photos) {
        interaction.pump();
        if (interaction.stopRequested())
            return;
        add({listThumbnail(photo.weizhi, box), photo.zhaopian + photo.geshi, photo.weizhi});
        interaction.advance();
    }
}

QString photoPageHint(int number, const QString& name) {
    return QStringLiteral("鼠标双击预览模板效果。    第") + QString::number(number) +
           QStringLiteral("张, 照片名称: ") + name;
}

PhotoPageSlots buildPhotoPage(const std::vector<PhotoRecord>& photos, int page, QSize box,
                              Interaction& interaction) {
    PhotoPageSlots result;
    const int count = int(photos.size());
    for (int k = 1; k <= kPhotosPerPage; ++k) {
        const int row = photoRowOnPage(page, k, count);
        if (row < 0)
            continue;
        interaction.pump();
        const PhotoRecord& photo = photos[size_t(row)];
        PhotoPageSlot& slot = result[size_t(k - 1)];
        slot.row = row;
        slot.image = framedThumbnail(photo.weizhi, recordedSize(photo), box);
        slot.hint = photoPageHint(row + 1, photo.zhaopian);
        slot.name = photo.zhaopian;
        interaction.advance();
    }
    return result;
}

} // namespace orvane
