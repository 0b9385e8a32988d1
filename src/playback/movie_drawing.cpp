/*
 * Draws movie frames while reusing pictures of root layers that stayed unchanged. Each draw writes
 * every root layer as a byte description, compares it with the previous frame's and counts how
 * many frames in a row it stood still. The bottom run of still layers is drawn once into m_under
 * and the top run into m_over when their areas are large enough; the renderer then draws only the
 * layers between, starting from m_under and laying m_over on top. Any change in size or layer
 * count, a target that cannot be kept, or a renderer failure clears the kept state and falls back
 * to a full draw.
 */
#include "playback/movie_drawing.h"

#include <rlottie.h>
#include <rlottiecommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

// Same value as the header's SIZE_MAX, marking that no top picture is kept.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Laying the kept top picture over a frame costs about one full-frame layer: worth it only when the layers
// it stands for cover more.
constexpr double kOverWorth = 1.5;

// Shared by all instances and atomic, so draws on separate threads can each add to them.
std::atomic<std::int64_t> g_frames{0};
std::atomic<std::int64_t> g_whole{0};
std::atomic<std::int64_t> g_layersDrawn{0};
std::atomic<std::int64_t> g_layersReused{0};
std::atomic<std::int64_t> g_keptDrawn{0};
std::atomic<bool> g_reuse{true};

// Appends the value's raw bytes, so two descriptions match only when every field written is equal
// bit for bit.
template <typename T> void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

void putPath(std::string& out, const float* points, std::size_t floats, const char* elements,
             std::size_t elementCount) {
    // Each length comes before its data, so consecutive lists cannot run together and give equal
    // bytes for different contents.
    put(out, floats);
    if (points && floats)
        out.append(reinterpret_cast<const char*>(points), floats * sizeof(float));
    put(out, elementCount);
    if (elements && elementCount)
        out.append(elements, elementCount);
}

void describeNode(const LOTNode& node, std::string& out) {
    putPath(out, node.mPath.ptPtr, node.mPath.ptCount, node.mPath.elmPtr, node.mPath.elmCount);
    put(out, node.mColor);
    put(out, node.mBrushType);
    put(out, node.mFillRule);
    put(out, node.mStroke.enable);
    if (node.mStroke.enable) {
        put(out, node.mStroke.width);
        put(out, node.mStroke.cap);
        put(out, node.mStroke.join);
        put(out, node.mStroke.miterLimit);
        put(out, node.mStroke.dashArraySize);
        for (int i = 0; node.mStroke.dashArray && i < node.mStroke.dashArraySize; ++i)
            put(out, node.mStroke.dashArray[i]);
    }
    if (node.mBrushType == BrushGradient) {
        const auto& g = node.mGradient;
        put(out, g.type);
        put(out, g.start);
        put(out, g.end);
        put(out, g.center);
        put(out, g.focal);
        put(out, g.cradius);
        put(out, g.fradius);
        put(out, g.stopCount);
        for (std::size_t i = 0; g.stopPtr && i < g.stopCount; ++i)
            put(out, g.stopPtr[i]);
    }
    const auto& image = node.mImageInfo;
    // The picture is compared by its data pointer, not by its pixels.
    put(out, image.data);
    if (image.data) {
        put(out, image.width);
        put(out, image.height);
        put(out, image.mAlpha);
        put(out, image.mMatrix);
    }
}

// Everything the renderer draws the layer from, as bytes: equal bytes, equal drawing.
void describeLayer(const LOTLayerNode& layer, std::string& out) {
    put(out, layer.mVisible);
    // A hidden layer is described by its flag alone, so changes inside it do not count.
    if (!layer.mVisible)
        return;
    put(out, layer.mAlpha);
    put(out, layer.mMatte);
    putPath(out, layer.mClipPath.ptPtr, layer.mClipPath.ptCount, layer.mClipPath.elmPtr,
            layer.mClipPath.elmCount);
    put(out, layer.mMaskList.size);
    for (std::size_t i = 0; i < layer.mMaskList.size; ++i) {
        const LOTMask& mask = layer.mMaskList.ptr[i];
        // A mask's count is of points, not of coordinates.
        putPath(out, mask.mPath.ptPtr, 2 * mask.mPath.ptCount, mask.mPath.elmPtr, mask.mPath.elmCount);
        put(out, mask.mMode);
        put(out, mask.mAlpha);
    }
    put(out, layer.mNodeList.size);
    for (std::size_t i = 0; i < layer.mNodeList.size; ++i)
        describeNode(*layer.mNodeList.ptr[i], out);
    put(out, layer.mLayerList.size);
    for (std::size_t i = 0; i < layer.mLayerList.size; ++i)
        describeLayer(*layer.mLayerList.ptr[i], out);
}

