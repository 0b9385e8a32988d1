/*
 * Prepares the on-disk work folder that a preview or production plays from. buildWorkFolder
 * recreates the root, one row folder per used template and the ending folder. It then unpacks each
 * row's packed movie and the ending movie through numbered scratch files. Finally it checks every
 * row movie and writes each row's background and photo JPEGs on worker threads. Only the caller's
 * thread touches the Interaction; workers write into their own slots of vectors sized beforehand,
 * which are read after every thread has joined. A row movie that fails to unpack or check fails
 * the whole build, while a stop request returns a partial result marked stopped.
 */
#include "playback/work_folder.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "photos/thumbnails.h"
#include "playback/flash_player.h"
#include "playback/prepared_movie.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace orvane {

namespace {

// Passed to unpackNested for every row movie; the layer index t it hands back numbers that row's
// scratch file names, and the ending uses 16 instead.
constexpr int kTemplateLayers = 20;
constexpr int kEndingLayers = 16;

// Runs work(i) for i in 0 … count-1 on worker threads; the caller's thread waits, reporting each finished
// item through done(i) and pumping the interaction. A stop request lets running items finish and starts
// no more; the result says whether every item ran.
bool runOnWorkers(int count, const std::function<void(int)>& work, const std::function<void(int)>& done,
                  Interaction& interaction) {
    // Each worker claims an index by post-increment, so every index below count goes to one
    // worker; an index claimed after cancel is set is skipped.
    std::atomic<int> next{0};
    std::atomic<bool> cancel{false};
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> finished;
    // The thread count is the core count clamped to 1 … count: 3 items on an 8-core machine start
    // 3 threads; with count 0 the upper bound stays 1, one thread starts, claims nothing and
    // exits, and the result is true.
    const int threads = qBound(1, QThread::idealThreadCount(), qMax(1, count));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int i = next++; i < count && !cancel; i = next++) {
                // work runs outside the mutex, so items run in parallel; only the finished list is
                // guarded.
                work(i);
                std::lock_guard lock(mutex);
                finished.push_back(i);
                changed.notify_one();
            }
        });
    int reported = 0;
    bool stopped = false;
    while (reported < count) {
        std::vector<int> ready;
        {
            std::unique_lock lock(mutex);
            // Waiting at most 20 ms keeps the interaction pumped and a stop noticed even while no
            // item finishes; the swap takes every finished index at once, so done runs in
            // completion order, not index order.
            changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return !finished.empty(); });
            ready.swap(finished);
        }
        for (const int i : ready) {
            done(i);
            ++reported;
        }
        interaction.pump();
        // A stop noticed in the same pass that reported the last item still makes the result
        // false; items already running are not reported.
        if (interaction.stopRequested()) {
            cancel = true;
            stopped = true;
            break;
        }
    }
    // The join must come before returning because the workers capture this function's locals by
    // reference.
    for (std::thread& worker : workers)
        worker.join();
    return !stopped;
}

QString templateFailure(const QString& name, const QString& file) {
    return QStringLiteral("模板动画文件无法使用：") + name + QStringLiteral(" (") + file + QLatin1Char(')');
}

} // namespace

// rowFolderName(3) gives "wj_y_l_3"; buildWorkFolder later reads k back from the text after the
// folder name's last '_'.
QString rowFolderName(int k) {
    return QStringLiteral("wj_y_l_") + QString::number(k);
}

