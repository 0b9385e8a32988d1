/*
 * Keeps a song position without sound: the start position plus the time since start, capped at the
 * length. stop folds the elapsed time into the start position.
 */
#include "lyrics/silent_clock.h"

#include <QElapsedTimer>

#include <algorithm>

namespace orvane {

SilentClock::SilentClock() {
    // The default source is a QElapsedTimer started here and held by the lambda.
    setTimeSource([timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }()] { return timer.elapsed(); });
}

void SilentClock::setTimeSource(TimeSource source) {
    // Rebasing on the new source carries the current position over.
    const qint64 position = positionMs();
    m_now = std::move(source);
    m_startPositionMs = position;
    m_startedAtMs = m_now();
}

void SilentClock::reset(qint64 lengthMs) {
    m_lengthMs = std::max<qint64>(0, lengthMs);
    m_running = false;
    m_startPositionMs = 0;
}

void SilentClock::start() {
    if (m_running)
        return;
    m_startedAtMs = m_now();
    m_running = true;
}

void SilentClock::stop() {
    m_startPositionMs = positionMs();
    m_running = false;
}

void SilentClock::setPosition(qint64 positionMs) {
    m_startPositionMs = std::clamp<qint64>(positionMs, 0, m_lengthMs);
    m_startedAtMs = m_now();
}

qint64 SilentClock::positionMs() const {
    if (!m_running || !m_now)
        return m_startPositionMs;
    return std::min(m_lengthMs, m_startPositionMs + (m_now() - m_startedAtMs));
}

bool SilentClock::isRunning() const {
    return m_running && positionMs() < m_lengthMs;
}

} // namespace orvane
