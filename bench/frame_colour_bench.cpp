// The colour conversion of 1920 × 1080 album frames, the kernel this processor gets against the SSE2 path
// (luma in a libyuv pass of its own, colour with SSE2) in the same run: processor time per frame of the
// conversion alone, and of the conversion with the stretch into a 1920 × 1088 frame (before: conversion,
// then libyuv's I420Scale over the converted planes; now: in the conversion's own pass). Also the whole frame
// converter as production calls it, the conversion of pixels already in the caches (its arithmetic alone) and
// one plain read of the pixels (the memory's floor). Four different frames in turn (34 MB: more than the
// second-level cache holds); each figure is the median of fifteen runs.
//
// usage: orvane-bench-frame-colour [frames per run (default 20)]
#include "album_picture.h"
#include "production/frame_colour.h"
#include "production/media_frame_converter.h"

#include <QImage>

#include <libyuv/scale.h>

#include <emmintrin.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

using namespace orvane;

namespace {

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Planes of one 4:2:0 frame.
struct Frame {
    int width, height;
    std::vector<std::uint8_t> y, u, v;
    Frame(int w, int h)
        : width(w), height(h), y(size_t(w) * size_t(h)), u(size_t(w / 2) * size_t(h / 2)), v(u.size()) {}
    I420Target target() { return {y.data(), width, u.data(), width / 2, v.data(), width / 2}; }
};

std::vector<QImage> g_pictures;
volatile long long g_sink = 0;
int g_frames = 20;
constexpr int kRuns = 15;

// Processor milliseconds per frame of `work` over g_frames frames, the pictures in turn.
double msPerFrame(const std::function<void(const QImage&)>& work) {
    const double start = threadSeconds();
    for (int i = 0; i < g_frames; ++i)
        work(g_pictures[size_t(i) % g_pictures.size()]);
    return 1000 * (threadSeconds() - start) / g_frames;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both ways frame by frame in turn, each on another picture, so that the two see the same machine: a busy
// neighbour or a cold cache costs both alike. Prints the medians of kRuns runs and their ratio.
void compare(const char* name, const std::function<void(const QImage&)>& before,
             const std::function<void(const QImage&)>& now) {
    std::vector<double> a, b;
    for (int run = 0; run < kRuns; ++run) {
        double old = 0, fresh = 0;
        for (int i = 0; i < g_frames; ++i) {
            const double start = threadSeconds();
            before(g_pictures[size_t(i) % g_pictures.size()]);
            const double middle = threadSeconds();
            now(g_pictures[size_t(i + 2) % g_pictures.size()]);
            old += middle - start;
            fresh += threadSeconds() - middle;
        }
        a.push_back(1000 * old / g_frames);
        b.push_back(1000 * fresh / g_frames);
    }
    const double old = median(a), fresh = median(b);
    std::printf("%-44s SSE2 %6.3f ms   now %6.3f ms   %5.2f× faster\n", name, old, fresh, old / fresh);
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        g_frames = std::max(1, std::atoi(argv[1]));
    for (int i = 0; i < 4; ++i)
        g_pictures.push_back(albumPicture(i * 150));
    const int w = 1920, h = 1080;
    std::printf(
        "colour conversion of a %d × %d frame, processor ms per frame (median of %d runs of %d frames)\n", w,
        h, kRuns, g_frames);

    Frame frame(w, h), tall(w, 1088);
    const auto convert = [&](ColourKernel kernel) {
        return [&frame, kernel](const QImage& p) {
            argbToSitedI420(p.constBits(), int(p.bytesPerLine()), p.width(), p.height(), frame.y.data(), w,
                            frame.u.data(), w / 2, frame.v.data(), w / 2, kernel);
        };
    };
    compare("conversion", convert(ColourKernel::Sse2), convert(ColourKernel::Fastest));

    const auto scaled = [&](const QImage& p) {
        convert(ColourKernel::Sse2)(p);
        libyuv::I420Scale(frame.y.data(), w, frame.u.data(), w / 2, frame.v.data(), w / 2, w, h,
                          tall.y.data(), w, tall.u.data(), w / 2, tall.v.data(), w / 2, w, 1088,
                          libyuv::kFilterBilinear);
    };
    const auto stretched = [&](const QImage& p) {
        argbToSitedI420Stretched(p.constBits(), int(p.bytesPerLine()), p.width(), p.height(), tall.target(),
                                 1088);
    };
    compare("conversion and stretch into 1920 × 1088", scaled, stretched);

    {
        std::vector<double> hot;
        for (int run = 0; run < 5; ++run)
            hot.push_back(msPerFrame([&](const QImage& p) {
                for (int r = 0; r < 1080; r += 16)
                    argbToSitedI420(p.constBits(), int(p.bytesPerLine()), p.width(), 16, frame.y.data(), w,
                                    frame.u.data(), w / 2, frame.v.data(), w / 2, ColourKernel::Fastest);
            }));
        std::printf("%-44s now %6.3f ms (16 rows at a time, again and again)\n",
                    "conversion of pixels already in the cache", median(hot));
    }
    MediaFrameConverter converter(QSize(w, 1088));
    std::vector<double> whole, floor;
    for (int run = 0; run < kRuns; ++run) {
        whole.push_back(msPerFrame([&](const QImage& p) { converter.convert(p); }));
        floor.push_back(msPerFrame([](const QImage& p) {
            const auto* words = reinterpret_cast<const __m128i*>(p.constBits());
            const qsizetype count = p.sizeInBytes() / 16;
            __m128i sums[4] = {};
            for (qsizetype i = 0; i + 4 <= count; i += 4)
                for (int k = 0; k < 4; ++k)
                    sums[k] = _mm_add_epi64(sums[k], _mm_loadu_si128(words + i + k));
            g_sink = _mm_cvtsi128_si64(
                _mm_add_epi64(_mm_add_epi64(sums[0], sums[1]), _mm_add_epi64(sums[2], sums[3])));
        }));
    }
    std::printf("%-44s now %6.3f ms (a new frame each time, as production)\n",
                "frame converter into 1920 × 1088", median(whole));
    std::printf("%-44s     %6.3f ms\n", "reading the pixels once (the memory's floor)", median(floor));
    return 0;
}
