#pragma once

#include "effects/effect_stepper.h"
#include "lyrics/lyric_label.h"

#include <QImage>
#include <QSize>

#include <vector>

class QPainter;

namespace orvane {

class FlashPlayer;

// The picture area of the album preview.
inline constexpr QSize kPreviewSize{800, 450};

// Text needs a GUI application (the command line runs one offscreen); without one no text is drawn.
bool canDrawText();

// Draws a lyric label: its text in its font and colour, left-aligned in its geometry, inside a thin
// outline of a contrasting colour (dark for light words). Nothing for no text.
void drawLyricLabel(QPainter& painter, const LyricLabel& label);
QColor lyricOutlineColour(const QColor& text);

// One album frame, drawn the same way in the preview and in production: black, the movie's current frame
// stretched over the surface, the effect overlays bottom to top, the lyric line on top. `movie` may hold no
// movie (black stays); `lyric` may be null.
void drawAlbumFrame(QPainter& painter, QSize surface, FlashPlayer& movie,
                    const std::vector<EffectOverlay>& overlays, const LyricLabel* lyric);

// The same into a new opaque picture of `size`.
QImage composeAlbumFrame(QSize size, FlashPlayer& movie, const std::vector<EffectOverlay>& overlays,
                         const LyricLabel* lyric);

// The same from a movie frame rendered beforehand (null: no movie, black stays).
QImage composeAlbumFrame(QSize size, QImage movieFrame, const std::vector<EffectOverlay>& overlays,
                         const LyricLabel* lyric);

} // namespace orvane
