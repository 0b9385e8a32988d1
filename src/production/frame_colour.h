#pragma once

#include <cstdint>

namespace orvane {

// Which arithmetic converts the pixels. Fastest picks AVX2 where the processor has it; Sse2 is the path of
// processors without it (luma with libyuv, colour with SSE2); Exact is plain C++ with the AVX2 path's
// arithmetic, which both vector paths are checked against.
enum class ColourKernel { Fastest, Avx2, Sse2, Exact };

// Where a conversion writes: the three planes of a 4:2:0 frame.
struct I420Target {
    std::uint8_t* y;
    int yStride;
    std::uint8_t* u;
    int uStride;
    std::uint8_t* v;
    int vStride;
};

// Qt's 32-bit pixels (B, G, R, A in memory; alpha ignored) into 4:2:0 planes as MPEG-2 expects them: BT.601
// studio range, each colour sample sited on the left luma column of its pair and midway between its two luma
// rows. The colour is taken from every pixel (full-resolution colour, filtered [1 2 1] across and [1 1]
// down, converted with 16-bit coefficients and rounded once), not from pixel pairs averaged first; luma with
// 15-bit coefficients (AVX2 and Exact) or libyuv's 7-bit ones (Sse2). Width and height even.
void argbToSitedI420(const std::uint8_t* argb, int argbStride, int width, int height, std::uint8_t* y,
                     int yStride, std::uint8_t* u, int uStride, std::uint8_t* v, int vStride,
                     ColourKernel kernel = ColourKernel::Fastest);

// The same, stretched to outHeight rows (at least height, even) in the same pass: each plane enlarged
// vertically with libyuv's bilinear row positions and weights, as libyuv's I420Scale does for a picture of
// the frame's width (1080 lines into 1088), without a second pass over a whole frame.
void argbToSitedI420Stretched(const std::uint8_t* argb, int argbStride, int width, int height,
                              const I420Target& out, int outHeight,
                              ColourKernel kernel = ColourKernel::Fastest);

} // namespace orvane
