// Renders a template-like movie (a background picture and five moving 1920 x 1080 photos) with the movie
// player and, as the reference, draws the same pictures at the same places with QPainter.
#include "playback/flash_player.h"
#include "support/movie_fixture.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace orvane;

namespace {

// Frames per movie and per timed loop. `at()` divides by kFrames - 1, so frame 0 sits at a layer's
// from point and frame 249 at its to point.
constexpr int kFrames = 250;
// Each load, rebind and reference decode is repeated kLoads times and reported as the median,
// which is the third of the five sorted samples.
constexpr int kLoads = 5;
const QSize kDesign(1920, 1080);

// Draws a repeatable picture for a seed. The gradient hues step 60 degrees per seed (seed 2 runs
// from 120 to 240), and the 300 ellipses come from a generator seeded with the same value, so
// equal seeds give equal pixels.
QImage photo(int seed) {
    QImage image(kDesign, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, kDesign.width(), kDesign.height());
    gradient.setColorAt(0, QColor::fromHsv(seed * 60 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 60 + 120) % 360, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 300; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPointF(random.bounded(kDesign.width()), random.bounded(kDesign.height())),
                            random.bounded(10, 120), random.bounded(10, 120));
    }
    return image;
}

// Milliseconds as a double, so frame times below one millisecond keep their fraction.
double msSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// Takes the vector by value, so sorting leaves the caller's samples alone. For an even count it
// picks the upper middle (size 4 gives index 2). It needs at least one value, and every caller
// passes kLoads samples.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Linear interpolation in design coordinates. For from (-200, 0), to (100, 120) and frame 83, the
// factor is 83 / 249, about 0.333, which gives (-100, 40) once QPoint rounds.
QPoint at(const test::MovieImageLayer& layer, int frame) {
    return layer.from + (layer.to - layer.from) * (double(frame) / (kFrames - 1));
}

// Times only setFrameNum and render over every frame into one reused target. The caller renders
// once at this size beforehand, so one-time setup for the size stays off the clock.
double playerMsPerFrame(FlashPlayer& player, QSize size) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < kFrames; ++frame) {
        player.setFrameNum(frame);
        player.render(target);
    }
    return msSince(timer) / kFrames;
}

// Draws the same frames by hand. The painter is scaled from the 1920 x 1080 design to the target
// (0.4167 on both axes for 800 x 450), and pictures and layers are paired by index.
double painterMsPerFrame(const QImage& background, const std::vector<QImage>& pictures,
                         const std::vector<test::MovieImageLayer>& layers, QSize size) {
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < kFrames; ++frame) {
        // The target is reused across frames, so each frame starts from a cleared image, as a
        // fresh render would.
        target.fill(Qt::transparent);
        // A new painter per frame, so the scale below is set once per frame and never piles up
        // across frames.
        QPainter painter(&target);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.scale(double(size.width()) / kDesign.width(), double(size.height()) / kDesign.height());
        painter.drawImage(0, 0, background);
        for (size_t i = 0; i < layers.size(); ++i)
            painter.drawImage(at(layers[i], frame), pictures[i]);
    }
    return msSince(timer) / kFrames;
}

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform only when none is set, so the bench runs without a
    // display and an explicit choice is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;

    test::MovieSpec spec;
    spec.frameCount = kFrames;
    spec.backgroundPicture = QStringLiteral("wj_y_l_b_j.jpg");
    // Seed 9 keeps the background different from the five pictures, which use seeds 0 to 4.
    photo(9).save(dir.filePath(spec.backgroundPicture), "JPEG", 90);
    // Two full-frame pictures (passed on as they are) and three that must be scaled, as in combo templates.
    const QSize declared[] = {QSize(1920, 1080), QSize(1920, 1080), QSize(960, 540), QSize(960, 540),
                              QSize(960, 540)};
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("pic_%1.jpg").arg(i + 1);
        photo(i).save(dir.filePath(name), "JPEG", 90);
        // Layer i starts at (-200 + 150 i, 40 i) and moves by (300, 120) over the movie, so layer
        // 0 starts partly left of the frame.
        const QPoint from(-200 + 150 * i, 40 * i);
        spec.images.push_back({name, QString(), declared[i], from, from + QPoint(300, 120), {}});
    }
    const QString moviePath = test::writeMovie(dir.filePath(QStringLiteral("wj_y_l_1.rar")), spec);

    FlashPlayer player;
    std::vector<double> loads;
    for (int i = 0; i < kLoads; ++i) {
        QElapsedTimer timer;
        timer.start();
        // A failed load ends the bench with exit code 1 before anything is printed.
        if (!player.setMovie(moviePath).ok())
            return 1;
        // Showing the movie is part of loading it.
        player.renderFrame(QSize(16, 9));
        loads.push_back(msSince(timer));
    }
    // Binding changes load the document again on the next render.
    std::vector<double> rebinds;
    for (int i = 0; i < kLoads; ++i) {
        // Alternates the value so every iteration is a change: i = 0 sets 40, i = 1 sets 0.
        player.setVariable(kBackgroundTransparencyVariable, QString::number(i % 2 ? 0 : 40));
        QElapsedTimer timer;
        timer.start();
        player.renderFrame(QSize(16, 9));
        rebinds.push_back(msSince(timer));
    }
    // The last rebind (i = 4) left 40, so this is one more change. Its reload falls on the untimed
    // renderFrame before each frame timing.
    player.setVariable(kBackgroundTransparencyVariable, QStringLiteral("0"));

    // Reference for the load: decoding the six JPEG files and scaling the three smaller ones.
    std::vector<double> decodes;
    QImage background;
    std::vector<QImage> pictures;
    for (int i = 0; i < kLoads; ++i) {
        QElapsedTimer timer;
        timer.start();
        // Repeated kLoads times. The pictures from the last pass are kept for the painter
        // reference.
        background = QImage(dir.filePath(spec.backgroundPicture));
        pictures.clear();
        // Full-size pictures are still scaled to their own size, and the 960 x 540 ones are halved
        // on each side. All are converted to premultiplied ARGB, the target's format.
        for (int p = 0; p < 5; ++p)
            pictures.push_back(QImage(dir.filePath(spec.images[p].file))
                                   .scaled(declared[p], Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied));
        decodes.push_back(msSince(timer));
    }

    std::printf("movie: background + 5 moving 1920x1080 JPEG pictures, %d frames\n", kFrames);
    std::printf("load:   %7.1f ms (median of %d)   reference decode+scale %6.1f ms   ratio %.2f\n",
                median(loads), kLoads, median(decodes), median(loads) / median(decodes));
    std::printf("rebind: %7.1f ms (num_stop change, next render)   ratio to decode %.2f\n", median(rebinds),
                median(rebinds) / median(decodes));
    // Each size renders once untimed, then times the player and the painter reference over
    // identical frames.
    for (const QSize size : {QSize(1920, 1080), QSize(800, 450)}) {
        player.renderFrame(size);
        const double movie = playerMsPerFrame(player, size);
        const double reference = painterMsPerFrame(background, pictures, spec.images, size);
        std::printf("%4dx%-4d: %6.2f ms/frame   QPainter reference %6.2f ms/frame   ratio %.2f\n",
                    size.width(), size.height(), movie, reference, movie / reference);
    }
    return 0;
}
