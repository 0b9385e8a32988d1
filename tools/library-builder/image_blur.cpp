/*
 * Blurs an image in place by sliding a running-sum box window along every row, then every column,
 * three times over. boxPass handles one line of pixels reached through a stride, so the same code
 * serves rows and columns. It first copies the line into a shared scratch buffer, so sums read
 * unblurred values while results go back into the image.
 */
#include "image_blur.h"

#include <algorithm>
#include <vector>

namespace orvane::builder {

namespace {

// One box pass over `count` pixels spaced `stride` apart, all four channels, edges clamped.
void boxPass(quint32* line, int count, int stride, int radius, std::vector<quint32>& scratch) {
    // The copy matters because line is overwritten while the window still needs the old values
    // ahead of and behind the current pixel.
    scratch.resize(size_t(count));
    for (int i = 0; i < count; ++i)
        scratch[size_t(i)] = line[i * stride];
    const int window = 2 * radius + 1;
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](quint32 pixel, int sign) {
        for (int c = 0; c < 4; ++c)
            sum[c] += sign * int((pixel >> (8 * c)) & 0xFF);
    };
    // With clamped indices, the first window counts the edge pixel radius + 1 times. For radius 2,
    // pixel 0 counts three times, plus pixels 1 and 2.
    for (int i = -radius; i <= radius; ++i)
        add(scratch[size_t(std::clamp(i, 0, count - 1))], 1);
    for (int i = 0; i < count; ++i) {
        quint32 out = 0;
        for (int c = 0; c < 4; ++c)
            out |= quint32(sum[c] / window) << (8 * c);
        line[i * stride] = out;
        // Sliding the window costs one subtraction and one addition per pixel, whatever the
        // radius.
        add(scratch[size_t(std::clamp(i - radius, 0, count - 1))], -1);
        add(scratch[size_t(std::clamp(i + radius + 1, 0, count - 1))], 1);
    }
}

} // namespace

void blurImage(QImage& image, int radius) {
    if (radius < 1 || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Three passes of a box half the radius wide spread about as far as the radius. For radius 7,
    // box is 3, giving 7-pixel windows.
    const int box = std::max(1, radius / 2);
    const int w = image.width();
    const int h = image.height();
    // This is in pixels, not bytes, so a column pass steps one whole scan line per pixel.
    const int stride = int(image.bytesPerLine() / 4);
    auto* pixels = reinterpret_cast<quint32*>(image.bits());
    std::vector<quint32> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            boxPass(pixels + y * stride, w, 1, box, scratch);
        for (int x = 0; x < w; ++x)
            boxPass(pixels + x, h, stride, box, scratch);
    }
}

} // namespace orvane::builder
