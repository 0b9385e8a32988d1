// Start-up library loading: scanning and indexing a generated library of 200 templates.
// Reference, measured in the same run: unwrapping the same files in memory, with no intermediate files.
#include "album/album_session.h"
#include "album/interaction.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "library/text_decoding.h"
#include "packer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace orvane;

namespace {

// Builds template i's GBK-encoded parameter text. kind = i % 5 picks one of five pairs of picture
// names and orientations, so the 200 templates cycle through them. Each arg fills the lowest
// remaining placeholder, and %1 appears twice. For example, i = 3 gives three pictures,
// "|heng|shu|heng|" and mbdx=128.
QByteArray parameterText(int i) {
    static const char* orientations[] = {"|heng|", "|shu|", "|shuheng|", "|heng|shu|heng|", "|heng|heng|"};
    static const char* names[] = {"|pic_1|", "|pic_1|", "|pic_1|", "|pic_1|pic_2|pic_3|", "|pic_1|pic_2|"};
    const int kind = i % 5;
    const QString text = QStringLiteral("[0]\r\nsl=%1\r\n[1]\r\nmblx=模板%2\r\nmbfl=风景\r\nxpsl=1\r\nxpkd=|800|\r\nxpgd=|600|\r\n"
                                        "szhz=%3\r\nxpjpgmc=%1\r\nmbdx=%4\r\nwxcs01=|01|\r\nwxcs02=|02|\r\nwxcs03=\r\nwxcs04=\r\n"
                                        "[l_x_k_t_r_w_w_j_s_y]\r\nl_x_k_t_r_w_w_j_s_y=k_t_r_w_s_y_l_x\r\n"
                                        "l_x_k_t_r_w_w_j_s_y_m_c=样板模板%2\r\n")
                             .arg(QLatin1String(names[kind]))
                             .arg(i)
                             .arg(QLatin1String(orientations[kind]))
                             .arg(125 + i);
    return encodeGbk(text);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    constexpr int kTemplates = 200;
    QTemporaryDir dir;
    const LibraryPaths paths(dir.path());
    const QByteArray movie(60000, 'm'); // stands in for a movie; indexing never opens it
    for (int i = 0; i < kTemplates; ++i) {
        // Templates are spread over folders by i / 50, and the number is padded to three digits.
        // For example, i = 137 gives "/2/t137.rar". The parameter folder and the movie folder use
        // the same relative name.
        const QString name = QStringLiteral("/%1/t%2.rar").arg(i / 50).arg(i, 3, 10, QLatin1Char('0'));
        // Each file is packed with its own kind's layer count, so the index can unwrap it.
        writePackedFile(paths.templateParameterFolder() + name, parameterText(i), kTemplateParameterLayers);
        writePackedFile(paths.templateMovieFolder() + name, movie, kTemplateMovieLayers);
    }

    SilentInteraction quiet;
    constexpr int kRounds = 3;
    qint64 indexNs = 0;
    // Each round indexes into a fresh session, so nothing carries over between rounds. A round
    // fails unless exactly 200 entries are loaded.
    for (int round = 0; round < kRounds; ++round) {
        AlbumSession session;
        session.programFolder = dir.path();
        QElapsedTimer clock;
        clock.start();
        const Status loaded = loadTemplateLibrary(session, quiet);
        indexNs += clock.nsecsElapsed();
        if (!loaded || session.ListView_mobancanshu.size() != kTemplates) {
            // The error text is read only when the load failed; a successful load with the wrong
            // count reports "wrong count".
            std::fprintf(stderr, "indexing failed: %s\n", loaded ? "wrong count" : qPrintable(loaded.error()));
            return 1;
        }
    }

    qint64 memoryNs = 0;
    // The reference finds the same parameter files, reads each one whole and unwraps it
    // kTemplateParameterLayers times in memory. The result is thrown away, and the movie files are
    // not touched.
    for (int round = 0; round < kRounds; ++round) {
        QStringList files;
        QElapsedTimer clock;
        clock.start();
        findPackedFiles(paths.templateParameterFolder(), files);
        for (const QString& file : files) {
            QByteArray bytes = *readWholeFile(file);
            for (int layer = 0; layer < kTemplateParameterLayers; ++layer)
                (void)unwrapLayer(bytes);
        }
        memoryNs += clock.nsecsElapsed();
    }

    // Both figures are ms per template: total ns / 3 rounds / 200 templates / 1e6.
    const double perTemplate = double(indexNs) / kRounds / kTemplates / 1e6;
    const double reference = double(memoryNs) / kRounds / kTemplates / 1e6;
    std::printf("template index: %d templates, %.3f ms per template (%.1f ms in all)\n", kTemplates, perTemplate,
                perTemplate * kTemplates);
    std::printf("reference (in-memory unwrap of the same files): %.3f ms per template\n", reference);
    std::printf("ratio index / reference: %.1f\n", perTemplate / reference);
    return 0;
}
