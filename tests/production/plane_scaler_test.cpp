// Plane scaling against libyuv's own, byte for byte, with the AVX2 column filter and without: the sizes
// production uses (800 × 450 into 1920 × 1088, 1024 × 576 into 720 × 576, and their colour planes) and
// awkward ones (widths that end runs short, steps near one source column per output and near two, three
// rows).
#include "production/frame_colour_rows.h"
#include "production/plane_scaler.h"

#include <libyuv/scale.h>

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orvane {
namespace {

struct Size {
    int width, height;
};

TEST(PlaneScalerTest, GivesLibyuvsBytes) {
    struct Case {
        Size from, to;
        libyuv::FilterMode filter; // as the frame converter asks libyuv
    };
    const auto enlarging = libyuv::kFilterBilinear, narrowing = libyuv::kFilterBox;
    const Case cases[] = {
        {{800, 450}, {1920, 1088}, enlarging}, {{400, 225}, {960, 544}, enlarging},
        {{100, 50}, {333, 77}, enlarging},     {{17, 3}, {18, 4}, enlarging},
        {{3, 2}, {7, 3}, enlarging},           {{640, 360}, {1920, 1088}, enlarging},
        {{30, 20}, {31, 300}, enlarging},      {{720, 576}, {1918, 1087}, enlarging},
        {{1024, 576}, {720, 576}, narrowing},  {{512, 288}, {360, 288}, narrowing},
        {{100, 10}, {99, 10}, narrowing},      {{100, 10}, {51, 10}, narrowing},
        {{100, 10}, {40, 10}, narrowing},      {{33, 4}, {17, 4}, narrowing},
    };
    std::mt19937 random(7);
    for (const Case c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.from.width << "x" << c.from.height << " into " << c.to.width << "x" << c.to.height);
        ASSERT_NE(PlaneScaler::kindOf(c.from.width, c.from.height, c.to.width, c.to.height),
                  PlaneScaler::Kind::Other);
        const int fromStride = c.from.width + 5, toStride = c.to.width + 3;
        std::vector<std::uint8_t> from(size_t(fromStride * c.from.height));
        for (std::uint8_t& b : from)
            b = std::uint8_t(random());
        std::vector<std::uint8_t> want(size_t(toStride * c.to.height));
        libyuv::ScalePlane(from.data(), fromStride, c.from.width, c.from.height, want.data(), toStride,
                           c.to.width, c.to.height, c.filter);
        for (const bool vector : {false, true}) {
            if (vector && !colour::hasAvx2())
                continue;
            SCOPED_TRACE(vector ? "AVX2" : "plain");
            std::vector<std::uint8_t> got(want.size());
            PlaneScaler(c.from.width, c.from.height, c.to.width, c.to.height, vector)
                .scale(from.data(), fromStride, got.data(), toStride);
            for (int row = 0; row < c.to.height; ++row)
                ASSERT_TRUE(std::equal(got.begin() + row * toStride,
                                       got.begin() + row * toStride + c.to.width,
                                       want.begin() + row * toStride))
                    << "row " << row;
        }
    }
}

// Sizes libyuv treats otherwise are left to it.
TEST(PlaneScalerTest, LeavesOtherScalingsToLibyuv) {
    using Kind = PlaneScaler::Kind;
    EXPECT_EQ(PlaneScaler::kindOf(960, 544, 1920, 1088), Kind::Other);   // exact doubling
    EXPECT_EQ(PlaneScaler::kindOf(1920, 1080, 1920, 1088), Kind::Other); // only taller
    EXPECT_EQ(PlaneScaler::kindOf(1024, 576, 720, 540), Kind::Other);    // narrower and shorter
    EXPECT_EQ(PlaneScaler::kindOf(1, 10, 4, 20), Kind::Other);           // one column
    EXPECT_EQ(PlaneScaler::kindOf(99, 10, 33, 10), Kind::Other);         // a third
    EXPECT_EQ(PlaneScaler::kindOf(961, 544, 1920, 1088), Kind::Enlarging);
    EXPECT_EQ(PlaneScaler::kindOf(1024, 576, 720, 576), Kind::Narrowing);
}

} // namespace
} // namespace orvane
