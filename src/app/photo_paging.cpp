#include "app/photo_paging.h"

#include "app/shell_texts.h"

#include <algorithm>

namespace orvane {

int lastPhotoPage(int photoCount) {
    return photoCount > 0 ? (photoCount - 1) / kPhotosPerPage : 0;
}

PageStep pageStep(PageMove move, int currentPage, int photoCount) {
    if (photoCount <= 0)
        return {std::nullopt, text::noPhotos};
    const int last = lastPhotoPage(photoCount);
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
    const int row = page * kPhotosPerPage + thumbnail - 1;
    return row < photoCount ? row : -1;
}

} // namespace orvane
