/*
 * Runs a program found on PATH and follows it until it ends. Its merged output is cut into lines,
 * and each line either moves the small bar through progressOf or goes to the log, which keeps the
 * last kKeptLines for a failure message. Each pass of the loop waits up to kWaitMs for output,
 * polls pollProgress, pumps the interaction and kills the process on a stop request.
 */
#include "production/tool_process.h"

#include "album/interaction.h"
#include "production/production_sink.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace orvane {
namespace {

constexpr int kWaitMs = 50;
constexpr int kKeptLines = 6; // the last messages a failure reports
constexpr int kBarMaximum = 100;

} // namespace

QString findTool(const QString& program) {
    return QStandardPaths::findExecutable(program);
}

Result<ToolOutcome> runTool(const ToolRun& run, ProductionSink& sink, Interaction& interaction) {
    const QString path = findTool(run.program);
    const QString name = QFileInfo(run.program).fileName();
    if (path.isEmpty())
        return fail(QStringLiteral("%1 is not installed").arg(name));
    QProcess process;
    // With both output channels merged, one reader handles everything. The null input means the
    // tool never waits for input.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    if (!run.environment.isEmpty()) {
        QStringList environment = QProcess::systemEnvironment();
        environment += run.environment;
        process.setEnvironment(environment);
    }
    if (!run.workingFolder.isEmpty())
        process.setWorkingDirectory(run.workingFolder);
    process.start(path, run.arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        return fail(QStringLiteral("%1 could not be started: %2").arg(name, process.errorString()));

    QStringList lastLines;
    QByteArray pending;
    // shown starts at -1, so the first fraction always reaches the bar; after that, an unchanged
    // position is not sent again.
    int shown = -1;
    const auto show = [&](double fraction) {
        if (fraction < 0)
            return;
        // For example, 0.456 gives lround(45.6) = 46. Fractions outside 0…1 are clamped first.
        const int position = int(std::lround(std::clamp(fraction, 0.0, 1.0) * kBarMaximum));
        if (position != shown)
            sink.smallBar(kBarMaximum, shown = position);
    };
    // Tools redraw their progress with carriage returns: either ends a line.
    const auto takeLines = [&](bool all) {
        for (;;) {
            qsizetype cut = -1;
            for (qsizetype i = 0; i < pending.size(); ++i)
                if (pending[i] == '\n' || pending[i] == '\r') {
                    cut = i;
                    break;
                }
            if (cut < 0) {
                // Without all, a partial line stays in pending until more bytes arrive. With all,
                // the remainder becomes the final line.
                if (!all || pending.isEmpty())
                    return;
                cut = pending.size();
            }
            const QString line = QString::fromLocal8Bit(pending.left(cut)).trimmed();
            // A "\r\n" pair leaves an empty line, which the check below skips.
            pending.remove(0, cut + 1);
            if (line.isEmpty())
                continue;
            double fraction = -1.0;
            if (run.progressOf && run.progressOf(line, fraction)) {
                show(fraction);
                continue;
            }
            sink.log(name + QStringLiteral(": ") + line);
            lastLines.append(line);
            if (lastLines.size() > kKeptLines)
                lastLines.removeFirst();
        }
    };

    sink.smallBar(kBarMaximum, 0);
    bool stopped = false;
    while (process.state() != QProcess::NotRunning) {
        process.waitForReadyRead(kWaitMs);
        pending += process.readAll();
        takeLines(false);
        if (run.pollProgress)
            show(run.pollProgress());
        interaction.pump();
        if (interaction.stopRequested()) {
            stopped = true;
            process.kill();
            // Waiting after the kill ensures the final read below comes from a process that has
            // finished.
            process.waitForFinished(-1);
            break;
        }
    }
    // Output still buffered after the process ended is read and split, and this also happens on a
    // stop.
    pending += process.readAll();
    takeLines(true);
    if (stopped)
        return ToolOutcome::Stopped;
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        QString why = process.exitStatus() != QProcess::NormalExit
                          ? QStringLiteral("%1 ended abnormally").arg(name)
                          : QStringLiteral("%1 failed (exit code %2)").arg(name).arg(process.exitCode());
        if (!lastLines.isEmpty())
            why += QStringLiteral(": ") + lastLines.join(QStringLiteral(" / "));
        return fail(why);
    }
    // On success the bar is set to full, even if the tool never reported any progress.
    show(1.0);
    return ToolOutcome::Done;
}

} // namespace orvane
