/*
 * Computes the shown frame on demand from a start frame, a start time and a millisecond source,
 * rather than counting ticks. Calls that change the source or the looping first read frame() and
 * store it as the new start frame, and stop() stores it too, so the frame does not jump.
 */
#include "playback/movie_clock.h"

#include <QElapsedTimer>

#include <algorithm>
#include <memory>

namespace orvane {

namespace {
MovieClock::TimeSource monotonicSource() {
    // The timer sits behind a shared pointer so every copy of the returned function reads the same
    // timer.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}
} // namespace

MovieClock::MovieClock() : m_now(monotonicSource()) {}

void MovieClock::setTimeSource(TimeSource source) {
    // Read with the old source before it is replaced; the new source then becomes the time origin.
    const int shown = frame();
    m_now = source ? std::move(source) : monotonicSource();
    m_startFrame = shown;
    m_startMs = m_now();
}

void MovieClock::setLength(int totalFrames) {
    m_length = std::max(0, totalFrames);
    m_running = false;
    m_startFrame = 0;
}

void MovieClock::setLooping(bool looping) {
    const int shown = frame();
    m_looping = looping;
    m_startFrame = shown;
    m_startMs = m_now();
}

void MovieClock::start() {
    if (m_running || m_length <= 0)
        return;
    m_running = true;
    m_startMs = m_now();
}

void MovieClock::stop() {
    m_startFrame = frame();
    m_running = false;
}

void MovieClock::seek(int frame) {
    m_running = false;
    m_startFrame = m_length > 0 ? std::clamp(frame, 0, m_length - 1) : 0;
}

qint64 MovieClock::advancedFrames() const {
    if (!m_running)
        return 0;
    const qint64 elapsedMs = std::max<qint64>(0, m_now() - m_startMs);
    // Whole frames only: 90 ms at 25 fps gives 2.
    return elapsedMs * kFramesPerSecond / 1000;
}

int MovieClock::frame() const {
    if (m_length <= 0)
        return 0;
    const qint64 reached = m_startFrame + advancedFrames();
    if (m_looping)
        return int(reached % m_length);
    return int(std::min<qint64>(reached, m_length - 1));
}

bool MovieClock::isRunning() const {
    if (!m_running)
        return false;
    // A non-looping clock reports stopped once it reaches the last frame, although m_running stays
    // set.
    return m_looping || m_startFrame + advancedFrames() < m_length - 1;
}

} // namespace orvane
