/*
 * Loads a Lottie movie from bytes, checks it, and holds its variables and opacity bindings apart
 * from the Lottie object. fromData rejects empty data, SWF files, broken JSON and objects without
 * numeric "w", "h", "ip", "op" or a "layers" array. It then removes the "orvane" object, stores
 * its variables as text, parses and evaluates its bindings, and embeds the pictures. setVariable
 * re-evaluates the bindings on one variable; lottieJson applies each evaluated opacity to a copy
 * of the Lottie object and writes it with "ty" first in every object.
 */
#include "playback/movie_document.h"

#include "playback/movie_pictures.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace orvane {

namespace {

QString variableText(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers below 1e15 are written as integers, so 1234567 becomes "1234567" rather
        // than the six-digit "1.23457e+06"; other numbers keep that default format.
        if (number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Null, arrays and objects give an empty text.
    default:
        return QString();
    }
}

// Multiplies every number, including numbers nested in arrays, and leaves all other values as they
// are.
QJsonValue scaled(const QJsonValue& value, double factor) {
    if (value.isDouble())
        return value.toDouble() * factor;
    if (!value.isArray())
        return value;
    QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i)
        array.replace(i, scaled(array.at(i), factor));
    return array;
}

// Scales a layer's opacity property, fixed or keyframed, by `factor`.
QJsonObject scaledOpacity(QJsonObject opacity, double factor) {
    // A missing value is taken as full opacity, 100, so that it can still be scaled.
    if (!opacity.contains(QLatin1String("k")))
        opacity.insert(QLatin1String("k"), 100);
    const QJsonValue k = opacity.value(QLatin1String("k"));
    // Without "a" set to 1 the property is fixed and the value itself is scaled: 80 with factor
    // 0.5 becomes 40.
    if (opacity.value(QLatin1String("a")).toInt() != 1) {
        opacity.insert(QLatin1String("k"), scaled(k, factor));
        return opacity;
    }
    // Animated: only each keyframe's start and end values are scaled; a keyframe without them
    // stays as it is.
    QJsonArray keyframes = k.toArray();
    for (qsizetype i = 0; i < keyframes.size(); ++i) {
        QJsonObject keyframe = keyframes.at(i).toObject();
        for (const QLatin1String key : {QLatin1String("s"), QLatin1String("e")}) {
            if (keyframe.contains(key))
                keyframe.insert(key, scaled(keyframe.value(key), factor));
        }
        keyframes.replace(i, keyframe);
    }
    opacity.insert(QLatin1String("k"), keyframes);
    return opacity;
}

QJsonArray withLayerOpacity(QJsonArray layers, const QString& name, double factor) {
    for (qsizetype i = 0; i < layers.size(); ++i) {
        QJsonObject layer = layers.at(i).toObject();
        // Every layer with this name is changed, not just the first.
        if (layer.value(QLatin1String("nm")).toString() != name)
            continue;
        // A layer without a transform or opacity gets one built from empty objects, so its opacity
        // becomes 100 times the factor.
        QJsonObject transform = layer.value(QLatin1String("ks")).toObject();
        transform.insert(QLatin1String("o"),
                         scaledOpacity(transform.value(QLatin1String("o")).toObject(), factor));
        layer.insert(QLatin1String("ks"), transform);
        layers.replace(i, layer);
    }
    return layers;
}

// Layers live at the top and inside precomposition assets; a binding reaches them all by name.
void applyOpacity(QJsonObject& lottie, const QString& layerName, double factor) {
    lottie.insert(QLatin1String("layers"),
                  withLayerOpacity(lottie.value(QLatin1String("layers")).toArray(), layerName, factor));
    QJsonArray assets = lottie.value(QLatin1String("assets")).toArray();
    for (qsizetype i = 0; i < assets.size(); ++i) {
        QJsonObject asset = assets.at(i).toObject();
        if (!asset.contains(QLatin1String("layers")))
            continue;
        asset.insert(QLatin1String("layers"),
                     withLayerOpacity(asset.value(QLatin1String("layers")).toArray(), layerName, factor));
        assets.replace(i, asset);
    }
    lottie.insert(QLatin1String("assets"), assets);
}

bool isFlashFile(const QByteArray& data) {
    // The three signatures a SWF file starts with.
    return data.startsWith("FWS") || data.startsWith("CWS") || data.startsWith("ZWS");
}

} // namespace

Result<MovieDocument> MovieDocument::fromFile(const QString& path, bool readPictures) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("movie %1 cannot be opened: %2").arg(path, file.errorString()));
    // Picture names then start from the file's own folder, and the path names the movie in every
    // message.
    return fromData(file.readAll(), QFileInfo(path).absolutePath(), path, readPictures);
}

