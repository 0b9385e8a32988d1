/*
 * Runs the album-wide photo import and matching over an AlbumSession. importPhotos appends the
 * chosen files up to the photo limit, rebuilds the landscape pool, fills empty background rows,
 * builds the photo queues, runs the matching loop, applies the default background and then the
 * automatic effect steps. A stop from the file append or from matching skips every later step
 * except the final problem report. runAutomaticMatching reuses the pool refresh, queue build and
 * matching, but neither the default background nor the effects. The progress range is set anew
 * before each phase.
 */
#include "flows/photo_import.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "matching/matching_engine.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

namespace orvane {

namespace {

// Matches the queued photos and fills the progress bar; the report learns what is left unplaced.
void matchQueuedPhotos(AlbumSession& session, Interaction& interaction, int progressMaximum,
                       const PoolPicker& pick, ImportReport& report) {
    const MatchingRun run = runMatchingLoop(session, interaction, pick);
    // When matching ends in fewer passes than the maximum, the rest is advanced here so the bar
    // ends full: a maximum of 10 after 7 passes advances by 3.
    if (progressMaximum > run.passes)
        interaction.advance(progressMaximum - run.passes);
    report.stopped = run.stopped;
    // Unplaced paths are collected only when the loop stalled; otherwise report.unplaced stays as
    // the caller passed it in.
    if (run.stalled)
        report.unplaced = unplacedPhotoPaths(session);
}

} // namespace

void refreshBackgroundPool(AlbumSession& session, const PoolPicker& pick) {
    rebuildLandscapePool(session);
    fillEmptyBackgroundRows(session, pick);
}

ImportReport importPhotos(AlbumSession& session, const QStringList& files, Interaction& interaction,
                          const ImportHooks& hooks) {
    auto& photos = session.ListView_daoru_zhaopian;
    interaction.setRange(0, int(files.size()));
    // Room left under kPhotoLimit, clamped to 0 so an over-full list appends nothing: with a limit
    // of 30000 and 29990 photos, room is 10.
    const qsizetype room = qMax<qsizetype>(0, kPhotoLimit - qsizetype(photos.size()));
    ImportReport report = appendPhotoFiles(session, files, room, interaction);
    if (!report.stopped) {
        refreshBackgroundPool(session, hooks.pickBackground);
        // The range is reset to the whole photo count after appending, because matching works over
        // all photos, not just the chosen files.
        interaction.setRange(0, int(photos.size()));
        buildPhotoQueues(session);
        matchQueuedPhotos(session, interaction, int(photos.size()), hooks.pickBackground, report);
    }
    // Checked again because the matching loop can also report a stop.
    if (!report.stopped) {
        // A default background that fails is only logged; the effect steps still run.
        if (Status applied = applyDefaultBackground(session, interaction); !applied)
            logLine(QStringLiteral("default background not applied: %1").arg(applied.error()));
        runAutomaticEffectSteps(session, interaction, hooks);
    }
    // Runs even after a stop, so the problems gathered up to that point are still reported.
    reportImportProblems(report, interaction);
    return report;
}

ImportReport addPhotosWithLibraryTemplates(AlbumSession& session, const QStringList& files,
                                           Interaction& interaction, const ImportHooks& hooks) {
    // The mode is set first; an empty selection then returns an empty report without touching
    // OpenDialog_daoru or running the import.
    session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
    if (files.isEmpty())
        return {};
    // Remembered so that runAutomaticMatching can size its progress range from the last selection.
    session.OpenDialog_daoru = files;
    return importPhotos(session, files, interaction, hooks);
}

void runAutomaticMatching(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks) {
    if (session.ListView_daoru_zhaopian.empty()) {
        interaction.message(photo_text::noPhotos);
        return;
    }
    const qsizetype unplaced = unplacedPhotoCount(session);
    if (unplaced == 0) {
        interaction.message(photo_text::matchingDone);
        return;
    }
    // The larger of twice the last selection's size and the unplaced count: 5 files chosen and 3
    // unplaced give 10.
    const int maximum = int(qMax<qsizetype>(2 * session.OpenDialog_daoru.size(), unplaced));
    interaction.setRange(0, maximum);
    refreshBackgroundPool(session, hooks.pickBackground);
    buildPhotoQueues(session);
    ImportReport report;
    matchQueuedPhotos(session, interaction, maximum, hooks.pickBackground, report);
    // A stopped run shows no further message.
    if (report.stopped)
        return;
    // Saying "done" while photos are left over would hide them: name them instead.
    if (report.unplaced.isEmpty())
        interaction.message(photo_text::matchingDone);
    else
        reportImportProblems(report, interaction);
}

void runAutomaticEffectSteps(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks) {
    const SystemSettings& settings = session.systemSettings;
    if (settings.wenzitexiao_zidong == QLatin1String(token::wenzitexiao_tianjia)) {
        // The done flag is cleared before placement, so it is raised again only by a placement
        // that finishes.
        session.Edit_zidongtianjia_wenzitexiao_wancheng.clear();
        if (hooks.placeAutomaticTextEffects)
            hooks.placeAutomaticTextEffects(session, interaction);
        else if (logVerbose())
            logLine(QStringLiteral("automatic text effects: no placement available"));
    }
    if (settings.huamiantexiao_zidong == QLatin1String(token::huamiantexiao_tianjia)) {
        auto& pictureEffects = session.TForm32_ListView_Image;
        // Existing picture effects are cleared only when the user agrees; on a refusal the list
        // stays non-empty and no automatic placement runs.
        if (!pictureEffects.empty() &&
            interaction.confirm(
                QStringLiteral("画面特效"),
                QStringLiteral("检测到已经添加了画面特效,重新添加画面特效,需要先删除已经添加的画面特效!"
                               "是否确定要删除?")))
            pictureEffects.clear();
        if (pictureEffects.empty()) {
            session.Edit_zidongtianjia_huamiantexiao_wancheng.clear();
            if (hooks.placeAutomaticPictureEffects)
                hooks.placeAutomaticPictureEffects(session, interaction);
            else if (logVerbose())
                logLine(QStringLiteral("automatic picture effects: no placement available"));
        }
    }
}

} // namespace orvane
