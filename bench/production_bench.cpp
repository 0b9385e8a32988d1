// Production of a one-minute album against the ffmpeg command line, in the same run: 20 generated
// 4000 × 3000 photos with the demo song and its lyric, music sync (the album lasts as the song), DVD at
// 1920 × 1088, 高清 (rendered at 1920 × 1080). Prints the real-time ratio (album seconds per production
// second, preparation included), the frames per second against ffmpeg encoding the same frames (a 300-frame
// excerpt, raw 4:2:0, same codec, rates and song) and the peak memory.
//
// usage: orvane-bench-production [photos (default 20)]   (runs on the library beside the executable)
#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "production/album_frame_renderer.h"
#include "production/album_production.h"
#include "production/media_format.h"
#include "production/output_rules.h"
#include "production/production_sink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <libyuv.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace orvane;

namespace {

constexpr int kExcerpt = 300;

QImage photo(int index) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor::fromHsv((index * 37) % 360, 140, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 80));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        painter.setBrush(QColor::fromHsv((i * 40 + index * 11) % 360, 170, 240));
        painter.drawEllipse(QPoint(300 + i * 420, 600 + (i * 331 + index * 97) % 1800), 260, 180);
    }
    return image;
}

struct QuietSink : ProductionSink {
    void log(const QString&) override {}
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int photoCount = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString program = QCoreApplication::applicationDirPath();
    const QString song = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.mp3");
    const QString lyric = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.lrc");
    QTemporaryDir dir;
    std::printf("writing %d photos of 4000x3000 ...\n", photoCount);
    QStringList photos;
    for (int i = 0; i < photoCount; ++i) {
        photos.append(dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
        photo(i).save(photos.back(), nullptr, 90);
    }

    AlbumSession session;
    session.programFolder = program;
    SilentInteraction interaction;
    if (!loadTemplateLibrary(session, interaction)) {
        std::fprintf(stderr, "no library beside %s\n", qPrintable(program));
        return 1;
    }
    session.random.seed(1);
    addPhotosWithLibraryTemplates(session, photos, interaction);
    importMusic(session, {song}, interaction);
    importLyrics(session, {lyric}, interaction);
    session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    prepareForType(session.outputSettings, QStringLiteral("DVD"));
    session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("bench");
    session.outputSettings.Edit_xiangce_baocun_weizhi = dir.path() + QLatin1Char('/');

    QuietSink sink;
    QElapsedTimer clock;
    clock.start();
    const double cpuBefore = cpuSeconds();
    const ProductionResult result = produceAlbum(session, sink, interaction);
    const double seconds = clock.nsecsElapsed() / 1e9;
    const double cpu = cpuSeconds() - cpuBefore;
    if (result.end != LaunchOutcome::Finished) {
        std::fprintf(stderr, "production failed: %s\n", qPrintable(result.error));
        return 1;
    }

    // The first frames again, as the encoder got them, kept as raw 4:2:0 for ffmpeg (outside the timing).
    const QString raw = dir.filePath(QStringLiteral("excerpt.yuv"));
    QFile excerpt(raw);
    excerpt.open(QIODevice::WriteOnly);
    Result<std::optional<AlbumFramePlan>> framePlan = prepareAlbumFrames(session, sink, interaction);
    if (!framePlan.ok() || !framePlan.value()) {
        std::fprintf(stderr, "cannot prepare the excerpt\n");
        return 1;
    }
    AlbumFrameRenderer renderer(session, std::move(*framePlan.value()));
    const QSize renderSize = renderer.plan().renderSize;
    renderer.setMovieLane(false);
    qint64 drawingNs = 0;
    for (int frame = 0; frame < kExcerpt; ++frame) {
        QElapsedTimer drawing;
        drawing.start();
        const QImage picture = renderer.renderFrame(frame);
        drawingNs += drawing.nsecsElapsed();
        const int w = picture.width(), h = picture.height();
        QByteArray yuv(w * h * 3 / 2, Qt::Uninitialized);
        auto* y = reinterpret_cast<uint8_t*>(yuv.data());
        libyuv::ARGBToI420(picture.constBits(), int(picture.bytesPerLine()), y, w, y + w * h, w / 2,
                           y + w * h * 5 / 4, w / 2, w, h);
        excerpt.write(yuv);
    }
    renderer.release();
    excerpt.close();
    const double albumSeconds = result.framesRendered / 25.0;
    const double productionFps = result.framesRendered / result.seconds;

    MediaFormatRequest request;
    request.preset = 2;
    request.width = 1920;
    request.height = 1088;
    request.bitRateKbps = 20000;
    request.peakKbps = 100000;
    request.outputPath = dir.filePath(QStringLiteral("ffmpeg.mpg"));
    const MediaOutputFormat f = *chooseMediaFormat(request);
    const auto kbps = [](int value) { return QStringLiteral("%1k").arg(value); };
    QStringList args = {QStringLiteral("-y"),
                        QStringLiteral("-loglevel"),
                        QStringLiteral("error"),
                        QStringLiteral("-f"),
                        QStringLiteral("rawvideo"),
                        QStringLiteral("-pix_fmt"),
                        QStringLiteral("yuv420p"),
                        QStringLiteral("-s"),
                        QStringLiteral("%1x%2").arg(renderSize.width()).arg(renderSize.height()),
                        QStringLiteral("-framerate"),
                        QStringLiteral("25"),
                        QStringLiteral("-i"),
                        raw,
                        QStringLiteral("-i"),
                        song,
                        QStringLiteral("-shortest")};
    args << QStringLiteral("-vf") << QStringLiteral("scale=%1:%2").arg(f.width).arg(f.height);
    args << QStringLiteral("-c:v") << f.videoCodec << QStringLiteral("-b:v") << kbps(f.videoKbps)
         << QStringLiteral("-maxrate") << kbps(f.videoPeakKbps) << QStringLiteral("-bufsize")
         << QString::number(f.vbvBits) << QStringLiteral("-g") << QString::number(f.gopSize)
         << QStringLiteral("-bf") << QString::number(f.maxBFrames);
    args << QStringLiteral("-c:a") << f.audioCodec << QStringLiteral("-ar") << QString::number(f.audioRate)
         << QStringLiteral("-b:a") << kbps(f.audioKbps) << QStringLiteral("-f") << f.container
         << request.outputPath;
    QProcess ffmpeg;
    QElapsedTimer ffmpegClock;
    ffmpegClock.start();
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return 1;
    }
    const double ffmpegFps = kExcerpt / (ffmpegClock.nsecsElapsed() / 1e9);