Result<MovieDocument> MovieDocument::fromData(const QByteArray& data, const QString& movieFolder,
                                              const QString& name, bool readPictures) {
    if (data.isEmpty())
        return fail(QStringLiteral("movie %1 is empty").arg(name));
    if (isFlashFile(data))
        return fail(QStringLiteral("movie %1 is a Flash (SWF) file; movies must be Lottie JSON").arg(name));
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        return fail(QStringLiteral("movie %1 is not a movie: broken JSON at byte %2 (%3)")
                        .arg(name)
                        .arg(error.offset)
                        .arg(error.errorString()));
    if (!json.isObject())
        return fail(QStringLiteral("movie %1 is not a movie: no JSON object").arg(name));

    MovieDocument movie;
    movie.m_lottie = json.object();
    for (const char* key : {"w", "h", "ip", "op"}) {
        if (!movie.m_lottie.value(QLatin1String(key)).isDouble())
            return fail(QStringLiteral("movie %1 is not a Lottie movie: no number \"%2\"")
                            .arg(name, QLatin1String(key)));
    }
    if (!movie.m_lottie.value(QLatin1String("layers")).isArray())
        return fail(QStringLiteral("movie %1 is not a Lottie movie: no \"layers\"").arg(name));
    movie.m_size = QSize(movie.m_lottie.value(QLatin1String("w")).toInt(),
                         movie.m_lottie.value(QLatin1String("h")).toInt());
    if (movie.m_size.isEmpty())
        return fail(QStringLiteral("movie %1 has no picture size").arg(name));
    // ip and op bound the frame range: ip 0 with op 0.5 spans less than one frame and fails.
    if (movie.m_lottie.value(QLatin1String("op")).toDouble() -
            movie.m_lottie.value(QLatin1String("ip")).toDouble() <
        1)
        return fail(QStringLiteral("movie %1 has no frames").arg(name));

    // take removes the object, so the Lottie text handed on never contains it.
    const QJsonObject own = movie.m_lottie.take(QLatin1String("orvane")).toObject();
    const QJsonObject variables = own.value(QLatin1String("variables")).toObject();
    for (auto it = variables.begin(); it != variables.end(); ++it)
        movie.m_variables.insert(it.key(), variableText(it.value()));
    const QJsonArray bindings = own.value(QLatin1String("bindings")).toArray();
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        Result<MovieBinding> binding = MovieBinding::fromJson(bindings.at(i).toObject());
        if (!binding.ok())
            return fail(QStringLiteral("movie %1, binding %2: %3").arg(name).arg(i + 1).arg(binding.error()));
        movie.m_bindings.push_back(Bound{std::move(binding).value(), std::nullopt});
    }
    // Evaluated only after every variable is read; a binding whose variable is missing or not a
    // number keeps no opacity.
    for (Bound& bound : movie.m_bindings)
        bound.opacity = movie.evaluate(bound.binding);

    embedPictures(movie.m_lottie, movieFolder, readPictures);
    return movie;
}

QString MovieDocument::variable(const QString& name) const {
    return m_variables.value(name);
}

std::optional<double> MovieDocument::evaluate(const MovieBinding& binding) const {
    const auto found = m_variables.constFind(binding.variable());
    if (found == m_variables.constEnd())
        return std::nullopt;
    return binding.opacityFor(*found);
}

bool MovieDocument::setVariable(const QString& name, const QString& value) {
    // The name is stored even when no binding uses it.
    m_variables.insert(name, value);
    bool changed = false;
    for (Bound& bound : m_bindings) {
        if (bound.binding.variable() != name)
            continue;
        const std::optional<double> opacity = evaluate(bound.binding);
        // Only bindings on this variable count, and only when their opacity differs: changing "50"
        // to "50.0" still gives 50 and returns false.
        changed = changed || opacity != bound.opacity;
        bound.opacity = opacity;
    }
    return changed;
}

namespace {

// Declared ahead because objects and arrays are written by each other.
void writeJson(const QJsonValue& value, QByteArray& out);

// rlottie reads a layer's or shape's kind from "ty" and ignores what comes before it, while QJsonObject
// keeps its keys sorted; so "ty" goes first and the rest follow.
void writeJsonObject(const QJsonObject& object, QByteArray& out) {
    out += '{';
    QStringList keys = object.keys();
    // removeOne is true only when the object has "ty", so other objects keep the sorted order
    // unchanged.
    if (keys.removeOne(QStringLiteral("ty")))
        keys.prepend(QStringLiteral("ty"));
    bool first = true;
    for (const QString& key : keys) {
        if (!first)
            out += ',';
        first = false;
        writeJson(QJsonValue(key), out);
        out += ':';
        writeJson(object.value(key), out);
    }
    out += '}';
}

void writeJson(const QJsonValue& value, QByteArray& out) {
    switch (value.type()) {
    case QJsonValue::Object:
        writeJsonObject(value.toObject(), out);
        break;
    case QJsonValue::Array: {
        out += '[';
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            if (i > 0)
                out += ',';
            writeJson(array.at(i), out);
        }
        out += ']';
        break;
    }
    default: {
        // Scalars are written by Qt itself, inside a one-element array, so escaping and numbers stay exact.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // Drops the surrounding brackets: "[1.5]" becomes "1.5".
        out += wrapped.mid(1, wrapped.size() - 2);
        break;
    }
    }
}

} // namespace

QByteArray MovieDocument::lottieJson() const {
    // Scaling a copy leaves m_lottie as loaded, so repeated calls never compound the factors; two
    // bindings on one layer multiply, so 50 and 40 give 0.2.
    QJsonObject lottie = m_lottie;
    for (const Bound& bound : m_bindings) {
        // A variable that is missing or not a number leaves the layer as the movie draws it.
        if (bound.opacity)
            applyOpacity(lottie, bound.binding.layer(), *bound.opacity / 100.0);
    }
    QByteArray out;
    out.reserve(64 * 1024);
    writeJsonObject(lottie, out);
    return out;
}

} // namespace orvane
