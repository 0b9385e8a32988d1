#include "production/plane_scaler.h"

#include <libyuv/planar_functions.h>

#include <immintrin.h>

#include <algorithm>
#include <cassert>

namespace orvane {

int enlargingStep(int from, int to) {
    return int(((std::int64_t(from) << 16) - 0x00010001) / (to - 1));
}

namespace {

// libyuv's 16.16 step for shrinking (its first position is half a step in, less half a source sample).
int shrinkingStep(int from, int to) {
    return int((std::int64_t(from) << 16) / to);
}

// One output byte between source bytes a and b at the 16.16 position's 7-bit fraction.
inline std::uint8_t blend(const std::uint8_t* source, int position) {
    const int f = (position >> 9) & 0x7f;
    const std::uint8_t* p = source + (position >> 16);
    return std::uint8_t(((128 - f) * p[0] + f * p[1] + 64) >> 7);
}

// The table's runs of sixteen columns with AVX2: each lane holds the sixteen source bytes its eight outputs
// read, the shuffle pairs them up per output, pmaddubsw weighs them (pixels made signed, as the weights reach
// 128).
__attribute__((target("avx2"))) void filterColumnsAvx2(const PlaneScaler::Run* runs, int count,
                                                       const int* positions, int width,
                                                       const std::uint8_t* source, std::uint8_t* out) {
    const __m256i sign = _mm256_set1_epi8(char(0x80));
    const __m256i round = _mm256_set1_epi16(0x4040); // 128 × 128 back, and a half
    for (int r = 0; r < count; ++r) {
        const PlaneScaler::Run& run = runs[r];
        const int column = 16 * r;
        if (!run.fits) {
            for (int j = column; j < std::min(column + 16, width); ++j)
                out[j] = blend(source, positions[j]);
            continue;
        }
        const __m256i bytes = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + run.first[0]))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + run.first[1])), 1);
        const __m256i pairs = _mm256_xor_si256(
            _mm256_shuffle_epi8(bytes, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.shuffle))),
            sign);
        const __m256i sums =
            _mm256_maddubs_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(run.weights)), pairs);
        const __m256i values = _mm256_srli_epi16(_mm256_add_epi16(sums, round), 7);
        const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(values, values), 0xd8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + column), _mm256_castsi256_si128(packed));
    }
}

} // namespace

PlaneScaler::Kind PlaneScaler::kindOf(int fromWidth, int fromHeight, int toWidth, int toHeight) {
    if (fromWidth < 2 || fromHeight < 2 || fromWidth >= 32768)
        return Kind::Other;
    const bool doubling = (toWidth + 1) / 2 == fromWidth && (toHeight + 1) / 2 == fromHeight;
    if (toWidth > fromWidth && toHeight > fromHeight && !doubling)
        return Kind::Enlarging;
    // Box filtering at the same height comes down to linear filtering across; a third is point sampled.
    if (toHeight == fromHeight && toWidth < fromWidth && toWidth > 0 && toWidth * 3 != fromWidth)
        return Kind::Narrowing;
    return Kind::Other;
}

PlaneScaler::PlaneScaler(int fromWidth, int fromHeight, int toWidth, int toHeight, bool vector)
    : m_kind(kindOf(fromWidth, fromHeight, toWidth, toHeight)), m_fromWidth(fromWidth),
      m_fromHeight(fromHeight), m_toWidth(toWidth), m_toHeight(toHeight), m_vector(vector) {
    assert(m_kind != Kind::Other);
    const bool enlarging = m_kind == Kind::Enlarging;
    const int step = enlarging ? enlargingStep(fromWidth, toWidth) : shrinkingStep(fromWidth, toWidth);
    if (enlarging)
        m_rowStep = enlargingStep(fromHeight, toHeight);
    for (int j = 0, x = enlarging ? 0 : (step >> 1) - 32768; j < toWidth; ++j, x += step)
        m_positions.push_back(x);
    for (int column = 0; column < toWidth; column += 16) {
        Run run{};
        run.fits = column + 16 <= toWidth;
        for (int k = 0; k < 16 && column + k < toWidth; ++k) {
            const int x = m_positions[size_t(column + k)];
            if (k % 8 == 0)
                run.first[k / 8] = x >> 16;
            const int at = (x >> 16) - run.first[k / 8];
            const int f = (x >> 9) & 0x7f;
            run.fits = run.fits && at + 1 < 16 && run.first[k / 8] + 16 <= fromWidth;
            run.shuffle[2 * k] = std::uint8_t(at);
            run.shuffle[2 * k + 1] = std::uint8_t(at + 1);
            run.weights[2 * k] = std::uint8_t(128 - f);
            run.weights[2 * k + 1] = std::uint8_t(f);
        }
        m_runs.push_back(run);
    }
}

void PlaneScaler::scale(const std::uint8_t* from, int fromStride, std::uint8_t* to, int toStride) const {
    if (m_kind == Kind::Enlarging) {
        enlarge(from, fromStride, to, toStride);
        return;
    }
    for (int row = 0; row < m_toHeight; ++row) // narrowing: row for row
        filterColumns(from + size_t(row) * size_t(fromStride), to + size_t(row) * size_t(toStride));
}

void PlaneScaler::filterColumns(const std::uint8_t* source, std::uint8_t* out) const {
    if (m_vector) {
        filterColumnsAvx2(m_runs.data(), int(m_runs.size()), m_positions.data(), m_toWidth, source, out);
        return;
    }
    for (int j = 0; j < m_toWidth; ++j)
        out[j] = blend(source, m_positions[size_t(j)]);
}

// libyuv's row loop: two filtered source rows in turn, the output rows interpolated between them (8-bit
// fraction), a source row filtered whenever the position passes to the next one, positions held at the last
// row.
void PlaneScaler::enlarge(const std::uint8_t* from, int fromStride, std::uint8_t* to, int toStride) const {
    const int last = (m_fromHeight - 1) << 16;
    const int rowBytes = (m_toWidth + 31) & ~31;
    thread_local std::vector<std::uint8_t> buffer;
    buffer.resize(size_t(2 * rowBytes));
    std::uint8_t* row = buffer.data();
    int rowStride = rowBytes;
    int y = 0;
    int previous = 0;
    const std::uint8_t* source = from;
    filterColumns(source, row);
    source += fromStride; // at least two rows
    filterColumns(source, row + rowStride);
    if (m_fromHeight > 2)
        source += fromStride;
    for (int j = 0; j < m_toHeight; ++j, y += m_rowStep) {
        int index = y >> 16;
        if (index != previous) {
            if (y > last) {
                y = last;
                index = y >> 16;
                source = from + size_t(index) * size_t(fromStride);
            }
            if (index != previous) {
                filterColumns(source, row);
                row += rowStride;
                rowStride = -rowStride;
                previous = index;
                if (y + 65536 < last)
                    source += fromStride;
            }
        }
        libyuv::InterpolatePlane(row, 0, row + rowStride, 0, to + size_t(j) * size_t(toStride), 0, m_toWidth,
                                 1, (y >> 8) & 255);
    }
}

} // namespace orvane
