// orvane-library-builder: writes the sample library from library-src/ into a program folder, and on request
// the contact sheets of its templates.
#include "library_builder.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "playback/template_contact_sheet.h"
#include "library/template_index.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "orvane-library-builder: %s\n", text.toUtf8().constData());
}

QString optionValue(const QStringList& args, const QString& name) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
}

int writeContactSheets(const QString& programFolder, const QString& outFolder, const QString& photoFolder,
                       int onlyTemplate) {
    orvane::AlbumSession session;
    session.programFolder = programFolder;
    orvane::SilentInteraction quiet;
    if (orvane::Status loaded = orvane::loadTemplateLibrary(session, quiet); !loaded) {
        say(loaded.error());
        return 1;
    }
    QDir().mkpath(outFolder);
    for (const orvane::TemplateIndexRecord& row : session.ListView_mobancanshu) {
        if (onlyTemplate >= 0 && row.xuhao.toInt() != onlyTemplate)
            continue;
        orvane::Result<QStringList> written =
            orvane::writeTemplateContactSheets(session, row.xuhao.toInt(), photoFolder, outFolder);
        if (!written.ok()) {
            say(written.error());
            return 1;
        }
        for (const QString& file : written.value())
            say(QStringLiteral("contact sheet %1").arg(file));
    }
    orvane::deleteTree(orvane::LibraryPaths(programFolder).workFolder());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Text is drawn with real fonts, which needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString source = optionValue(args, QStringLiteral("--source"));
    const QString program = optionValue(args, QStringLiteral("--program-dir"));
    const QString sheets = optionValue(args, QStringLiteral("--contact-sheets"));
    if (program.isEmpty() || (source.isEmpty() && sheets.isEmpty())) {
        std::fputs("usage: orvane-library-builder --program-dir DIR [--source LIBRARY_SRC [--only STEP,...]] "
                   "[--stamp FILE]\n"
                   "                              [--contact-sheets OUT_DIR [--template N] [--photos DIR]]\n",
                   stderr);
        return 2;
    }
    if (!source.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        orvane::builder::LibraryBuilder builder(source, program);
        const QString only = optionValue(args, QStringLiteral("--only"));
        const orvane::Status built = builder.build(only.split(QLatin1Char(','), Qt::SkipEmptyParts));
        for (const QString& line : builder.report())
            say(line);
        if (!built) {
            say(built.error());
            return 1;
        }
        say(QStringLiteral("library written to %1 in %2 ms").arg(program).arg(clock.elapsed()));
        const QString stamp = optionValue(args, QStringLiteral("--stamp"));
        if (!stamp.isEmpty() && !orvane::writeWholeFile(stamp, QByteArrayLiteral("built\n"))) {
            say(QStringLiteral("cannot write the stamp %1").arg(stamp));
            return 1;
        }
    }
    if (!sheets.isEmpty()) {
        QString photos = optionValue(args, QStringLiteral("--photos"));
        if (photos.isEmpty())
            photos =
                program + QLatin1Char('/') + QLatin1String(orvane::builder::LibraryBuilder::kDemoPhotoFolder);
        const QString onlyTemplate = optionValue(args, QStringLiteral("--template"));
        return writeContactSheets(program, sheets, photos,
                                  onlyTemplate.isEmpty() ? -1 : onlyTemplate.toInt());
    }
    return 0;
}
