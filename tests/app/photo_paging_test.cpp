/*
 * Tests photo paging. It checks pageStep's answer for each move from a page with a given photo
 * count, and the mapping of thumbnail slots to photo rows. It also checks the thumbnails, hints
 * and progress buildPhotoPage gives for a full page and a partial one. Pages hold nine photos, so
 * ten photos make pages 0 and 1.
 */
#include "album/album_session.h"
#include "app/photo_fixture.h"
#include "app/photo_paging.h"
#include "app/shell_texts.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

// An empty expected means the move is refused, and message then holds the reason; an allowed move
// expects an empty message.
struct PageCase {
    const char* name;
    PageMove move;
    int page;
    int photos;
    std::optional<int> expected;
    QString message;
};

TEST(PageStep, MovesOrSaysWhy) {
    // Thirty photos make pages 0 to 3, the last holding three, so Last from page 0 reaches 3. Page
    // 5 of ten photos lies past the last page 1: Next is refused, and Previous goes to 0 rather
    // than 4.
    const std::vector<PageCase> cases = {
        {"no photos", PageMove::Next, 0, 0, std::nullopt, text::noPhotos},
        {"no photos, first", PageMove::First, 0, 0, std::nullopt, text::noPhotos},
        {"nine photos are one page", PageMove::Next, 0, 9, std::nullopt, text::alreadyLastPage},
        {"nine photos, last", PageMove::Last, 0, 9, std::nullopt, text::alreadyLastPage},
        {"ten photos, next", PageMove::Next, 0, 10, 1, {}},
        {"ten photos, previous on page 0", PageMove::Previous, 0, 10, std::nullopt, text::alreadyFirstPage},
        {"first on page 0", PageMove::First, 0, 30, std::nullopt, text::alreadyFirstPage},
        {"previous", PageMove::Previous, 2, 30, 1, {}},
        {"first from page 3", PageMove::First, 3, 30, 0, {}},
        {"last from page 0", PageMove::Last, 0, 30, 3, {}},
        {"next on the last page", PageMove::Next, 3, 30, std::nullopt, text::alreadyLastPage},
        // Photos deleted while a later page was shown: that page counts as the last.
        {"stale page, next", PageMove::Next, 5, 10, std::nullopt, text::alreadyLastPage},
        {"stale page, previous", PageMove::Previous, 5, 10, 0, {}},
    };
    // Each failure names its case, so one bad row does not hide the others.
    for (const PageCase& c : cases) {
        const PageStep step = pageStep(c.move, c.page, c.photos);
        EXPECT_EQ(step.page, c.expected) << c.name;
        EXPECT_EQ(step.message, c.message) << c.name;
    }
}

TEST(PhotoRowOnPage, MapsThumbnailsToRows) {
    EXPECT_EQ(lastPhotoPage(0), 0);
    EXPECT_EQ(lastPhotoPage(9), 0);
    EXPECT_EQ(lastPhotoPage(10), 1);
    // Slots count from 1 within a page, so slot 1 of page 1 is row 9, the tenth photo. Slot 0, and
    // slot 10 past a page's nine, give -1.
    EXPECT_EQ(photoRowOnPage(0, 1, 10), 0);
    EXPECT_EQ(photoRowOnPage(0, 9, 10), 8);
    EXPECT_EQ(photoRowOnPage(1, 1, 10), 9);
    // Page 1 of ten photos holds one photo.
    EXPECT_EQ(photoRowOnPage(1, 2, 10), -1);
    EXPECT_EQ(photoRowOnPage(0, 0, 10), -1);
    EXPECT_EQ(photoRowOnPage(0, 10, 10), -1);
}

TEST(PhotoPage, SecondPageOfTenHoldsOnePhoto) {
    test::TempProgramFolder folder;
    const std::vector<PhotoRecord> photos = test::writePhotos(folder.path(), 10);
    const QSize box(121, 86);

    // position records the progress reached: nine for a full page, one for a page holding one
    // photo.
    test::RecordingInteraction progress;
    const PhotoPageSlots first = buildPhotoPage(photos, 0, box, progress);
    EXPECT_EQ(progress.position, 9);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(first[size_t(k)].row, k);
        EXPECT_EQ(first[size_t(k)].name, photos[size_t(k)].zhaopian);
        EXPECT_FALSE(first[size_t(k)].image.isNull());
    }
    // A 400 × 300 photo in a 121 × 86 box: 106 × 80 inside a white border of 3.
    EXPECT_EQ(first[0].image.size(), QSize(112, 86));

    test::RecordingInteraction second;
    const PhotoPageSlots page = buildPhotoPage(photos, 1, box, second);
    EXPECT_EQ(page[0].row, 9);
    // The hint numbers the photo from 1, so row 9 shows as the tenth.
    EXPECT_EQ(page[0].hint, QStringLiteral("鼠标双击预览模板效果。    第10张, 照片名称: photo_10"));
    for (int k = 1; k < 9; ++k) {
        // Unused slots have row -1 and no picture or name.
        EXPECT_EQ(page[size_t(k)].row, -1);
        EXPECT_TRUE(page[size_t(k)].image.isNull());
        EXPECT_TRUE(page[size_t(k)].name.isEmpty());
    }
    EXPECT_EQ(second.position, 1);
}

} // namespace
} // namespace orvane
