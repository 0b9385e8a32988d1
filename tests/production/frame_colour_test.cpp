// Colour quality of the frames handed to the encoder, against the ffmpeg command line converting the same
// pictures: luma and chroma PSNR against the exact BT.601 studio-range values of every pixel, the 4:2:0
// colour brought back to full resolution as an MPEG-2 player does (sited left and midway between rows).
#include "production/frame_colour.h"
#include "production/media_frame_converter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace orvane {
namespace {

const QSize kSize(960, 540);

struct Planes {
    std::vector<double> y, u, v; // u and v at full resolution
};

Planes exact(const QImage& picture) {
    Planes p;
    for (int row = 0; row < picture.height(); ++row)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, row);
            const double r = qRed(c), g = qGreen(c), b = qBlue(c);
            p.y.push_back(16 + (65.481 * r + 128.553 * g + 24.966 * b) / 255);
            p.u.push_back(128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255);
            p.v.push_back(128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255);
        }
    return p;
}

// A 4:2:0 colour plane (w/2 × h/2) at full resolution: each sample sits on an even column, midway between its
// two rows, and the pixels between samples are interpolated linearly.
std::vector<double> upsample(const std::vector<uint8_t>& plane, int width, int height) {
    const int cw = width / 2, ch = height / 2;
    const auto at = [&](int x, int y) {
        return double(plane[size_t(qBound(0, y, ch - 1) * cw + qBound(0, x, cw - 1))]);
    };
    std::vector<double> full;
    for (int y = 0; y < height; ++y) {
        const int j = y % 2 == 0 ? y / 2 - 1 : y / 2;
        const double lower = y % 2 == 0 ? 0.75 : 0.25; // weight of row j + 1
        for (int x = 0; x < width; ++x) {
            const auto column = [&](int i) { return at(i, j) * (1 - lower) + at(i, j + 1) * lower; };
            full.push_back(x % 2 == 0 ? column(x / 2) : (column(x / 2) + column(x / 2 + 1)) / 2);
        }
    }
    return full;
}

double psnr(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return 10 * std::log10(255.0 * 255.0 / std::max(sum / double(a.size()), 1e-9));
}

struct Quality {
    double y = 0, u = 0, v = 0;
};

Quality quality(const QImage& picture, const std::array<std::vector<uint8_t>, 3>& yuv) {
    const Planes truth = exact(picture);
    const int w = picture.width(), h = picture.height();
    std::vector<double> luma(yuv[0].begin(), yuv[0].end());
    return {psnr(truth.y, luma), psnr(truth.u, upsample(yuv[1], w, h)),
            psnr(truth.v, upsample(yuv[2], w, h))};
}

std::array<std::vector<uint8_t>, 3> ours(const QImage& picture, QSize frameSize = {}) {
    const QSize size = frameSize.isEmpty() ? picture.size() : frameSize;
    MediaFrameConverter converter(size);
    const media::FramePtr frame = converter.convert(picture);
    std::array<std::vector<uint8_t>, 3> yuv;
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        for (int row = 0; row < size.height() >> shift; ++row) {
            const uint8_t* line = frame->data[plane] + row * frame->linesize[plane];
            yuv[size_t(plane)].insert(yuv[size_t(plane)].end(), line, line + (size.width() >> shift));
        }
    }
    return yuv;
}

// The ffmpeg command line's own conversion of the same pixels (its defaults, as when it encodes a DVD).
std::array<std::vector<uint8_t>, 3> theirs(const QImage& picture, const QString& dir, QSize frameSize = {}) {
    const QSize size = frameSize.isEmpty() ? picture.size() : frameSize;
    QFile in(dir + QStringLiteral("/in.raw"));
    EXPECT_TRUE(in.open(QIODevice::WriteOnly));
    for (int row = 0; row < picture.height(); ++row)
        in.write(reinterpret_cast<const char*>(picture.constScanLine(row)), picture.width() * 4);
    in.close();
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-f"), QStringLiteral("rawvideo"), QStringLiteral("-pix_fmt"),
                  QStringLiteral("bgr0"), QStringLiteral("-s"),
                  QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height()), QStringLiteral("-i"),
                  in.fileName(), QStringLiteral("-vf"),
                  QStringLiteral("scale=%1:%2").arg(size.width()).arg(size.height()),
                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-f"),
                  QStringLiteral("rawvideo"), dir + QStringLiteral("/out.yuv")});
    EXPECT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0)
        << ffmpeg.readAllStandardError().constData();
    QFile out(dir + QStringLiteral("/out.yuv"));
    EXPECT_TRUE(out.open(QIODevice::ReadOnly));
    const QByteArray bytes = out.readAll();
    const size_t luma = size_t(size.width() * size.height());
    EXPECT_EQ(size_t(bytes.size()), luma * 3 / 2);
    std::array<std::vector<uint8_t>, 3> yuv;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    if (size_t(bytes.size()) == luma * 3 / 2) {
        yuv[0].assign(data, data + luma);
        yuv[1].assign(data + luma, data + luma * 5 / 4);
        yuv[2].assign(data + luma * 5 / 4, data + luma * 3 / 2);
    }
    return yuv;
}

