/*
 * Tests startStartupMovie against packed movie files written by writeStartupMovie. A file with the
 * startup marker and kStartupMovieLayers layers starts playing at frame 0 and clears leftover and
 * preview files. A wrong marker, a wrong layer count or a missing file fails without playing and
 * without unpacking. The player's clock is injected through setTimeSource, so frame positions are
 * checked without waiting.
 */
#include "app/startup_movie.h"
#include "library/library_paths.h"
#include "packer.h"
#include "playback/flash_player.h"
#include "support/movie_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace orvane {
namespace {

using test::MovieMarker;
using test::MovieSpec;
using test::TempProgramFolder;

// Writes a 40-frame movie with per-frame colours at the library's startup movie path, packed in
// the given number of layers; a failed ASSERT here returns only from this helper, and the calling
// test goes on.
void writeStartupMovie(const LibraryPaths& paths, MovieMarker marker, int layers = kStartupMovieLayers) {
    MovieSpec spec;
    spec.marker = marker;
    spec.frameCount = 40;
    spec.frameColours = true;
    ASSERT_TRUE(writePackedFile(paths.startupMovie(), test::makeMovieJson(spec), layers));
}

TEST(StartupMovie, PlaysFromTheFirstFrameAndLeavesNoFilesBehind) {
    TempProgramFolder program;
    const LibraryPaths paths(program.path());
    writeStartupMovie(paths, MovieMarker::Startup);
    for (const QString& leftover : paths.leftoverFiles())
        test::writeFile(leftover, "old");
    test::writeFile(paths.previewTree() + QStringLiteral("/wj_y_l/old.jpg"), "old");

    FlashPlayer player;
    qint64 now = 0;
    // The clock starts at 0 and moves only when the test sets now, so the frame number depends on
    // nothing but now.
    player.setTimeSource([&] { return now; });
    const Status started = startStartupMovie(player, paths);
    ASSERT_TRUE(started) << started.error().toStdString();

    EXPECT_TRUE(player.hasStartupMarker());
    EXPECT_EQ(player.totalFrames(), 40);
    EXPECT_EQ(player.frameNum(), 0);
    EXPECT_TRUE(player.isPlaying());
    // Frame 10 at 400 ms from a start at 0 means the player steps one frame every 40 ms.
    now = 400; // ten frames later
    EXPECT_EQ(player.frameNum(), 10);

    EXPECT_FALSE(QFileInfo::exists(paths.workFolder() + QStringLiteral("/wj_0_or_2_2_d.swf")));
    EXPECT_FALSE(QFileInfo::exists(paths.previewTree()));
    for (const QString& leftover : paths.leftoverFiles())
        EXPECT_FALSE(QFileInfo::exists(leftover)) << leftover.toStdString();
    // Twelve intermediate layers, named after the startup movie, stay in the work folder until exit.
    const QStringList intermediates =
        QDir(paths.workFolder()).entryList({QStringLiteral("wj_0_or_2_2_d_2*.rar")}, QDir::Files);
    EXPECT_EQ(intermediates.size(), 12);
}

TEST(StartupMovie, RefusesWhatIsNotTheStartupMovie) {
    struct Case {
        const char* name;
        MovieMarker marker;
        int layers;
    };
    for (const Case& c : {Case{"template marker", MovieMarker::Template, kStartupMovieLayers},
                          Case{"no marker", MovieMarker::None, kStartupMovieLayers},
                          Case{"wrong number of layers", MovieMarker::Startup, 12}}) {
        TempProgramFolder program;
        const LibraryPaths paths(program.path());
        writeStartupMovie(paths, c.marker, c.layers);
        FlashPlayer player;
        EXPECT_FALSE(startStartupMovie(player, paths)) << c.name;
        EXPECT_FALSE(player.isPlaying()) << c.name;
        // Each refused case must also leave no unpacked movie in the work folder.
        EXPECT_FALSE(QFileInfo::exists(paths.workFolder() + QStringLiteral("/wj_0_or_2_2_d.swf"))) << c.name;
    }
}

TEST(StartupMovie, MissingFileIsAFailureNamingIt) {
    TempProgramFolder program;
    const LibraryPaths paths(program.path());
    FlashPlayer player;
    const Status started = startStartupMovie(player, paths);
    ASSERT_FALSE(started);
    // The failure names the packed file that was looked for.
    EXPECT_TRUE(started.error().contains(QStringLiteral("wj_0_or_2_2_d.rar")));
}

} // namespace
} // namespace orvane
