#pragma once

#include "album/result.h"
#include "effects/effect_stepper.h"
#include "playback/album_timeline.h"
#include "playback/music_lyric_tick.h"
#include "playback/work_folder.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

namespace orvane {

class AlbumSession;
class FlashPlayer;
class Interaction;
class MusicPlayer;
class PreparedMovie;

// The album preview: prepares the album in the preview tree, then steps it at exactly 25 frames a second
// on a monotonic clock. A frame is the movie at 800 × 450 over black, the effect overlays, the lyric line on
// top. The next movie is loaded ahead on a worker, which also renders its hand-over picture from the
// previous movie's last frame, so a template change on the GUI thread is only a swap of movies.
class PreviewEngine : public QObject {
    Q_OBJECT

public:
    enum class PlayOutcome { Refused, Prepared, Playing };

    // Runs the preparation while a progress window shows; the job gets that window's interaction.
    using PreparationHost = std::function<Result<WorkFolderResult>(
        const std::function<Result<WorkFolderResult>(Interaction&)>& job)>;

    PreviewEngine(AlbumSession& session, Interaction& interaction, QObject* parent = nullptr);
    ~PreviewEngine() override;

    // The shell's one music player; without one the songs follow the schedule silently.
    void setMusicPlayer(MusicPlayer* player) { m_music = player; }
    // The automatic matching of the play question's "确定".
    void setMatching(std::function<void()> matching) { m_matching = std::move(matching); }
    // Where the preparation runs (the preparation window); headless it runs right here.
    void setPreparationHost(PreparationHost host) { m_host = std::move(host); }
    // How songs are measured (tests give fixed lengths).
    void setSongLengthProbe(SongLengthProbe probe) { m_probe = std::move(probe); }
    // Lyric labels are measured with this (windows pass their label's metrics).
    void setLyricMeasure(LyricLabelMeasure measure) { m_measure = std::move(measure); }
    // Paced play (the window) or stepping by hand (command line, tests).
    void setPaced(bool paced) { m_paced = paced; }

    // The play command: checks, the question, preparation, then the first frame. Prepared: the question
    // was answered "确定", matching and preparation ran and nothing plays.
    PlayOutcome play();
    // The stop command: cancels the worker, waits for it, removes the preview tree, resets the clocks.
    void stop();
    // Makes the preview tree for the completed templates (the preparation window's job).
    Result<WorkFolderResult> prepareAlbum(Interaction& progress);

    bool isPlaying() const;
    const AlbumTimeline& timeline() const { return m_timeline; }
    // Steps one album frame and draws it. False once the album is over (it then stops by itself).
    bool stepFrame();
    // Paced tick: the bookkeeping of every due frame, the last one drawn.
    void tick();
    const QImage& currentFrame() const { return m_frame; }
    const LyricLabel& lyricLabel() const;
    // The current step of the timeline, or nullptr before the first frame and after the end.
    const TimelineSegment* currentSegment() const { return m_segment; }
    // Frames dropped by late ticks since play.
    int droppedFrames() const { return m_dropped; }
    // Worst time the GUI thread spent on a template change (the swap and the first frame drawn), in ms.
    double worstChangeMs() const { return m_worstChangeMs; }
    // The preview tree's prepared-album root and hand-over folder.
    QString preparedRoot() const;
    QString handOverFolder() const;

Q_SIGNALS:
    void frameShown(const QImage& frame);
    void playStateChanged(bool playing);
    void clocksChanged();

private:
    struct Loaded {
        std::unique_ptr<PreparedMovie> movie;
        QString failure;
    };

    bool checkStart();
    bool startPlaying();
    void finish();
    void releaseEffects();
    void beginSegment(const TimelineSegment& segment);
    // Starts loading the movie of a segment; `retired` (the movie just replaced) is released there too.
    void preload(std::size_t segmentIndex, std::unique_ptr<PreparedMovie> retired = nullptr);
    std::unique_ptr<PreparedMovie> takePreloaded(std::size_t segmentIndex);
    QString movieOf(const TimelineSegment& segment) const;
    QHash<QString, QString> variablesOf(const TimelineSegment& segment) const;
    void advanceFrame(bool draw);
    void cancelWorker();

    AlbumSession& m_session;
    Interaction& m_interaction;
    MusicPlayer* m_music = nullptr;
    std::function<void()> m_matching;
    PreparationHost m_host;
    SongLengthProbe m_probe = probeSongLengthMs;
    LyricLabelMeasure m_measure = measureLyricLabel;
    bool m_paced = true;

    AlbumTimeline m_timeline;
    WorkFolderResult m_prepared;
    std::unique_ptr<FlashPlayer> m_player;
    std::unique_ptr<EffectStepper> m_effects;
    std::unique_ptr<MusicLyricTick> m_tick;
    const TimelineSegment* m_segment = nullptr;
    qint64 m_frameIndex = 0; // next album frame
    QImage m_frame;

    std::future<Loaded> m_worker;
    std::size_t m_workerSegment = 0;
    std::shared_ptr<std::atomic<bool>> m_cancel;

    QTimer m_timer;
    QElapsedTimer m_clock;
    int m_dropped = 0;
    double m_worstChangeMs = 0;
};

} // namespace orvane
