#pragma once

#include "lyrics/lyric_display.h"

#include <QString>

#include <optional>

namespace orvane {

class AlbumSession;
struct EffectParameters;

// Space kept between an automatically placed text effect and the lyric line, in effect-view pixels.
inline constexpr int kLyricBandMargin = 4;

// The rows of the 800 × 450 effect view the album's lyric line takes: the union over the settings of every
// lyric file, or of the default settings while no lyric file is imported (a lyric added later shows there).
// Each band is measured at both sizes an album is drawn at (the 800 × 450 preview and the 1920 × 1080
// render; the quality may change after the placement) and brought back to the view, so the font's
// rounding at either size cannot put the line onto an effect.
LyricBand albumLyricBandInView(const AlbumSession& session);

// The height an effect's frames take in the effect view: the taller of its screen and production still
// frames, the production one scaled from its 1920-wide frame. Empty when neither can be read.
std::optional<int> effectHeightInView(const EffectParameters& parameters, const QString& folder);

// A top for an effect of `height` rows that keeps it `kLyricBandMargin` clear of `band` inside a view of
// `viewHeight` rows: `top` itself when it already is, else the nearer of just above and just below the band
// that fits; when neither fits, the side with more room, as far from the band as the view allows.
int topClearOfBand(int top, int height, LyricBand band, int viewHeight);

} // namespace orvane
