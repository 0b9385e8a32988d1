// The AVX2 row kernel: one read of each pixel row pair gives both luma rows and the colour row. Built for
// AVX2 function by function, so the rest of the program runs on any x86-64 processor; called only where the
// processor has AVX2.
#include "production/frame_colour_rows.h"

#include <immintrin.h>

namespace orvane::colour {
namespace {

#define ORVANE_AVX2 __attribute__((target("avx2"), always_inline)) inline

// Two 16-bit coefficients side by side in each 32-bit lane: `low` for the lane's low word.
__m256i ORVANE_AVX2 pairOf(int low, int high) {
    return _mm256_set1_epi32(int((std::uint32_t(std::uint16_t(high)) << 16) | std::uint16_t(low)));
}

// Eight pixels split into their even bytes (B, R: 16-bit words) and odd bytes (G, A) without a shuffle.
struct Split {
    __m256i br, ga;
};

Split ORVANE_AVX2 split(const std::uint8_t* pixels) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels));
    return {_mm256_and_si256(p, _mm256_set1_epi32(0x00ff00ff)), _mm256_srli_epi16(p, 8)};
}

// c.br · (B, R coefficients) + c.ga · (G, 0): one 32-bit value per pixel, in pixel order.
__m256i ORVANE_AVX2 weigh(const Split& c, __m256i br, __m256i g) {
    return _mm256_add_epi32(_mm256_madd_epi16(c.br, br), _mm256_madd_epi16(c.ga, g));
}

// The coefficients as the multiplications take them.
struct Coefficients {
    __m256i lumaBr, lumaG, lumaOffset, uBr, uG, vBr, vG;
};

Coefficients ORVANE_AVX2 coefficients() {
    return {pairOf(kYb, kYr), pairOf(kYg, 0), _mm256_set1_epi32(kLumaOffset),
            pairOf(kUb, kUr), pairOf(kUg, 0), pairOf(kVb, kVr),
            pairOf(kVg, 0)};
}

// Luma of eight pixels: 32-bit values in pixel order.
__m256i ORVANE_AVX2 lumaOf(const Split& pixels, const Coefficients& c) {
    return _mm256_srli_epi32(_mm256_add_epi32(weigh(pixels, c.lumaBr, c.lumaG), c.lumaOffset), 15);
}

// Eight colour samples from the weighed column sums of sixteen columns (two vectors in pixel order): sample i
// is column 2i - 1 + 2 × column 2i + column 2i + 1, offset and rounded once, in the order 0, 1, 4, 5 | 2, 3,
// 6,
// 7. Weighing each column before filtering across is integer arithmetic, so it gives the very value that
// filtering first gives. `carry` holds the previous sixteen columns' last one in its first lane.
__m256i ORVANE_AVX2 filtered(__m256i first, __m256i second, __m256i& carry) {
    const __m256 a = _mm256_castsi256_ps(first);
    const __m256 b = _mm256_castsi256_ps(second);
    const __m256i even = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m256i odd = _mm256_castps_si256(_mm256_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1)));
    const __m256i rotated = _mm256_permutevar8x32_epi32(odd, _mm256_setr_epi32(7, 0, 5, 2, 1, 4, 3, 6));
    const __m256i before = _mm256_blend_epi32(rotated, carry, 0x01);
    carry = rotated;
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(before, odd), _mm256_slli_epi32(even, 1));
    return _mm256_srai_epi32(_mm256_add_epi32(sum, _mm256_set1_epi32(kOffset)), 16);
}

// Sixteen columns of a row pair: both luma rows (16-bit, pixels 0-3, 8-11 | 4-7, 12-15) and eight colour
// samples (16-bit, u 0, 1, 4, 5, v 0, 1, 4, 5 | u 2, 3, 6, 7, v 2, 3, 6, 7).
struct Columns {
    __m256i top, bottom, colour;
};