// The bounds of a path's points; a movie may hold any number, so points are taken within a million pixels
// either way and those that are no number at all are left out.
QRectF pathBounds(const float* points, std::size_t floats) {
    constexpr float kFar = 1e6f;
    bool any = false;
    float left = 0, right = 0, top = 0, bottom = 0;
    // An odd trailing float is ignored. Example: points (NaN, 5), (2e7, 3), (10, -4) skip the
    // first, clamp 2e7 to 1e6 and give the rectangle from (10, -4) to (1e6, 3).
    for (std::size_t i = 0; points && i + 1 < floats; i += 2) {
        if (std::isnan(points[i]) || std::isnan(points[i + 1]))
            continue;
        const float x = std::clamp(points[i], -kFar, kFar);
        const float y = std::clamp(points[i + 1], -kFar, kFar);
        left = any ? std::min(left, x) : x;
        right = any ? std::max(right, x) : x;
        top = any ? std::min(top, y) : y;
        bottom = any ? std::max(bottom, y) : y;
        any = true;
    }
    return any ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

bool nodeShows(const LOTNode& node) {
    // Pictures show by their alpha, gradients always, and solid colours by the colour's alpha.
    if (node.mImageInfo.data)
        return node.mImageInfo.mAlpha > 0;
    if (node.mBrushType == BrushGradient)
        return true;
    return node.mColor.a > 0;
}

// The area the layer's own nodes draw to (not its sub-layers'), clipped to `frame`.
QRect ownArea(const LOTLayerNode& layer, QRect frame) {
    QRectF area;
    for (std::size_t i = 0; i < layer.mNodeList.size; ++i) {
        const LOTNode& node = *layer.mNodeList.ptr[i];
        if (nodeShows(node))
            area |= pathBounds(node.mPath.ptPtr, node.mPath.ptCount);
    }
    return area.toAlignedRect() & frame;
}

void collectAreas(const LOTLayerNode& layer, QRect frame, std::vector<QRect>& areas) {
    // A hidden or fully transparent layer takes all its sub-layers out with it.
    if (!layer.mVisible || layer.mAlpha == 0)
        return;
    if (const QRect own = ownArea(layer, frame); !own.isEmpty())
        areas.push_back(own);
    for (std::size_t i = 0; i < layer.mLayerList.size; ++i)
        collectAreas(*layer.mLayerList.ptr[i], frame, areas);
}

double coveredPixels(const LOTLayerNode& layer, QRect frame) {
    std::vector<QRect> areas;
    collectAreas(layer, frame, areas);
    double pixels = 0;
    // Overlapping areas are counted again, so the sum can exceed one frame; this is what lets it
    // reach kOverWorth frames.
    for (const QRect& area : areas)
        pixels += double(area.width()) * area.height();
    return pixels;
}

// A matte goes with the layer it mattes: the root layers are not cut between the two.
bool splitsMatte(const LOTLayerNode& root, std::size_t at) {
    // True when the layer just below the cut has a matte, so callers move the cut until that layer
    // and the one above it are on the same side.
    return at > 0 && at < root.mLayerList.size && root.mLayerList.ptr[at - 1]->mMatte != MatteNone;
}

rlottie::Surface surfaceOf(QImage& image) {
    // The surface points straight into the image's memory; the non-const bits() detaches a shared
    // image first.
    return rlottie::Surface(reinterpret_cast<uint32_t*>(image.bits()), std::size_t(image.width()),
                            std::size_t(image.height()), std::size_t(image.bytesPerLine()));
}

void drawWhole(rlottie::Animation& animation, std::size_t frame, QImage& target) {
    ++g_whole;
    // The renderer clears the whole surface itself.
    animation.renderSync(frame, surfaceOf(target), false);
}

} // namespace

MovieDrawing::Counts MovieDrawing::counts() {
    // Each counter is read on its own, so a reading taken while other threads draw may mix frames.
    return Counts{g_frames.load(), g_whole.load(), g_layersDrawn.load(), g_layersReused.load(),
                  g_keptDrawn.load()};
}

void MovieDrawing::setReuse(bool on) {
    // Applies to every instance from its next draw: the target is then not keepable and the
    // instance resets.
    g_reuse = on;
}

void MovieDrawing::reset() {
    m_size = QSize();
    m_previous.clear();
    m_still.clear();
    m_under = QImage();
    m_underCount = 0;
    m_underFrom.clear();
    m_over = QImage();
    m_overFirst = kNone;
    m_overFrom.clear();
}

void MovieDrawing::keepUnder(rlottie::Animation& animation, std::size_t frame, std::size_t count) {
    // Reallocated only when the frame size changed.
    if (m_under.size() != m_size)
        m_under = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    m_underCount = 0;
    // On failure m_underCount stays 0, so no picture is laid under later frames.
    if (m_under.isNull() || !animation.renderLayers(frame, surfaceOf(m_under), 0, count, nullptr, nullptr))
        return;
    ++g_keptDrawn;
    m_underCount = count;
    // The descriptions the picture was drawn from, compared on every later frame.
    m_underFrom.assign(m_previous.begin(), m_previous.begin() + std::ptrdiff_t(count));
}

