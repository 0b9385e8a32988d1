#pragma once

#include <cstdint>

namespace orvane {

// Qt's 32-bit pixels (B, G, R, A in memory; alpha ignored) into 4:2:0 planes as MPEG-2 expects them: BT.601
// studio range, each colour sample sited on the left luma column of its pair and midway between its two luma
// rows. The colour is taken from every pixel (full-resolution colour, filtered [1 2 1] across and [1 1]
// down, converted with 16-bit coefficients and rounded once), not from pixel pairs averaged first. Width and
// height even. Luma with libyuv.
void argbToSitedI420(const std::uint8_t* argb, int argbStride, int width, int height, std::uint8_t* y,
                     int yStride, std::uint8_t* u, int uStride, std::uint8_t* v, int vStride);

} // namespace orvane
