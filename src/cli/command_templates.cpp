// orvane-cli templates: load the library as start-up does and print the template manager list.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"

namespace orvane::cli {
namespace {

int runTemplates(const QStringList& args) {
    // No value options; anything positional is rejected below.
    const CliOptions options(args, {});
    if (!options.ok())
        return usageError(options.error());
    if (!options.positional().isEmpty())
        return usageError(QStringLiteral("templates takes no arguments"));
    AlbumSession session;
    CliInteraction interaction;
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    // The header is printed as a plain row, with no section heading, so the output is a single
    // table.
    printRow({QStringLiteral("序号"), QStringLiteral("模板"), QStringLiteral("类型"),
              QStringLiteral("横照片"), QStringLiteral("竖照片"), QStringLiteral("时长"),
              QStringLiteral("分类")});
    // One row per ListView_moban entry, in the session's order.
    for (const TemplateManagerRow& row : session.ListView_moban)
        printRow(
            {row.xuhao, row.moban, row.leixing, row.hengzhaopian, row.shuzhaopian, row.shichang, row.fenlei});
    return 0;
}

const CliCommand command("templates",
                         "templates [--program-dir DIR]   load the template library and list its templates\n"
                         "\n"
                         "  (no options besides --program-dir)",
                         runTemplates);

} // namespace
} // namespace orvane::cli