TemplatePictures makeTemplatePictures(const AlbumSession& session, int usedRow, const QString& folder,
                                      QSize targetSize, PhotoDisplayMode mode) {
    TemplatePictures out;
    // An out-of-range used row returns empty lists and writes nothing.
    if (usedRow < 0 || usedRow >= int(session.ListView_moban_shiyong.size()))
        return out;
    const UsedTemplateRecord& used = session.ListView_moban_shiyong[size_t(usedRow)];

    // The background is written whenever the row has a background record, before the template
    // number is checked, so it exists even when no photo picture can be made.
    if (usedRow < int(session.ListView_moban_beijing.size())) {
        const BackgroundRecord& background = session.ListView_moban_beijing[size_t(usedRow)];
        // A background with no picture name gives an empty file name; a stored size of zero falls
        // back to the picture's upright size, then to the target size.
        const QString file = background.tupianmingcheng.isEmpty() ? QString() : background.tupianweizhi;
        QSize size(background.kuandu.toInt(), background.gaodu.toInt());
        if (!file.isEmpty() && (size.width() <= 0 || size.height() <= 0))
            size = uprightSize(file).ok() ? uprightSize(file).value() : targetSize;
        const Status saved = saveJpeg(makeBackgroundPicture(file, size, targetSize, &out.unreadable, &out.damaged),
                                      folder + QStringLiteral("/wj_y_l_b_j.jpg"));
        if (!saved)
            logLine(saved.error());
    }

    bool ok = false;
    const int number = used.xuhao.toInt(&ok);
    // A xuhao that is not a number or is out of range stops here, after the background, with no
    // photo pictures and nothing added to missingSlots.
    if (!ok || number < 0 || number >= int(session.ListView_mobancanshu.size()))
        return out;
    const TemplateIndexRecord& index = session.ListView_mobancanshu[size_t(number)];

    std::vector<const FrameSlotRecord*> slots;
    QStringList slotPictures;
    // A frame slot belongs to this row when its hanghao equals the row number as text; slots and
    // slotPictures keep the same order, so one index from sourceSlotFor addresses both.
    const QString key = QString::number(usedRow);
    for (const FrameSlotRecord& slot : session.ListView_moban_shiyong_canshu)
        if (slot.hanghao == key) {
            slots.push_back(&slot);
            slotPictures.append(slot.picture);
        }
    std::vector<PanelLayout> layouts;
    for (const FrameSlotRecord* slot : slots) {
        QSize photo;
        // photo stays an invalid QSize when the slot's photo row is not a number or out of range,
        // and slotPanelLayout receives it that way.
        const int photoRow = slot->zhaopianweizhihanghao.toInt(&ok);
        if (ok && photoRow >= 0 && photoRow < int(session.ListView_daoru_zhaopian.size())) {
            const PhotoRecord& record = session.ListView_daoru_zhaopian[size_t(photoRow)];
            photo = QSize(record.kuandu.toInt(), record.gaodu.toInt());
        }
        layouts.push_back(slotPanelLayout(used.fenlei, mode, *slot, photo));
    }

    // Names, widths and heights are parallel bar-separated lists; a missing width or height reads
    // as 0 through value(j).
    const QStringList names = splitBarList(index.xpjpgmc);
    const QStringList widths = splitBarList(index.xpkd);
    const QStringList heights = splitBarList(index.xpgd);
    for (int j = 0; j < names.size(); ++j) {
        const int s = sourceSlotFor(names[j], slotPictures);
        // A picture with no matching slot, or whose slot has no photo file, is logged and listed
        // as missing, and no JPEG is written for it.
        if (s < 0 || slots[size_t(s)]->zhaopianweizhi.isEmpty()) {
            logLine(QStringLiteral("template %1: no photo for picture %2").arg(used.moban, names[j]));
            out.missingSlots.append(names[j]);
            continue;
        }
        const QSize listed(widths.value(j).toInt(), heights.value(j).toInt());
        const QSize target =
            pictureTargetSize(used.fenlei, mode, layouts[size_t(s)].panel, listed, targetSize);
        const QImage picture =
            makePhotoPicture(slots[size_t(s)]->zhaopianweizhi, layouts[size_t(s)], target, &out.unreadable,
                             &out.damaged);
        // Each picture is saved under its movie picture name plus ".jpg"; a failed save is only
        // logged.
        const Status saved = saveJpeg(picture, folder + QLatin1Char('/') + names[j] + QStringLiteral(".jpg"));
        if (!saved)
            logLine(saved.error());
    }
    return out;
}

Status checkTemplateMovie(const QString& path) {
    // Its pictures are written later; the check needs only the movie itself.
    Result<std::unique_ptr<PreparedMovie>> movie = prepareMovie(path, {}, false);
    if (!movie.ok())
        return fail(movie.error());
    if (movie.value()->variable(kTemplateMarkerVariable) != kTemplateMarkerValue)
        return fail(QStringLiteral("%1 carries no template marker").arg(path));
    return Status::success();
}