void MovieDrawing::keepOver(rlottie::Animation& animation, std::size_t frame, std::size_t first) {
    if (m_over.size() != m_size)
        m_over = QImage(m_size, QImage::Format_ARGB32_Premultiplied);
    m_overFirst = kNone;
    // Holds layers first up to the top; on failure m_overFirst stays kNone.
    if (m_over.isNull() ||
        !animation.renderLayers(frame, surfaceOf(m_over), first, m_previous.size(), nullptr, nullptr))
        return;
    ++g_keptDrawn;
    m_overFirst = first;
    m_overFrom.assign(m_previous.begin() + std::ptrdiff_t(first), m_previous.end());
}

void MovieDrawing::draw(rlottie::Animation& animation, std::size_t frame, QImage& target) {
    ++g_frames;
    const QSize size = target.size();
    // Kept pictures have rows of exactly the width; a target with longer rows is drawn whole.
    const bool keepable = g_reuse && target.format() == QImage::Format_ARGB32_Premultiplied &&
                          target.bytesPerLine() == qsizetype(size.width()) * 4;
    const LOTLayerNode* root =
        keepable ? animation.layerTree(frame, std::size_t(size.width()), std::size_t(size.height()))
                 : nullptr;
    if (!root) {
        reset();
        drawWhole(animation, frame, target);
        return;
    }
    const std::size_t count = root->mLayerList.size;
    std::vector<std::string> now(count);
    for (std::size_t i = 0; i < count; ++i)
        describeLayer(*root->mLayerList.ptr[i], now[i]);
    // A new size or layer count invalidates everything kept; reset empties m_previous, so every
    // layer starts again at 0.
    if (size != m_size || count != m_previous.size()) {
        reset();
        m_size = size;
        m_still.assign(count, -1);
    }
    for (std::size_t i = 0; i < count; ++i)
        m_still[i] = !m_previous.empty() && now[i] == m_previous[i] ? m_still[i] + 1 : 0;
    m_previous = std::move(now);

    // Kept pictures of layers that changed since are dropped.
    if (m_underCount > 0 && !std::equal(m_underFrom.begin(), m_underFrom.end(), m_previous.begin()))
        m_underCount = 0;
    if (m_overFirst != kNone &&
        !std::equal(m_overFrom.begin(), m_overFrom.end(), m_previous.begin() + std::ptrdiff_t(m_overFirst)))
        m_overFirst = kNone;

    // The bottom layers standing still since the last frame are kept, and the top ones when worth it.
    std::size_t still = 0;
    while (still < count && m_still[still] >= 1)
        ++still;
    while (splitsMatte(*root, still))
        --still;
    // Redrawn only when more bottom layers stand still than the picture holds.
    if (still > m_underCount)
        keepUnder(animation, frame, still);
    // A kept top picture that overlaps layers now in the bottom one is dropped.
    if (m_overFirst != kNone && m_overFirst < m_underCount)
        m_overFirst = kNone;
    std::size_t first = count;
    // The top run of still layers, never reaching into the bottom picture.
    while (first > m_underCount && m_still[first - 1] >= 1)
        --first;
    while (splitsMatte(*root, first))
        ++first;
    // A new top picture is drawn only when it would reach lower than the one kept and its layers'
    // areas add up to at least 1.5 frames: 3,110,400 pixels for 1920×1080.
    if (first < count && (m_overFirst == kNone || first < m_overFirst)) {
        const QRect frameArea(QPoint(0, 0), size);
        double pixels = 0;
        for (std::size_t i = first; i < count; ++i)
            pixels += coveredPixels(*root->mLayerList.ptr[i], frameArea);
        if (pixels >= kOverWorth * size.width() * size.height())
            keepOver(animation, frame, first);
    }

    // Pictures no longer used give their memory back.
    if (m_underCount == 0)
        m_under = QImage();
    if (m_overFirst == kNone)
        m_over = QImage();
    const std::size_t end = m_overFirst == kNone ? count : m_overFirst;
    // With nothing kept, the renderer draws the frame itself.
    if (m_underCount == 0 && end == count) {
        g_layersDrawn += std::int64_t(count);
        drawWhole(animation, frame, target);
        return;
    }
    // Only layers m_underCount to end−1 are drawn. Example: ten layers with 0–5 kept below and 8–9
    // above draw only 6 and 7, adding 2 drawn and 8 reused.
    if (!animation.renderLayers(
            frame, surfaceOf(target), m_underCount, end,
            m_underCount > 0 ? reinterpret_cast<const uint32_t*>(m_under.constBits()) : nullptr,
            end < count ? reinterpret_cast<const uint32_t*>(m_over.constBits()) : nullptr)) {
        // Failure drops all kept state and falls back to a full draw.
        reset();
        g_layersDrawn += std::int64_t(count);
        drawWhole(animation, frame, target);
        return;
    }
    g_layersDrawn += std::int64_t(end - m_underCount);
    g_layersReused += std::int64_t(m_underCount + (count - end));
}

std::vector<QRect> visibleLayerAreas(const LOTLayerNode& root, QRect frame) {
    std::vector<QRect> areas;
    // Only root's sub-layers and the layers nested in them; root's own nodes are left out.
    for (std::size_t i = 0; i < root.mLayerList.size; ++i)
        collectAreas(*root.mLayerList.ptr[i], frame, areas);
    return areas;
}

} // namespace orvane
