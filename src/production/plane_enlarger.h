#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// One picture plane enlarged in both directions with bilinear filtering, to the byte what libyuv's ScalePlane
// gives with kFilterBilinear (its 16.16 positions, 7-bit column weights rounded once, its row interpolation),
// but with the column filter in AVX2 where the processor has it: a table made once per size gives each run of
// sixteen output columns its source bytes and weights, where libyuv steps column by column. An 800 × 450
// picture into a 1920 × 1088 frame spends most of its conversion time there.
class PlaneEnlarger {
public:
    // Whether the sizes are ones this enlarges as libyuv would: both larger, more than one source row and
    // column, and not the exact doubling that libyuv filters apart.
    static bool handles(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // vector: the AVX2 column filter (only where the processor has AVX2); otherwise plain C++, the same
    // bytes.
    PlaneEnlarger(int fromWidth, int fromHeight, int toWidth, int toHeight, bool vector);

    void enlarge(const std::uint8_t* from, int fromStride, std::uint8_t* to, int toStride) const;

    // Sixteen output columns: the first source column they read, and for each output column its two source
    // bytes' places relative to that (a shuffle) and their weights 128 - f, f.
    struct Run {
        int first;
        bool fits; // every byte read lies within 16 bytes from `first` and within the row
        std::uint8_t shuffle[32];
        std::uint8_t weights[32];
    };

private:
    void filterColumns(const std::uint8_t* source, std::uint8_t* out) const;

    int m_fromWidth, m_fromHeight, m_toWidth, m_toHeight;
    bool m_vector;
    int m_columnStep = 0, m_rowStep = 0;
    std::vector<int> m_positions; // 16.16 source position of every output column
    std::vector<Run> m_runs;
};

} // namespace orvane
