// The colour conversion of album frames as production hands them to the encoder, the frame converter of
// today against the SSE2 path it had before (luma in a libyuv pass of its own, colour with SSE2, then
// libyuv's I420Scale over the converted planes wherever the frame has another size), in the same run:
// processor time per frame for 1920 × 1080 pictures into frames of their own size and into 1920 × 1088 (now
// stretched in the conversion's own pass), for 800 × 450 pictures into 1920 × 1088 and 1024 × 576 ones into
// 720 × 576. Also the conversion of pixels already in the caches (its arithmetic alone) and one plain read of
// a 1920 × 1080 frame's pixels (the memory's floor). Four different pictures in turn (34 MB at 1920 × 1080:
// more than the second-level cache holds); each figure is the median of fifteen runs.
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

using Work = std::function<void(const QImage&)>;

volatile long long g_sink = 0;
int g_frames = 20;
constexpr int kRuns = 15;

// Processor milliseconds per frame of `work` over g_frames frames, the pictures in turn.
double msPerFrame(const std::vector<QImage>& pictures, const Work& work) {
    const double start = threadSeconds();
    for (int i = 0; i < g_frames; ++i)
        work(pictures[size_t(i) % pictures.size()]);
    return 1000 * (threadSeconds() - start) / g_frames;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Both ways frame by frame in turn, each on another picture, so that the two see the same machine: a busy
// neighbour or a cold cache costs both alike. Prints the medians of kRuns runs and their ratio.
void compare(const QString& name, const std::vector<QImage>& pictures, const Work& before, const Work& now) {
    std::vector<double> a, b;
    for (int run = 0; run < kRuns; ++run) {
        double old = 0, fresh = 0;
        for (int i = 0; i < g_frames; ++i) {
            const double start = threadSeconds();
            before(pictures[size_t(i) % pictures.size()]);
            const double middle = threadSeconds();
            now(pictures[size_t(i + 2) % pictures.size()]);
            old += middle - start;
            fresh += threadSeconds() - middle;
        }
        a.push_back(1000 * old / g_frames);
        b.push_back(1000 * fresh / g_frames);
    }
    const double old = median(a), fresh = median(b);
    std::printf("%-36s before %6.3f ms   now %6.3f ms   %5.2f× faster\n", qPrintable(name), old, fresh,
                old / fresh);
}

// A new 4:2:0 frame, as the converter makes one for every picture.
media::FramePtr newFrame(QSize size) {
    media::FramePtr frame(av_frame_alloc());
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = size.width();
    frame->height = size.height();
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        std::abort();
    return frame;
}

// The converter as it was: the SSE2 path at the picture's size, then libyuv's scaling into the frame (box
// filtering when shrinking, bilinear when enlarging) where the sizes differ.
class PreviousConverter {
public:
    explicit PreviousConverter(QSize frame) : m_frame(frame) {}
    void convert(const QImage& p) {
        media::FramePtr frame = newFrame(m_frame);
        AVFrame* target = frame.get();
        if (p.size() != m_frame) {
            if (!m_unscaled)
                m_unscaled = newFrame(p.size());
            target = m_unscaled.get();
        }
        argbToSitedI420(p.constBits(), int(p.bytesPerLine()), p.width(), p.height(), target->data[0],
                        target->linesize[0], target->data[1], target->linesize[1], target->data[2],
                        target->linesize[2], ColourKernel::Sse2);
        if (p.size() == m_frame)
            return;
        const bool shrinking = m_frame.width() <= p.width() && m_frame.height() <= p.height();
        const AVFrame& own = *m_unscaled;
        libyuv::I420Scale(own.data[0], own.linesize[0], own.data[1], own.linesize[1], own.data[2],
                          own.linesize[2], p.width(), p.height(), frame->data[0], frame->linesize[0],
                          frame->data[1], frame->linesize[1], frame->data[2], frame->linesize[2],
                          m_frame.width(), m_frame.height(),
                          shrinking ? libyuv::kFilterBox : libyuv::kFilterBilinear);
    }

private:
    QSize m_frame;
    media::FramePtr m_unscaled;
};

std::vector<QImage> picturesOf(QSize size) {
    std::vector<QImage> pictures;
    for (int i = 0; i < 4; ++i) {
        const QImage full = albumPicture(i * 150);
        pictures.push_back(
            size == full.size() ? full : full.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    return pictures;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        g_frames = std::max(1, std::atoi(argv[1]));
    std::printf("frame converter, processor ms per frame (median of %d runs of %d frames)\n", kRuns,
                g_frames);
    struct Case {
        QSize picture, frame;
    };
    for (const Case c : {Case{{1920, 1080}, {1920, 1080}}, Case{{1920, 1080}, {1920, 1088}},
                         Case{{800, 450}, {1920, 1088}}, Case{{1024, 576}, {720, 576}}}) {
        const std::vector<QImage> pictures = picturesOf(c.picture);
        PreviousConverter before(c.frame);
        MediaFrameConverter now(c.frame);
        compare(
            QStringLiteral("%1 × %2 into %3 × %4")
                .arg(c.picture.width())
                .arg(c.picture.height())
                .arg(c.frame.width())
                .arg(c.frame.height()),
            pictures, [&](const QImage& p) { before.convert(p); }, [&](const QImage& p) { now.convert(p); });
    }

    const std::vector<QImage> pictures = picturesOf({1920, 1080});
    std::vector<std::uint8_t> planes(1920 * 16 * 3 / 2);
    std::vector<double> hot, floor;
    for (int run = 0; run < kRuns; ++run) {
        hot.push_back(msPerFrame(pictures, [&](const QImage& p) {
            for (int row = 0; row < p.height(); row += 16)
                argbToSitedI420(p.constBits(), int(p.bytesPerLine()), p.width(), 16, planes.data(), 1920,
                                planes.data() + 1920 * 16, 960, planes.data() + 1920 * 20, 960);
        }));
        floor.push_back(msPerFrame(pictures, [](const QImage& p) {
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
    std::printf("%-36s now %6.3f ms (the first 16 rows over and over)\n", "1920 × 1080, pixels in the cache",
                median(hot));
    std::printf("%-36s     %6.3f ms (the memory's floor)\n", "reading 1920 × 1080 pixels once",
                median(floor));
    return 0;
}
