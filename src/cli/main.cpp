// orvane-cli: the album core without windows. Each subcommand lives in its own command_*.cpp.
#include "cli/cli_command.h"
#include "library/run_folder.h"
#include "production/album_production.h"
#include "orvane_version.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

using namespace orvane::cli;

namespace {
void printUsage(FILE* to) {
    std::fputs("usage: orvane-cli COMMAND [options]\n\ncommands:\n", to);
    for (const CliCommand* command : commands())
        std::fprintf(to, "  %s\n", command->synopsis().toUtf8().constData());
    std::fputs("\n--program-dir DIR: the folder holding vevevev/ (default: the folder of this program, else\n"
               "../share/orvane beside it)\n"
               "orvane-cli COMMAND --help explains the options of COMMAND; orvane-cli --version prints the "
               "version\n",
               to);
}
} // namespace

int main(int argc, char** argv) {
    orvane::useOneAllocatorPool();
    // Answered before anything else, so it works anywhere and writes nothing.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::puts("orvane-cli " ORVANE_VERSION);
        return 0;
    }
    // Contact sheets and frames draw text, which needs a GUI application; the command line never shows a
    // window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(stderr);
        return 2;
    }
    if (args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h")) {
        printUsage(stdout);
        return 0;
    }
    const QString name = args.takeFirst();
    // Every scratch file of this run goes below its own folder, removed when the run ends.
    const orvane::RunFolderScope run;
    for (const CliCommand* command : commands())
        if (command->name == name)
            return runCommand(*command, args);
    return usageError(QStringLiteral("unknown command %1").arg(name));
}
