#include "production/frame_colour.h"

#include "production/frame_colour_rows.h"
#include "production/plane_scaler.h"

#include <libyuv/convert_from_argb.h>
#include <libyuv/planar_functions.h>

#include <emmintrin.h>

#include <cassert>
#include <cstddef>
#include <vector>

namespace orvane {
namespace colour {
namespace {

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

// The colour of the rows' sums over one row pair, SSE2.
void colourOfRowPair(const std::uint8_t* top, const std::uint8_t* bottom, int width, std::uint8_t* u,
                     std::uint8_t* v) {
    thread_local std::vector<std::uint16_t> sums;
    sums.resize(size_t(width + 1) * 4);
    sumRows(top, bottom, width, sums.data());
    colourRow(sums.data(), width, u, v);
}

RowPairKernel kernelFor(ColourKernel kernel) {
    switch (kernel) {
    case ColourKernel::Fastest:
        return hasAvx2() ? rowPairAvx2 : rowPairSse2;
    case ColourKernel::Avx2:
        return rowPairAvx2;
    case ColourKernel::Sse2:
        return rowPairSse2;
    case ColourKernel::Exact:
        break;
    }
    return
        [](const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride, std::uint8_t* u,
           std::uint8_t* v, const std::uint8_t*) { rowPairExact(argb, argbStride, width, y, yStride, u, v); };
}

// libyuv's bilinear enlargement of a plane of the frame's width, row by row as the source rows come: the
// same 16.16 row positions (enlargingStep, the last position held below the last row) and the same
// interpolation of two rows (InterpolateRow, through InterpolatePlane) as its I420Scale.
class RowStretch {
public:
    RowStretch(int sourceRows, int outRows) : m_outRows(outRows) {
        if (sourceRows > 1 && outRows > 1)
            m_step = enlargingStep(sourceRows, outRows);
        m_last = sourceRows > 1 ? ((sourceRows - 1) << 16) - 1 : 0;
    }

