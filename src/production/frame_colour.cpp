#include "production/frame_colour.h"

#include <libyuv/convert_from_argb.h>

#include <emmintrin.h>

#include <vector>

namespace orvane {
namespace {

// BT.601 studio-range colour coefficients for a sum of 8 pixels ([1 2 1] × [1 1]), in 1/65536:
// U = 128 + (-37.797 R - 74.203 G + 112 B) / 255, V = 128 + (112 R - 93.786 G - 18.214 B) / 255.
constexpr double kScale = 65536.0 / 255.0 / 8.0;
constexpr int kUr = int(-37.797 * kScale - 0.5), kUg = int(-74.203 * kScale - 0.5),
              kUb = int(112.0 * kScale + 0.5);
constexpr int kVr = int(112.0 * kScale + 0.5), kVg = int(-93.786 * kScale - 0.5),
              kVb = int(-18.214 * kScale - 0.5);
constexpr int kOffset = (128 << 16) + (1 << 15);

inline std::uint8_t clampByte(int value) {
    return std::uint8_t(value < 0 ? 0 : value > 255 ? 255 : value);
}

// Sums of two rows of pixels, per channel, with pixel 0 repeated in front (the left edge of the filter).
void sumRows(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint16_t* sums) {
    const int bytes = width * 4;
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= bytes; x += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + x));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 4 + x),
                         _mm_add_epi16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sums + 12 + x),
                         _mm_add_epi16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero)));
    }
    for (; x < bytes; ++x)
        sums[x + 4] = std::uint16_t(top[x] + bottom[x]);
    for (int c = 0; c < 4; ++c)
        sums[c] = sums[c + 4];
}

// The colour of one weighted pixel sum (b, g, r at [0..2]), rounded once.
inline void colourSample(const std::uint16_t* left, std::uint8_t* u, std::uint8_t* v) {
    const int b = left[0] + 2 * left[4] + left[8];
    const int g = left[1] + 2 * left[5] + left[9];
    const int r = left[2] + 2 * left[6] + left[10];
    *u = clampByte((kUr * r + kUg * g + kUb * b + kOffset) >> 16);
    *v = clampByte((kVr * r + kVg * g + kVb * b + kOffset) >> 16);
}

// One row of colour samples from the row sums (pixel p at sums + 4 (p + 1)), two samples at a time with
// SSE2: the 16-bit sums of pixels 2i - 1 .. 2i + 3 give [1 2 1] sums for samples i and i + 1, and
// pmaddwd applies the coefficients. The same arithmetic as colourSample.
void colourRow(const std::uint16_t* sums, int width, std::uint8_t* u, std::uint8_t* v) {
    const int samples = width / 2;
    const __m128i uCoefficients = _mm_setr_epi16(kUb, kUg, kUr, 0, kUb, kUg, kUr, 0);
    const __m128i vCoefficients = _mm_setr_epi16(kVb, kVg, kVr, 0, kVb, kVg, kVr, 0);
    const __m128i offset = _mm_set1_epi32(kOffset);
    int i = 0;
    for (; i + 1 < samples; i += 2) {
        const std::uint16_t* p = sums + 8 * i; // pixel 2i - 1
        const __m128i x = _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)));
        const __m128i y = _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)),
                                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)));
        const __m128i weighted = _mm_add_epi16(_mm_unpacklo_epi64(x, y), _mm_unpackhi_epi64(x, y));
        __m128i us = _mm_madd_epi16(weighted, uCoefficients); // [bg, r0] of samples i and i + 1
        __m128i vs = _mm_madd_epi16(weighted, vCoefficients);
        us = _mm_add_epi32(us, _mm_srli_epi64(us, 32)); // lanes 0 and 2
        vs = _mm_add_epi32(vs, _mm_srli_epi64(vs, 32));
        const __m128i both = _mm_unpacklo_epi64(_mm_shuffle_epi32(us, _MM_SHUFFLE(3, 1, 2, 0)),
                                                _mm_shuffle_epi32(vs, _MM_SHUFFLE(3, 1, 2, 0)));
        const __m128i shifted = _mm_srai_epi32(_mm_add_epi32(both, offset), 16); // u_i, u_i+1, v_i, v_i+1
        const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(shifted, shifted), shifted);
        const int packed = _mm_cvtsi128_si32(bytes);
        u[i] = std::uint8_t(packed);
        u[i + 1] = std::uint8_t(packed >> 8);
        v[i] = std::uint8_t(packed >> 16);
        v[i + 1] = std::uint8_t(packed >> 24);
    }
    for (; i < samples; ++i)
        colourSample(sums + 8 * i, u + i, v + i);
}

} // namespace

void argbToSitedI420(const std::uint8_t* argb, int argbStride, int width, int height, std::uint8_t* y,
                     int yStride, std::uint8_t* u, int uStride, std::uint8_t* v, int vStride) {
    libyuv::ARGBToI400(argb, argbStride, y, yStride, width, height);
    thread_local std::vector<std::uint16_t> sums;
    sums.resize(size_t(width + 1) * 4);
    for (int row = 0; row + 1 < height; row += 2) {
        const std::uint8_t* top = argb + size_t(row) * size_t(argbStride);
        sumRows(top, top + argbStride, width, sums.data());
        colourRow(sums.data(), width, u + size_t(row / 2) * size_t(uStride),
                  v + size_t(row / 2) * size_t(vStride));
    }
}

} // namespace orvane
