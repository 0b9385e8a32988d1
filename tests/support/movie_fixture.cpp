/*
 * Generates Lottie movie fixtures from a MovieSpec, along with solid-colour pictures.
 * makeMovieJson turns the spec into assets and layers through small builders: layer adds the
 * shared transform, solid and picture add their specific keys, and position adds the motion. An
 * "orvane" object carries the variables and bindings. writeMovie and writePicture create missing
 * folders and abort the run with qFatal when a file cannot be written.
 */
#include "support/movie_fixture.h"

#include "playback/flash_player.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvane::test {

namespace {

QJsonArray vec3(QPoint p) {
    return QJsonArray{p.x(), p.y(), 0};
}

// A static Lottie property: "a" 0 with the value under "k".
QJsonObject fixed(const QJsonValue& value) {
    return QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), value}};
}

// Linear motion from `from` on frame `first` to `to` on frame `last`.
QJsonObject position(QPoint from, QPoint to, int first, int last) {
    // A motion that does not move, or has no frame span, becomes a static position at from.
    // Otherwise two keyframes are written. For example, from (0,0) to (100,0) over ip 0 and op 50
    // gives keyframes at frames 0 and 49.
    if (from == to || last <= first)
        return fixed(vec3(from));
    const QJsonObject start{
        {QStringLiteral("t"), first},
        {QStringLiteral("s"), vec3(from)},
        {QStringLiteral("e"), vec3(to)},
        {QStringLiteral("o"), QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0}}},
        {QStringLiteral("i"), QJsonObject{{QStringLiteral("x"), 1}, {QStringLiteral("y"), 1}}}};
    const QJsonObject end{{QStringLiteral("t"), last}, {QStringLiteral("s"), vec3(to)}};
    return QJsonObject{{QStringLiteral("a"), 1}, {QStringLiteral("k"), QJsonArray{start, end}}};
}

// Every layer is fully opaque, unrotated and unscaled, with its anchor at the origin. Only the
// position varies between layers.
QJsonObject layer(int type, const QString& name, int ip, int op, const QJsonObject& pos) {
    const QJsonObject transform{{QStringLiteral("o"), fixed(100)},
                                {QStringLiteral("r"), fixed(0)},
                                {QStringLiteral("p"), pos},
                                {QStringLiteral("a"), fixed(vec3(QPoint()))},
                                {QStringLiteral("s"), fixed(QJsonArray{100, 100, 100})}};
    return QJsonObject{{QStringLiteral("ddd"), 0},        {QStringLiteral("ty"), type},
                       {QStringLiteral("nm"), name},      {QStringLiteral("sr"), 1},
                       {QStringLiteral("ks"), transform}, {QStringLiteral("ao"), 0},
                       {QStringLiteral("ip"), ip},        {QStringLiteral("op"), op},
                       {QStringLiteral("st"), 0},         {QStringLiteral("bm"), 0}};
}

// Type 1 is a Lottie solid layer, pinned at the origin and coloured with the colour's #rrggbb
// name.
QJsonObject solid(const QString& name, const QColor& colour, QSize size, int ip, int op) {
    QJsonObject result = layer(1, name, ip, op, fixed(vec3(QPoint())));
    result.insert(QStringLiteral("sc"), colour.name());
    result.insert(QStringLiteral("sw"), size.width());
    result.insert(QStringLiteral("sh"), size.height());
    return result;
}

// Type 2 is a Lottie image layer, which refers to its asset through refId.
QJsonObject picture(const QString& name, const QString& assetId, int ip, int op, const QJsonObject& pos) {
    QJsonObject result = layer(2, name, ip, op, pos);
    result.insert(QStringLiteral("refId"), assetId);
    return result;
}

QJsonObject imageAsset(const QString& id, QSize size, const QString& folder, const QString& file) {
    return QJsonObject{{QStringLiteral("id"), id},           {QStringLiteral("w"), size.width()},
                       {QStringLiteral("h"), size.height()}, {QStringLiteral("u"), folder},
                       {QStringLiteral("p"), file},          {QStringLiteral("e"), 0}};
}

} // namespace

