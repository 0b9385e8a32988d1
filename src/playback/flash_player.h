#pragma once

#include "album/result.h"
#include "playback/movie_clock.h"
#include "playback/movie_drawing.h"

#include <QImage>
#include <QLatin1String>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTimer>

#include <memory>

namespace rlottie {
class Animation;
}

namespace orvane {

class MovieDocument;
class PreparedMovie;

// Movie variables the program reads and writes.
inline constexpr QLatin1String kTemplateMarkerVariable{"l_x_z_y_l_f_c_x_c"};
inline constexpr QLatin1String kTemplateMarkerValue{"l_x_z_m_v_f_c_s_y_y_lx_c_w_j"};
inline constexpr QLatin1String kStartupMarkerVariable{"l_x_z_f_c_q_d_x_c"};
inline constexpr QLatin1String kStartupMarkerValue{"l_x_z_f_c_s_y_q_d_x_c_w_j"};
// Background transparency, 0 to 100, as decimal text.
inline constexpr QLatin1String kBackgroundTransparencyVariable{"num_stop"};
// The background picture's layer and file in template movies.
inline constexpr QLatin1String kBackgroundLayerName{"wj_y_l_b_j"};

// The movie player: loads a movie (Lottie JSON with an "orvane" object), seeks it, plays it on a 25 fps
// clock, exchanges named string variables and renders the current frame into images of any size.
// Operations of the described control: Movie = setMovie/movie, Play/Stop = play/stop,
// TotalFrames = totalFrames, FrameNum = frameNum/setFrameNum, GetVariable/SetVariable =
// getVariable/setVariable, destroy = clear (or the destructor); painting the control = render.
class FlashPlayer : public QObject {
    Q_OBJECT

public:
    static constexpr int kFramesPerSecond = MovieClock::kFramesPerSecond;

    explicit FlashPlayer(QObject* parent = nullptr);
    ~FlashPlayer() override;

    // Loads a movie file whatever its extension. The previous movie is released first, also when the new
    // one fails; the failure names the file. Starts stopped at frame 0.
    Status setMovie(const QString& path);
    // The loaded movie's path, "" when none.
    QString movie() const;
    // Takes over a movie loaded elsewhere (a worker thread); the swap itself costs nothing.
    void adopt(std::unique_ptr<PreparedMovie> movie);
    // adopt, handing back the movie it held (nullptr for none), so its release can happen elsewhere too.
    std::unique_ptr<PreparedMovie> exchange(std::unique_ptr<PreparedMovie> movie);
    bool hasMovie() const;
    void clear();

    // The clock runs from the current frame. Without looping it holds the last frame and stops there:
    // waits such as "until FrameNum > 4" then cannot miss their frame however slowly they poll.
    void play();
    void stop();
    bool isPlaying() const;
    // Looping, for movies shown for their own sake; off by default.
    void setLooping(bool looping);
    bool isLooping() const;

    // Out point minus in point; 0 without a movie.
    int totalFrames() const;
    int frameNum() const;
    // Clamped to 0..totalFrames-1. Halts the clock: a caller stepping frames renders exactly the frame set.
    void setFrameNum(int frame);

    // Variables are case-sensitive; an unknown one reads "". Setting one the movie lacks creates it.
    QString getVariable(const QString& name) const;
    void setVariable(const QString& name, const QString& value);
    bool hasTemplateMarker() const;
    bool hasStartupMarker() const;

    // The movie's own frame size (1920 x 1080 for the library's movies); invalid without a movie.
    QSize designSize() const;
    // Renders the current frame stretched over the whole target. Nothing loaded: transparent.
    void render(QImage& target);
    QImage renderFrame(QSize size);

    // For tests: a fake clock in milliseconds.
    void setTimeSource(MovieClock::TimeSource source);

Q_SIGNALS:
    // The shown frame changed: a seek, a new movie, or the running clock (the last needs an event loop).
    void frameChanged(int frame);

private:
    bool ensureAnimation();
    void noteFrame();

    QString m_path;
    std::unique_ptr<MovieDocument> m_document;
    std::unique_ptr<rlottie::Animation> m_animation;
    MovieDrawing m_drawing; // follows m_animation: reset whenever that changes
    bool m_stale = false;
    int m_totalFrames = 0;
    MovieClock m_clock;
    QTimer m_tick;
    int m_lastFrame = -1;
};

} // namespace orvane
