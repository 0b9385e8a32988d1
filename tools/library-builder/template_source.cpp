/*
 * Turns a template folder into the files the library stores. buildTemplate reads template.ini as
 * UTF-8 and requires every [1] parameter key, the template name, [0] sl and the library marker. It
 * then compiles movie.json through the given MovieSource, and checkMovie cross-checks the compiled
 * movie against the parameters. Each check returns at the first failure. On success the result
 * holds the name, the parameter text re-encoded by libraryIniText, and the movie as compact JSON.
 */
#include "template_source.h"

#include "library/ini_file.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "library/text_decoding.h"
#include "playback/flash_player.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

namespace orvane::builder {

namespace {

// buildTemplate rejects a template when any of these keys is missing or empty under section [1].
const char* const kParameterKeys[] = {"mblx",    "mbfl", "xpsl",   "xpkd",   "xpgd",   "szhz",
                                      "xpjpgmc", "mbdx", "wxcs01", "wxcs02", "wxcs03", "wxcs04"};

// Finds an asset by folder ("u") and file name ("p") with a linear search, and returns an empty
// object when none matches; callers treat empty as "not found". A missing "u" reads as an empty
// string, so it matches the empty folder.
QJsonObject assetWithFile(const QJsonObject& movie, const QString& folder, const QString& file) {
    for (const QJsonValue& value : movie.value(QStringLiteral("assets")).toArray()) {
        const QJsonObject asset = value.toObject();
        if (asset.value(QStringLiteral("u")).toString() == folder &&
            asset.value(QStringLiteral("p")).toString() == file)
            return asset;
    }
    return {};
}

// Looks only at the top-level "layers" array, matching on "nm".
bool hasLayerNamed(const QJsonArray& layers, const QString& name) {
    for (const QJsonValue& layer : layers)
        if (layer.toObject().value(QStringLiteral("nm")).toString() == name)
            return true;
    return false;
}

// The checks run in a fixed order, and only the first failure is reported.
Status checkMovie(const QJsonObject& movie, const IniFile& ini) {
    const QJsonObject own = movie.value(QStringLiteral("orvane")).toObject();
    const QJsonObject variables = own.value(QStringLiteral("variables")).toObject();
    if (variables.value(kTemplateMarkerVariable).toString() != kTemplateMarkerValue)
        return fail(QStringLiteral("the movie lacks the template marker variable"));
    if (!variables.contains(kBackgroundTransparencyVariable))
        return fail(QStringLiteral("the movie has no \"num_stop\" variable"));
    bool bound = false;
    // Satisfied by any single binding that pairs the transparency variable with the background
    // layer; once found, `||` skips the remaining comparisons.
    for (const QJsonValue& binding : own.value(QStringLiteral("bindings")).toArray())
        bound =
            bound || (binding.toObject().value(QStringLiteral("variable")).toString() ==
                          kBackgroundTransparencyVariable &&
                      binding.toObject().value(QStringLiteral("layer")).toString() == kBackgroundLayerName);
    if (!bound)
        return fail(QStringLiteral("\"num_stop\" is not bound to the layer wj_y_l_b_j"));
    if (!hasLayerNamed(movie.value(QStringLiteral("layers")).toArray(), kBackgroundLayerName))
        return fail(QStringLiteral("the movie has no layer wj_y_l_b_j"));
    if (assetWithFile(movie, QString(), QStringLiteral("wj_y_l_b_j.jpg")).isEmpty())
        return fail(QStringLiteral("the movie does not load wj_y_l_b_j.jpg"));
    if (assetWithFile(movie, QStringLiteral("../../pic/"), QStringLiteral("picture_0.jpg")).isEmpty())
        return fail(QStringLiteral("the movie does not load the hand-over picture ../../pic/picture_0.jpg"));

    const int frames = MovieSource::frameCount(movie);
    // The comparison is textual against QString::number: for a 120-frame movie, "120" passes but
    // "0120" fails.
    if (ini.value(QStringLiteral("1"), QStringLiteral("mbdx")) != QString::number(frames))
        return fail(QStringLiteral("mbdx is %1 but the movie has %2 frames")
                        .arg(ini.value(QStringLiteral("1"), QStringLiteral("mbdx")))
                        .arg(frames));

    // The four bar-separated lists describe the same pictures index by index, so they must have
    // equal, non-zero length.
    const QStringList names = splitBarList(ini.value(QStringLiteral("1"), QStringLiteral("xpjpgmc")));
    const QStringList widths = splitBarList(ini.value(QStringLiteral("1"), QStringLiteral("xpkd")));
    const QStringList heights = splitBarList(ini.value(QStringLiteral("1"), QStringLiteral("xpgd")));
    const QStringList orientations = splitBarList(ini.value(QStringLiteral("1"), QStringLiteral("szhz")));
    if (names.isEmpty() || widths.size() != names.size() || heights.size() != names.size() ||
        orientations.size() != names.size())
        return fail(QStringLiteral("xpjpgmc, xpkd, xpgd and szhz must list the same number of pictures"));
    int photos = 0;
    for (qsizetype k = 0; k < names.size(); ++k) {
        // Only names with exactly one underscore count as photo slots: "a_1" counts, "a_b_1" does
        // not. xpsl is checked against this count below.
        if (names[k].count(QLatin1Char('_')) == 1)
            ++photos;
        const QJsonObject asset = assetWithFile(movie, QString(), names[k] + QStringLiteral(".jpg"));
        if (asset.isEmpty())
            return fail(QStringLiteral("the movie does not load %1.jpg").arg(names[k]));
        // Width and height are compared as text with the asset's integer "w" and "h"; a missing
        // field reads as 0.
        if (QString::number(asset.value(QStringLiteral("w")).toInt()) != widths[k] ||
            QString::number(asset.value(QStringLiteral("h")).toInt()) != heights[k])
            return fail(
                QStringLiteral("%1.jpg is declared %2 x %3 in the movie but %4 x %5 in the parameters")
                    .arg(names[k])
                    .arg(asset.value(QStringLiteral("w")).toInt())
                    .arg(asset.value(QStringLiteral("h")).toInt())
                    .arg(widths[k], heights[k]));
        static const QStringList tokens{QStringLiteral("heng"), QStringLiteral("shu"),
                                        QStringLiteral("shuheng")};
        if (!tokens.contains(orientations[k]))
            return fail(QStringLiteral("szhz item \"%1\" is not heng, shu or shuheng").arg(orientations[k]));
    }
    if (ini.value(QStringLiteral("1"), QStringLiteral("xpsl")) != QString::number(photos))
        return fail(QStringLiteral("xpsl says %1 photos but xpjpgmc names %2 photo slots")
                        .arg(ini.value(QStringLiteral("1"), QStringLiteral("xpsl")))
                        .arg(photos));
    return {};
}

} // namespace

// Line ends are first reduced to LF, so existing CRLF pairs do not become CR CR LF. For example,
// "a\r\nb\n" becomes "a\nb\n" and then "a\r\nb\r\n". A lone CR is left as it is.
QByteArray libraryIniText(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return encodeGbk(crlf);
}

Result<QJsonObject> compileMovieFile(const QString& path, const MovieSource& compiler) {
    Result<QByteArray> bytes = readWholeFile(path);
    if (!bytes.ok())
        return fail(bytes.error());
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(bytes.value(), &error);
    // A document that parses but whose top level is not an object is rejected as well.
    if (error.error != QJsonParseError::NoError || !json.isObject())
        return fail(QStringLiteral("%1: broken JSON at byte %2 (%3)")
                        .arg(path)
                        .arg(error.offset)
                        .arg(error.errorString()));
    // The path goes along to the compiler, presumably for its own messages; this function adds no
    // folder prefix.
    return compiler.compile(json.object(), path);
}

Result<TemplateFiles> buildTemplate(const QString& folder, const MovieSource& compiler) {
    const QDir dir(folder);
    Result<QByteArray> parameters = readWholeFile(dir.filePath(QStringLiteral("template.ini")));
    if (!parameters.ok())
        return fail(parameters.error());
    // The original text is kept and re-encoded later, so the stored file matches the source apart
    // from encoding and line ends.
    const QString text = QString::fromUtf8(parameters.value());
    const IniFile ini = IniFile::parse(text);
    for (const char* key : kParameterKeys)
        if (ini.value(QStringLiteral("1"), QLatin1String(key)).isEmpty())
            return fail(QStringLiteral("%1: template.ini lacks [1] %2").arg(folder, QLatin1String(key)));
    const QString marker = QLatin1String(kMarkerSection);
    // The user-visible template name is read from the library marker section.
    const QString name = ini.value(marker, QStringLiteral("l_x_k_t_r_w_w_j_s_y_m_c"));
    if (name.isEmpty() || ini.value(QStringLiteral("0"), QStringLiteral("sl")).isEmpty())
        return fail(QStringLiteral("%1: template.ini lacks the template name or [0] sl").arg(folder));
    if (ini.value(marker, QLatin1String(kMarkerKey)) != QLatin1String(kMarkerValue))
        return fail(QStringLiteral("%1: template.ini lacks the library marker").arg(folder));

    Result<QJsonObject> movie = compileMovieFile(dir.filePath(QStringLiteral("movie.json")), compiler);
    if (!movie.ok())
        return fail(movie.error());
    if (Status checked = checkMovie(movie.value(), ini); !checked)
        return fail(QStringLiteral("%1: %2").arg(folder, checked.error()));
    // The stored movie is the compiled object re-serialised compactly, not the source bytes.
    return TemplateFiles{name, libraryIniText(text),
                         QJsonDocument(movie.value()).toJson(QJsonDocument::Compact)};
}

} // namespace orvane::builder