Result<WorkFolderResult> buildWorkFolder(const AlbumSession& session, const WorkFolderRequest& request,
                                         Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    const QString ext = session.Edit_kuozhanming_1;
    const int rows = int(request.usedRows.size());
    WorkFolderResult result;
    // The range covers three passes over the rows: folder creation, unpacking, and checking with
    // pictures; the other steps do not advance it.
    interaction.setRange(0, 3 * rows);

    // Removing and recreating the root leaves nothing from an earlier preparation; failing here
    // fails before any row folder exists.
    if (Status removed = removeFolderAndWait(request.root, &interaction); !removed)
        return fail(removed.error());
    if (auto made = ensureFolder(request.root, &interaction); !made)
        return fail(made.error());
    for (int i = 0; i < rows; ++i) {
        // With numberByUsedRow, used rows 4 and 7 get wj_y_l_5 and wj_y_l_8; otherwise wj_y_l_1
        // and wj_y_l_2. Each row movie sits in its folder under the same name plus
        // Edit_kuozhanming_1.
        const int k = (request.numberByUsedRow ? request.usedRows[size_t(i)] : i) + 1;
        const QString folder = request.root + QLatin1Char('/') + rowFolderName(k);
        if (auto made = ensureFolder(folder, &interaction); !made)
            return fail(made.error());
        result.rowFolders.append(folder);
        result.rowMovies.append(folder + QLatin1Char('/') + rowFolderName(k) + ext);
        interaction.advance();
    }
    const QString endingFolder = request.root + QStringLiteral("/wj_y_l_z_h");
    if (auto made = ensureFolder(endingFolder, &interaction); !made)
        return fail(made.error());
    removeFolderAndWait(request.handOverFolder, &interaction);
    if (auto made = ensureFolder(request.handOverFolder, &interaction); !made)
        return fail(made.error());
    ensureFolder(paths.workFolder(), &interaction);

    // One stamp is shared by every scratch name this build makes.
    const QString stamp = timeStamp();
    for (int i = 0; i < rows; ++i) {
        // A stop here returns folders and movie paths for every row, but only the earlier rows
        // unpacked.
        if (interaction.stopRequested()) {
            result.stopped = true;
            return result;
        }
        const UsedTemplateRecord& used = session.ListView_moban_shiyong[size_t(request.usedRows[size_t(i)])];
        const int number = used.xuhao.toInt();
        const QString source = number >= 0 && number < int(session.ListView_mobancanshu.size())
                                   ? session.ListView_mobancanshu[size_t(number)].weizhi
                                   : QString();
        // k comes back from the folder name, e.g. "…/wj_y_l_5" gives "5", so scratch names follow
        // the folder numbering, not the loop index.
        const QString k = result.rowFolders[i].section(QLatin1Char('_'), -1);
        const Status unpacked = unpackNested(source, kTemplateLayers,
                                             [&](int t) {
                                                 // For prefix "25_", k "5" and t 3 the scratch file
                                                 // is the work folder plus
                                                 // "/25_wj_y_l_5_wj_y_l_d_g_13", the stamp and the
                                                 // extension.
                                                 return paths.workFolder() + QLatin1Char('/') +
                                                        request.scratchPrefix + QStringLiteral("wj_y_l_") +
                                                        k + QStringLiteral("_wj_y_l_d_g_1") +
                                                        QString::number(t) + stamp + ext;
                                             },
                                             {result.rowMovies[i]});
        // The detailed unpack error goes to the log; the returned failure names the template and
        // its packed source.
        if (!unpacked) {
            logLine(unpacked.error());
            return fail(templateFailure(used.moban, source));
        }
        interaction.advance();
        interaction.pump();
    }

    QStringList endings;
    // endingCopies below 1 still makes one copy; three copies are wj_y_l_z_h, wj_y_l_z_h_2 and
    // wj_y_l_z_h_3, each with the extension.
    for (int copy = 1; copy <= qMax(1, request.endingCopies); ++copy)
        endings.append(endingFolder +
                       (copy == 1 ? QStringLiteral("/wj_y_l_z_h")
                                  : QStringLiteral("/wj_y_l_z_h_") + QString::number(copy)) +
                       ext);
    const Status ending = unpackNested(
        paths.endingMovie(), kEndingLayers,
        [&](int t) {
            return paths.workFolder() + QLatin1Char('/') + request.scratchPrefix +
                   QStringLiteral("wj_y_l_z_h_wj_y_l_z_h_0") + QString::number(t) + stamp + ext;
        },
        endings);
    // Only the first copy is checked; a failed unpack or check leaves endingMovie empty and is
    // logged instead of failing the build.
    const Status endingPlays = ending ? checkTemplateMovie(endings.front()) : ending;
    if (endingPlays)
        result.endingMovie = endings.front();
    else
        logLine(QStringLiteral("ending movie left out: %1").arg(endingPlays.error()));

    std::vector<Status> checks(static_cast<std::size_t>(rows));
    std::vector<TemplatePictures> pictures(static_cast<std::size_t>(rows));
    // Pictures are made only for rows whose movie passed its check.
    const bool complete = runOnWorkers(
        rows,
        [&](int i) {
            checks[size_t(i)] = checkTemplateMovie(result.rowMovies[i]);
            if (checks[size_t(i)])
                pictures[size_t(i)] =
                    makeTemplatePictures(session, request.usedRows[size_t(i)], result.rowFolders[i],
                                         request.targetSize, request.displayMode);
        },
        [&](int) { interaction.advance(); }, interaction);
    // On a stop the partial result is returned without reporting failed checks.
    if (!complete) {
        result.stopped = true;
        return result;
    }
    // Rows are inspected in album order, so the first failing row in that order decides the error,
    // whichever failed first on the workers.
    for (int i = 0; i < rows; ++i) {
        if (!checks[size_t(i)]) {
            logLine(checks[size_t(i)].error());
            const UsedTemplateRecord& used =
                session.ListView_moban_shiyong[size_t(request.usedRows[size_t(i)])];
            const int number = used.xuhao.toInt();
            return fail(templateFailure(used.moban, session.ListView_mobancanshu[size_t(number)].weizhi));
        }
        result.unreadable += pictures[size_t(i)].unreadable;
        result.damaged += pictures[size_t(i)].damaged;
        result.missingSlots += pictures[size_t(i)].missingSlots;
    }
    // A photo used in several rows is listed once; missingSlots keeps its duplicates.
    result.unreadable.removeDuplicates();
    result.damaged.removeDuplicates();
    return result;
}

} // namespace orvane
