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

// Thirty-two 32-bit values (each 0..255) in pixel order, as bytes.
void ORVANE_AVX2 storeBytes(std::uint8_t* out, const __m256i (&values)[4]) {
    const __m256i bytes = _mm256_packus_epi16(_mm256_packs_epi32(values[0], values[1]),
                                              _mm256_packs_epi32(values[2], values[3]));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

// Per-pixel colour values of sixteen columns (two vectors in pixel order) as the colour filter's terms, the
// samples in the order 0, 1, 4, 5 | 2, 3, 6, 7: the even pixel, the odd pixel and the odd pixel before.
// `carry` holds the previous block's last odd pixel in its first lane.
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

} // namespace

__attribute__((target("avx2"))) void rowPairAvx2(const std::uint8_t* argb, int argbStride, int width,
                                                 std::uint8_t* y, int yStride, std::uint8_t* u,
                                                 std::uint8_t* v) {
    const __m256i lumaBr = pairOf(kYb, kYr), lumaG = pairOf(kYg, 0);
    const __m256i uBr = pairOf(kUb, kUr), uG = pairOf(kUg, 0);
    const __m256i vBr = pairOf(kVb, kVr), vG = pairOf(kVg, 0);
    const __m256i lumaOffset = _mm256_set1_epi32(kLumaOffset);
    const std::uint8_t* bottom = argb + argbStride;
    __m256i uCarry = _mm256_setzero_si256(), vCarry = _mm256_setzero_si256();
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        __m256i top[4], under[4], uc[4], vc[4];
        for (int k = 0; k < 4; ++k) {
            const Split t = split(argb + 4 * (x + 8 * k));
            const Split b = split(bottom + 4 * (x + 8 * k));
            top[k] = _mm256_srli_epi32(_mm256_add_epi32(weigh(t, lumaBr, lumaG), lumaOffset), 15);
            under[k] = _mm256_srli_epi32(_mm256_add_epi32(weigh(b, lumaBr, lumaG), lumaOffset), 15);
            const Split column{_mm256_add_epi16(t.br, b.br), _mm256_add_epi16(t.ga, b.ga)};
            uc[k] = weigh(column, uBr, uG);
            vc[k] = weigh(column, vBr, vG);
        }
        storeBytes(y + x, top);
        storeBytes(y + yStride + x, under);
        if (x == 0) { // the filter's left neighbour of pixel 0 is pixel 0 itself
            uCarry = _mm256_permutevar8x32_epi32(uc[0], _mm256_setzero_si256());
            vCarry = _mm256_permutevar8x32_epi32(vc[0], _mm256_setzero_si256());
        }
        // Samples 0, 1, 4, 5, v 0, 1, 4, 5 | 2, 3, 6, 7, v 2, 3, 6, 7 (16-bit), then the next eight.
        const __m256i low =
            _mm256_packs_epi32(filtered(uc[0], uc[1], uCarry), filtered(vc[0], vc[1], vCarry));
        const __m256i high =
            _mm256_packs_epi32(filtered(uc[2], uc[3], uCarry), filtered(vc[2], vc[3], vCarry));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packus_epi16(low, high),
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
