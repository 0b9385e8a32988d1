/*
 * Answers --help and --version by scanning the raw argument list before any Qt application object
 * exists. The first of the two found is printed to `out`, flushed, and yields exit code 0. With
 * neither present the function gives nothing and the caller goes on to start the program.
 */
#include "app/information_options.h"

#include "app/shell_texts.h"

#include <cstring>

namespace orvane {

std::optional<int> answerInformationOptions(int argc, const char* const* argv, std::FILE* out) {
    for (int i = 1; i < argc; ++i) {
        // Example: `--program-dir --help` names a folder called --help and prints nothing. As the
        // last argument, the skip simply ends the loop.
        if (std::strcmp(argv[i], "--program-dir") == 0) {
            ++i; // its value is a folder name, whatever it looks like
            continue;
        }
        const bool help = std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0;
        const bool version = std::strcmp(argv[i], "--version") == 0;
        if (!help && !version)
            continue;
        // Only QString is needed here, not an application object. The title is built from the
        // shared texts and turned into UTF-8 bytes for printf.
        const QByteArray title = (text::appTitle + QLatin1Char(' ') + text::versionLabel).toUtf8();
        if (version) {
            std::fprintf(out, "%s\n", title.constData());
        } else {
            std::fprintf(
                out,
                "usage: orvane [--program-dir DIR]\n"
                "%s: makes electronic photo albums (photos, music, lyrics and animated templates)\n"
                "and writes them as VCD, SVCD or DVD video.\n\n"
                "  --program-dir DIR  use the template library vevevev/ in DIR (default: the folder\n"
                "                     of this program, else ../share/orvane beside it)\n"
                "  --help, -h         print this text and end\n"
                "  --version          print the version and end\n\n"
                "The same album work without windows: orvane-cli --help\n",
                title.constData());
        }
        std::fflush(out);
        return 0;
    }
    return std::nullopt;
}

} // namespace orvane
