#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace orvane::cli {

// A subcommand of orvane-cli. Each command lives in its own cli/command_*.cpp and registers itself with a
// static CliCommand object, so adding one touches no other file.
struct CliCommand {
    using Run = std::function<int(const QStringList& args)>;
    CliCommand(const char* name, const char* usage, Run run);

    QString name;
    // The synopsis line(s) first, listed by "orvane-cli --help"; after a blank line, each option explained.
    // "orvane-cli NAME --help" prints it all.
    QString usage;
    Run run;

    QString synopsis() const;
};

const std::vector<const CliCommand*>& commands();

// Runs the named command, or prints its usage for --help / -h among its arguments (exit 0).
int runCommand(const CliCommand& command, const QStringList& args);

// Common options: --program-dir DIR (default: the folder of the executable), --name VALUE pairs, flags.
class CliOptions {
public:
    // valueOptions take a value, flagOptions do not; anything else starting with "--" is an error.
    CliOptions(const QStringList& args, const QStringList& valueOptions, const QStringList& flagOptions = {});

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }
    QString programDir() const;
    bool has(const QString& option) const { return m_values.contains(option); }
    QString value(const QString& option) const { return m_values.value(option).value(0); }
    QStringList values(const QString& option) const { return m_values.value(option); }
    const QStringList& positional() const { return m_positional; }

private:
    QHash<QString, QStringList> m_values;
    QStringList m_positional;
    QString m_error;
};

// Tab-separated row on stdout, UTF-8.
void printRow(const QStringList& cells);
// "[name]" on stdout, then the captions as a row unless there are none.
void printSectionHeading(const char* name, const QStringList& captions = {});
// The [messages] section: every message shown, one a line (line breaks inside a message become spaces).
void printMessages(const QStringList& messages);
// "orvane-cli: text" on stderr; returns the exit code to pass on.
int complain(const QString& text, int exitCode = 1);
// For bad usage: the complaint and the usage text, exit code 2.
int usageError(const QString& text);

} // namespace orvane::cli