    // The same album as a disc-standard DVD: 720 × 576, rendered at 1024 × 576.
    applySizeSelection(session.outputSettings, standardDiscSizeIndex(QStringLiteral("DVD")));
    session.outputSettings.Edit_xiangce_mingcheng = QStringLiteral("bench-standard");
    QElapsedTimer standardClock;
    standardClock.start();
    const ProductionResult standard = produceAlbum(session, sink, interaction);
    const double standardSeconds = standardClock.nsecsElapsed() / 1e9;
    if (standard.end != LaunchOutcome::Finished) {
        std::fprintf(stderr, "standard DVD production failed: %s\n", qPrintable(standard.error));
        return 1;
    }
    const double standardFps = standard.framesRendered / standard.seconds;

    std::printf("album: %d frames (%.1f s), DVD 1920x1088 高清, rendered at %dx%d\n", result.framesRendered,
                albumSeconds, renderSize.width(), renderSize.height());
    std::printf("production: %.1f s in all (%.1f s preparing), %.1f fps rendering and encoding\n", seconds,
                seconds - result.seconds, productionFps);
    std::printf("processor time: %.1f s, %.1f ms a frame, %.2f cores busy on average (%d here)\n", cpu,
                cpu * 1000 / result.framesRendered, cpu / seconds, QThread::idealThreadCount());
    std::printf("drawing alone (one thread, first %d frames): %.1f ms a frame\n", kExcerpt,
                drawingNs / 1e6 / kExcerpt);
    std::printf("real-time ratio (album s / production s): %.2f   (goal >= 2)\n", albumSeconds / seconds);
    std::printf(
        "ffmpeg encoding the first %d frames: %.1f fps; production / ffmpeg fps: %.2f   (goal >= 0.33)\n",
        kExcerpt, ffmpegFps, productionFps / ffmpegFps);
    std::printf("standard DVD 720x576 高清 (rendered at %s): %.1f fps, real-time ratio %.2f; fps / 1920x1088 "
                "fps: %.2f\n",
                qPrintable(session.outputSettings.Edit_Falsh_Width + QLatin1Char('x') +
                           session.outputSettings.Edit_Falsh_Height),
                standardFps, albumSeconds / standardSeconds, standardFps / productionFps);
    std::printf("peak resident memory: %.0f MB   (goal < 500)\n", peakRssMb());
    return 0;
}
