// orvane-cli preview-template: contact sheets of library templates, made with photos as a new user sees them.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "playback/template_contact_sheet.h"

#include <QDir>

namespace orvane::cli {
namespace {

int runPreviewTemplate(const QStringList& args) {
    // All three options take a value, and the command has no flags.
    const CliOptions options(
        args, {QStringLiteral("--out"), QStringLiteral("--photos"), QStringLiteral("--frames")});
    if (!options.ok())
        return usageError(options.error());
    // Exactly one positional argument is allowed: a template number or "all".
    if (options.positional().size() != 1)
        return usageError(QStringLiteral("preview-template takes one template number, or \"all\""));
    const QString which = options.positional().front();
    bool isNumber = false;
    const int number = which.toInt(&isNumber);
    // "all" and non-negative integers pass. "-3" and "abc" are rejected.
    if (which != QLatin1String("all") && (!isNumber || number < 0))
        return usageError(QStringLiteral("\"%1\" is no template number").arg(which));

    QList<int> frames;
    // Empty parts are skipped, so "0,,10" gives 0 and 10. An empty list is passed on as is; the
    // help describes that case as the five default frames.
    for (const QString& item :
         options.value(QStringLiteral("--frames")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        frames.append(item.toInt(&ok));
        // Every item is checked, so one bad item such as "x" or "-1" rejects the whole option.
        if (!ok || frames.back() < 0)
            return usageError(
                QStringLiteral("--frames takes frame numbers separated by commas, not \"%1\"").arg(item));
    }

    AlbumSession session;
    CliInteraction interaction;
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return rc;
    const QString out =
        options.has(QStringLiteral("--out")) ? options.value(QStringLiteral("--out")) : QDir::currentPath();
    const QString photos = options.has(QStringLiteral("--photos"))
                               ? options.value(QStringLiteral("--photos"))
                               : options.programDir() + QStringLiteral("/demo-photos");
    // "all" takes the xuhao of every ListView_mobancanshu row in list order. toInt turns a
    // non-numeric xuhao into 0.
    QList<int> numbers;
    if (isNumber)
        numbers.append(number);
    else
        for (const TemplateIndexRecord& row : session.ListView_mobancanshu)
            numbers.append(row.xuhao.toInt());
    int rc = 0;
    // The first template that fails stops the loop. Files already written are still listed.
    for (const int n : numbers) {
        Result<QStringList> written = writeTemplateContactSheets(session, n, photos, out, frames);
        if (!written.ok()) {
            rc = complain(written.error());
            break;
        }
        for (const QString& file : written.value())
            printRow({QString::number(n), file});
    }
    // The scratch of the unpackings goes, as at the program's exit.
    deleteTree(LibraryPaths(session.programFolder).workFolder());
    return rc;
}

const CliCommand command(
    "preview-template",
    "preview-template N|all [--out DIR] [--photos DIR] [--frames F,F,...] [--program-dir DIR]\n"
    "      write contact sheets of library templates (frames at 0, 25, 50, 75 % and the last) as PNG\n"
    "\n"
    "  N|all             the template number (序号) in the library, or every template\n"
    "  --out DIR         the folder the PNG files go to (default: the current folder)\n"
    "  --photos DIR      the photos put into the templates (default: demo-photos/ in the program "
    "folder)\n"
    "  --frames F,F,...  draw these frame numbers instead of the five default ones",
    runPreviewTemplate);

} // namespace
} // namespace orvane::cli
