/*
 * Keeps one StageTotals slot per production stage in a file-level array. A StageTimer, when it is
 * destroyed, adds to its stage the monotonic wall time and the calling thread's processor time
 * since it was made. The counters are atomic, so timers on several threads can add to the same
 * stage at once.
 */
#include "production/stage_clock.h"

#include <time.h>

namespace orvane {
namespace {

StageTotals g_totals[int(ProductionStage::Count)];

qint64 nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

StageTotals& stageTotals(ProductionStage stage) {
    return g_totals[int(stage)];
}

const char* stageName(ProductionStage stage) {
    switch (stage) {
    case ProductionStage::MovieDrawing:
        return "movie drawing";
    case ProductionStage::EffectsAndLyric:
        return "effects and lyric line";
    case ProductionStage::ColourConversion:
        return "colour conversion";
    case ProductionStage::Encoding:
        return "encoding";
    case ProductionStage::Muxing:
        return "muxing";
    case ProductionStage::Count:
        break;
    }
    return "";
}

void resetStageTotals() {
    for (StageTotals& totals : g_totals) {
        totals.wallNs = 0;
        totals.cpuNs = 0;
        totals.calls = 0;
    }
}

// Both clocks are read here and again in the destructor. The thread clock is per thread, so the
// timer only measures processor time correctly when it ends on the thread that made it.
StageTimer::StageTimer(ProductionStage stage)
    : m_stage(stage), m_wall(nanoseconds(CLOCK_MONOTONIC)), m_cpu(nanoseconds(CLOCK_THREAD_CPUTIME_ID)) {}

StageTimer::~StageTimer() {
    StageTotals& totals = g_totals[int(m_stage)];
    totals.wallNs += nanoseconds(CLOCK_MONOTONIC) - m_wall;
    totals.cpuNs += nanoseconds(CLOCK_THREAD_CPUTIME_ID) - m_cpu;
    ++totals.calls;
}

} // namespace orvane
