/*
 * Runs the combination import. The selection step sorts the chosen files into landscape and
 * portrait queues by upright shape and checks the combo template's needs. The import step reads
 * the combination file, imports the queued paths, rebuilds the queues and appends the library
 * templates each combination entry names, once in combination order. It then keeps cycling through
 * the entries while photos remain unplaced, ending on a stop request or when no entry can take
 * what is left. Progress is sized at twice the photo count and topped up to its maximum at the
 * end.
 */
#include "flows/combo_import.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "matching/album_templates.h"
#include "matching/combo_templates.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

namespace orvane {

namespace {

// A combination entry with the library rows it names (name and both counts equal, as text).
struct ComboStep {
    // Indices into session.ListView_moban; when no library row matches, the step appends nothing
    // but still advances progress.
    std::vector<std::size_t> libraryRows;
    int landscape = 0;
    int portrait = 0;
};

std::vector<ComboStep> stepsOf(const AlbumSession& session, const std::vector<ComboEntry>& entries) {
    std::vector<ComboStep> steps;
    for (const ComboEntry& entry : entries) {
        // Counts parsed from text, so text that is not a number counts as 0.
        ComboStep step{{}, entry.landscape.toInt(), entry.portrait.toInt()};
        for (std::size_t i = 0; i < session.ListView_moban.size(); ++i) {
            const TemplateManagerRow& row = session.ListView_moban[i];
            // Name and both counts are compared as text, so a count of "2" does not match "02".
            if (row.moban == entry.name && row.hengzhaopian == entry.landscape &&
                row.shuzhaopian == entry.portrait)
                step.libraryRows.push_back(i);
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// A photo whose taoban is not wancheng is still unplaced.
qsizetype unplacedIn(const std::vector<PhotoQueueEntry>& queue) {
    return std::count_if(queue.begin(), queue.end(),
                         [](const PhotoQueueEntry& e) { return e.taoban != text::wancheng; });
}

} // namespace

ComboSelection selectComboPhotos(AlbumSession& session, const QStringList& files, Interaction& interaction) {
    QStringList unreadable;
    for (const QString& file : files) {
        const auto size = readPhotoSize(file);
        if (!size) {
            logLine(size.error());
            unreadable.append(file);
            continue;
        }
        PhotoQueueEntry entry;
        entry.xuhao = file;
        (isHorizontalSize(*size) ? session.ListView_heng_zhao : session.ListView_shu_zhao)
            .push_back(std::move(entry));
    }
    if (!unreadable.isEmpty())
        interaction.message(photo_text::unreadableFiles(unreadable));
    bool missing = false;
    // The checks look at the whole session queues, so photos kept from an earlier asked-again
    // round count; both checks run, so missing both shapes shows two messages.
    if (session.comboNeededLandscape > 0 && session.ListView_heng_zhao.empty()) {
        interaction.message(
            QStringLiteral("当前选中的组合模板，至少需要添加 1 张横照片,点[确定]按钮继续添加照片"));
        missing = true;
    }
    if (session.comboNeededPortrait > 0 && session.ListView_shu_zhao.empty()) {
        interaction.message(
            QStringLiteral("当前选中的组合模板，至少需要添加 1 张竖照片,点[确定]按钮继续添加照片"));
        missing = true;
    }
    return missing ? ComboSelection::AskAgain : ComboSelection::Import;
}

ImportReport runComboImport(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks) {
    ImportReport report;
    // The combination number is the edit's value plus one, so a value of 0 reads combination 1.
    const auto entries = readComboFile(session, session.Edit_zuhemoban_xuanhao.toInt() + 1, interaction);
    if (!entries) {
        logLine(entries.error());
        interaction.message(QStringLiteral("没有找到组合模板！"));
        return report;
    }

    QStringList paths;
    // Landscape paths first, then portrait, which sets the import order.
    for (const auto* queue : {&session.ListView_heng_zhao, &session.ListView_shu_zhao})
        for (const PhotoQueueEntry& entry : *queue)
            paths.append(entry.xuhao);
    interaction.setRange(0, int(paths.size()));
    report = appendPhotoFiles(session, paths, -1, interaction);
    // A stopped photo import returns before any template is appended.
    if (report.stopped) {
        reportImportProblems(report, interaction);
        return report;
    }
    refreshBackgroundPool(session, hooks.pickBackground);

    // Twice the imported photo count: 10 photos give 20, the queue sizes are spent right after
    // building them and each template step adds one.
    const int maximum = int(2 * session.ListView_daoru_zhaopian.size());
    interaction.setRange(0, maximum);
    int progress = 0;
    buildPhotoQueues(session);
    progress += int(session.ListView_heng_zhao.size() + session.ListView_shu_zhao.size());
    interaction.advance(progress);
    session.comboLandscapeCounter = -1;
    session.comboPortraitCounter = -1;

    const std::vector<ComboStep> steps = stepsOf(session, *entries);
    const auto appendStep = [&](const ComboStep& step) {
        for (std::size_t row : step.libraryRows)
            appendUsedTemplate(session, session.ListView_moban[row], hooks.pickBackground);
        interaction.advance();
        ++progress;
    };
    for (const ComboStep& step : steps) {
        interaction.pump();
        appendStep(step);
    }

    qsizetype landscape = unplacedIn(session.ListView_heng_zhao);
    qsizetype portrait = unplacedIn(session.ListView_shu_zhao);
    std::size_t next = 0;
    // Each round re-counts the unplaced photos, so the loop ends as soon as both queues are fully
    // placed.
    while (landscape > 0 || portrait > 0) {
        interaction.pump();
        if (interaction.stopRequested()) {
            report.stopped = true;
            break;
        }
        // Going round again only helps while some template of the combination has a frame for what is left.
        const bool useful = std::any_of(steps.begin(), steps.end(), [&](const ComboStep& s) {
            return !s.libraryRows.empty() &&
                   ((s.landscape > 0 && landscape > 0) || (s.portrait > 0 && portrait > 0));
        });
        if (!useful) {
            logLine(QStringLiteral("combo import ended: the combination has no frame for the photos left"));
            report.unplaced = unplacedPhotoPaths(session);
            break;
        }
        // steps is never empty here, since an empty steps makes useful false and breaks out first,
        // so the modulo below never divides by zero.
        appendStep(steps[next]);
        // With three entries the order runs 0, 1, 2, 0, and so on, always starting at entry 0
        // after the first full pass.
        next = (next + 1) % steps.size();
        landscape = unplacedIn(session.ListView_heng_zhao);
        portrait = unplacedIn(session.ListView_shu_zhao);
    }
    // Tops the bar up to its maximum; if the steps went past it, nothing more is added.
    if (maximum > progress)
        interaction.advance(maximum - progress);
    // Automatic effect placement runs only when the user did not stop; problems are reported
    // either way.
    if (!report.stopped)
        runAutomaticEffectSteps(session, interaction, hooks);
    reportImportProblems(report, interaction);
    return report;
}

} // namespace orvane
