/*
 * Draws production album frames in order. renderFrame finds the frame's timeline segment and loads
 * that segment's movie into the player when the segment changes. It then seeks the movie, composes
 * it with the effect overlays and draws the lyric line last. The player and effect stepper start
 * on the first frame, and release ends them. When the lane is wanted, a twin of the prepared movie
 * lets a MovieLane draw the next frame of the same movie while this thread draws the current one.
 * Once m_error is set, every later frame comes back empty.
 */
#include "production/album_frame_renderer.h"

#include "album/album_session.h"
#include "lyrics/lyric_display.h"
#include "playback/album_frame.h"
#include "playback/flash_player.h"
#include "playback/prepared_movie.h"
#include "production/movie_lane.h"
#include "production/stage_clock.h"

#include <QFile>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <utility>

namespace orvane {
namespace {

// Integer milliseconds per frame, used to turn a frame number into a song's clock.
constexpr qint64 kMsPerFrame = 1000 / FlashPlayer::kFramesPerSecond;

QString movieFailure(const QString& templateName, const QString& file) {
    return QStringLiteral("模板动画文件无法使用：%1 (%2)").arg(templateName, file);
}

} // namespace

AlbumFrameRenderer::AlbumFrameRenderer(AlbumSession& session, AlbumFramePlan plan)
    : m_session(session), m_plan(std::move(plan)),
      m_effects(makeEffectStepper(session, EffectSetting::Production, m_plan.renderSize)),
      m_laneWanted(QThread::idealThreadCount() > 1) {}

AlbumFrameRenderer::~AlbumFrameRenderer() = default;

void AlbumFrameRenderer::release() {
    // The effects are ended only when they were begun, which happens together with creating the
    // player.
    if (m_player)
        m_effects->end();
    m_lane.reset();
    m_laneFrame = -1;
    m_laneMovie.reset();
    m_player.reset();
    // Clearing m_segment makes the next renderFrame enter its segment again and reload its movie.
    m_segment = nullptr;
}

QImage AlbumFrameRenderer::renderFrame(int frame) {
    if (!m_error.isEmpty() || m_plan.timeline.segments.empty())
        return {};
    if (!m_player) {
        m_player = std::make_unique<FlashPlayer>();
        m_effects->begin();
    }
    const TimelineSegment* segment = m_plan.timeline.segmentAt(frame);
    // Frames past the last segment use that segment, so movieFrame clamps them to the movie's last
    // frame.
    if (!segment)
        segment = &m_plan.timeline.segments.back();
    if (segment != m_segment) {
        if (!enterSegment(*segment))
            return {};
        m_segment = segment;
    }
    const int local = int(frame - segment->startFrame);
    QImage movie;
    {
        const StageTimer timer(ProductionStage::MovieDrawing);
        movie = movieFrame(frame, *segment);
    }
    const StageTimer timer(ProductionStage::EffectsAndLyric);
    // The lyric line goes on last, so the transition picture can be taken without it.
    QImage picture = composeAlbumFrame(m_plan.renderSize, std::move(movie), m_effects->step(frame), nullptr);
    // Each segment's last frame is kept without its lyric for enterSegment to save as the next
    // transition picture.
    if (local == segment->frames - 1)
        m_lastWithoutLyric = picture;
    updateLyric(frame);
    if (!m_label.text.isEmpty()) {
        QPainter painter(&picture);
        drawLyricLabel(painter, m_label);
    }
    if (m_tap)
        m_tap(frame, picture);
    return picture;
}

QImage AlbumFrameRenderer::movieFrame(int frame, const TimelineSegment& segment) {
    if (m_laneFrame >= 0) {
        // A pending lane picture is always taken, which frees the lane; it is used only for the
        // frame it was asked for and when not null, otherwise this thread draws the frame.
        const int asked = std::exchange(m_laneFrame, -1);
        QImage image = m_lane->take();
        if (asked == frame && !image.isNull()) {
            ++m_laneFrames;
            return image;
        }
    }
    if (!m_player->hasMovie())
        return {};
    const int local = int(frame - segment.startFrame);
    // The next frame of the same movie goes to the lane while this one is drawn here.
    if (m_laneWanted && local + 1 < segment.frames && frame + 1 < frameCount()) {
        if (!m_lane)
            m_lane = std::make_unique<MovieLane>();
        m_lane->request(&segment, std::move(m_laneMovie), local + 1, m_plan.renderSize);
        m_laneFrame = frame + 1;
    }
    // Clamping makes a segment longer than its movie repeat the movie's last frame; a movie with
    // no frames is drawn unseeked.
    if (const int total = m_player->totalFrames(); total > 0)
        m_player->setFrameNum(std::min(local, total - 1));
    return m_player->renderFrame(m_plan.renderSize);
}

bool AlbumFrameRenderer::enterSegment(const TimelineSegment& segment) {
    // A frame the lane is still drawing belongs to the segment that ends: it is taken first.
    if (std::exchange(m_laneFrame, -1) >= 0)
        m_lane->take();
    // The transition picture the next movie shows, written before that movie is loaded.
    const QString& handOver = m_plan.handOverPicture;
    // A step-0 segment gets its completed template's background copied from the row folder; the
    // old file is removed first because QFile::copy does not overwrite. Other segments get the
    // previous segment's last lyric-free frame, when one was drawn.
    if (segment.step == 0 && segment.completedIndex >= 0 &&
        segment.completedIndex < m_plan.rowFolders.size()) {
        QFile::remove(handOver);
        QFile::copy(m_plan.rowFolders[segment.completedIndex] + QStringLiteral("/wj_y_l_b_j.jpg"), handOver);
    } else if (!m_lastWithoutLyric.isNull()) {
        m_lastWithoutLyric.save(handOver, "JPEG");
    }

    const bool ending = segment.isEnding();
    const QString movie = ending ? m_plan.endingMovie
                          : segment.completedIndex >= 0 && segment.completedIndex < m_plan.rowMovies.size()
                              ? m_plan.rowMovies[segment.completedIndex]
                              : QString();
    // An empty row movie fails production, while an empty ending only clears the player.
    if (movie.isEmpty()) {
        if (!ending) {
            m_error = movieFailure(segment.templateName, movie);
            return false;
        }
        m_player->clear(); // an ending that could not be used stays black
        return true;
    }
    QHash<QString, QString> variables;
    if (!ending && segment.usedRow < int(m_session.ListView_moban_beijing.size()))
        variables.insert(QString(kBackgroundTransparencyVariable),
                         m_session.ListView_moban_beijing[size_t(segment.usedRow)].toumingdu);
    Result<std::unique_ptr<PreparedMovie>> prepared = prepareMovie(movie, variables);
    if (!prepared.ok()) {
        m_error = movieFailure(ending ? QStringLiteral("结尾") : segment.templateName, movie);
        return false;
    }
    if (prepared.value()->variable(kTemplateMarkerVariable) != kTemplateMarkerValue) {
        m_error = movieFailure(ending ? QStringLiteral("结尾") : segment.templateName, movie);
        return false;
    }
    // The twin for the lane is taken before the prepared movie moves into the player.
    m_laneMovie = m_laneWanted ? prepared.value()->twin() : nullptr;
    m_player->adopt(std::move(prepared).value());
    return true;
}

void AlbumFrameRenderer::updateLyric(int frame) {
    const auto& music = m_plan.music;
    // upper_bound requires music sorted by firstFrame; the song is the last one starting at or
    // before the frame, and only while the frame is before its endFrame.
    auto after = std::upper_bound(music.begin(), music.end(), qint64(frame),
                                  [](qint64 f, const ProductionMusicRow& row) { return f < row.firstFrame; });
    const ProductionMusicRow* song = nullptr;
    if (after != music.begin() && frame < std::prev(after)->endFrame())
        song = &*std::prev(after);
    if (song != m_song) {
        // A new song (or none): the line goes, and the song's own lyric comes.
        m_song = song;
        m_label = LyricLabel{};
        m_lyrics.clear();
        m_lyricsOn = false;
        m_shownClock.clear();
        // A song without a valid lyric row turns lyrics off, so the label stays empty.
        if (song && song->lyricRow >= 0 && song->lyricRow < int(m_session.ListView_daoru_LRC.size())) {
            m_lyrics.parse(m_session.ListView_daoru_LRC[size_t(song->lyricRow)].weizhi);
            m_lyricsOn = true;
        }
    }
    if (!m_lyricsOn || m_lyrics.lines().empty())
        return;
    // The song's own position: where its sound is at this frame.
    const QString clock = musicClockText(std::max<qint64>(0, frame * kMsPerFrame - song->msBefore));
    if (clock == m_shownClock)
        return;
    m_shownClock = clock;
    // When no line matches the clock, the previous line stays on the label.
    if (const std::optional<LyricLine> line = m_lyrics.find(clock))
        showLyricLine(*line, m_session.ListView_daoru_LRC[size_t(song->lyricRow)].shezhi, m_label,
                      m_plan.renderSize);
}

} // namespace orvane