Columns ORVANE_AVX2 columns(const std::uint8_t* top, const std::uint8_t* bottom, const Coefficients& c,
                            bool first, __m256i& uCarry, __m256i& vCarry) {
    const Split t0 = split(top), t1 = split(top + 32);
    const Split b0 = split(bottom), b1 = split(bottom + 32);
    const Split sum0{_mm256_add_epi16(t0.br, b0.br), _mm256_add_epi16(t0.ga, b0.ga)};
    const Split sum1{_mm256_add_epi16(t1.br, b1.br), _mm256_add_epi16(t1.ga, b1.ga)};
    const __m256i u0 = weigh(sum0, c.uBr, c.uG), v0 = weigh(sum0, c.vBr, c.vG);
    if (first) { // the filter's left neighbour of pixel 0 is pixel 0 itself
        uCarry = _mm256_permutevar8x32_epi32(u0, _mm256_setzero_si256());
        vCarry = _mm256_permutevar8x32_epi32(v0, _mm256_setzero_si256());
    }
    const __m256i u = filtered(u0, weigh(sum1, c.uBr, c.uG), uCarry);
    const __m256i v = filtered(v0, weigh(sum1, c.vBr, c.vG), vCarry);
    return {_mm256_packs_epi32(lumaOf(t0, c), lumaOf(t1, c)),
            _mm256_packs_epi32(lumaOf(b0, c), lumaOf(b1, c)), _mm256_packs_epi32(u, v)};
}

// Two vectors of sixteen 16-bit values (in the order columns gives) as 32 bytes in pixel order.
void ORVANE_AVX2 storeBytes(std::uint8_t* out, __m256i first, __m256i second) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permutevar8x32_epi32(_mm256_packus_epi16(first, second),
                                                    _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

} // namespace

__attribute__((target("avx2"))) void rowPairAvx2(const std::uint8_t* argb, int argbStride, int width,
                                                 std::uint8_t* y, int yStride, std::uint8_t* u,
                                                 std::uint8_t* v, const std::uint8_t* ahead) {
    if (!ahead)
        ahead = argb;
    const Coefficients c = coefficients();
    const std::uint8_t* bottom = argb + argbStride;
    __m256i uCarry = _mm256_setzero_si256(), vCarry = _mm256_setzero_si256();
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        // The next row pair's pixels on their way while this one is converted: the processor's own
        // prefetching starts over at every page and leaves this loop waiting for memory (a third of its
        // time).
        {
            const std::uint8_t* next = ahead + 4 * x;
            _mm_prefetch(reinterpret_cast<const char*>(next), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(next + 64), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(next + argbStride), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(next + argbStride + 64), _MM_HINT_T0);
        }
        const Columns a = columns(argb + 4 * x, bottom + 4 * x, c, x == 0, uCarry, vCarry);
        const Columns b = columns(argb + 4 * x + 64, bottom + 4 * x + 64, c, false, uCarry, vCarry);
        storeBytes(y + x, a.top, b.top);
        storeBytes(y + yStride + x, a.bottom, b.bottom);
        // Packed: u 0 1 4 5, v 0 1 4 5, u 8 9 12 13, v 8 9 12 13 | u 2 3 6 7, v 2 3 6 7, u 10 11 14 15, v 10
        // 11 14 15; the groups of four and then the bytes put in order, u in the low half, v in the high one.
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(a.colour, b.colour),
                                                          _mm256_setr_epi32(0, 4, 2, 6, 1, 5, 3, 7));
        const __m256i ordered = _mm256_shuffle_epi8(
            bytes, _mm256_setr_epi8(0, 1, 4, 5, 2, 3, 6, 7, 8, 9, 12, 13, 10, 11, 14, 15, 0, 1, 4, 5, 2, 3, 6,
                                    7, 8, 9, 12, 13, 10, 11, 14, 15));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(u + x / 2), _mm256_castsi256_si128(ordered));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(v + x / 2), _mm256_extracti128_si256(ordered, 1));
    }
    if (x < width)
        rowPairExact(argb, argbStride, width, y, yStride, u, v, x);
}

} // namespace orvane::colour
