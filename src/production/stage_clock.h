#pragma once

#include <QtGlobal>

#include <atomic>

namespace orvane {

// Where production spends its time, for the benchmark and the log of a slow run: each stage adds the wall
// time and the calling thread's processor time it took. Stages run on several threads at once (drawing,
// converting, encoding), so their wall times overlap.
enum class ProductionStage { MovieDrawing, EffectsAndLyric, ColourConversion, Encoding, Muxing, Count };

struct StageTotals {
    std::atomic<qint64> wallNs{0};
    std::atomic<qint64> cpuNs{0}; // the calling thread's only: an encoder's own slice threads are not in it
    std::atomic<qint64> calls{0};
};

StageTotals& stageTotals(ProductionStage stage);
const char* stageName(ProductionStage stage);
void resetStageTotals();

// Adds the time from its making to its end to a stage.
class StageTimer {
public:
    explicit StageTimer(ProductionStage stage);
    ~StageTimer();
    StageTimer(const StageTimer&) = delete;
    StageTimer& operator=(const StageTimer&) = delete;

private:
    ProductionStage m_stage;
    qint64 m_wall;
    qint64 m_cpu;
};

} // namespace orvane
