#pragma once

#include <QString>
#include <QStringList>

namespace orvane::test {

// One run of the built orvane-cli.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList& args, int timeoutMs = 120000);

} // namespace orvane::test
