/*
 * Writes template libraries into a program folder for tests. Each FixtureTemplate becomes a GBK
 * parameter text with CRLF lines and a movie, falling back to a minimal movie of the template's
 * frame count. Both are packed under the same file name in the folders that LibraryPaths gives for
 * parameters and movies. An ending movie can be written the same way.
 */
#include "support/template_fixture.h"

#include "library/library_paths.h"
#include "library/template_index.h"
#include "library/text_decoding.h"
#include "packer.h"

#include <gtest/gtest.h>

namespace orvane::test {

QByteArray templateParameterText(const FixtureTemplate& t) {
    QString text;
    text += QStringLiteral("[0]\nsl=%1\n").arg(t.xpjpgmc);
    text += QStringLiteral("[1]\nmblx=%1\nmbfl=风景\n").arg(t.name);
    // Counts the '|' separators in szhz minus one, with 0 when there are fewer than two. For
    // example, "|1|2|" has three bars and gives 2.
    text += QStringLiteral("xpsl=%1\n")
                .arg(t.szhz.count(QLatin1Char('|')) > 1 ? t.szhz.count(QLatin1Char('|')) - 1 : 0);
    text += QStringLiteral("xpkd=%1\nxpgd=%2\nszhz=%3\nxpjpgmc=%4\nmbdx=%5\n")
                .arg(t.xpkd, t.xpgd, t.szhz, t.xpjpgmc)
                .arg(t.frames);
    text += QStringLiteral("wxcs01=|01|\nwxcs02=|02|\nwxcs03=|03|\nwxcs04=|04|\n");
    text += QStringLiteral("[l_x_k_t_r_w_w_j_s_y]\nl_x_k_t_r_w_w_j_s_y_m_c=%1\n").arg(t.name);
    if (t.marker)
        text += QStringLiteral("l_x_k_t_r_w_w_j_s_y=k_t_r_w_s_y_l_x\n");
    // Line ends become CRLF before the text is encoded as GBK.
    return encodeGbk(text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// A movie with no assets or layers, whose op equals the requested frame count.
QByteArray minimalTemplateMovie(int frames) {
    return QStringLiteral(
               R"({"v":"5.7.4","fr":25,"ip":0,"op":%1,"w":1920,"h":1080,"assets":[],"layers":[],)"
               R"("orvane":{"variables":{"l_x_z_y_l_f_c_x_c":"l_x_z_m_v_f_c_s_y_y_lx_c_w_j","num_stop":"0"}}})")
        .arg(frames)
        .toUtf8();
}

void writeFixtureLibrary(const QString& programFolder, const std::vector<FixtureTemplate>& templates) {
    const LibraryPaths paths(programFolder);
    for (size_t i = 0; i < templates.size(); ++i) {
        const FixtureTemplate& t = templates[i];
        // An unnamed template takes its index, zero-padded to two digits: t00.rar, t01.rar and so
        // on.
        const QString name =
            t.fileName.isEmpty() ? QStringLiteral("t%1.rar").arg(i, 2, 10, QLatin1Char('0')) : t.fileName;
        ASSERT_TRUE(writePackedFile(paths.templateParameterFolder() + QLatin1Char('/') + name,
                                    templateParameterText(t), kTemplateParameterLayers));
        ASSERT_TRUE(writePackedFile(paths.templateMovieFolder() + QLatin1Char('/') + name,
                                    t.movie.isEmpty() ? minimalTemplateMovie(t.frames) : t.movie,
                                    kTemplateMovieLayers));
    }
}

void writeFixtureEnding(const QString& programFolder, int frames, const QByteArray& movie) {
    // The ending movie is packed with 16 layers, not with kTemplateMovieLayers.
    ASSERT_TRUE(writePackedFile(LibraryPaths(programFolder).endingMovie(),
                                movie.isEmpty() ? minimalTemplateMovie(frames) : movie, 16));
}

} // namespace orvane::test
