/*
 * Adds photo files to the session's photo list while counting what was added, skipped over the
 * limit or unreadable, and turns those problems into messages. It also lists the paths of photos
 * whose taoban is empty.
 */
#include "photos/photo_files.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

namespace orvane {

ImportReport appendPhotoFiles(AlbumSession& session, const QStringList& files, qsizetype limit,
                              Interaction& interaction) {
    ImportReport report;
    auto& photos = session.ListView_daoru_zhaopian;
    for (const QString& file : files) {
        // Pending events are handled before each file, so a stop request ends the loop and the
        // remaining files are left out.
        interaction.pump();
        if (interaction.stopRequested()) {
            report.stopped = true;
            break;
        }
        // Only photos count against the limit: an unreadable file takes no place in the list.
        if (limit >= 0 && report.added >= limit) {
            ++report.overLimit;
            continue;
        }
        const auto size = readPhotoSize(file);
        if (size) {
            // New records are numbered from the list's length, so they continue any earlier
            // import.
            photos.push_back(makePhotoRecord(file, *size, qsizetype(photos.size()) + 1));
            ++report.added;
        } else {
            logLine(size.error());
            report.unreadable.append(file);
        }
        // Progress advances only for files read or refused, not for files skipped over the limit.
        interaction.advance();
    }
    return report;
}

QStringList unplacedPhotoPaths(const AlbumSession& session) {
    QStringList paths;
    for (const PhotoRecord& photo : session.ListView_daoru_zhaopian)
        if (photo.taoban.isEmpty())
            paths.append(photo.weizhi);
    return paths;
}

void reportImportProblems(const ImportReport& report, Interaction& interaction) {
    if (!report.unreadable.isEmpty())
        interaction.message(photo_text::unreadableFiles(report.unreadable));
    if (!report.unplaced.isEmpty())
        interaction.message(photo_text::unplacedPhotos(report.unplaced));
}

} // namespace orvane
