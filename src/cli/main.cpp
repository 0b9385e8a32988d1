// orvane-cli: the album core without windows.
#include "cli/cli_interaction.h"

#include "album/album_session.h"
#include "library/template_index.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace orvane;

namespace {

constexpr char kUsage[] =
    "usage: orvane-cli COMMAND [options]\n"
    "\n"
    "commands:\n"
    "  templates [--program-dir DIR]   load the template library and print the template manager list\n"
    "\n"
    "--program-dir DIR: the folder holding vevevev/ (default: the folder of this program)\n";

void printRow(const QStringList& cells) {
    std::fputs(cells.join(QLatin1Char('\t')).toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
}

struct Options {
    QString programDir;
    QStringList positional;
    QString error;
};

Options parseOptions(const QStringList& args) {
    Options options;
    options.programDir = QCoreApplication::applicationDirPath();
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--program-dir")) {
            if (i + 1 >= args.size()) {
                options.error = QStringLiteral("--program-dir needs a folder");
                return options;
            }
            options.programDir = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            options.error = QStringLiteral("unknown option %1").arg(arg);
            return options;
        } else {
            options.positional.append(arg);
        }
    }
    options.programDir = QDir(options.programDir).absolutePath();
    return options;
}

int loadLibrary(AlbumSession& session, CliInteraction& interaction) {
    if (!QDir(session.programFolder + QStringLiteral("/vevevev")).exists()) {
        std::fprintf(stderr, "orvane-cli: no library (vevevev) in %s\n", session.programFolder.toUtf8().constData());
        return 1;
    }
    if (Status loaded = loadTemplateLibrary(session, interaction); !loaded) {
        std::fprintf(stderr, "orvane-cli: the template library cannot be used: %s\n",
                     loaded.error().toUtf8().constData());
        return 1;
    }
    return 0;
}

int runTemplates(const Options& options) {
    AlbumSession session;
    session.programFolder = options.programDir;
    CliInteraction interaction;
    if (int rc = loadLibrary(session, interaction))
        return rc;
    printRow({QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("类型"), QStringLiteral("横照片"),
              QStringLiteral("竖照片"), QStringLiteral("时长"), QStringLiteral("分类")});
    for (const TemplateManagerRow& row : session.ListView_moban)
        printRow({row.xuhao, row.moban, row.leixing, row.hengzhaopian, row.shuzhaopian, row.shichang, row.fenlei});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.front() == QLatin1String("--help") || args.front() == QLatin1String("-h")) {
        std::fputs(kUsage, args.isEmpty() ? stderr : stdout);
        return args.isEmpty() ? 2 : 0;
    }
    const QString command = args.takeFirst();
    const Options options = parseOptions(args);
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "orvane-cli: %s\n%s", options.error.toUtf8().constData(), kUsage);
        return 2;
    }
    if (command == QLatin1String("templates") && options.positional.isEmpty())
        return runTemplates(options);
    std::fprintf(stderr, "orvane-cli: unknown command or arguments: %s\n%s", command.toUtf8().constData(), kUsage);
    return 2;
}
