// orvane-cli convert: a text in simplified or traditional characters, as lyric lines are shown.
#include "cli/cli_command.h"

#include "lyrics/script_conversion.h"

#include <cstdio>

namespace orvane::cli {
namespace {

// Parses --to, maps it through scriptOfToken, requires exactly one positional text, and prints the
// conversion on stdout. Bad usage exits 2 through usageError; a failed conversion exits 1 through
// complain.
int runConvert(const QStringList& args) {
    const QString to = QStringLiteral("--to");
    const CliOptions options(args, {to});
    if (!options.ok())
        return usageError(options.error());
    const std::optional<Script> target = scriptOfToken(options.value(to));
    if (!target)
        return usageError(QStringLiteral("convert needs --to jianti or --to fanti"));
    // An unquoted "a b" arrives as two positionals and is refused.
    if (options.positional().size() != 1)
        return usageError(QStringLiteral("convert takes one text (quote it if it has spaces)"));
    const Result<QString> converted = convertScript(options.positional().front(), *target);
    if (!converted)
        return complain(converted.error());
    std::fputs(converted->toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    return 0;
}

// Registers the command with the registry at static initialization.
const CliCommand command("convert",
                         "convert --to jianti|fanti TEXT   TEXT in simplified or traditional characters\n"
                         "\n"
                         "  --to jianti       convert TEXT to simplified characters (简体)\n"
                         "  --to fanti        convert TEXT to traditional characters (繁體)\n"
                         "  TEXT              the text to convert; quote it if it has spaces",
                         runConvert);

} // namespace
} // namespace orvane::cli
