// Plane enlargement against libyuv's own bilinear scaling, byte for byte, with the AVX2 column filter and
// without: the sizes production uses (800 × 450 and its colour planes into 1920 × 1088) and awkward ones
// (widths that end runs short, steps near one source column per output, three rows).
#include "production/frame_colour_rows.h"
#include "production/plane_enlarger.h"

#include <libyuv/scale.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orvane {
namespace {

struct Size {
    int width, height;
};

TEST(PlaneEnlargerTest, GivesLibyuvsBilinearBytes) {
    struct Case {
        Size from, to;
    };
    const Case cases[] = {{{800, 450}, {1920, 1088}}, {{400, 225}, {960, 544}},  {{100, 50}, {333, 77}},
                          {{17, 3}, {18, 4}},         {{3, 2}, {7, 3}},          {{640, 360}, {1920, 1088}},
                          {{30, 20}, {31, 300}},      {{720, 576}, {1918, 1087}}};
    std::mt19937 random(7);
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.width << "x" << c.from.height << " into " << c.to.width << "x" << c.to.height);
        ASSERT_TRUE(PlaneEnlarger::handles(c.from.width, c.from.height, c.to.width, c.to.height));
        const int fromStride = c.from.width + 5, toStride = c.to.width + 3;
        std::vector<std::uint8_t> from(size_t(fromStride * c.from.height));
        for (std::uint8_t& b : from)
            b = std::uint8_t(random());
        std::vector<std::uint8_t> want(size_t(toStride * c.to.height));
        libyuv::ScalePlane(from.data(), fromStride, c.from.width, c.from.height, want.data(), toStride,
                           c.to.width, c.to.height, libyuv::kFilterBilinear);
        for (const bool vector : {false, true}) {
            if (vector && !colour::hasAvx2())
                continue;
            SCOPED_TRACE(vector ? "AVX2" : "plain");
            std::vector<std::uint8_t> got(want.size());
            PlaneEnlarger(c.from.width, c.from.height, c.to.width, c.to.height, vector)
                .enlarge(from.data(), fromStride, got.data(), toStride);
            for (int row = 0; row < c.to.height; ++row)
                ASSERT_TRUE(std::equal(got.begin() + row * toStride,
                                       got.begin() + row * toStride + c.to.width,
                                       want.begin() + row * toStride))
                    << "row " << row;
        }
    }
}

// Sizes libyuv treats otherwise are left to it.
TEST(PlaneEnlargerTest, LeavesOtherScalingsToLibyuv) {
    EXPECT_FALSE(PlaneEnlarger::handles(960, 544, 1920, 1088));   // exact doubling
    EXPECT_FALSE(PlaneEnlarger::handles(1920, 1080, 1920, 1088)); // only taller
    EXPECT_FALSE(PlaneEnlarger::handles(1024, 576, 720, 576));    // narrower
    EXPECT_FALSE(PlaneEnlarger::handles(1, 10, 4, 20));           // one column
    EXPECT_TRUE(PlaneEnlarger::handles(961, 544, 1920, 1088));
}

} // namespace
} // namespace orvane
