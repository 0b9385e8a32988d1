/*
 * Holds the settings, progress counters, timing and error state for conversions. convert() admits
 * one run at a time, resets the state and runs a MediaConversion that reads settings and reports
 * back through this object. The error code and text sit under a mutex and are mirrored to the
 * calling thread's last error. abort(), elapsedSeconds() and remainingSeconds() read the state a
 * running conversion updates.
 */
#include "production/media_converter.h"

#include "production/mcl_last_error.h"
#include "production/media_conversion.h"
#include "production/media_source_slot.h"

#include <chrono>

namespace orvane {
namespace {

qint64 nowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

MediaConverter::MediaConverter() : m_handle(newMclHandle()) {}

MediaConverter::~MediaConverter() = default;

void MediaConverter::setFormatPreset(int preset, int tvSystem) {
    m_preset = preset;
    m_tvSystem = tvSystem;
}

void MediaConverter::setVideoFormat(int width, int height, int bitsPerPixel) {
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
}

void MediaConverter::setVideoBitRate(int kbps, int mode, int peakKbps) {
    m_kbps = kbps;
    m_bitRateMode = mode;
    m_peakKbps = peakKbps;
}

int MediaConverter::convert() {
    // exchange returns the old value, so a second call during a run gets Busy without touching the
    // run's state.
    if (m_converting.exchange(true)) {
        setMclLastError(MclErrorBusy, QStringLiteral("the converter is already converting"));
        return MclErrorBusy;
    }
    setFailure(MclErrorNone, QString());
    m_abort = false;
    m_picturesDone = 0;
    m_samplesDone = 0;
    m_startNs = nowNs();
    m_endNs = 0;
    int code = MclErrorNone;
    {
        // Scoped so the conversion and its writers are gone before the end time is taken.
        MediaConversion conversion(*this);
        code = conversion.run();
    }
    m_endNs = nowNs();
    m_converting = false;
    m_abort = false;
    // Calls made inside the callbacks may have left errors of their own: after MclConvert, the last error
    // on this thread is the conversion's.
    std::lock_guard lock(m_errorMutex);
    setMclLastError(m_errorCode, m_errorText);
    return code;
}

void MediaConverter::abort() {
    // An abort outside a run is ignored, so it cannot cancel the next convert().
    if (m_converting)
        m_abort = true;
}

double MediaConverter::elapsedSeconds() const {
    const qint64 start = m_startNs;
    // A start of 0 means no conversion was ever started.
    if (start == 0)
        return 0.0;
    const qint64 end = m_endNs;
    return double((end ? end : nowNs()) - start) / 1e9;
}

double MediaConverter::remainingSeconds(int totalFrames, int totalSamples) const {
    double done = 0.0;
    if (totalFrames > 0)
        done = double(m_picturesDone) / totalFrames;
    else if (totalSamples > 0)
        done = double(m_samplesDone) / totalSamples;
    if (done <= 0.0)
        return -1.0;
    if (done >= 1.0)
        return 0.0;
    return elapsedSeconds() * (1.0 - done) / done;
}

int MediaConverter::errorCode() const {
    std::lock_guard lock(m_errorMutex);
    return m_errorCode;
}

QString MediaConverter::errorText() const {
    std::lock_guard lock(m_errorMutex);
    return m_errorText;
}

// The mutex covers only the fields; the thread's last error is set after it is released.
void MediaConverter::setFailure(int code, const QString& text) {
    {
        std::lock_guard lock(m_errorMutex);
        m_errorCode = code;
        m_errorText = text;
    }
    setMclLastError(code, text);
}

} // namespace orvane
