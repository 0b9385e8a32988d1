#pragma once

#include <QtGlobal>

#include <functional>

namespace orvane {

// The 25 fps play clock of a movie. The frame is derived from a monotonic time source when asked,
// so the clock runs with or without an event loop. A seek pins the frame and halts the clock:
// callers that step frames must get exactly the frame they asked for, whatever the render speed.
class MovieClock {
public:
    static constexpr int kFramesPerSecond = 25;
    // Milliseconds from any fixed origin; must not go backwards.
    using TimeSource = std::function<qint64()>;

    MovieClock();

    void setTimeSource(TimeSource source);
    void setLength(int totalFrames);
    void setLooping(bool looping);
    bool isLooping() const { return m_looping; }

    void start();
    void stop();
    void seek(int frame);

    int frame() const;
    // Running and not yet held on the last frame.
    bool isRunning() const;

private:
    qint64 advancedFrames() const;

    TimeSource m_now;
    int m_length = 0;
    bool m_looping = false;
    bool m_running = false;
    int m_startFrame = 0;
    qint64 m_startMs = 0;
};

} // namespace orvane
