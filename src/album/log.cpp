/*
 * Sends each log line to the installed sink, or to stderr when none is set, under one mutex so a
 * sink is not swapped mid-line; verbosity is a separate lock-free atomic flag.
 */
#include "album/log.h"

#include <QMutex>

#include <atomic>
#include <cstdio>

namespace orvane {
namespace {
QMutex g_logMutex;
LogSink g_sink;
std::atomic<bool> g_verbose{false};
} // namespace

void setLogVerbose(bool verbose) {
    g_verbose = verbose;
}

bool logVerbose() {
    return g_verbose;
}

void setLogSink(LogSink sink) {
    QMutexLocker lock(&g_logMutex);
    g_sink = std::move(sink);
}

void logLine(const QString& line) {
    QMutexLocker lock(&g_logMutex);
    // An empty std::function means no sink was installed, or an empty one was passed to clear it.
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "orvane: %s\n", line.toUtf8().constData());
}

} // namespace orvane
