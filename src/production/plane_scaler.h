#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// libyuv's 16.16 step between output rows or columns when it enlarges bilinearly: the last output sits just
// before the last source sample. More than one output.
int enlargingStep(int from, int to);

// One picture plane scaled to the byte as libyuv's ScalePlane scales it in the two cases the frame converter
// meets most: enlarged both ways with kFilterBilinear (800 × 450 into 1920 × 1088: its 16.16 positions, 7-bit
// column weights rounded once, its row loop and row interpolation) and made narrower at the same height with
// kFilterBox (1024 × 576 into 720 × 576, which libyuv filters linearly across). The column filter runs in
// AVX2 where the processor has it: a table made once per size gives each run of sixteen output columns its
// source bytes and weights, where libyuv steps column by column (nearly all of its time in these cases).
class PlaneScaler {
public:
    enum class Kind { Other, Enlarging, Narrowing };
    // Which of the cases the sizes are (Other: leave them to libyuv).
    static Kind kindOf(int fromWidth, int fromHeight, int toWidth, int toHeight);

    // vector: the AVX2 column filter (only where the processor has AVX2); otherwise plain C++, the same
    // bytes. The sizes must be of kind Enlarging or Narrowing.
    PlaneScaler(int fromWidth, int fromHeight, int toWidth, int toHeight, bool vector);

    void scale(const std::uint8_t* from, int fromStride, std::uint8_t* to, int toStride) const;

    // Sixteen output columns, eight per half: the first source column each half reads, and for each output
    // column its two source bytes' places relative to that (a shuffle) and their weights 128 - f, f.
    struct Run {
        int first[2];
        bool fits; // every byte read lies within 16 bytes from `first` and within the row
        std::uint8_t shuffle[32];
        std::uint8_t weights[32];
    };

private:
    void filterColumns(const std::uint8_t* source, std::uint8_t* out) const;
    void enlarge(const std::uint8_t* from, int fromStride, std::uint8_t* to, int toStride) const;

    Kind m_kind;
    int m_fromWidth, m_fromHeight, m_toWidth, m_toHeight;
    bool m_vector;
    int m_rowStep = 0;
    std::vector<int> m_positions; // 16.16 source position of every output column
    std::vector<Run> m_runs;
};

} // namespace orvane
