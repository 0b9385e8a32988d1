/*
 * Splits the photo list into pages of nine thumbnails. It covers the page arithmetic, the reply to
 * a paging command, the mapping from a page slot to a photo row, and the building of one page's
 * images and hints.
 */
#include "app/photo_paging.h"

#include "album/interaction.h"
#include "app/shell_texts.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

#include <algorithm>

namespace orvane {

int lastPhotoPage(int photoCount) {
    // For 9 photos this gives 8/9 = 0, and for 10 photos it gives 9/9 = 1.
    return photoCount > 0 ? (photoCount - 1) / kPhotosPerPage : 0;
}

PageStep pageStep(PageMove move, int currentPage, int photoCount) {
    if (photoCount <= 0)
        return {std::nullopt, text::noPhotos};
    const int last = lastPhotoPage(photoCount);
    // Example: 20 photos give a last page of 2. A stale current page of 5 becomes 2, so Next
    // answers alreadyLastPage and Previous gives page 1.
    const int page = std::clamp(currentPage, 0, last);
    switch (move) {
    case PageMove::First:
    case PageMove::Previous:
        if (page == 0)
            return {std::nullopt, text::alreadyFirstPage};
        return {move == PageMove::First ? 0 : page - 1, {}};
    case PageMove::Next:
    case PageMove::Last:
        if (page == last)
            return {std::nullopt, text::alreadyLastPage};
        return {move == PageMove::Last ? last : page + 1, {}};
    }
    return {};
}

int photoRowOnPage(int page, int thumbnail, int photoCount) {
    if (page < 0 || thumbnail < 1 || thumbnail > kPhotosPerPage)
        return -1;
    // Page 1, thumbnail 3 is row 9 + 3 - 1 = 11. With only 11 photos that row does not exist, and
    // -1 comes back.
    const int row = page * kPhotosPerPage + thumbnail - 1;
    return row < photoCount ? row : -1;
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
        // pump is called before each thumbnail is made and advance after it, so only slots that
        // hold a photo count as progress steps.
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
