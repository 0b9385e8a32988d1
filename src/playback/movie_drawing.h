#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

namespace rlottie {
class Animation;
}
struct LOTLayerNode;

namespace orvane {

// Draws a movie's frames, reusing what did not change since the frame drawn before: most of a template's
// layers (its base, background, wash, frames, decorations) stand still for most of its seconds. The
// renderer still draws every pixel; the bottom layers that stood still are kept as one picture the next
// frames start from, and the top ones, when they cover enough of the frame to be worth it, as one picture
// laid over the moving ones. A layer counts as unchanged when everything the renderer draws it from is
// the same: visibility, opacity, matte, masks, clip, paths, colours, gradients, pictures and their
// matrices, and the same for every layer inside it.
// The preview and production draw through this; one instance per loaded animation, one thread at a time.
class MovieDrawing {
public:
    // Frames drawn since the program started, over all instances (for the benchmarks).
    struct Counts {
        std::int64_t frames = 0;
        std::int64_t whole = 0;        // drawn in full by the renderer: nothing could be reused
        std::int64_t layersDrawn = 0;  // root layers drawn for the frames
        std::int64_t layersReused = 0; // root layers taken from kept pictures
        std::int64_t keptDrawn = 0;    // kept pictures (re)drawn
    };
    static Counts counts();
    // Off: every frame is drawn in full, as the renderer alone draws it (for comparisons).
    static void setReuse(bool on);

    // The animation changed (another movie, other variables): nothing kept is valid any more.
    void reset();
    // Frame `frame` of `animation` stretched over `target` (ARGB32 premultiplied), over transparency.
    void draw(rlottie::Animation& animation, std::size_t frame, QImage& target);

private:
    void keepUnder(rlottie::Animation& animation, std::size_t frame, std::size_t count);
    void keepOver(rlottie::Animation& animation, std::size_t frame, std::size_t first);

    QSize m_size;
    std::vector<std::string> m_previous; // per root layer (bottom first): what it was drawn from
    std::vector<int> m_still;            // per root layer: frames in a row it stood still
    QImage m_under;                      // root layers 0 … m_underCount-1 over transparency
    std::size_t m_underCount = 0;
    std::vector<std::string> m_underFrom;
    QImage m_over;                      // root layers m_overFirst … last over transparency
    std::size_t m_overFirst = SIZE_MAX; // SIZE_MAX: none kept
    std::vector<std::string> m_overFrom;
};

// The frame area each visible layer of `root` (its own layers, inside precompositions too) draws to,
// clipped to `frame`: a layer missing from a drawing shows as a difference within its area.
std::vector<QRect> visibleLayerAreas(const LOTLayerNode& root, QRect frame);

} // namespace orvane
