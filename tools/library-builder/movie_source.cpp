/*
 * Compiles a readable movie source into the Lottie JSON the player reads. compile fills the movie
 * defaults, walks the assets (compositions get their layer lists compiled with their own context,
 * pictures are checked and "art" pictures painted into embedded PNG data), then compiles the
 * top-level layers. Each layer gets its defaults, a parent resolved by name and a full transform,
 * whose properties become {"a", "k"} objects through property, keyframes and easing. Any check
 * deep in this recursion throws SourceError; layers rethrows it with the composition and layer
 * prefixed, and compile turns it into a failed Result prefixed with the source name.
 */
#include "movie_source.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <array>

namespace orvane::builder {

namespace {

// Raised inside the compiler, caught in compile(): the recursion stays free of error plumbing.
struct SourceError {
    QString message;
};

// Never returns: the throw unwinds to the nearest catch in layers or compile, so callers need no
// check after a call.
[[noreturn]] void error(const QString& message) {
    throw SourceError{message};
}

// What a layer list inherits from its composition: the in and out points used as layer "ip"/"op"
// defaults, the size given to precomp layers without "w"/"h", and the place named in error
// messages.
struct Context {
    double inPoint = 0;
    double outPoint = 0;
    QSize size;
    QString where;
};

// Lottie easing handles hold each coordinate as a one-element array, e.g. easeHandle(0.42, 0)
// gives {"x": [0.42], "y": [0]}.
QJsonObject easeHandle(double x, double y) {
    return {{QStringLiteral("x"), QJsonArray{x}}, {QStringLiteral("y"), QJsonArray{y}}};
}

// Out handle, in handle of a cubic timing curve; "hold" is handled by the caller.
std::pair<QJsonObject, QJsonObject> easing(const QString& name) {
    // Each entry is out-handle x, y then in-handle x, y; "inout" thus yields o {0.42, 0} and i
    // {0.58, 1}. A name missing here, including "hold", throws.
    static const QHash<QString, std::array<double, 4>> curves{
        {QStringLiteral("linear"), {0, 0, 1, 1}},       {QStringLiteral("in"), {0.42, 0, 1, 1}},
        {QStringLiteral("out"), {0, 0, 0.58, 1}},       {QStringLiteral("inout"), {0.42, 0, 0.58, 1}},
        {QStringLiteral("soft"), {0.25, 0.1, 0.25, 1}}, {QStringLiteral("back"), {0.34, 1.4, 0.64, 1}},
    };
    const auto found = curves.constFind(name);
    if (found == curves.constEnd())
        error(QStringLiteral("unknown ease \"%1\"").arg(name));
    const auto& c = *found;
    return {easeHandle(c[0], c[1]), easeHandle(c[2], c[3])};
}

// Path values go through pathValue, both as static values and as keyframe start values; Plain
// values pass unchanged.
enum class Kind { Plain, Path };

// Requires an object with a "v" array. Missing "i" and "o" get one [0, 0] per vertex and a missing
// "c" becomes true, so {"v": [[0,0],[10,0],[10,10]]} gets three zero tangents on each side and is
// closed; "i"/"o" given in the source are kept as they are.
QJsonValue pathValue(const QJsonValue& value) {
    if (!value.isObject() || !value.toObject().value(QStringLiteral("v")).isArray())
        error(QStringLiteral("a path needs {\"c\", \"v\"}"));
    QJsonObject path = value.toObject();
    const qsizetype points = path.value(QStringLiteral("v")).toArray().size();
    QJsonArray zeros;
    for (qsizetype i = 0; i < points; ++i)
        zeros.append(QJsonArray{0, 0});
    for (const char* key : {"i", "o"})
        if (!path.contains(QLatin1String(key)))
            path.insert(QLatin1String(key), zeros);
    if (!path.contains(QStringLiteral("c")))
        path.insert(QStringLiteral("c"), true);
    return path;
}

QJsonValue staticValue(const QJsonValue& value, Kind kind) {
    if (kind == Kind::Path)
        return pathValue(value);
    return value;
}

// Only a non-empty array whose first element is an object with "t" counts as keyframes, so [1, 2]
// is a static vector and [] is static too; a non-array yields an empty list and so false.
bool isKeyframeList(const QJsonValue& value) {
    const QJsonArray list = value.toArray();
    return value.isArray() && !list.isEmpty() && list.at(0).isObject() &&
           list.at(0).toObject().contains(QStringLiteral("t"));
}

// Times must be numbers and strictly increasing, checked against the previous source key. Each
// start value is wrapped in an array when it is not one (5 becomes [5]), and "ease" is removed
// from the key, defaulting to "inout".
QJsonArray keyframes(const QJsonArray& source, Kind kind) {
    QJsonArray out;
    for (qsizetype i = 0; i < source.size(); ++i) {
        QJsonObject key = source.at(i).toObject();
        if (!key.value(QStringLiteral("t")).isDouble())
            error(QStringLiteral("keyframe %1 has no time \"t\"").arg(i + 1));
        if (i > 0 && key.value(QStringLiteral("t")).toDouble() <=
                         source.at(i - 1).toObject().value(QStringLiteral("t")).toDouble())
            error(QStringLiteral("keyframe %1 is not later than the one before").arg(i + 1));
        const QJsonValue start = staticValue(key.value(QStringLiteral("s")), kind);
        key.insert(QStringLiteral("s"), start.isArray() ? start : QJsonArray{start});
        const QString ease = key.take(QStringLiteral("ease")).toString(QStringLiteral("inout"));
        // The last keyframe gets no handles and no hold: nothing follows it to ease toward, and
        // its "ease" is dropped without being looked up.
        if (i + 1 < source.size()) {
            if (ease == QLatin1String("hold")) {
                key.insert(QStringLiteral("h"), 1);
            } else if (!key.contains(QStringLiteral("o"))) {
                const auto [outHandle, inHandle] = easing(ease);
                key.insert(QStringLiteral("o"), outHandle);
                key.insert(QStringLiteral("i"), inHandle);
            }
        }
        out.append(key);
    }
    return out;
}

// Accepts three source shapes: an object with "k" (other keys kept, "a" recomputed from "k"), a
// bare keyframe list, or a plain value; the last two become a fresh {"a", "k"} object.
QJsonObject property(const QJsonValue& value, Kind kind) {
    if (value.isObject() && value.toObject().contains(QStringLiteral("k"))) {
        QJsonObject prop = value.toObject();
        const QJsonValue k = prop.value(QStringLiteral("k"));
        const bool animated = isKeyframeList(k);
        prop.insert(QStringLiteral("a"), animated ? 1 : 0);
        prop.insert(QStringLiteral("k"),
                    animated ? QJsonValue(keyframes(k.toArray(), kind)) : staticValue(k, kind));
        return prop;
    }
    if (isKeyframeList(value))
        return {{QStringLiteral("a"), 1}, {QStringLiteral("k"), keyframes(value.toArray(), kind)}};
    return {{QStringLiteral("a"), 0}, {QStringLiteral("k"), staticValue(value, kind)}};
}

// Only keys the object already has are compiled; absent keys stay absent rather than getting
// defaults.
void compileProperties(QJsonObject& object, std::initializer_list<const char*> keys,
                       Kind kind = Kind::Plain) {
    for (const char* key : keys) {
        const QLatin1String name(key);
        if (object.contains(name))
            object.insert(name, property(object.value(name), kind));
    }
}

// "r" is renamed to "rz" before the defaults, so a source with both keeps the "r" value. Defaults
// are anchor and position [0, 0, 0], scale [100, 100, 100], opacity 100 and rotation 0; skew "sk"
// and skew axis "sa" are compiled only if present.
QJsonObject transform(QJsonObject ks) {
    if (ks.contains(QStringLiteral("r")))
        ks.insert(QStringLiteral("rz"), ks.take(QStringLiteral("r")));
    const QJsonArray zero{0, 0, 0};
    const QJsonArray full{100, 100, 100};
    if (!ks.contains(QStringLiteral("a")))
        ks.insert(QStringLiteral("a"), zero);
    if (!ks.contains(QStringLiteral("p")))
        ks.insert(QStringLiteral("p"), zero);
    if (!ks.contains(QStringLiteral("s")))
        ks.insert(QStringLiteral("s"), full);
    if (!ks.contains(QStringLiteral("o")))
        ks.insert(QStringLiteral("o"), 100);
    if (!ks.contains(QStringLiteral("rz")))
        ks.insert(QStringLiteral("rz"), 0);
    compileProperties(ks, {"a", "p", "s", "o", "rz", "sk", "sa"});
    return ks;
}

int layerType(const QJsonValue& value) {
    static const QHash<QString, int> names{{QStringLiteral("precomp"), 0},
                                           {QStringLiteral("solid"), 1},
                                           {QStringLiteral("image"), 2},
                                           {QStringLiteral("null"), 3}};
    // Takes a number as it is or a name through the table, with -1 for names not in it; "image"
    // gives 2, while 7 or "text" fails, the value shown as compact JSON such as [7].
    const int type = value.isDouble() ? value.toInt() : names.value(value.toString(), -1);
    // Shape layers are left out on purpose: the player hands rlottie JSON with its keys in name order, and
    // rlottie then reads a layer's "shapes" before its "ty" and draws nothing. Solids and art pictures serve.
    if (type == 4 || value.toString() == QLatin1String("shape"))
        error(QStringLiteral("shape layers are not drawn by the player; use a solid or an art picture"));
    if (type < 0 || type > 3)
        error(QStringLiteral("unknown layer type %1")
                  .arg(QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact))));
    return type;
}

