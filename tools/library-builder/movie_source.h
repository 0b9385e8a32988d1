#pragma once

#include "album/result.h"

#include <QJsonObject>
#include <QSize>
#include <QString>

#include <functional>

namespace orvane::builder {

// Paints an "art" picture asset: its "art" object and the asset's size in, a PNG out.
using ArtPainterFunction = std::function<Result<QByteArray>(const QJsonObject& art, QSize size)>;

// Turns a movie source of library-src into the Lottie document the player reads.
//
// A source is Lottie JSON with shorthands that keep it readable, all expanded here:
// - defaults: "v", "fr" 25, "ip" 0, "w" x "h" 1920 x 1080; per layer "ind" (its position), "ip"/"op" of its
//   composition, "st", "sr", "ao", "bm", and a complete transform (never a layer "ddd", which rlottie fails
//   on once keys are in name order, as every JSON writer here leaves them);
// - layer "ty" by name ("precomp", "solid", "image", "null"); "parent" by layer name; no shape layers;
// - a property is a plain value (static) or a list of keyframes {"t", "s", "ease"}, where "ease" is one of
//   linear, in, out, inout (default), soft, back, hold;
// - mask paths as {"c", "v"} with "i"/"o" tangents defaulting to zero;
// - image assets with an "art" object are drawn by the builder and embedded as PNG data.
// Layer rotation "r" is written as "rz": the player's rlottie reads layer rotation only from there.
class MovieSource {
public:
    explicit MovieSource(ArtPainterFunction painter) : m_painter(std::move(painter)) {}

    // `name` names the source in failures.
    Result<QJsonObject> compile(const QJsonObject& source, const QString& name) const;

    // The frame count of a compiled movie: out point minus in point.
    static int frameCount(const QJsonObject& movie);

private:
    ArtPainterFunction m_painter;
};

} // namespace orvane::builder
