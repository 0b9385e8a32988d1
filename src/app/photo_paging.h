#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace orvane {

class Interaction;
struct PhotoRecord;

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

// One thumbnail of the page of nine; row -1 (and everything empty) where the page has no photo.
struct PhotoPageSlot {
    int row = -1;
    QImage image;
    QString hint;
    QString name;
};
using PhotoPageSlots = std::array<PhotoPageSlot, 9>;

// "鼠标双击预览模板效果。    第" + n + "张, 照片名称: " + name, n from 1.
QString photoPageHint(int number, const QString& name);

// The page of nine for page `page`: framed thumbnails at `box`, one progress step per photo shown.
PhotoPageSlots buildPhotoPage(const std::vector<PhotoRecord>& photos, int page, QSize box,
                              Interaction& interaction);

} // namespace orvane
