// Production overlays of the demo album with seeded automatic effects: 900 frames at 1920 x 1080 through the
// effect stepper (frames decoded ahead on worker threads), against decoding every overlay's PNG with QImage
// as it is shown, and against rendering a template-like movie with the movie player.
#include "album/album_session.h"
#include "album/interaction.h"
#include "flows/effect_import_hooks.h"
#include "effects/effect_stepper.h"
#include "library/template_index.h"
#include "flows/photo_import.h"
#include "playback/flash_player.h"
#include "support/movie_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

using namespace orvane;

namespace {

constexpr int kFrames = 900;
const QSize kRender(1920, 1080);

double msSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// The demo album: demo photos imported with automatic text and picture effects, seeded.
bool makeAlbum(AlbumSession& session, const QString& program) {
    SilentInteraction quiet;
    session.programFolder = program;
    session.random.seed(11);
    session.systemSettings.wenzitexiao_zidong = QString::fromLatin1(token::wenzitexiao_tianjia);
    session.systemSettings.huamiantexiao_zidong = QString::fromLatin1(token::huamiantexiao_tianjia);
    if (!loadTemplateLibrary(session, quiet).ok())
        return false;
    QStringList photos;
    for (const QString& name :
         QDir(program + QStringLiteral("/demo-photos")).entryList({QStringLiteral("*.jpg")}))
        photos << program + QStringLiteral("/demo-photos/") + name;
    ImportHooks hooks;
    setEffectImportHooks(hooks, QStringLiteral("120000"));
    addPhotosWithLibraryTemplates(session, photos, quiet, hooks);
    return !session.TForm32_ListView_Image.empty();
}

// Template-like movie: a background and five moving 1920 x 1080 pictures, rendered frame by frame.
double movieMsPerFrame(int frames) {
    QTemporaryDir dir;
    test::MovieSpec spec;
    spec.frameCount = frames;
    spec.backgroundPicture = QStringLiteral("wj_y_l_b_j.jpg");
    test::writePicture(dir.filePath(spec.backgroundPicture), kRender, QColor(40, 90, 140));
    for (int i = 0; i < 5; ++i) {
        const QString name = QStringLiteral("pic_%1.jpg").arg(i + 1);
        test::writePicture(dir.filePath(name), kRender, QColor::fromHsv(i * 60, 160, 200));
        spec.images.push_back(
            {name, QString(), kRender, QPoint(-200 + 150 * i, 40 * i), QPoint(100 + 150 * i, 160), {}});
    }
    FlashPlayer player;
    if (!player.setMovie(test::writeMovie(dir.filePath(QStringLiteral("movie.rar")), spec)).ok())
        return -1;
    QImage target(kRender, QImage::Format_ARGB32_Premultiplied);
    player.render(target);
    QElapsedTimer timer;
    timer.start();
    for (int frame = 0; frame < frames; ++frame) {
        player.setFrameNum(frame);
        player.render(target);
    }
    return msSince(timer) / frames;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const QString program =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath();
    AlbumSession session;
    if (!makeAlbum(session, program)) {
        std::fprintf(stderr, "no demo album with picture effects in %s (pass the program folder)\n",
                     qPrintable(program));
        return 1;
    }

    // The stepper as production runs it, drawing every overlay onto the frame.
    QImage frame(kRender, QImage::Format_ARGB32_Premultiplied);
    std::vector<QStringList> shown(kFrames);
    std::size_t overlays = 0;
    auto stepper = makeEffectStepper(session, EffectSetting::Production, kRender);
    QElapsedTimer timer;
    timer.start();
    qint64 steppingNs = 0; // inside step(): waiting for frames not yet decoded ahead
    stepper->begin();
    for (int f = 0; f < kFrames; ++f) {
        QElapsedTimer inStep;
        inStep.start();
        const std::vector<EffectOverlay> step = stepper->step(f);
        steppingNs += inStep.nsecsElapsed();
        frame.fill(Qt::black);
        QPainter painter(&frame);
        drawEffectOverlays(painter, step);
        for (const EffectOverlay& o : step)
            shown[size_t(f)] << o.file;
        overlays += step.size();
    }
    stepper->end();
    const double stepped = msSince(timer) / kFrames;

    // Reference: each overlay's PNG decoded with QImage when it is shown, then drawn.
    timer.restart();
    for (int f = 0; f < kFrames; ++f) {
        frame.fill(Qt::black);
        QPainter painter(&frame);
        for (const QString& file : shown[size_t(f)])
            painter.drawImage(QPoint(0, 0), QImage(file));
    }
    const double decoded = msSince(timer) / kFrames;
    const double movie = movieMsPerFrame(250);

    std::printf("demo album: %zu picture and %zu text effects, %d frames at %dx%d, %.2f overlays a frame\n",
                session.TForm32_ListView_Image.size(), session.TForm33_ListView_Image.size(), kFrames,
                kRender.width(), kRender.height(), double(overlays) / kFrames);
    std::printf("effect stepper (decoded ahead) + drawing: %7.2f ms/frame, of it in step() %.2f ms\n",
                stepped, steppingNs / 1e6 / kFrames);
    std::printf("QImage decode when shown + drawing:       %7.2f ms/frame   ratio stepper/decode %.2f\n",
                decoded, stepped / decoded);
    std::printf("template-like movie render:               %7.2f ms/frame   ratio stepper/movie  %.2f\n",
                movie, stepped / movie);
    return 0;
}
