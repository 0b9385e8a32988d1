#pragma once

#include <QString>

#include <optional>

namespace orvane {

inline constexpr int kPhotosPerPage = 9;

enum class PageMove { First, Previous, Next, Last };

// What a paging command does: either a new page or one message, never both.
struct PageStep {
    std::optional<int> page;
    QString message;
};

// Index of the last page for n photos (0 when there are none).
int lastPhotoPage(int photoCount);

// The page after `move` from `currentPage`. A page beyond the last (photos were deleted meanwhile) counts as
// the last page.
PageStep pageStep(PageMove move, int currentPage, int photoCount);

// Photo row shown by thumbnail k (1..9) of a page, or -1 when that thumbnail is empty.
int photoRowOnPage(int page, int thumbnail, int photoCount);

} // namespace orvane
