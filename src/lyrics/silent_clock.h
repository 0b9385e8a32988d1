#pragma once

#include <QtGlobal>

#include <functional>

namespace orvane {

// The position of a song that plays without sound: it advances in real time while running and stops
// by itself at the song's length. Derived from a monotonic time source when asked, so it needs no
// event loop.
class SilentClock {
public:
    // Milliseconds from any fixed origin; must not go backwards.
    using TimeSource = std::function<qint64()>;

    SilentClock();
    void setTimeSource(TimeSource source);

    // Stopped at position 0 of a song of this length.
    void reset(qint64 lengthMs);
    void start();
    void stop();
    // Continues from this position (clamped to the song).
    void setPosition(qint64 positionMs);

    qint64 positionMs() const;
    // Started and not yet at the end of the song.
    bool isRunning() const;

private:
    TimeSource m_now;
    qint64 m_lengthMs = 0;
    qint64 m_startPositionMs = 0;
    qint64 m_startedAtMs = 0;
    bool m_running = false;
};

} // namespace orvane
