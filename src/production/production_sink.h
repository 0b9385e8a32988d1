#pragma once

#include <QString>

namespace orvane {

// Where a production's log lines and bars go: the production window, the command line or a test. Always
// called on the thread that runs the job.
class ProductionSink {
public:
    virtual ~ProductionSink() = default;
    virtual void clearLog() {}
    virtual void log(const QString& line) = 0;
    // The small bar (list building, then a cycle of 100 frames) and the main bar (frames out of the total).
    virtual void smallBar(int maximum, int position) { (void)maximum, (void)position; }
    virtual void mainBar(int maximum, int position) { (void)maximum, (void)position; }
    // "停止制作" is usable once the converter is set up.
    virtual void stopEnabled(bool enabled) { (void)enabled; }
};

} // namespace orvane