// Hard coloured edges and thin lines: where 4:2:0 colour shows its faults.
QImage shapes() {
    QImage image(kSize, QImage::Format_RGB32);
    image.fill(QColor(30, 40, 60));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan, Qt::white};
    for (int i = 0; i < 14; ++i) {
        painter.setBrush(colours[i % 7]);
        painter.setPen(QPen(colours[(i + 3) % 7], 1 + i % 3));
        painter.drawEllipse(QPoint(60 + i * 63, 90 + (i * 97) % 360), 20 + i * 3, 40 - i);
    }
    for (int x = 0; x < kSize.width(); x += 7)
        painter.fillRect(x, 470, 1 + x % 3, 60, colours[x % 7]);
    for (int i = 0; i < 40; ++i) {
        painter.setPen(QPen(colours[i % 7], 1 + i % 2));
        painter.drawLine(20 + i * 22, 400, 40 + i * 22, 460);
    }
    return image;
}

std::vector<std::pair<QString, QImage>> pictures() {
    std::vector<std::pair<QString, QImage>> list{{QStringLiteral("shapes"), shapes()}};
    const QDir demo(qEnvironmentVariable("ORVANE_BIN_DIR") + QStringLiteral("/demo-photos"));
    const QStringList photos = demo.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (int i = 0; i < std::min<qsizetype>(2, photos.size()); ++i)
        list.emplace_back(photos[i], QImage(demo.filePath(photos[i]))
                                         .scaled(kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                         .convertToFormat(QImage::Format_RGB32));
    return list;
}

TEST(FrameColourTest, LumaAndChromaAtLeastAsCloseAsTheFfmpegCommandLine) {
    QTemporaryDir dir;
    const auto list = pictures();
    ASSERT_GE(list.size(), 3u) << "the demo photos beside the programs are missing";
    for (const auto& [name, picture] : list) {
        SCOPED_TRACE(name.toStdString());
        const Quality a = quality(picture, ours(picture));
        const Quality b = quality(picture, theirs(picture, dir.path()));
        std::printf("%-24s ours Y %.2f U %.2f V %.2f   ffmpeg Y %.2f U %.2f V %.2f dB\n", qPrintable(name),
                    a.y, a.u, a.v, b.y, b.u, b.v);
        EXPECT_GE(a.u, b.u);
        EXPECT_GE(a.v, b.v);
        // Luma is only rounded (15-bit coefficients; libyuv's 7-bit ones on processors without AVX2: a third of
        // a level at worst, far below what the encoder's quantisation takes away).
        EXPECT_GE(a.y, b.y - 0.6);
        EXPECT_GE(a.y, 57.0);
    }
}

double psnr(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    return psnr(std::vector<double>(a.begin(), a.end()), std::vector<double>(b.begin(), b.end()));
}

// Pictures stretched or shrunk into a frame of another size (1080 lines into 1088, 1024 columns into 720, 800
// × 450 into 1920 × 1088) come out as the ffmpeg command line scales them: nothing shifted, no plane mixed
// up.
TEST(FrameColourTest, ScaledPicturesMatchTheFfmpegCommandLine) {
    QTemporaryDir dir;
    const QImage picture = pictures().back().second;
    for (const QSize frame : {QSize(960, 544), QSize(676, 540), QSize(1920, 1088)}) {
        SCOPED_TRACE(frame.width());
        const auto a = ours(picture, frame);
        const auto b = theirs(picture, dir.path(), frame);
        EXPECT_GE(psnr(a[0], b[0]), 38.0);
        EXPECT_GE(psnr(a[1], b[1]), 40.0);
        EXPECT_GE(psnr(a[2], b[2]), 40.0);
    }
}

// The colour of a picture made of one colour stays that colour everywhere, edges included, in bands of any
// height (odd band counts, the last band short).
TEST(FrameColourTest, FlatColourStaysExactAtEveryEdge) {
    for (const QSize size : {QSize(2, 2), QSize(6, 34), QSize(64, 18)}) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 90));
        std::array<std::vector<uint8_t>, 3> yuv = ours(picture);
        const Planes truth = exact(picture);
        for (int plane = 0; plane < 3; ++plane) {
            const double want = plane == 0 ? truth.y[0] : plane == 1 ? truth.u[0] : truth.v[0];
            for (const uint8_t value : yuv[size_t(plane)])
                ASSERT_NEAR(value, want, 1.0)
                    << "plane " << plane << " size " << size.width() << "x" << size.height();
            ASSERT_EQ(yuv[size_t(plane)].size(), size_t(size.width() * size.height()) >> (plane ? 2 : 0));
        }
    }
}

} // namespace
} // namespace orvane
