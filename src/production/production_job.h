#pragma once

#include "album/output_settings.h"
#include "production/production_launch.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace orvane {

class AlbumFrameSource;
class Interaction;
class ProductionSink;

// How one production run ended.
struct ProductionResult {
    LaunchOutcome end = LaunchOutcome::Failed; // Finished, Stopped or Failed
    QString file;                              // the album, or the partial file kept by a stop; may be empty
    QString error;                             // why it failed
    int framesRendered = 0;
    double seconds = 0;
};

// The log's last line for a finished or stopped run: the album written, or the partial file a stop kept
// (or that none was). A failure has already logged its error.
void logProductionEnd(ProductionSink& sink, const ProductionResult& result);

// The encoding driver: hands the album's frames and songs to the media converter, set up from the output
// settings, and reports its log lines and bars. The converter runs on a production thread of its own, whose
// video source callback renders frame i and hands it over in memory; the thread that calls run() delivers
// the log and bars, pumps the interaction and turns its stop request into an abort.
//
// The converter writes under the partial name; the file takes the album's name only when the run finished,
// so a stopped or failed run never replaces an older album. A stop keeps what was encoded as
// "<name>-未完成<ext>"; a failure leaves nothing.
class ProductionJob {
public:
    ProductionJob(const OutputSettings& settings, QStringList musicFiles, AlbumFrameSource& frames,
                  ProductionSink& sink, Interaction& interaction);

    ProductionResult run();
    // Thread-safe; also before run() (the run then makes nothing).
    void stop() { m_stop = true; }

private:
    class Run;

    OutputSettings m_settings;
    QStringList m_musicFiles;
    AlbumFrameSource& m_frames;
    ProductionSink& m_sink;
    Interaction& m_interaction;
    std::atomic<bool> m_stop{false};
};

} // namespace orvane
