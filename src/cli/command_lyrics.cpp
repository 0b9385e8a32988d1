// orvane-cli lyrics: the lookup table of a lyric file, or the row shown at one music clock text.
#include "cli/cli_command.h"

#include "lyrics/lyric_timeline.h"

#include <QRegularExpression>

namespace orvane::cli {
namespace {

int runLyrics(const QStringList& args) {
    const QString at = QStringLiteral("--at");
    const CliOptions options(args, {at});
    if (!options.ok())
        return usageError(options.error());
    if (options.positional().size() != 1)
        return usageError(QStringLiteral("lyrics takes one lyric file"));
    static const QRegularExpression clockText(QStringLiteral("^[0-5][0-9]:[0-5][0-9]$"));
    if (options.has(at) && !clockText.match(options.value(at)).hasMatch())
        return usageError(QStringLiteral("--at takes a music clock text MM:SS, such as 01:05"));

    LyricTimeline timeline;
    // An unreadable file has already been reported on stderr through the log.
    if (!timeline.parse(options.positional().front()))
        return 1;
    if (options.has(at)) {
        if (const std::optional<LyricLine> line = timeline.find(options.value(at)))
            printRow({line->position, line->words});
        return 0;
    }
    for (const LyricLine& line : timeline.lines())
        printRow({line.position, line.words});
    return 0;
}

const CliCommand
    command("lyrics",
            "lyrics FILE.lrc [--at MM:SS]   the lyric lookup table (位置 TAB 歌词, the blank line first),\n"
            "                                 or only the row shown at that music clock\n"
            "\n"
            "  FILE.lrc          the lyric file (UTF-8 or GBK)\n"
            "  --at MM:SS        print only the lyric row shown at this music clock, e.g. 01:05",
            runLyrics);

} // namespace
} // namespace orvane::cli
