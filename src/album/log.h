#pragma once

#include <QString>

#include <functional>

namespace orvane {

// One replaceable log sink: stderr by default, a log view in windows, a recorder in tests.
using LogSink = std::function<void(const QString& line)>;

void setLogSink(LogSink sink);
void logLine(const QString& line);

// Details only worth logging when asked for (orvane-cli --verbose); off by default.
void setLogVerbose(bool verbose);
bool logVerbose();

} // namespace orvane
