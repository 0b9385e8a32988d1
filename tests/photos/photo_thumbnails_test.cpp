#include "album/album_session.h"
#include "app/photo_fixture.h"
#include "app/photo_thumbnails.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::writePhoto;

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
        EXPECT_EQ(items[i].caption, photos[i].zhaopian + QStringLiteral(".jpg"));
        EXPECT_EQ(items[i].path, photos[i].weizhi);
        EXPECT_EQ(items[i].image.size(), kLargeThumbnailBox);
    }
    EXPECT_EQ(progress.maximum, 3);
    EXPECT_EQ(progress.position, 3);
}

TEST(ThumbnailList, StopsWhenAsked) {
    test::TempProgramFolder folder;
    const std::vector<PhotoRecord> photos = {writePhoto(folder.path(), 1, {400, 300})};
    test::RecordingInteraction progress;
    progress.stop = true;
    int items = 0;
    buildThumbnailList(photos, kSmallThumbnailBox, progress, [&](const ThumbnailListItem&) { ++items; });
    EXPECT_EQ(items, 0);
}

TEST(ThumbnailBox, SmallUnlessLarge) {
    AlbumSession session;
    EXPECT_EQ(thumbnailBox(session), kSmallThumbnailBox);
    session.ScrollBox_xianshituxiang_Width = QStringLiteral("375");
    session.ScrollBox_xianshituxiang_Height = QStringLiteral("240");
    EXPECT_EQ(thumbnailBox(session), kLargeThumbnailBox);
    session.ScrollBox_xianshituxiang_Width = QStringLiteral("abc");
    EXPECT_EQ(thumbnailBox(session), kSmallThumbnailBox);
}

TEST(PhotoPage, SecondPageOfTenHoldsOnePhoto) {
    test::TempProgramFolder folder;
    const std::vector<PhotoRecord> photos = test::writePhotos(folder.path(), 10);
    const QSize box(121, 86);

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
    EXPECT_EQ(page[0].hint, QStringLiteral("鼠标双击预览模板效果。    第10张, 照片名称: photo_10"));
    for (int k = 1; k < 9; ++k) {
        EXPECT_EQ(page[size_t(k)].row, -1);
        EXPECT_TRUE(page[size_t(k)].image.isNull());
        EXPECT_TRUE(page[size_t(k)].name.isEmpty());
    }
    EXPECT_EQ(second.position, 1);
}

} // namespace
} // namespace orvane
