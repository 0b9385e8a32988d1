#pragma once

#include <QString>

namespace orvane {

inline constexpr int kFramesPerSecond = 25;

// The one clock rule of the album: 25 frames a second, two digits a field (three and more for 100 hours).
struct ClockFields {
    qint64 hours = 0;
    qint64 minutes = 0;
    qint64 seconds = 0;

    QString longText() const;  // hh:mm:ss
    QString shortText() const; // mm:ss
};

ClockFields framesToClock(qint64 frames);
ClockFields secondsToClock(qint64 seconds);

} // namespace orvane
