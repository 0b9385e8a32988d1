/*
 * Tests buildThumbnailList and thumbnailBox. buildThumbnailList calls back once per photo record,
 * in order, and reports progress through an interaction. thumbnailBox picks the small or large box
 * from the session's scroll box size strings.
 */
#include "album/album_session.h"
#include "app/photo_fixture.h"
#include "photos/photo_thumbnails.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::writePhoto;

// Even the photo written with false, which per the test name cannot be read, gets an item, and
// every item's image has the requested box size.
TEST(ThumbnailList, OneItemPerPhotoInOrderEvenWhenAPhotoCannotBeRead) {
    test::TempProgramFolder folder;
    const std::vector<PhotoRecord> photos = {writePhoto(folder.path(), 1, {400, 300}),
                                             writePhoto(folder.path(), 2, {300, 400}, false),
                                             writePhoto(folder.path(), 3, {500, 500})};
    test::RecordingInteraction progress;
    std::vector<ThumbnailListItem> items;
    buildThumbnailList(photos, kLargeThumbnailBox, progress,
                       [&](const ThumbnailListItem& item) { items.push_back(item); });

    ASSERT_EQ(items.size(), 3u);
    for (size_t i = 0; i < items.size(); ++i) {
        // The caption is the base name with ".jpg" appended.
        EXPECT_EQ(items[i].caption, photos[i].zhaopian + QStringLiteral(".jpg"));
        EXPECT_EQ(items[i].path, photos[i].weizhi);
        EXPECT_EQ(items[i].image.size(), kLargeThumbnailBox);
    }
    // Progress runs to the photo count: maximum 3 and a final position of 3.
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.position, 3);
}

TEST(ThumbnailList, StopsWhenAsked) {
    test::TempProgramFolder folder;
    const std::vector<PhotoRecord> photos = {writePhoto(folder.path(), 1, {400, 300})};
    test::RecordingInteraction progress;
    progress.stop = true;
    int items = 0;
    // With stop set before the call, the callback is never reached.
    buildThumbnailList(photos, kSmallThumbnailBox, progress, [&](const ThumbnailListItem&) { ++items; });
    EXPECT_EQ(items, 0);
}

TEST(ThumbnailBox, SmallUnlessLarge) {
    AlbumSession session;
    EXPECT_EQ(thumbnailBox(session), kSmallThumbnailBox);
    session.ScrollBox_xianshituxiang_Width = QStringLiteral("375");
    session.ScrollBox_xianshituxiang_Height = QStringLiteral("240");
    // A 375x240 scroll box selects the large box, while a width that is not a number falls back to
    // the small box.
    EXPECT_EQ(thumbnailBox(session), kLargeThumbnailBox);
    session.ScrollBox_xianshituxiang_Width = QStringLiteral("abc");
    EXPECT_EQ(thumbnailBox(session), kSmallThumbnailBox);
}

} // namespace
} // namespace orvane
