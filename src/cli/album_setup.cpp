/*
 * Carries out the album-building options on a session. The library is loaded, and the photos are
 * either imported with library matching or appended unmatched and placed into chosen library
 * templates. Then songs and lyrics are imported and the sync mode is stored. setUpAlbum checks
 * --sync, the photo count and every --template value before importing any photo, and returns a
 * nonzero exit code on the first problem.
 */
#include "cli/album_setup.h"

#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "effects/background_rows.h"
#include "flows/photo_import.h"
#include "library/clock.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "matching/album_templates.h"
#include "matching/template_management.h"
#include "photos/photo_list.h"
#include "playback/album_timeline.h"

#include <QFileInfo>

#include <cstdio>

namespace orvane::cli {

namespace {

const QString kSync = QStringLiteral("--sync");
const QString kMusic = QStringLiteral("--music");
const QString kLyrics = QStringLiteral("--lyrics");
const QString kTemplate = QStringLiteral("--template");

// Template management's hand flow: append library row K, then drop the unplaced photos, in list order, onto
// its frames by orientation (square counts as landscape). A frame no photo fits stays empty.
void appendAndFill(TemplateManagement& management, AlbumSession& session, qsizetype libraryRow) {
    // If nothing was appended or the appended row cannot be shown, no photo is placed; showing it
    // makes its frames available to frameBoxes.
    const std::optional<std::size_t> used = management.appendByHand(libraryRow);
    if (!used || !management.show(qsizetype(*used)))
        return;
    // For each frame in turn, the first photo in list order that has no template and whose
    // orientation matches is dropped onto it. With frames landscape then portrait and photos P0
    // portrait, P1 landscape, the first frame gets P1 and the second gets P0.
    for (const FrameBox& box : management.frameBoxes()) {
        for (std::size_t row = 0; row < session.ListView_daoru_zhaopian.size(); ++row) {
            const PhotoRecord& photo = session.ListView_daoru_zhaopian[row];
            if (photo.taoban.isEmpty() && isHorizontal(photo) == box.horizontal) {
                management.drop(qsizetype(row), box.number);
                break;
            }
        }
    }
}

} // namespace

QStringList albumSetupOptions() {
    return {kSync, kMusic, kLyrics, kTemplate};
}

const char* const kAlbumSetupHelp =
    "  --sync MODE            moban_tongbu (templates, music loops; default) or yinyue_tongbu (music,\n"
    "                         templates loop)\n"
    "  --music FILE           a song, in order; repeat for more\n"
    "  --lyrics FILE          a lyric file, in order; repeat for more\n"
    "  --template K           add the photos unmatched and append library template K (0-based, as\n"
    "                         'orvane-cli templates' lists them) with the photos placed by orientation;\n"
    "                         repeat for more. Without it the photos are imported and matched as 'plan' "
    "does\n";

// The cheap checks come before the library load; the template range check must follow it, because
// it needs the library's row count.
int setUpAlbum(AlbumSession& session, const CliOptions& options, CliInteraction& interaction) {
    const QString sync = options.has(kSync) ? options.value(kSync) : QString::fromLatin1(token::moban_tongbu);
    // Any other value, e.g. "--sync foo", ends the command with usage exit code 2 before anything
    // is loaded.
    if (sync != QLatin1String(token::moban_tongbu) && sync != QLatin1String(token::yinyue_tongbu))
        return usageError(QStringLiteral("--sync takes moban_tongbu or yinyue_tongbu, not \"%1\"").arg(sync));
    if (options.positional().isEmpty())
        return usageError(QStringLiteral("at least one photo is needed"));
    // A nonzero code from the library load is passed on unchanged.
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    QList<int> templates;
    for (const QString& value : options.values(kTemplate)) {
        bool ok = false;
        const int k = value.toInt(&ok);
        // With a library of 5 templates, only 0 to 4 are accepted; "--template 5" or "--template
        // x" fails.
        if (!ok || k < 0 || k >= int(session.ListView_moban.size()))
            return usageError(QStringLiteral("--template %1: the library lists %2 templates")
                                  .arg(value)
                                  .arg(session.ListView_moban.size()));
        templates.append(k);
    }
    QStringList photos;
    for (const QString& photo : options.positional())
        photos.append(QFileInfo(photo).absoluteFilePath());
    if (templates.isEmpty()) {
        addPhotosWithLibraryTemplates(session, photos, interaction);
    } else {
        // The import report is kept and its problems are given only after all templates have been
        // filled.
        const ImportReport report = appendPhotoFiles(session, photos, -1, interaction);
        // One picker serves both the background pool refresh and the template management, so both
        // draw from the same choice.
        const PoolPicker pick = randomPoolPicker();
        refreshBackgroundPool(session, pick);
        TemplateManagement management(session, interaction, pick);
        for (const int k : templates)
            appendAndFill(management, session, k);
        reportImportProblems(report, interaction);
    }
    // The music and lyric windows' imports: unreadable files are left out and named in one message.
    QStringList songs;
    for (const QString& file : options.values(kMusic))
        songs.append(QFileInfo(file).absoluteFilePath());
    QStringList lyrics;
    for (const QString& file : options.values(kLyrics))
        lyrics.append(QFileInfo(file).absoluteFilePath());
    if (!songs.isEmpty())
        importMusic(session, songs, interaction);
    if (!lyrics.isEmpty())
        importLyrics(session, lyrics, interaction);
    // Stored last: on any earlier usage error the session keeps its previous mode.
    session.syncMode = sync;
    return 0;
}

} // namespace orvane::cli
