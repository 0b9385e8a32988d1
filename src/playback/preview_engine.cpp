/*
 * Runs the album preview. play checks the session, may match photos first, prepares the work
 * folder of pictures and movies, builds the timeline and starts playing. A single-shot precise
 * timer calls tick, which works out from m_clock how many frames are due and runs advanceFrame for
 * each, drawing only the last. advanceFrame changes segments through beginSegment, then steps the
 * player, the music and lyric tick and the effects. While a segment plays, preload builds the next
 * movie on a std::async worker and writes the hand-over picture, and beginSegment collects it.
 * Without m_paced, frames come only from stepFrame.
 */
#include "playback/preview_engine.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "library/clock.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "lyrics/music_player.h"
#include "photos/photo_texts.h"
#include "playback/album_frame.h"
#include "playback/flash_player.h"
#include "playback/picture_preparation.h"
#include "playback/playback_texts.h"
#include "playback/prepared_movie.h"

#include <QFile>
#include <QPainter>

namespace orvane {

namespace {

// Integer division: if kFramesPerSecond does not divide 1000, the frame time rounds down.
constexpr int kFrameMs = 1000 / kFramesPerSecond;

} // namespace

PreviewEngine::PreviewEngine(AlbumSession& session, Interaction& interaction, QObject* parent)
    : QObject(parent), m_session(session), m_interaction(interaction) {
    // Single-shot: each tick arms the timer for the next due frame, so a slow tick never piles up
    // timeouts.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PreviewEngine::tick);
}

PreviewEngine::~PreviewEngine() {
    // Stops any preload and waits for it before the members go.
    cancelWorker();
}

QString PreviewEngine::preparedRoot() const {
    return LibraryPaths(m_session.programFolder).previewTree() + QStringLiteral("/wj_y_l/wj_y_l/wj_y_l");
}

QString PreviewEngine::handOverFolder() const {
    return LibraryPaths(m_session.programFolder).previewTree() + QStringLiteral("/wj_y_l/wj_y_l/pic");
}

bool PreviewEngine::isPlaying() const {
    // Playing needs both the token and a player; finish sets the stop token before it resets the
    // player.
    return m_session.Edit_tuichu == QLatin1String(token::bofang_kaishi) && m_player != nullptr;
}

const LyricLabel& PreviewEngine::lyricLabel() const {
    // A static empty label gives callers something to read before the first play.
    static const LyricLabel none;
    return m_tick ? m_tick->label() : none;
}

Result<WorkFolderResult> PreviewEngine::prepareAlbum(Interaction& progress) {
    WorkFolderRequest request;
    request.root = preparedRoot();
    request.handOverFolder = handOverFolder();
    request.usedRows = completedTemplateRows(m_session);
    request.numberByUsedRow = true;
    request.targetSize = kPreviewSize;
    // The preview's display mode is never changed: landscape templates always use the full-frame crop.
    request.displayMode = PhotoDisplayMode::FullScreen;
    Result<WorkFolderResult> result = buildWorkFolder(m_session, request, progress);
    // Records the rows that were asked for, whether or not the build succeeded.
    m_session.ListBox_yijing_wancheng_shiyongmoban_hanghao.clear();
    for (const int row : request.usedRows)
        m_session.ListBox_yijing_wancheng_shiyongmoban_hanghao.append(QString::number(row));
    return result;
}

bool PreviewEngine::checkStart() {
    // Checks run in order: photos, then music in music sync, then templates; only the first
    // failure is shown.
    if (m_session.ListView_daoru_zhaopian.empty()) {
        m_interaction.message(photo_text::noPhotos);
        return false;
    }
    if (m_session.syncMode == QLatin1String(token::yinyue_tongbu) &&
        m_session.ListView_daoru_yinyue.empty()) {
        m_interaction.message(text::noMusicForMusicSync);
        return false;
    }
    if (m_session.ListView_moban_shiyong.empty()) {
        m_interaction.message(text::noTemplatesToPlay);
        return false;
    }
    return true;
}

PreviewEngine::PlayOutcome PreviewEngine::play() {
    // Playing again stops the current play first, and that also removes the preview tree.
    if (m_player)
        stop();
    if (!checkStart())
        return PlayOutcome::Refused;
    m_session.Edit_hangshu = QString::fromLatin1(token::wu);

    // Runs prepareAlbum through m_host when one is set, which hands the job its progress;
    // otherwise it runs directly, reporting through m_interaction.
    const auto runPreparation = [this]() -> Result<WorkFolderResult> {
        const auto job = [this](Interaction& progress) { return prepareAlbum(progress); };
        return m_host ? m_host(job) : job(m_interaction);
    };
    const auto unplaced =
        std::count_if(m_session.ListView_daoru_zhaopian.begin(), m_session.ListView_daoru_zhaopian.end(),
                      [](const PhotoRecord& p) { return p.taoban.isEmpty(); });
    // "确定" matches and prepares without playing; "取消" and the close label both play what is complete.
    if (unplaced > 0 &&
        m_interaction.confirm(
            text::autoCompleteCaption,
            QStringLiteral("有 %1 张照片没有与模板匹配,是否自动完成照片与模板的匹配?").arg(unplaced))) {
        if (m_matching)
            m_matching();
        // If matching left no complete template, preparation is skipped without a message.
        if (!completedTemplateRows(m_session).empty()) {
            Result<WorkFolderResult> prepared = runPreparation();
            if (!prepared.ok())
                m_interaction.message(prepared.error());
        }
        return PlayOutcome::Prepared;
    }
    if (completedTemplateRows(m_session).empty()) {
        m_interaction.message(text::noCompletedTemplates);
        return PlayOutcome::Refused;
    }

    Result<WorkFolderResult> prepared = runPreparation();
    const QString tree = LibraryPaths(m_session.programFolder).previewTree();
    // A build that stopped is refused without a message; either way the preview tree is removed so
    // nothing half-made remains.
    if (!prepared.ok() || prepared->stopped) {
        if (!prepared.ok())
            m_interaction.message(prepared.error());
        removeFolderAndWait(tree, &m_interaction);
        return PlayOutcome::Refused;
    }
    m_prepared = std::move(prepared).value();

    m_timeline = buildAlbumTimeline(m_session, m_probe);
    // The ending is dropped only when preparation produced no ending movie, and its frames come
    // off the total so the clock ends with the last template.
    if (m_prepared.endingMovie.isEmpty() && !m_timeline.segments.empty() &&
        m_timeline.segments.back().isEnding()) {
        // A damaged ending was logged at preparation: the album ends after its last template.
        m_timeline.totalFrames -= m_timeline.segments.back().frames;
        m_timeline.segments.pop_back();
    }
    if (!m_timeline.unplayableSongs.isEmpty())
        m_interaction.message(text::listedFiles(text::unplayableSongsSkipped, m_timeline.unplayableSongs));
    if (!m_prepared.unreadable.isEmpty())
        m_interaction.message(text::listedFiles(text::unreadableShownBlank, m_prepared.unreadable));
    // Found once while the pictures are made (the frames then draw the prepared pictures): said once a play.
    if (!m_prepared.damaged.isEmpty()) {
        const QString damaged = text::listedFiles(text::damagedShownInPart, m_prepared.damaged);
        logLine(damaged);
        m_interaction.message(damaged);
    }
    if (m_timeline.totalFrames <= 0) {
        // Music sync whose songs all failed to open has no clock to follow.
        m_interaction.message(text::noMusicForMusicSync);
        removeFolderAndWait(tree, &m_interaction);
        return PlayOutcome::Refused;
    }
    startPlaying();
    return PlayOutcome::Playing;
}

bool PreviewEngine::startPlaying() {
    AlbumSession& s = m_session;
    // Set first, since isPlaying and every tick read this token.
    s.Edit_tuichu = QString::fromLatin1(token::bofang_kaishi);
    s.Edit_zong_leijia_zhen = QStringLiteral("0");
    s.Label_zongshijian = s.Label_danqianshijian = QStringLiteral("00:00:00");
    s.Edit_sui_yinyue_shijian = QStringLiteral("0");
    refreshAlbumLength(s);
    // Music sync plays the songs that open: the clock runs up to their length.
    if (m_timeline.syncMode == QLatin1String(token::yinyue_tongbu))
        s.Label_zongshijian = framesToClock(m_timeline.totalFrames).longText();
    s.Edit_moban_hanghao_leijia = QStringLiteral("0");

    // Before the first template the hand-over picture is that template's background.
    const QString handOver = handOverFolder() + QStringLiteral("/picture_0.jpg");
    // QFile::copy does not overwrite an existing file, so the old picture is removed first.
    QFile::remove(handOver);
    if (!m_prepared.rowFolders.isEmpty())
        QFile::copy(m_prepared.rowFolders.front() + QStringLiteral("/wj_y_l_b_j.jpg"), handOver);

    m_player = std::make_unique<FlashPlayer>();
    // "0" marks a live player; finish frees the player only on "0" and then sets "1".
    s.Edit_ShockwaveFlash_bofang = QStringLiteral("0");
    m_tick = std::make_unique<MusicLyricTick>(s, m_timeline, kPreviewSize, m_measure);
    m_tick->begin();

    s.Edit_huamiantexiao_shijian = s.Edit_wenzitexiao_shijian = QStringLiteral("00:00:00");
    if (!s.TForm32_ListView_Image.empty())
        s.Edit_huamiantexiao_xiezai = QString::fromLatin1(token::chuangjian);
    if (!s.TForm33_ListView_Image.empty())
        s.Edit_wenzitexiao_xiezai = QString::fromLatin1(token::chuangjian);
    m_effects = makeEffectStepper(s, EffectSetting::AlbumPreview, kPreviewSize);
    m_effects->begin();

    // "-1" so that the first advanceFrame's +1 gives template frame 0.
    s.Edit_moban_zhen_leijia = QStringLiteral("-1");
    m_segment = nullptr;
    m_frameIndex = 0;
    m_dropped = 0;
    m_worstChangeMs = 0;
    Q_EMIT playStateChanged(true);
    if (m_paced) {
        m_clock.start();
        // A zero delay makes the first tick run at once; with nothing elapsed one frame is due, so
        // frame 0 is drawn.
        m_timer.start(0);
    }
    return true;
}

QString PreviewEngine::movieOf(const TimelineSegment& segment) const {
    if (segment.isEnding())
        return m_prepared.endingMovie;
    const qsizetype at =
        m_prepared.rowFolders.indexOf(preparedRoot() + QLatin1Char('/') + rowFolderName(segment.usedRow + 1));
    return at >= 0 ? m_prepared.rowMovies[at] : QString();
}

QHash<QString, QString> PreviewEngine::variablesOf(const TimelineSegment& segment) const {
    QHash<QString, QString> variables;
    // Only template segments with a background row get the transparency variable.
    if (!segment.isEnding() && segment.usedRow < int(m_session.ListView_moban_beijing.size()))
        variables.insert(kBackgroundTransparencyVariable,
                         m_session.ListView_moban_beijing[size_t(segment.usedRow)].toumingdu);
    return variables;
}

void PreviewEngine::preload(std::size_t index, std::unique_ptr<PreparedMovie> retired) {
    // Segment 0 is loaded by beginSegment itself. Past the end there is nothing to load, and the
    // retired movie is freed here on the calling thread.
    if (index == 0 || index >= m_timeline.segments.size())
        return;
    const TimelineSegment& previous = m_timeline.segments[index - 1];
    const TimelineSegment& next = m_timeline.segments[index];
    // Each worker gets its own flag, so cancelling one leaves the next untouched.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_cancel = cancel;
    m_workerSegment = index;
    // Every input is computed now and captured by value, so the worker never reads the session or
    // the engine.
    m_worker = std::async(
        std::launch::async, [cancel, retired = std::move(retired), previousMovie = movieOf(previous),
                             previousVariables = variablesOf(previous), lastFrame = previous.frames - 1,
                             nextMovie = movieOf(next), nextVariables = variablesOf(next),
                             handOver = handOverFolder() + QStringLiteral("/picture_0.jpg")]() mutable {
            retired.reset(); // releasing a movie costs milliseconds the GUI thread does not have
            Loaded loaded;
            // The previous movie is loaded again to draw its last frame over black as the
            // hand-over picture.
            Result<std::unique_ptr<PreparedMovie>> before = prepareMovie(previousMovie, previousVariables);
            // Cancellation is checked between the costly steps; a cancelled worker returns an
            // empty result.
            if (*cancel)
                return loaded;
            if (before.ok()) {
                QImage picture(kPreviewSize, QImage::Format_RGB32);
                picture.fill(Qt::black);
                QPainter painter(&picture);
                painter.drawImage(QPoint(0, 0), before.value()->renderFrame(lastFrame, kPreviewSize));
                painter.end();
                if (!saveJpeg(picture, handOver))
                    logLine(QStringLiteral("hand-over picture %1 not written").arg(handOver));
            }
            if (*cancel)
                return loaded;
            Result<std::unique_ptr<PreparedMovie>> movie = prepareMovie(nextMovie, nextVariables);
            if (movie.ok())
                loaded.movie = std::move(movie).value();
            else
                loaded.failure = movie.error();
            return loaded;
        });
}

std::unique_ptr<PreparedMovie> PreviewEngine::takePreloaded(std::size_t index) {
    // Only the result for this segment is taken; otherwise there is no movie and the step shows
    // black.
    if (!m_worker.valid() || m_workerSegment != index)
        return nullptr;
    // get blocks until the worker is done, so a slow preload delays the segment change.
    Loaded loaded = m_worker.get();
    if (!loaded.failure.isEmpty())
        logLine(loaded.failure);
    return std::move(loaded.movie);
}

void PreviewEngine::cancelWorker() {
    if (m_cancel)
        *m_cancel = true;
    if (m_worker.valid())
        m_worker.wait();
    // Clearing the future and the flag makes a later takePreloaded find nothing.
    m_worker = {};
    m_cancel.reset();
}

void PreviewEngine::beginSegment(const TimelineSegment& segment) {
    // The index comes from pointer arithmetic, so the segment must be an element of
    // m_timeline.segments.
    const std::size_t index = std::size_t(&segment - m_timeline.segments.data());
    std::unique_ptr<PreparedMovie> movie;
    // Nothing preloads the first segment, so it is loaded here on the GUI thread.
    if (index == 0) {
        Result<std::unique_ptr<PreparedMovie>> first = prepareMovie(movieOf(segment), variablesOf(segment));
        if (first.ok())
            movie = std::move(first).value();
        else
            logLine(first.error());
    } else {
        movie = takePreloaded(index);
    }
    std::unique_ptr<PreparedMovie> retired;
    if (movie)
        retired = m_player->exchange(std::move(movie));
    else
        m_player->clear(); // logged above; the step shows black rather than ending the program
    m_segment = &segment;
    // Reset to "-1" so the new movie starts at its frame 0.
    m_session.Edit_moban_zhen_leijia = QStringLiteral("-1");
    m_session.Edit_moban_hanghao_leijia = QString::number(segment.step);
    preload(index + 1, std::move(retired));
}

void PreviewEngine::advanceFrame(bool draw) {
    AlbumSession& s = m_session;
    const qint64 frame = m_frameIndex;
    QElapsedTimer change;
    change.start();
    // A segment ends when the frame reaches its end: one that starts at 0 with 250 frames changes
    // at frame 250.
    const bool changing = m_segment && frame >= m_segment->startFrame + m_segment->frames;
    if (!m_segment || changing) {
        // With no segment yet, play starts at segment 0. Callers stop at totalFrames, which keeps
        // next inside the segments.
        const std::size_t next = m_segment ? std::size_t(m_segment - m_timeline.segments.data()) + 1 : 0;
        beginSegment(m_timeline.segments[next]);
    }
    const int templateFrame = s.Edit_moban_zhen_leijia.toInt() + 1;
    s.Edit_moban_zhen_leijia = QString::number(templateFrame);
    m_player->setFrameNum(templateFrame);

    std::optional<qint64> position;
    // The player's real position is used only when paced with a song playing a file; otherwise the
    // tick works it out from frames.
    if (m_paced && m_music && m_music->hasFile() && m_tick->currentSong())
        position = m_music->positionMs();
    // A new song stops the old one and opens the new one; it plays only when paced, and a failure
    // to open is logged.
    if (const SongSegment* started = m_tick->update(frame, position); started && m_music) {
        m_music->stop();
        const Status opened = m_music->open(s.ListView_daoru_yinyue[size_t(started->musicRow)].weizhi);
        if (opened && m_paced)
            m_music->play();
        else if (!opened)
            logLine(opened.error());
    }

    s.Edit_huamiantexiao_shijian = s.Edit_wenzitexiao_shijian = framesToClock(frame).longText();
    // Effects step on every frame, drawn or not, so their timing stays with the album clock.
    const std::vector<EffectOverlay> overlays = m_effects->step(int(frame));

    m_frameIndex = frame + 1;
    s.Edit_zong_leijia_zhen = QString::number(m_frameIndex);
    onAlbumFrameChanged(s);
    // Frames that are not drawn still advance all state; only composing the image is skipped.
    if (draw) {
        m_frame = composeAlbumFrame(kPreviewSize, *m_player, overlays, &m_tick->label());
        Q_EMIT frameShown(m_frame);
    }
    if (changing) {
        // The swap and the new movie's first frame: what the change costs the GUI thread.
        const double ms = change.nsecsElapsed() / 1e6;
        m_worstChangeMs = qMax(m_worstChangeMs, ms);
        if (logVerbose())
            logLine(
                QStringLiteral("preview: step %1 began in %2 ms").arg(m_segment->step).arg(ms, 0, 'f', 2));
    }
    Q_EMIT clocksChanged();
}

bool PreviewEngine::stepFrame() {
    if (!isPlaying())
        return false;
    advanceFrame(true);
    // The last frame also returns true after finish has run.
    if (m_frameIndex >= m_timeline.totalFrames) {
        finish();
        return true;
    }
    return true;
}

void PreviewEngine::tick() {
    if (!isPlaying())
        return;
    // Frames due by the clock: 130 ms elapsed with 40 ms frames gives 130 / 40 + 1 = 4. At
    // frameIndex 1 that is 3 frames; 2 are counted as dropped and only the last is drawn.
    const qint64 due = m_clock.elapsed() / kFrameMs + 1;
    // Capped at totalFrames so a late tick never runs past the album.
    const qint64 count = qMin(due, m_timeline.totalFrames) - m_frameIndex;
    if (count > 1) {
        m_dropped += int(count - 1);
        logLine(QStringLiteral("preview: %1 frames late, drawn once").arg(count - 1));
    }
    // isPlaying is checked on every pass so that a stop during the loop ends it.
    for (qint64 k = 0; k < count && isPlaying(); ++k)
        advanceFrame(k == count - 1);
    if (m_frameIndex >= m_timeline.totalFrames) {
        finish();
        return;
    }
    // Arms the timer for when the next frame is due: at frameIndex 4 with 40 ms frames that is 160
    // ms after the start, less the time already elapsed, and never below 0.
    m_timer.start(int(qMax<qint64>(0, m_frameIndex * kFrameMs - m_clock.elapsed())));
}

void PreviewEngine::releaseEffects() {
    // Only flags set to the create token at start are switched to the released token.
    for (QString* flag : {&m_session.Edit_huamiantexiao_xiezai, &m_session.Edit_wenzitexiao_xiezai})
        if (*flag == QLatin1String(token::chuangjian))
            *flag = QString::fromLatin1(token::xiezaiwancheng);
    if (m_effects)
        m_effects->end();
    m_effects.reset();
}

void PreviewEngine::finish() {
    AlbumSession& s = m_session;
    // The timer and the worker stop before any state is reset, so neither runs against a
    // half-cleared session.
    m_timer.stop();
    cancelWorker();
    s.Edit_tuichu = QString::fromLatin1(token::bofang_tingzhi);
    if (m_music && m_music->hasFile())
        m_music->stop();
    if (m_tick)
        m_tick->clear();
    s.Label_danqianshijian = QStringLiteral("00:00:00");
    s.Edit_hangshu = QString::fromLatin1(token::wu);
    // The player is freed once; a second finish finds "1" and leaves it.
    if (s.Edit_ShockwaveFlash_bofang == QLatin1String("0")) {
        m_player.reset();
        s.Edit_ShockwaveFlash_bofang = QStringLiteral("1");
    }
    m_segment = nullptr;
    releaseEffects();
    Q_EMIT playStateChanged(false);
}

void PreviewEngine::stop() {
    m_session.Edit_tuichu = QString::fromLatin1(token::bofang_tingzhi);
    m_timer.stop();
    if (m_music && m_music->hasFile())
        m_music->stop();
    // The worker is waited for before the preview tree is removed, so it cannot write the
    // hand-over picture into a folder being deleted.
    cancelWorker();
    removeFolderAndWait(LibraryPaths(m_session.programFolder).previewTree(), &m_interaction);
    // finish repeats the timer, music and worker steps, which by then have nothing left to do.
    finish();
}

} // namespace orvane