QByteArray makeMovieJson(const MovieSpec& spec) {
    const int ip = spec.inPoint;
    // op is exclusive. With inPoint 0 and frameCount 50, layers are visible on frames 0 to 49.
    const int op = spec.inPoint + spec.frameCount;
    QJsonArray assets;
    QJsonArray layers; // Lottie lists the top layer first

    // Walked in reverse so the last image, which is drawn on top, is listed first. Asset ids
    // follow this reversed order: with three images, the last one gets image_0.
    for (auto image = spec.images.rbegin(); image != spec.images.rend(); ++image) {
        const QString id = QStringLiteral("image_%1").arg(assets.size());
        assets.append(imageAsset(id, image->declared, image->folder, image->file));
        const QString name = image->layerName.isEmpty() ? image->file : image->layerName;
        layers.append(picture(name, id, ip, op, position(image->from, image->to, ip, op - 1)));
    }
    if (spec.frameColours) {
        const QSize half(spec.size.width() / 2, spec.size.height());
        // Frames are appended from last to first, so frame 0's solid ends up lowest. Each solid is
        // visible for exactly one frame, from ip+frame to ip+frame+1.
        for (int frame = spec.frameCount - 1; frame >= 0; --frame)
            layers.append(solid(QStringLiteral("frame_%1").arg(frame), frameColour(frame), half, ip + frame,
                                ip + frame + 1));
    }
    const QString backgroundName = kBackgroundLayerName;
    // The background is appended after everything else, so it is the bottom layer. It is either a
    // solid, or a picture from an asset with an empty folder, meaning the file sits beside the
    // movie.
    if (spec.background && spec.backgroundPicture.isEmpty())
        layers.append(solid(backgroundName, spec.backgroundColour, spec.size, ip, op));
    if (spec.background && !spec.backgroundPicture.isEmpty()) {
        assets.append(imageAsset(QStringLiteral("background"), spec.size, QString(), spec.backgroundPicture));
        layers.append(picture(backgroundName, QStringLiteral("background"), ip, op, fixed(vec3(QPoint()))));
    }

    QJsonObject variables;
    if (spec.marker == MovieMarker::Template)
        variables.insert(kTemplateMarkerVariable, kTemplateMarkerValue);
    if (spec.marker == MovieMarker::Startup)
        variables.insert(kStartupMarkerVariable, kStartupMarkerValue);
    if (!spec.numStop.isEmpty())
        variables.insert(kBackgroundTransparencyVariable, spec.numStop);
    // Extra variables are inserted after the marker and num_stop values, so the same key here
    // replaces them.
    for (auto it = spec.variables.begin(); it != spec.variables.end(); ++it)
        variables.insert(it.key(), it.value());
    QJsonArray bindings;
    // A binding is written only when there is a background layer for it to target and the
    // expression is not empty.
    if (spec.background && !spec.backgroundBinding.isEmpty())
        bindings.append(QJsonObject{{QStringLiteral("variable"), QString(kBackgroundTransparencyVariable)},
                                    {QStringLiteral("layer"), backgroundName},
                                    {QStringLiteral("opacity"), spec.backgroundBinding}});

    const QJsonObject movie{{QStringLiteral("v"), QStringLiteral("5.5.2")},
                            {QStringLiteral("fr"), 25},
                            {QStringLiteral("ip"), ip},
                            {QStringLiteral("op"), op},
                            {QStringLiteral("w"), spec.size.width()},
                            {QStringLiteral("h"), spec.size.height()},
                            {QStringLiteral("nm"), QStringLiteral("fixture")},
                            {QStringLiteral("ddd"), 0},
                            {QStringLiteral("assets"), assets},
                            {QStringLiteral("layers"), layers},
                            {QStringLiteral("orvane"), QJsonObject{{QStringLiteral("variables"), variables},
                                                                   {QStringLiteral("bindings"), bindings}}}};
    return QJsonDocument(movie).toJson(QJsonDocument::Compact);
}

QString writeMovie(const QString& path, const MovieSpec& spec) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(makeMovieJson(spec)) < 0)
        qFatal("cannot write the movie fixture %s", qPrintable(path));
    return path;
}

QColor frameColour(int frame) {
    // The hue steps by 47 degrees per frame: frame 1 is 47 and frame 8 is 376 mod 360, which is
    // 16. Since 47 and 360 share no factor, the hues repeat only every 360 frames.
    return QColor::fromHsv((frame * 47) % 360, 255, 255);
}

QString writePicture(const QString& path, QSize size, const QColor& colour) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // A null format makes QImage pick the format from the extension; 95 is the JPEG quality.
    if (!image.save(path, nullptr, 95))
        qFatal("cannot write the picture fixture %s", qPrintable(path));
    return path;
}

} // namespace orvane::test
