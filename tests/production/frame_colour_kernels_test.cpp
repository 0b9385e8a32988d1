// The colour conversion's vector kernels against plain C++ on awkward content: random pixels (alpha
// included), extremes that saturate, widths that leave every kind of tail, rows with padding that must stay
// untouched. Also the stretch done while converting against libyuv's own plane scaling.
#include "production/frame_colour.h"
#include "production/frame_colour_rows.h"

#include <libyuv/scale.h>

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace orvane {
namespace {

constexpr std::uint8_t kCanary = 0xa5;

// Random pixels, a third of the bytes at 0 or 255, rows padded with a stride beyond the width.
struct Picture {
    int width, height, stride;
    std::vector<std::uint8_t> bytes;
};

Picture randomPicture(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Picture p{width, height, width * 4 + 12, {}};
    p.bytes.resize(size_t(p.stride) * size_t(height));
    for (std::uint8_t& b : p.bytes) {
        const unsigned r = random();
        b = std::uint8_t(r % 3 == 0 ? ((r >> 8) & 1) * 255 : r >> 16);
    }
    return p;
}

// Three planes with padding (filled with a canary) after each row.
struct Planes {
    int width, height;
    std::array<std::vector<std::uint8_t>, 3> data;
    std::array<int, 3> stride;

    Planes(int w, int h) : width(w), height(h) {
        for (int plane = 0; plane < 3; ++plane) {
            const int shift = plane ? 1 : 0;
            stride[size_t(plane)] = (w >> shift) + 7;
            data[size_t(plane)].assign(size_t(stride[size_t(plane)]) * size_t(h >> shift), kCanary);
        }
    }
    I420Target target() {
        return {data[0].data(), stride[0], data[1].data(), stride[1], data[2].data(), stride[2]};
    }
    // The plane's samples without the padding; padding must hold the canary still.
    std::vector<std::uint8_t> samples(int plane) const {
        const int shift = plane ? 1 : 0;
        const int w = width >> shift;
        std::vector<std::uint8_t> out;
        for (int row = 0; row < height >> shift; ++row) {
            const std::uint8_t* line =
                data[size_t(plane)].data() + size_t(row) * size_t(stride[size_t(plane)]);
            out.insert(out.end(), line, line + w);
            for (int x = w; x < stride[size_t(plane)]; ++x)
                EXPECT_EQ(line[x], kCanary) << "plane " << plane << " row " << row << " padding " << x;
        }
        return out;
    }
};

Planes convert(const Picture& p, ColourKernel kernel) {
    Planes out(p.width, p.height);
    I420Target t = out.target();
    argbToSitedI420(p.bytes.data(), p.stride, p.width, p.height, t.y, t.yStride, t.u, t.uStride, t.v,
                    t.vStride, kernel);
    return out;
}

const int kWidths[] = {2, 4, 18, 30, 32, 34, 62, 64, 66, 98, 1922};

TEST(FrameColourKernelsTest, Avx2GivesTheExactPathsBytes) {
    if (!colour::hasAvx2())
        GTEST_SKIP() << "this processor has no AVX2";
    for (const int width : kWidths) {
        SCOPED_TRACE(width);
        const Picture picture = randomPicture(width, 6, unsigned(width));
        const Planes exact = convert(picture, ColourKernel::Exact);
        const Planes avx2 = convert(picture, ColourKernel::Avx2);
        for (int plane = 0; plane < 3; ++plane)
            ASSERT_EQ(avx2.samples(plane), exact.samples(plane)) << "plane " << plane;
    }
}

// Processors without AVX2 take libyuv's luma (7-bit coefficients: at most a level off) and the same colour.
TEST(FrameColourKernelsTest, Sse2GivesTheSameColourAndLumaWithinALevel) {
    for (const int width : kWidths) {
        SCOPED_TRACE(width);
        const Picture picture = randomPicture(width, 4, 100u + unsigned(width));
        const Planes exact = convert(picture, ColourKernel::Exact);
        const Planes sse2 = convert(picture, ColourKernel::Sse2);
        ASSERT_EQ(sse2.samples(1), exact.samples(1));
        ASSERT_EQ(sse2.samples(2), exact.samples(2));
        const std::vector<std::uint8_t> a = sse2.samples(0), b = exact.samples(0);
        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR(a[i], b[i], 1) << "pixel " << i;
    }
}

// Stretching while converting gives what converting and then scaling each plane with libyuv gives.
TEST(FrameColourKernelsTest, StretchedWhileConvertingMatchesLibyuvScaling) {
    struct Case {
        int width, height, outHeight;
    };
    for (const ColourKernel kernel : {ColourKernel::Fastest, ColourKernel::Sse2}) {
        for (const Case c : {Case{1920, 1080, 1088}, Case{34, 2, 4}, Case{66, 6, 8}, Case{18, 10, 30},
                             Case{64, 576, 578}, Case{98, 8, 8}}) {
            SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.outHeight
                                            << " kernel " << int(kernel));
            const Picture picture = randomPicture(c.width, c.height, unsigned(c.height));
            Planes unscaled = convert(picture, kernel);
            Planes want(c.width, c.outHeight);
            libyuv::I420Scale(unscaled.data[0].data(), unscaled.stride[0], unscaled.data[1].data(),
                              unscaled.stride[1], unscaled.data[2].data(), unscaled.stride[2], c.width,
                              c.height, want.data[0].data(), want.stride[0], want.data[1].data(),
                              want.stride[1], want.data[2].data(), want.stride[2], c.width, c.outHeight,
                              libyuv::kFilterBilinear);
            Planes got(c.width, c.outHeight);
            argbToSitedI420Stretched(picture.bytes.data(), picture.stride, c.width, c.height, got.target(),
                                     c.outHeight, kernel);
            for (int plane = 0; plane < 3; ++plane)
                ASSERT_EQ(got.samples(plane), want.samples(plane)) << "plane " << plane;
        }
    }
}

} // namespace
} // namespace orvane
