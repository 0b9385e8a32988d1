/*
 * Starts the built orvane-cli from the binary folder with the given arguments and waits for it to
 * finish. It returns the exit code and the decoded stdout and stderr. A timeout records a test
 * failure naming the command line, but whatever output was read is still returned.
 */
#include "support/cli_runner.h"

#include "support/test_support.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace orvane::test {

CliRun runCli(const QStringList& args, int timeoutMs) {
    QProcess process;
    process.start(binaryFolder() + QStringLiteral("/orvane-cli"), args);
    EXPECT_TRUE(process.waitForFinished(timeoutMs)) << "orvane-cli " << args.join(QLatin1Char(' ')).toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace orvane::test