QJsonArray layers(const QJsonArray& source, const Context& context) {
    // First pass maps every name to its "ind" (or its 1-based position) so that "parent" may name
    // a later layer; with duplicate names the later layer wins.
    QHash<QString, int> indexByName;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QJsonObject layer = source.at(i).toObject();
        indexByName.insert(layer.value(QStringLiteral("nm")).toString(),
                           layer.value(QStringLiteral("ind")).toInt(int(i) + 1));
    }
    QJsonArray out;
    for (qsizetype i = 0; i < source.size(); ++i) {
        QJsonObject layer = source.at(i).toObject();
        // Used only in error messages; an unnamed fourth layer is called "#4".
        const QString name = layer.value(QStringLiteral("nm")).toString(QStringLiteral("#%1").arg(i + 1));
        try {
            const int type = layerType(layer.value(QStringLiteral("ty")));
            layer.insert(QStringLiteral("ty"), type);
            // rlottie refuses a whole movie whose layers carry "ddd" ahead of their transform.
            layer.remove(QStringLiteral("ddd"));
            // "ind" defaults to the 1-based position, matching the index used in indexByName, so
            // name lookups agree with unset indices.
            const std::pair<const char*, QJsonValue> defaults[] = {{"ind", int(i) + 1},
                                                                   {"ip", context.inPoint},
                                                                   {"op", context.outPoint},
                                                                   {"st", 0},
                                                                   {"sr", 1},
                                                                   {"ao", 0},
                                                                   {"bm", 0}};
            for (const auto& [key, value] : defaults)
                if (!layer.contains(QLatin1String(key)))
                    layer.insert(QLatin1String(key), value);
            // A string parent is replaced by the named layer's index; a numeric parent is kept as
            // given.
            if (layer.value(QStringLiteral("parent")).isString()) {
                const QString parent = layer.value(QStringLiteral("parent")).toString();
                if (!indexByName.contains(parent))
                    error(QStringLiteral("no parent layer \"%1\"").arg(parent));
                layer.insert(QStringLiteral("parent"), indexByName.value(parent));
            }
            layer.insert(QStringLiteral("ks"), transform(layer.value(QStringLiteral("ks")).toObject()));
            // A precomp layer without its own size takes the size of the composition that holds
            // it.
            if (type == 0) {
                if (!layer.contains(QStringLiteral("w")))
                    layer.insert(QStringLiteral("w"), context.size.width());
                if (!layer.contains(QStringLiteral("h")))
                    layer.insert(QStringLiteral("h"), context.size.height());
            }
            // Precomp and image layers must name their asset; the id is not checked against the
            // assets here.
            if ((type == 0 || type == 2) && !layer.value(QStringLiteral("refId")).isString())
                error(QStringLiteral("no \"refId\""));
            // Each mask gets mode "a" and opacity 100 unless set; its path "pt" is compiled as a
            // path, "o" and expansion "x" as plain properties.
            QJsonArray masks = layer.value(QStringLiteral("masksProperties")).toArray();
            for (qsizetype m = 0; m < masks.size(); ++m) {
                QJsonObject mask = masks.at(m).toObject();
                if (!mask.contains(QStringLiteral("mode")))
                    mask.insert(QStringLiteral("mode"), QStringLiteral("a"));
                if (!mask.contains(QStringLiteral("o")))
                    mask.insert(QStringLiteral("o"), 100);
                compileProperties(mask, {"pt"}, Kind::Path);
                compileProperties(mask, {"o", "x"});
                masks.replace(m, mask);
            }
            // "hasMask" is set only when there is at least one mask; an empty "masksProperties" in
            // the source stays as given.
            if (!masks.isEmpty()) {
                layer.insert(QStringLiteral("masksProperties"), masks);
                layer.insert(QStringLiteral("hasMask"), true);
            }
        } catch (const SourceError& e) {
            // Adds the place to the message, e.g. "main composition, layer \"sky\": unknown ease
            // \"fast\""; compile then prefixes the source name.
            error(QStringLiteral("%1, layer \"%2\": %3").arg(context.where, name, e.message));
        }
        out.append(layer);
    }
    return out;
}

} // namespace

