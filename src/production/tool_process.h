#pragma once

#include "album/result.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

class Interaction;
class ProductionSink;

// One run of an outside program, with arguments and never through a shell.
struct ToolRun {
    QString program; // found on PATH
    QStringList arguments;
    QString workingFolder;
    QStringList environment; // NAME=value entries added to the program's environment
    // Reads a line of the tool's output: true when it is a progress line, with the fraction done (0 … 1)
    // stored, or left negative when it tells none; false when the line is a message for the log.
    std::function<bool(const QString& line, double& fraction)> progressOf;
    // Polled while the tool runs: a fraction done, or negative for none (for tools that print no progress).
    std::function<double()> pollProgress;
};

// How a tool run ended.
enum class ToolOutcome { Done, Stopped };

// Runs the tool to its end: its messages go to the sink's log, its progress to the small bar (0 … 100),
// the interaction is pumped and its stop request ends the tool. A tool that cannot start or exits with an
// error fails with its last messages.
Result<ToolOutcome> runTool(const ToolRun& run, ProductionSink& sink, Interaction& interaction);

// The full path of a program on PATH, empty when it is not installed.
QString findTool(const QString& program);

} // namespace orvane
