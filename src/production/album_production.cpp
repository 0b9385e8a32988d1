/*
 * Turns an album session into a finished album file and, if asked, its disc image. planProduction
 * builds the timeline and song list and refuses an album with nothing to show. prepareAlbumFrames
 * adds the work folder of photos and movies at the render size. produceAlbum hands that plan to an
 * AlbumFrameRenderer and a ProductionJob, then may call makeDiscImageAfter. A stop request between
 * steps gives a Stopped result, not an error. The session's TForm25_Edit_tuichu holds the start
 * token for the whole run and is set back by a scope guard on every return, and malloc_trim runs
 * as produceAlbum returns.
 */
#include "production/album_production.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "library/clock.h"
#include "library/library_paths.h"
#include "playback/work_folder.h"
#include "production/album_frame_renderer.h"
#include "production/disc_image.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "production/production_texts.h"

#include <QDir>
#include <QElapsedTimer>

#include <malloc.h>

namespace orvane {
namespace {

// The work folder's progress on the small bar; everything else goes to the user's interaction.
class PreparationInteraction : public Interaction {
public:
    // Messages, confirmations, stop checks and pumping pass straight to the user's interaction.
    // Range and position are kept here so that buildWorkFolder's progress reaches sink.smallBar.
    PreparationInteraction(Interaction& user, ProductionSink& sink) : m_user(user), m_sink(sink) {}
    void message(const QString& text) override { m_user.message(text); }
    bool confirm(const QString& caption, const QString& text) override {
        return m_user.confirm(caption, text);
    }
    // The minimum is ignored and progress restarts at 0 against the new maximum: setRange(0, 40),
    // then advance(3) twice, shows 6 of 40.
    void setRange(int, int maximum) override {
        m_maximum = maximum;
        m_position = 0;
        m_sink.smallBar(m_maximum, 0);
    }
    // The position adds up across advance calls until the next setRange resets it.
    void advance(int steps) override { m_sink.smallBar(m_maximum, m_position += steps); }
    bool stopRequested() const override { return m_user.stopRequested(); }
    void pump() override { m_user.pump(); }

private:
    Interaction& m_user;
    ProductionSink& m_sink;
    int m_maximum = 0;
    int m_position = 0;
};

// The free memory of a finished album goes back to the system.
struct MemoryGivenBack {
    // Declared first in produceAlbum, so it is destroyed after every other local there, the
    // renderer and the job included, and trims the heap only once they are gone.
    ~MemoryGivenBack() { malloc_trim(0); }
};

// The log gets the error inside the failure text, while the result's error field holds the bare
// error.
ProductionResult failed(ProductionSink& sink, const QString& error) {
    sink.log(production_text::zhizuoShibai.arg(error));
    return ProductionResult{LaunchOutcome::Failed, {}, error, 0, 0};
}

// The album file is made; its disc image follows. A failed or stopped image leaves the album file as it is.
void makeDiscImageAfter(const OutputSettings& settings, std::vector<double> chapters,
                        ProductionResult& result, ProductionSink& sink, Interaction& interaction) {
    // An empty string means an image can be made. Any other reason goes to the shared failure
    // lines at the end, like a tool error.
    QString error = discImageUnavailable(settings);
    if (error.isEmpty()) {
        DiscImageRequest request;
        request.albumType = settings.Edit_xiangce_leixing;
        request.tvSystem = tvSystem(settings);
        request.stream = result.file;
        request.folder = settings.Edit_xiangce_baocun_weizhi;
        request.name = settings.Edit_xiangce_mingcheng;
        request.chapterSeconds = std::move(chapters);
        const Result<DiscImageResult> image = makeDiscImage(request, sink, interaction);
        // A stop during the image ends the production as Stopped rather than Failed.
        if (image && image->stopped) {
            sink.log(production_text::jingxiangTingzhi);
            result.end = LaunchOutcome::Stopped;
            return;
        }
        if (image && image->diskFull) {
            // As for the album file: the folder in the user's words, in the log and to the user.
            const QString text =
                production_text::cipanBuzu.arg(QDir::toNativeSeparators(QDir(request.folder).absolutePath()));
            sink.log(text);
            interaction.message(text);
            result.end = LaunchOutcome::Failed;
            result.error = text;
            return;
        }
        // Success leaves the result as the job returned it.
        if (image)
            return;
        // Falls through to the shared failure lines below.
        error = image.error();
    }
    sink.log(production_text::jingxiangShibai.arg(error));
    result.end = LaunchOutcome::Failed;
    // Unlike failed(), the result's error here holds the whole image-failure text, the same line
    // that was logged.
    result.error = production_text::jingxiangShibai.arg(error);
}

} // namespace

// Runs before the timeline is built, so every later reading of the output settings, renderSize()
// in prepareAlbumFrames included, sees the applied size.
Result<ProductionPlan> planProduction(AlbumSession& session, const std::function<void(const QString&)>& log) {
    applyRenderSize(session.outputSettings);
    ProductionPlan plan;
    plan.timeline = buildAlbumTimeline(session);
    plan.music = productionMusicRows(session, plan.timeline, log);
    // Checked before the totals, so an album with no completed template gets this message even
    // under music sync.
    if (completedTemplateRows(session).empty())
        return fail(production_text::meiyouWancheng);
    // Under music sync, an empty timeline or an empty song list gives the music message. Otherwise
    // an empty timeline gives the no-template message.
    if (plan.timeline.totalFrames == 0 ||
        (session.syncMode == QLatin1String(token::yinyue_tongbu) && plan.music.empty()))
        return fail(session.syncMode == QLatin1String(token::yinyue_tongbu)
                        ? production_text::meiyouYinyue
                        : production_text::meiyouWancheng);
    return plan;
}

// Limits glibc's malloc to a single arena shared by every thread.
void useOneAllocatorPool() {
    mallopt(M_ARENA_MAX, 1);
}

// The same as the four-argument form with no prepare callback.
ProductionResult produceAlbum(AlbumSession& session, ProductionSink& sink, Interaction& interaction) {
    return produceAlbum(session, sink, interaction, {});
}

Result<std::optional<AlbumFramePlan>> prepareAlbumFrames(AlbumSession& session, ProductionSink& sink,
                                                         Interaction& interaction) {
    // Songs that cannot be read are logged to the sink while the plan is built.
    Result<ProductionPlan> plan = planProduction(session, [&sink](const QString& line) { sink.log(line); });
    if (!plan.ok())
        return fail(plan.error());
    // An empty optional, not an error, marks a stop; produceAlbum turns it into a Stopped result.
    if (interaction.stopRequested())
        return std::optional<AlbumFramePlan>();

    const LibraryPaths paths(session.programFolder);
    const QString tree = paths.previewTree() + QStringLiteral("/wj_y_l/wj_y_l");
    WorkFolderRequest request;
    request.root = tree + QStringLiteral("/wj_y_l");
    request.handOverFolder = tree + QStringLiteral("/pic");
    request.usedRows = completedTemplateRows(session);
    request.numberByUsedRow = false;
    request.targetSize = renderSize(session.outputSettings);
    request.scratchPrefix = QStringLiteral("25_");
    request.endingCopies = 2;
    // Wraps the interaction so the work folder's progress goes to the small bar, while stops still
    // come from the user.
    PreparationInteraction preparation(interaction, sink);
    Result<WorkFolderResult> folder = buildWorkFolder(session, request, preparation);
    if (!folder.ok())
        return fail(folder.error());
    // Both the builder's own stop flag and a request made after it returned count as a stop.
    if (folder->stopped || interaction.stopRequested())
        return std::optional<AlbumFramePlan>();

    AlbumFramePlan frames;
    frames.timeline = std::move(plan->timeline);
    frames.music = std::move(plan->music);
    frames.rowMovies = folder->rowMovies;
    frames.rowFolders = folder->rowFolders;
    frames.endingMovie = folder->endingMovie;
    // The hand-over picture is picture_0.jpg inside the hand-over folder.
    frames.handOverPicture = request.handOverFolder + QStringLiteral("/picture_0.jpg");
    frames.renderSize = request.targetSize;
    frames.damagedPhotos = folder->damaged;
    return std::optional<AlbumFramePlan>(std::move(frames));
}

ProductionResult produceAlbum(AlbumSession& session, ProductionSink& sink, Interaction& interaction,
                              const std::function<void(AlbumFrameRenderer&)>& prepare) {
    const MemoryGivenBack memoryBack;
    sink.clearLog();
    // Set before any step; the guard below restores the stop token on every return, failures
    // included.
    session.TForm25_Edit_tuichu = QString::fromLatin1(token::zhizuo_kaishi);
    struct StateBack {
        AlbumSession& session;
        ~StateBack() { session.TForm25_Edit_tuichu = QString::fromLatin1(token::zhizuo_tingzhi); }
    } stateBack{session};

    Result<std::optional<AlbumFramePlan>> frames = prepareAlbumFrames(session, sink, interaction);
    if (!frames.ok())
        return failed(sink, frames.error());
    if (!frames.value()) {
        // A stop before any frame is logged as an ended production with no file.
        const ProductionResult stopped{LaunchOutcome::Stopped, {}, {}, 0, 0};
        logProductionEnd(sink, stopped);
        return stopped;
    }
    QStringList songs;
    for (const ProductionMusicRow& row : frames.value()->music)
        songs.append(row.path);
    std::vector<double> chapters;
    // Each non-ending segment's start frame becomes a chapter start in seconds: a segment starting
    // at frame 3 × kFramesPerSecond gives 3.0.
    for (const TimelineSegment& segment : frames.value()->timeline.segments)
        if (!segment.isEnding())
            chapters.push_back(double(segment.startFrame) / kFramesPerSecond);
    // A damaged photo is never passed silently: named in the log as the frames start, and to the user
    // at the end.
    QStringList damaged;
    // Paths are shown with native separators. The same lines are logged now and shown to the user
    // after the job.
    for (const QString& photo : frames.value()->damagedPhotos)
        damaged.append(production_text::zhaopianSunhuai.arg(QDir::toNativeSeparators(photo)));
    for (const QString& line : damaged)
        sink.log(line);
    // The plan is moved into the renderer; frames is not read after this.
    AlbumFrameRenderer renderer(session, std::move(*frames.value()));
    // The optional callback sees the renderer before the job draws its first frame.
    if (prepare)
        prepare(renderer);
    ProductionJob job(session.outputSettings, songs, renderer, sink, interaction);
    ProductionResult result = job.run();
    // Read now: the window's check box may be ticked while the frames are made.
    if (result.end == LaunchOutcome::Finished && session.outputSettings.discImageWanted())
        makeDiscImageAfter(session.outputSettings, std::move(chapters), result, sink, interaction);
    // Shown after the job and the image step, whatever their outcome.
    for (const QString& message : damaged)
        interaction.message(message);
    return result;
}

} // namespace orvane
