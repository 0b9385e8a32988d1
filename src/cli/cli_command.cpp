/*
 * Keeps the registry of orvane-cli subcommands, runs a chosen one, parses its options, and prints
 * rows, messages and errors. Each CliCommand appends itself to a function-local static list when
 * constructed. runCommand records the running command so usageError can point at that command's
 * help. CliOptions splits the arguments into value options, flags and positionals in one pass,
 * stopping at the first error.
 */
#include "cli/cli_command.h"

#include "library/program_folder.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace orvane::cli {
namespace {
// A function-local static is built on first use, so static command objects in other files can
// register regardless of their initialization order.
std::vector<const CliCommand*>& registry() {
    static std::vector<const CliCommand*> list;
    return list;
}

// Set by runCommand; while it is null, usageError points at the top-level help instead.
const CliCommand* g_running = nullptr;
} // namespace

CliCommand::CliCommand(const char* commandName, const char* usageText, Run runner)
    : CliCommand(commandName, QString::fromUtf8(usageText), std::move(runner)) {}

CliCommand::CliCommand(const char* commandName, QString usageText, Run runner)
    : name(QString::fromUtf8(commandName)), usage(std::move(usageText)), run(std::move(runner)) {
    // The registry stores this pointer, so a command object must live as long as the program.
    registry().push_back(this);
}

const std::vector<const CliCommand*>& commands() {
    return registry();
}

QString CliCommand::synopsis() const {
    // With usage "convert TEXT\n\n  --to ...", the synopsis is "convert TEXT"; without a blank
    // line the whole text is the synopsis.
    const qsizetype blank = usage.indexOf(QLatin1String("\n\n"));
    return blank < 0 ? usage : usage.left(blank);
}

int runCommand(const CliCommand& command, const QStringList& args) {
    // A --help or -h anywhere in the arguments wins, even when it stands where another option's
    // value would go.
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::printf("usage: orvane-cli %s\n", command.usage.toUtf8().constData());
        std::puts(
            "\n  --program-dir DIR  the folder holding vevevev/ (default: the folder of orvane-cli, else\n"
            "                     ../share/orvane beside it)");
        return 0;
    }
    g_running = &command;
    return command.run(args);
}

CliOptions::CliOptions(const QStringList& args, const QStringList& valueOptions,
                       const QStringList& flagOptions) {
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // --program-dir always takes a value. The next argument is taken as the value even if it
        // starts with "--": "--music --sync" stores "--sync" as a music file.
        if (arg == QLatin1String("--program-dir") || valueOptions.contains(arg)) {
            if (i + 1 >= args.size()) {
                m_error = QStringLiteral("%1 needs a value").arg(arg);
                return;
            }
            m_values[arg].append(args[++i]);
        } else if (flagOptions.contains(arg)) {
            // Flags are stored as "1" so has() finds them; a repeated flag adds another entry.
            m_values[arg].append(QStringLiteral("1"));
        } else if (arg.startsWith(QLatin1String("--"))) {
            m_error = QStringLiteral("unknown option %1").arg(arg);
            return;
        } else {
            m_positional.append(arg);
        }
    }
}

QString CliOptions::programDir() const {
    if (has(QStringLiteral("--program-dir")))
        return QDir(value(QStringLiteral("--program-dir"))).absolutePath();
    // Without --program-dir, the folder is looked up from the executable's directory.
    return findProgramFolder(QCoreApplication::applicationDirPath()).programFolder;
}

void printRow(const QStringList& cells) {
    std::fputs(cells.join(QLatin1Char('\t')).toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

void printSectionHeading(const char* name, const QStringList& captions) {
    std::printf("[%s]\n", name);
    if (!captions.isEmpty())
        printRow(captions);
}

void printMessages(const QStringList& messages) {
    printSectionHeading("messages");
    for (const QString& message : messages)
        std::printf("%s\n",
                    QString(message).replace(QLatin1Char('\n'), QLatin1Char(' ')).toUtf8().constData());
    std::fflush(stdout);
}

int complain(const QString& text, int exitCode) {
    std::fprintf(stderr, "orvane-cli: %s\n", text.toUtf8().constData());
    return exitCode;
}

int usageError(const QString& text) {
    complain(text);
    if (g_running)
        std::fprintf(stderr, "run orvane-cli %s --help for its options\n",
                     g_running->name.toUtf8().constData());
    else
        std::fputs("run orvane-cli --help for the commands\n", stderr);
    // Usage errors always end with exit code 2, while complain defaults to 1.
    return 2;
}

} // namespace orvane::cli
