/*
 * Turns frame or second counts into hours, minutes and seconds, and formats each field padded to
 * two digits.
 */
#include "library/clock.h"

namespace orvane {
namespace {
QString twoDigits(qint64 value) {
    // Values up to 9 get a leading zero; larger ones are never cut, so 123 hours print as 123.
    return value <= 9 ? QLatin1Char('0') + QString::number(value) : QString::number(value);
}
} // namespace

QString ClockFields::longText() const {
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds);
}

QString ClockFields::shortText() const { return twoDigits(minutes) + QLatin1Char(':') + twoDigits(seconds); }

ClockFields secondsToClock(qint64 seconds) {
    ClockFields clock;
    const qint64 totalMinutes = seconds / 60;
    // Seconds are the remainder after whole minutes: 3725 gives 62 minutes and 5 seconds, then 1
    // hour and 2 minutes.
    clock.seconds = seconds - 60 * totalMinutes;
    clock.hours = totalMinutes / 60;
    clock.minutes = totalMinutes % 60;
    return clock;
}

// Frames are truncated to whole seconds: 49 frames make 1 second.
ClockFields framesToClock(qint64 frames) { return secondsToClock(frames / kFramesPerSecond); }

} // namespace orvane
