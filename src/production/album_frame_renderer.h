#pragma once

#include "effects/effect_stepper.h"
#include "lyrics/lyric_label.h"
#include "lyrics/lyric_timeline.h"
#include "playback/album_timeline.h"
#include "production/album_frame_source.h"
#include "production/production_music.h"

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class AlbumSession;
class FlashPlayer;
class MovieLane;
class PreparedMovie;

// What the renderer draws from: the album's one sequence, its songs, and the prepared work folder.
struct AlbumFramePlan {
    AlbumTimeline timeline;
    std::vector<ProductionMusicRow> music;
    QStringList rowMovies;   // per completed template (album order), its unpacked movie
    QStringList rowFolders;  // per completed template, its folder (background picture inside)
    QString endingMovie;     // "" when the ending could not be used: its frames stay black
    QString handOverPicture; // pic/picture_0.jpg: the transition picture the movies show
    QSize renderSize{1920, 1080};
    QStringList damagedPhotos; // photos decoded only in part: named to the user
};

// Album frame n at the render size, the same sequence as the preview: the segment's movie seeked to its
// frame (the clock never runs), the effect overlays, the lyric line on top. At each template switch the
// transition picture is written first: the first template's background, then the previous template's last
// frame without the lyric line. The ending's frames past its movie repeat its last frame. Frames come in
// increasing order on one thread; the movie player lives on that thread. With a second core, a movie lane
// renders every other movie frame meanwhile; effects, lyrics and composing stay in frame order here, so the
// frames are the same either way.
class AlbumFrameRenderer : public AlbumFrameSource {
public:
    AlbumFrameRenderer(AlbumSession& session, AlbumFramePlan plan);
    ~AlbumFrameRenderer() override;

    int frameCount() const override { return int(m_plan.timeline.totalFrames); }
    QImage renderFrame(int frame) override;
    QString error() const override { return m_error; }
    void release() override;

    // Sees every frame handed to the encoder (the command line writes chosen ones out).
    void setFrameTap(std::function<void(int frame, const QImage& picture)> tap) { m_tap = std::move(tap); }
    // Whether a second thread renders movie frames (by default when there is a second core). Before the
    // first frame.
    void setMovieLane(bool on) { m_laneWanted = on; }
    // Movie frames the second thread drew so far.
    int laneFrames() const { return m_laneFrames; }

    const AlbumFramePlan& plan() const { return m_plan; }
    // The lyric line over the last frame drawn (empty text: none).
    const LyricLabel& lyricLabel() const { return m_label; }

private:
    bool enterSegment(const TimelineSegment& segment);
    void updateLyric(int frame);
    QImage movieFrame(int frame, const TimelineSegment& segment);

    AlbumSession& m_session;
    AlbumFramePlan m_plan;
    std::unique_ptr<EffectStepper> m_effects;
    std::unique_ptr<FlashPlayer> m_player;
    bool m_laneWanted;
    std::unique_ptr<MovieLane> m_lane;
    int m_laneFrame = -1; // the frame the lane is rendering, -1 for none
    int m_laneFrames = 0;
    std::unique_ptr<PreparedMovie> m_laneMovie; // the segment's movie for the lane, until it is handed over
    const TimelineSegment* m_segment = nullptr;
    QImage m_lastWithoutLyric;
    const ProductionMusicRow* m_song = nullptr;
    LyricTimeline m_lyrics;
    LyricLabel m_label;
    bool m_lyricsOn = false;
    QString m_shownClock; // the lyric clock last looked up: it changes once a second
    QString m_error;
    std::function<void(int, const QImage&)> m_tap;
};

} // namespace orvane
