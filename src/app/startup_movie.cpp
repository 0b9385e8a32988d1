/*
 * Starts the startup movie. The packed source from the library is unpacked through its nested
 * layers into the work folder, loaded into the player, checked for frames and for its marker, and
 * set playing. Each failure comes back as a Status whose message names the file.
 */
#include "app/startup_movie.h"

#include "library/exit_cleanup.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "playback/flash_player.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

Status loadAndCheck(FlashPlayer& player, const QString& unpacked) {
    if (Status loaded = player.setMovie(unpacked); !loaded)
        return loaded;
    if (player.totalFrames() <= 0)
        return fail(QStringLiteral("the startup movie %1 has no frames").arg(unpacked));
    if (!player.hasStartupMarker()) {
        player.clear();
        return fail(QStringLiteral("the startup movie %1 lacks its marker").arg(unpacked));
    }
    // The player is stepped to the last frame and then back to frame 0 before play, so playback
    // begins at the first frame.
    player.setFrameNum(player.totalFrames() - 1);
    player.setFrameNum(0);
    player.play();
    return {};
}

} // namespace

Status startStartupMovie(FlashPlayer& player, const LibraryPaths& paths) {
    const QString source = paths.startupMovie();
    if (!QFileInfo::exists(source))
        return fail(QStringLiteral("the startup movie %1 is missing").arg(source));
    const QString work = paths.workFolder();
    if (auto created = ensureFolder(work); !created)
        return fail(created.error());

    const QString unpacked = work + QStringLiteral("/wj_0_or_2_2_d.swf");
    // Intermediate archive names carry the layer number and timeStamp().
    const auto intermediate = [&](int layer) {
        return work + QStringLiteral("/wj_0_or_2_2_d_2") + QString::number(layer) + timeStamp() +
               QStringLiteral(".rar");
    };
    if (Status done = unpackNested(source, kStartupMovieLayers, intermediate, {unpacked}); !done)
        return done;
    removeLeftoverFiles(paths);

    const Status started = loadAndCheck(player, unpacked);
    // The player holds the whole movie in memory; the unpacked file is not needed either way.
    QFile::remove(unpacked);
    // The preview tree is deleted whether or not the movie started.
    deleteTree(paths.previewTree());
    return started;
}

} // namespace orvane
