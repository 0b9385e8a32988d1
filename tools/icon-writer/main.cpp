// Writes the program's icon, as the title strip draws it, into an icon theme folder for installation:
// DIR/<n>x<n>/apps/orvane.png for each size and DIR/scalable/apps/orvane.svg.
#include "dialogs/ui/skin_art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Wrong usage exits with 2 and the first file that cannot be written exits with 1; icons
    // already written stay on disk.
    if (argc != 2) {
        std::fputs("usage: orvane-icon-writer DIR\n", stderr);
        return 2;
    }
    // The offscreen platform lets the tool paint without a display, while a platform the caller
    // chose is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir theme(QString::fromLocal8Bit(argv[1]));
    for (const int size : {48, 128, 256}) {
        const QString folder = theme.filePath(QStringLiteral("%1x%1/apps").arg(size));
        // The size folders are created on demand, so DIR itself need not exist.
        if (!QDir().mkpath(folder) ||
            !orvane::skin_art::appIcon(size).save(folder + QStringLiteral("/orvane.png"))) {
            std::fprintf(stderr, "orvane-icon-writer: cannot write %s/orvane.png\n", qPrintable(folder));
            return 1;
        }
    }
    const QString scalable = theme.filePath(QStringLiteral("scalable/apps"));
    QFile svg(scalable + QStringLiteral("/orvane.svg"));
    // The folder is made before the open; a write that reports -1 counts as a failure.
    if (!QDir().mkpath(scalable) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(orvane::skin_art::appIconSvg()) < 0) {
        std::fprintf(stderr, "orvane-icon-writer: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