    // Writes every output row whose source rows are at most `ready`; source row r sits in ring slot r %
    // slots.
    void emit(int ready, const std::uint8_t* ring, int ringStride, int slots, std::uint8_t* out,
              int outStride, int width) {
        for (; m_row < m_outRows; ++m_row, m_position += m_step) {
            const int position = m_position < m_last ? m_position : m_last;
            const int first = position >> 16;
            const int fraction = (position >> 8) & 255;
            if ((fraction ? first + 1 : first) > ready)
                return;
            const std::uint8_t* a = ring + size_t(first % slots) * size_t(ringStride);
            const std::uint8_t* b = fraction ? ring + size_t((first + 1) % slots) * size_t(ringStride) : a;
            libyuv::InterpolatePlane(a, 0, b, 0, out + size_t(m_row) * size_t(outStride), 0, width, 1,
                                     fraction);
        }
    }

private:
    int m_outRows;
    int m_step = 0;
    int m_last = 0;
    int m_row = 0;
    int m_position = 0;
};

} // namespace

void rowPairExact(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride,
                  std::uint8_t* u, std::uint8_t* v, int from) {
    const std::uint8_t* rows[2] = {argb, argb + argbStride};
    for (int r = 0; r < 2; ++r)
        for (int x = from; x < width; ++x) {
            const std::uint8_t* p = rows[r] + 4 * x;
            y[r * yStride + x] = std::uint8_t((kYb * p[0] + kYg * p[1] + kYr * p[2] + kLumaOffset) >> 15);
        }
    for (int i = from / 2; i < width / 2; ++i) {
        int sum[3] = {0, 0, 0};
        const int pixels[3] = {2 * i > 0 ? 2 * i - 1 : 0, 2 * i, 2 * i + 1};
        for (int k = 0; k < 3; ++k)
            for (int c = 0; c < 3; ++c)
                sum[c] += (k == 1 ? 2 : 1) * (rows[0][4 * pixels[k] + c] + rows[1][4 * pixels[k] + c]);
        u[i] = clampByte((kUr * sum[2] + kUg * sum[1] + kUb * sum[0] + kOffset) >> 16);
        v[i] = clampByte((kVr * sum[2] + kVg * sum[1] + kVb * sum[0] + kOffset) >> 16);
    }
}

void rowPairSse2(const std::uint8_t* argb, int argbStride, int width, std::uint8_t* y, int yStride,
                 std::uint8_t* u, std::uint8_t* v, const std::uint8_t*) {
    libyuv::ARGBToI400(argb, argbStride, y, yStride, width, 2);
    colourOfRowPair(argb, argb + argbStride, width, u, v);
}

bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

} // namespace colour

void argbToSitedI420(const std::uint8_t* argb, int argbStride, int width, int height, std::uint8_t* y,
                     int yStride, std::uint8_t* u, int uStride, std::uint8_t* v, int vStride,
                     ColourKernel kernel) {
    const colour::RowPairKernel convert = colour::kernelFor(kernel);
    if (convert == colour::rowPairSse2) {
        // Luma of the whole picture in one libyuv call, then the colour row pair by row pair.
        libyuv::ARGBToI400(argb, argbStride, y, yStride, width, height);
        for (int row = 0; row + 1 < height; row += 2) {
            const std::uint8_t* top = argb + size_t(row) * size_t(argbStride);
            colour::colourOfRowPair(top, top + argbStride, width, u + size_t(row / 2) * size_t(uStride),
                                    v + size_t(row / 2) * size_t(vStride));
        }
        return;
    }
    for (int row = 0; row + 1 < height; row += 2) {
        const std::uint8_t* pixels = argb + size_t(row) * size_t(argbStride);
        convert(pixels, argbStride, width, y + size_t(row) * size_t(yStride), yStride,
                u + size_t(row / 2) * size_t(uStride), v + size_t(row / 2) * size_t(vStride),
                row + 3 < height ? pixels + 2 * size_t(argbStride) : nullptr);
    }
}

void argbToSitedI420Stretched(const std::uint8_t* argb, int argbStride, int width, int height,
                              const I420Target& out, int outHeight, ColourKernel kernel) {
    assert(outHeight >= height);
    if (outHeight == height) {
        argbToSitedI420(argb, argbStride, width, height, out.y, out.yStride, out.u, out.uStride, out.v,
                        out.vStride, kernel);
        return;
    }
    const colour::RowPairKernel convert = colour::kernelFor(kernel);
    // Four luma rows and two colour rows in flight: a row pair is converted into the slots of the rows no
    // output row needs any more (each output row advances less than one source row).
    const int lumaStride = (width + 63) / 64 * 64;
    const int colourStride = (width / 2 + 63) / 64 * 64;
    thread_local std::vector<std::uint8_t> ring;
    ring.resize(size_t(4 * lumaStride + 4 * colourStride));
    std::uint8_t* luma = ring.data();
    std::uint8_t* us = luma + 4 * lumaStride;
    std::uint8_t* vs = us + 2 * colourStride;
    colour::RowStretch lumaRows(height, outHeight);
    colour::RowStretch uRows(height / 2, outHeight / 2);
    colour::RowStretch vRows(height / 2, outHeight / 2);
    for (int pair = 0; pair < height / 2; ++pair) {
        const int row = 2 * pair;
        const std::uint8_t* pixels = argb + size_t(row) * size_t(argbStride);
        convert(pixels, argbStride, width, luma + (row % 4) * lumaStride, lumaStride,
                us + (pair % 2) * colourStride, vs + (pair % 2) * colourStride,
                row + 3 < height ? pixels + 2 * size_t(argbStride) : nullptr);
        lumaRows.emit(row + 1, luma, lumaStride, 4, out.y, out.yStride, width);
        uRows.emit(pair, us, colourStride, 2, out.u, out.uStride, width / 2);
        vRows.emit(pair, vs, colourStride, 2, out.v, out.vStride, width / 2);
    }
}

} // namespace orvane