// Truncates toward zero: "ip" 0 and "op" 100 give 100 frames, "op" 0.5 gives 0.
int MovieSource::frameCount(const QJsonObject& movie) {
    return int(movie.value(QStringLiteral("op")).toDouble() - movie.value(QStringLiteral("ip")).toDouble());
}

Result<QJsonObject> MovieSource::compile(const QJsonObject& source, const QString& name) const {
    // Works on a copy, so the caller's source is never altered, even on failure.
    QJsonObject movie = source;
    try {
        // The out point has no default and must be a number; every other movie field below may be
        // left out.
        if (!movie.value(QStringLiteral("op")).isDouble())
            error(QStringLiteral("no out point \"op\""));
        const std::pair<const char*, QJsonValue> defaults[] = {
            {"v", QStringLiteral("5.7.4")}, {"fr", 25}, {"ip", 0}, {"w", 1920}, {"h", 1080}, {"ddd", 0}};
        for (const auto& [key, value] : defaults)
            if (!movie.contains(QLatin1String(key)))
                movie.insert(QLatin1String(key), value);
        // The main composition's layers inherit the movie's in and out points and size.
        Context context{
            movie.value(QStringLiteral("ip")).toDouble(), movie.value(QStringLiteral("op")).toDouble(),
            QSize(movie.value(QStringLiteral("w")).toInt(), movie.value(QStringLiteral("h")).toInt()),
            QStringLiteral("main composition")};

        QJsonArray assets = movie.value(QStringLiteral("assets")).toArray();
        for (qsizetype i = 0; i < assets.size(); ++i) {
            QJsonObject asset = assets.at(i).toObject();
            const QString id = asset.value(QStringLiteral("id")).toString();
            // Each asset needs a non-empty "id"; the count in the message is 1-based.
            if (id.isEmpty())
                error(QStringLiteral("asset %1 has no \"id\"").arg(i + 1));
            // An asset with "layers" is a composition: it inherits ip and size, and an "op" of its
            // own is removed from the asset and used only as its layers' out point.
            if (asset.contains(QStringLiteral("layers"))) {
                Context inner = context;
                inner.where = QStringLiteral("composition \"%1\"").arg(id);
                if (asset.contains(QStringLiteral("op")))
                    inner.outPoint = asset.take(QStringLiteral("op")).toDouble();
                asset.insert(QStringLiteral("layers"),
                             layers(asset.value(QStringLiteral("layers")).toArray(), inner));
            } else {
                const QSize size(asset.value(QStringLiteral("w")).toInt(),
                                 asset.value(QStringLiteral("h")).toInt());
                // QSize::isEmpty is true when either side is zero or negative, so a missing "w" or
                // "h" fails here.
                if (size.isEmpty())
                    error(QStringLiteral("picture \"%1\" has no size \"w\" x \"h\"").arg(id));
                // An "art" picture is painted at its declared size; "art" is removed, the PNG is
                // embedded as a base64 data URL in "p" with empty "u", and "e" 1 marks it
                // embedded.
                if (asset.contains(QStringLiteral("art"))) {
                    Result<QByteArray> png = m_painter(asset.take(QStringLiteral("art")).toObject(), size);
                    if (!png.ok())
                        error(QStringLiteral("picture \"%1\": %2").arg(id, png.error()));
                    asset.insert(QStringLiteral("u"), QString());
                    asset.insert(QStringLiteral("p"),
                                 QString::fromLatin1("data:image/png;base64," + png.value().toBase64()));
                    asset.insert(QStringLiteral("e"), 1);
                } else {
                    // A file picture must name its file in "p"; "u" defaults to empty and "e" 0
                    // marks it external.
                    if (!asset.value(QStringLiteral("p")).isString())
                        error(QStringLiteral("picture \"%1\" names no file \"p\"").arg(id));
                    if (!asset.contains(QStringLiteral("u")))
                        asset.insert(QStringLiteral("u"), QString());
                    asset.insert(QStringLiteral("e"), 0);
                }
            }
            assets.replace(i, asset);
        }
        movie.insert(QStringLiteral("assets"), assets);
        // Top-level layers are compiled after every asset, so an asset error is reported before
        // any layer error.
        movie.insert(QStringLiteral("layers"),
                     layers(movie.value(QStringLiteral("layers")).toArray(), context));
    } catch (const SourceError& e) {
        return fail(QStringLiteral("%1: %2").arg(name, e.message));
    }
    // Checked after all other checks, on the compiled movie's ip and op, so a source with op equal
    // to ip fails here.
    if (frameCount(movie) < 1)
        return fail(QStringLiteral("%1: no frames").arg(name));
    return movie;
}

} // namespace orvane::builder
