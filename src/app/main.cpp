// Orvane: until the main window exists, start-up loads the library and prints its summary.
#include "album/album_session.h"
#include "album/interaction.h"
#include "library/template_index.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

using namespace orvane;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvane"));
    AlbumSession session;
    session.programFolder = QApplication::applicationDirPath();
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--program-dir")); at >= 0 && at + 1 < args.size())
        session.programFolder = QDir(args[at + 1]).absolutePath();

    SilentInteraction interaction;
    if (Status loaded = loadTemplateLibrary(session, interaction); !loaded) {
        std::fprintf(stderr, "Orvane: %s\n", loaded.error().toUtf8().constData());
        return 1;
    }
    std::printf("Orvane: %zu templates (%zu landscape, %zu portrait, %zu advanced) in %s\n",
                session.ListView_mobancanshu.size(), session.ListView_hengzhaopian.size(),
                session.ListView_shuzhaopian.size(), session.ListView_gaojimoban.size(),
                session.programFolder.toUtf8().constData());
    return 0;
}
