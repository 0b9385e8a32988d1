/*
 * Tests buildWorkFolder, which writes one folder per completed template under the request's root,
 * plus an ending folder, each with the template's photo and background pictures and its movie. It
 * reports progress, stops and unreadable files through the result and the fixture's interaction
 * object. previewRequest builds the request that preview uses: root and hand-over folder under the
 * library's preview tree, and usedRows from completedTemplateRows. The tests then vary numbering,
 * ending copies, scratch prefix and target size, damage the inputs, or ask for a stop.
 */
#include "playback/work_folder.h"

#include "album/texts.h"
#include "library/library_paths.h"
#include "playback/album_fixture.h"
#include "playback/album_timeline.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace orvane {
namespace {

using test::FixtureAlbum;

// Only completed template rows are requested, so a template whose photo is missing gets no folder.
WorkFolderRequest previewRequest(const AlbumSession& session) {
    const LibraryPaths paths(session.programFolder);
    WorkFolderRequest request;
    request.root = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l/wj_y_l");
    request.handOverFolder = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l/pic");
    request.usedRows = completedTemplateRows(session);
    return request;
}

TEST(WorkFolder, PreparesEveryCompletedTemplateAndTheEnding) {
    test::TempProgramFolder folder;
    FixtureAlbum album;
    test::buildFixtureAlbum(album, folder.path(), {30, 40});
    AlbumSession& session = album.session;
    ASSERT_EQ(session.ListView_moban_shiyong.size(), 2u);
    // The first template loses its photo: it is played no more and gets no folder.
    session.ListView_moban_shiyong[0].zhaopianpipei = text::weiwancheng;

    WorkFolderRequest request = previewRequest(session);
    Result<WorkFolderResult> built = buildWorkFolder(session, request, album.interaction);
    ASSERT_TRUE(built.ok()) << built.error().toStdString();
    const WorkFolderResult& result = built.value();
    EXPECT_FALSE(result.stopped);
    // Folders are numbered by used row, so the only folder belongs to the second template and no
    // wj_y_l_1 exists.
    ASSERT_EQ(result.rowFolders.size(), 1);
    EXPECT_EQ(result.rowFolders[0], request.root + QStringLiteral("/wj_y_l_2"));
    EXPECT_TRUE(QFileInfo::exists(result.rowMovies[0]));
    EXPECT_TRUE(result.rowMovies[0].endsWith(QStringLiteral("/wj_y_l_2/wj_y_l_2.rar")));
    EXPECT_FALSE(QFileInfo::exists(request.root + QStringLiteral("/wj_y_l_1")));
    EXPECT_EQ(result.endingMovie, request.root + QStringLiteral("/wj_y_l_z_h/wj_y_l_z_h.rar"));
    EXPECT_TRUE(QDir(request.handOverFolder).exists());
    // On a run that is not stopped, progress ends at its maximum.
    EXPECT_EQ(album.interaction.maximum, 3);
    EXPECT_EQ(album.interaction.position, 3);

    const QImage picture(result.rowFolders[0] + QStringLiteral("/pic_1.jpg"));
    EXPECT_EQ(picture.size(), QSize(800, 450));
    // The photo fills the 800 x 450 picture, so its centre shows the green second photo.
    const QColor centre = picture.pixelColor(400, 225);
    EXPECT_GT(centre.green(), 200); // the second photo is green
    EXPECT_LT(centre.red(), 60);
    EXPECT_EQ(QImage(result.rowFolders[0] + QStringLiteral("/wj_y_l_b_j.jpg")).size(), QSize(800, 450));
    EXPECT_TRUE(result.unreadable.isEmpty());
}

TEST(WorkFolder, ProductionNumbersByPositionAndCopiesTheEnding) {
    test::TempProgramFolder folder;
    FixtureAlbum album;
    test::buildFixtureAlbum(album, folder.path(), {30, 40});
    album.session.ListView_moban_shiyong[0].zhaopianpipei = text::weiwancheng;
    WorkFolderRequest request = previewRequest(album.session);
    // Numbering by position makes the second template's folder wj_y_l_1, being the first completed
    // row.
    request.numberByUsedRow = false;
    // Two ending copies add a second ending movie with a _2 suffix.
    request.endingCopies = 2;
    request.scratchPrefix = QStringLiteral("25_");
    // A smaller target size shrinks the prepared pictures to 320 x 180.
    request.targetSize = QSize(320, 180);
    Result<WorkFolderResult> built = buildWorkFolder(album.session, request, album.interaction);
    ASSERT_TRUE(built.ok());
    EXPECT_EQ(built->rowFolders[0], request.root + QStringLiteral("/wj_y_l_1"));
    EXPECT_TRUE(QFileInfo::exists(request.root + QStringLiteral("/wj_y_l_z_h/wj_y_l_z_h_2.rar")));
    EXPECT_EQ(QImage(built->rowFolders[0] + QStringLiteral("/pic_1.jpg")).size(), QSize(320, 180));
    // Scratch files go to the library's work folder, named with the prefix ahead of the row's
    // folder name.
    const QStringList scratch = QDir(LibraryPaths(folder.path()).workFolder())
                                    .entryList({QStringLiteral("25_wj_y_l_1_wj_y_l_d_g_1*")});
    EXPECT_EQ(scratch.size(), 19);
}

TEST(WorkFolder, UnreadablePhotoAndBackgroundAreDrawnBlankAndNamed) {
    test::TempProgramFolder folder;
    FixtureAlbum album;
    test::buildFixtureAlbum(album, folder.path(), {30});
    AlbumSession& session = album.session;
    // The photo becomes text that cannot be read as an image, and the background points at a file
    // that does not exist.
    test::writeFile(album.photos[0], "not a jpeg");
    session.ListView_moban_beijing[0].tupianmingcheng = QStringLiteral("gone");
    session.ListView_moban_beijing[0].tupianweizhi = folder.file(QStringLiteral("gone.jpg"));
    Result<WorkFolderResult> built = buildWorkFolder(session, previewRequest(session), album.interaction);
    ASSERT_TRUE(built.ok());
    // Both failing paths are named, the background before the photo, and the build still succeeds.
    EXPECT_EQ(built->unreadable, (QStringList{folder.file(QStringLiteral("gone.jpg")), album.photos[0]}));
    const QImage photo(built->rowFolders[0] + QStringLiteral("/pic_1.jpg"));
    // An unreadable photo is drawn white and a missing background black.
    EXPECT_EQ(photo.pixelColor(10, 10), QColor(Qt::white));
    const QImage background(built->rowFolders[0] + QStringLiteral("/wj_y_l_b_j.jpg"));
    EXPECT_EQ(background.pixelColor(10, 10), QColor(Qt::black));
}

TEST(WorkFolder, DamagedMovieRefusesWithItsName) {
    struct Case {
        const char* name;
        QByteArray movie;
    };
    const std::vector<Case> cases = {
        {"wrong marker", test::fixtureTemplateMovie(30, false)},
        {"not a movie", QByteArray("{\"v\": broken")},
    };
    // Each case builds its own folder and album, so one damaged library cannot affect the next.
    for (const Case& c : cases) {
        test::TempProgramFolder folder;
        FixtureAlbum album;
        test::buildFixtureAlbum(album, folder.path(), {30});
        test::FixtureTemplate damaged;
        damaged.name = QStringLiteral("模板0");
        damaged.frames = 30;
        damaged.movie = c.movie;
        // The library is rewritten with a single template holding the damaged movie.
        test::writeFixtureLibrary(folder.path(), {damaged});
        Result<WorkFolderResult> built =
            buildWorkFolder(album.session, previewRequest(album.session), album.interaction);
        ASSERT_FALSE(built.ok()) << c.name;
        // The error names the template and its movie location from the first parameter row.
        EXPECT_EQ(built.error(), QStringLiteral("模板动画文件无法使用：模板0 (") +
                                     album.session.ListView_mobancanshu[0].weizhi + QLatin1Char(')'))
            << c.name;
    }
}

TEST(WorkFolder, StopEndsThePreparationEarly) {
    test::TempProgramFolder folder;
    FixtureAlbum album;
    test::buildFixtureAlbum(album, folder.path(), {30, 30});
    // With stop set beforehand, the build still returns ok, flagged as stopped rather than failed.
    album.interaction.stop = true;
    Result<WorkFolderResult> built =
        buildWorkFolder(album.session, previewRequest(album.session), album.interaction);
    ASSERT_TRUE(built.ok());
    EXPECT_TRUE(built->stopped);
}

} // namespace
} // namespace orvane
