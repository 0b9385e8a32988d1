// Production of a one-minute album (album-60) against the ffmpeg command line, in the same run: 20 generated
// camera-like 4000 × 3000 photos with the demo song and its lyric, music sync (the album lasts as the song),
// DVD in three workloads: 1920 × 1088 高清 (drawn at 1920 × 1080), 1920 × 1088 标清 (drawn at 800 × 450) and
// the disc-standard 720 × 576 (drawn at 1024 × 576). Each workload runs its production and the reference
// alternately, three times each, and prints medians: the whole run's frames/s, real-time ratio (album
// seconds per production second, preparation included), ratio to `ffmpeg -f lavfi -i testsrc2 … -c:v
// mpeg2video -c:a ac3 -f dvd` making as many frames of the same size and bit rates, ratio to the same command
// encoding the album's own pictures (decoded from the first production) with the production's GOP (the
// encoder's own cost on this content: the floor), peak memory of one production, processor time per frame,
// and one line per stage (processor and wall ms a frame, share of the wall time; stages on different threads
// overlap), and how much of the movie drawing was taken from kept pictures (--no-reuse draws every frame
// whole, for comparison). The machine may be shared: the ratios and the processor times are what to compare.
//
// usage: orvane-bench-production [--runs N] [--only hd|sd|standard] [--one-lane] [--no-reuse] [--photos N]
#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "playback/movie_drawing.h"
#include "production/album_frame_renderer.h"
#include "production/album_production.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "production/stage_clock.h"
#include "process_memory.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace orvane;

namespace {

constexpr int kStages = int(ProductionStage::Count);

// A camera-like photo: a lit scene with shapes, fine texture and sensor noise, saved as a JPEG at quality 92.
QImage photo(int index) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 4000, 3000);
    sky.setColorAt(0, QColor::fromHsv((index * 37) % 360, 140, 230));
    sky.setColorAt(1, QColor::fromHsv((index * 37 + 150) % 360, 200, 80));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    QRandomGenerator random(quint32(index + 1));
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(
            QColor::fromHsv(random.bounded(360), 120 + random.bounded(100), 120 + random.bounded(130)));
        painter.setPen(QPen(QColor::fromHsv(random.bounded(360), 80, 60), 3));
        painter.drawEllipse(QPoint(random.bounded(4000), random.bounded(3000)), 40 + random.bounded(400),
                            40 + random.bounded(300));
    }
    painter.end();
    quint32 noise = quint32(index) * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise ^= noise << 13;
            noise ^= noise >> 17;
            noise ^= noise << 5;
            const int n = int(noise & 15) - 8;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + n, 255), qBound(0, qGreen(c) + n, 255),
                           qBound(0, qBlue(c) + n, 255));
        }
    }
    return image;
}

struct QuietSink : ProductionSink {
    void log(const QString&) override {}
};

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Workload {
    const char* key;
    const char* name;
    bool high;
    bool standard;
    double realTimeGoal;
};

struct Run {
    double wall = 0; // the whole production, preparation included
    double cpu = 0;  // processor seconds of the whole production
    int frames = 0;
    double ffmpegWall = 0;
    double ffmpegCpu = 0;
    double sameWall = 0; // ffmpeg encoding the album's own pictures with the album's settings
    double sameCpu = 0;
    double peakMb = 0; // peak resident memory during the production
    QString album;     // the produced file
    std::array<double, kStages> stageCpu{}; // seconds
    std::array<double, kStages> stageWall{};
    qint64 movieFrames = 0; // movie drawing: frames, frames drawn whole, root layers drawn and reused
    qint64 movieWhole = 0;
    qint64 layersDrawn = 0;
    qint64 layersReused = 0;
    qint64 keptDrawn = 0;
};

void applyWorkload(AlbumSession& session, const Workload& w, const QString& folder) {
    prepareForType(session.outputSettings, QStringLiteral("DVD"));
    session.outputSettings.Edit_huamianzhiliang_xuanzhong =
        QString::fromLatin1(w.high ? token::gaoqing : token::biaoqing);
    if (w.standard)
        applySizeSelection(session.outputSettings, standardDiscSizeIndex(QStringLiteral("DVD")));
    applyRenderSize(session.outputSettings);
    session.outputSettings.Edit_xiangce_mingcheng = QString::fromLatin1(w.key);
    session.outputSettings.Edit_xiangce_baocun_weizhi = folder + QLatin1Char('/');
}

// The ffmpeg command line making `frames` frames into `output` with the song, the same size, codecs and
// rates, from `input` (its input options); `videoOptions` go to the video encoder.
bool runFfmpeg(const OutputSettings& settings, const QStringList& input, const QStringList& videoOptions,
               int frames, const QString& song, const QString& output, double& wall, double& cpu) {
    const auto kbps = [](int value) { return QStringLiteral("%1k").arg(value); };
    const std::optional<VideoBitRate> rate = videoBitRate(settings);
    QStringList args = {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error")};
    args << input << QStringLiteral("-i") << song << QStringLiteral("-frames:v") << QString::number(frames)
         << QStringLiteral("-c:v") << QStringLiteral("mpeg2video") << QStringLiteral("-pix_fmt")
         << QStringLiteral("yuv420p") << videoOptions;
    if (rate)
        args << QStringLiteral("-b:v") << kbps(rate->kbps) << QStringLiteral("-maxrate")
             << kbps(rate->peakKbps) << QStringLiteral("-bufsize") << QStringLiteral("1835k");
    args << QStringLiteral("-c:a") << QStringLiteral("ac3") << QStringLiteral("-b:a")
         << QStringLiteral("192k") << QStringLiteral("-shortest") << QStringLiteral("-f")
         << QStringLiteral("dvd") << output;
    QProcess ffmpeg;
    const double cpuBefore = cpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return false;
    }
    wall = clock.nsecsElapsed() / 1e9;
    cpu = cpuSeconds(RUSAGE_CHILDREN) - cpuBefore;
    return true;
}

QString frameSize(const OutputSettings& settings) {
    return QStringLiteral("%1x%2").arg(settings.Edit_chicun_width, settings.Edit_chicun_height);
}

// The reference: a generated picture (testsrc2), encoded with the encoder's defaults.
bool runReference(const OutputSettings& settings, int frames, const QString& song, const QString& output,
                  Run& run) {
    const QStringList input = {QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                               QStringLiteral("testsrc2=s=%1:r=25").arg(frameSize(settings))};
    return runFfmpeg(settings, input, {}, frames, song, output, run.ffmpegWall, run.ffmpegCpu);
}

// The album's own pictures (decoded from the first production into raw 4:2:0 frames), encoded with the
// production's GOP: what the encoder alone costs on this content, the floor of any production.
bool runSamePictures(const OutputSettings& settings, int frames, const QString& rawFrames, const QString& song,
                     const QString& output, Run& run) {
    const QStringList input = {QStringLiteral("-f"),        QStringLiteral("rawvideo"),
                               QStringLiteral("-pix_fmt"),  QStringLiteral("yuv420p"),
                               QStringLiteral("-video_size"), frameSize(settings),
                               QStringLiteral("-framerate"), QStringLiteral("25"),
                               QStringLiteral("-i"),        rawFrames};
    const QStringList gop = {QStringLiteral("-g"),     QStringLiteral("15"),  QStringLiteral("-bf"),
                             QStringLiteral("2"),      QStringLiteral("-flags"), QStringLiteral("+cgop"),
                             QStringLiteral("-sc_threshold"), QStringLiteral("1000000000")};
    return runFfmpeg(settings, input, gop, frames, song, output, run.sameWall, run.sameCpu);
}

// The produced album's pictures as raw 4:2:0 frames, for runSamePictures.
bool decodeFrames(const QString& album, const QString& rawFrames) {
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-y"), QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-i"),
                  album, QStringLiteral("-an"), QStringLiteral("-f"), QStringLiteral("rawvideo"),
                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), rawFrames});
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not decode %s: %s\n", qPrintable(album),
                     ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

bool runProduction(AlbumSession& session, bool oneLane, Run& run) {
    QuietSink sink;
    SilentInteraction interaction;
    resetStageTotals();
    const MovieDrawing::Counts drawnBefore = MovieDrawing::counts();
    resetPeakMemory();
    const double cpu = cpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    const ProductionResult result =
        produceAlbum(session, sink, interaction, [&](AlbumFrameRenderer& renderer) {
            if (oneLane)
                renderer.setMovieLane(false);
        });
    run.wall = clock.nsecsElapsed() / 1e9;
    run.cpu = cpuSeconds(RUSAGE_SELF) - cpu;
    run.peakMb = processMemoryMb("VmHWM:");
    run.album = result.file;
    if (result.end != LaunchOutcome::Finished) {
        std::fprintf(stderr, "production failed: %s\n", qPrintable(result.error));
        return false;
    }
    run.frames = result.framesRendered;
    const MovieDrawing::Counts drawn = MovieDrawing::counts();
    run.movieFrames = drawn.frames - drawnBefore.frames;
    run.movieWhole = drawn.whole - drawnBefore.whole;
    run.layersDrawn = drawn.layersDrawn - drawnBefore.layersDrawn;
    run.layersReused = drawn.layersReused - drawnBefore.layersReused;
    run.keptDrawn = drawn.keptDrawn - drawnBefore.keptDrawn;
    for (int s = 0; s < kStages; ++s) {
        run.stageCpu[size_t(s)] = stageTotals(ProductionStage(s)).cpuNs / 1e9;
        run.stageWall[size_t(s)] = stageTotals(ProductionStage(s)).wallNs / 1e9;
    }
    return true;
}

template <typename F> double medianOf(const std::vector<Run>& runs, F value) {
    std::vector<double> values;
    for (const Run& run : runs)
        values.push_back(value(run));
    return median(values);
}

void report(const Workload& w, const QString& sizes, const std::vector<Run>& runs, bool oneLane) {
    const double frames = runs.front().frames;
    const double wall = medianOf(runs, [](const Run& r) { return r.wall; });
    const double cpu = medianOf(runs, [](const Run& r) { return r.cpu; });
    const double ffmpegWall = medianOf(runs, [](const Run& r) { return r.ffmpegWall; });
    const double ffmpegCpu = medianOf(runs, [](const Run& r) { return r.ffmpegCpu; });
    const double speedRatio = medianOf(runs, [](const Run& r) { return r.ffmpegWall / r.wall; });
    const double sameWall = medianOf(runs, [](const Run& r) { return r.sameWall; });
    const double sameCpu = medianOf(runs, [](const Run& r) { return r.sameCpu; });
    const double sameRatio = medianOf(runs, [](const Run& r) { return r.sameWall / r.wall; });
    std::printf("\n== %s%s: %s, %d frames (%.1f s of album), median of %zu alternating runs\n", w.name,
                oneLane ? " (one movie lane)" : "", qPrintable(sizes), int(frames), frames / 25, runs.size());
    double measured = 0;
    for (int s = 0; s < kStages; ++s) {
        const double stageCpu = medianOf(runs, [s](const Run& r) { return r.stageCpu[size_t(s)]; });
        const double stageWall = medianOf(runs, [s](const Run& r) { return r.stageWall[size_t(s)]; });
        measured += stageCpu;
        std::printf("  %-24s %6.2f ms/frame processor  %6.2f ms/frame wall  %5.1f %% of the wall time\n",
                    stageName(ProductionStage(s)), 1000 * stageCpu / frames, 1000 * stageWall / frames,
                    100 * stageWall / wall);
    }
    std::printf("  %-24s %6.2f ms/frame processor  (encoder slice threads, sound, photos, preparation)\n",
                "other", 1000 * (cpu - measured) / frames);
    std::printf(
        "  whole run: %.1f s, %.1f frames/s, real-time ratio %.2f (goal >= %.1f), processor %.1f ms/frame "
        "(%.2f cores busy)\n",
        wall, frames / wall, frames / 25 / wall, w.realTimeGoal, 1000 * cpu / frames, cpu / wall);
    std::printf(
        "  ffmpeg testsrc2 encode-only: %.1f s, %.1f frames/s, processor %.1f ms/frame; production / ffmpeg "
        "frames/s: %.2f (goal >= 0.5 for 高清)\n",
        ffmpegWall, frames / ffmpegWall, 1000 * ffmpegCpu / frames, speedRatio);
    std::printf("  ffmpeg encoding the album's own pictures (same GOP): %.1f s, %.1f frames/s, processor %.1f "
                "ms/frame; production / ffmpeg frames/s: %.2f\n",
                sameWall, frames / sameWall, 1000 * sameCpu / frames, sameRatio);
    double highest = 0;
    for (const Run& run : runs)
        highest = std::max(highest, run.peakMb);
    std::printf("  peak resident memory of one production: %.0f MB median, %.0f MB highest (goal <= 400)\n",
                medianOf(runs, [](const Run& r) { return r.peakMb; }), highest);
    const Run& last = runs.back();
    std::printf("  movie frames (last run): %lld, %lld drawn whole by the renderer (%.1f %%); root layers "
                "taken from kept pictures: %lld of %lld (%.1f %%); kept pictures drawn: %lld\n",
                (long long)last.movieFrames, (long long)last.movieWhole,
                100.0 * double(last.movieWhole) / double(std::max<qint64>(1, last.movieFrames)),
                (long long)last.layersReused, (long long)(last.layersReused + last.layersDrawn),
                100.0 * double(last.layersReused) /
                    double(std::max<qint64>(1, last.layersReused + last.layersDrawn)),
                (long long)last.keptDrawn);
}

} // namespace

int main(int argc, char** argv) {
    orvane::useOneAllocatorPool();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int photoCount = 20;
    int runCount = 3;
    bool oneLane = false;
    QString only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--photos") == 0 && i + 1 < argc)
            photoCount = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = QString::fromLatin1(argv[++i]);
        else if (std::strcmp(argv[i], "--one-lane") == 0)
            oneLane = true;
        else if (std::strcmp(argv[i], "--no-reuse") == 0)
            MovieDrawing::setReuse(false);
        else {
            std::fprintf(
                stderr,
                "usage: %s [--runs N] [--only hd|sd|standard] [--one-lane] [--no-reuse] [--photos N]\n",
                argv[0]);
            return 2;
        }
    }
    const QString program = QCoreApplication::applicationDirPath();
    const QString song = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.mp3");
    const QString lyric = program + QStringLiteral("/yinyuegeciwenjian/甜蜜蜜.lrc");
    QTemporaryDir dir;
    std::printf("writing %d camera-like photos of 4000x3000 ...\n", photoCount);
    QStringList photos;
    for (int i = 0; i < photoCount; ++i) {
        photos.append(dir.filePath(QStringLiteral("photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'))));
        photo(i).save(photos.back(), nullptr, 92);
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

    const Workload workloads[] = {{"hd", "album-60, DVD 1920x1088 高清", true, false, 2.5},
                                  {"sd", "album-60, DVD 1920x1088 标清", false, false, 3.0},
                                  {"standard", "album-60, standard DVD 720x576", true, true, 5.0}};
    std::printf("%d cores here; load before: ", QThread::idealThreadCount());
    std::fflush(stdout);
    QProcess::execute(QStringLiteral("uptime"), {});
    double highestPeak = 0;
    for (const Workload& w : workloads) {
        if (!only.isEmpty() && only != QLatin1String(w.key))
            continue;
        applyWorkload(session, w, dir.path());
        const QString sizes =
            QStringLiteral("output %1x%2, drawn at %3x%4")
                .arg(session.outputSettings.Edit_chicun_width, session.outputSettings.Edit_chicun_height,
                     session.outputSettings.Edit_Falsh_Width, session.outputSettings.Edit_Falsh_Height);
        std::vector<Run> runs;
        const QString rawFrames = dir.filePath(QStringLiteral("frames.yuv"));
        const QString reference = dir.filePath(QStringLiteral("ffmpeg.mpg"));
        for (int i = 0; i < runCount; ++i) {
            Run run;
            if (!runProduction(session, oneLane, run) || (i == 0 && !decodeFrames(run.album, rawFrames)) ||
                !runReference(session.outputSettings, run.frames, song, reference, run) ||
                !runSamePictures(session.outputSettings, run.frames, rawFrames, song, reference, run))
                return 1;
            highestPeak = std::max(highestPeak, run.peakMb);
            runs.push_back(run);
        }
        QFile::remove(rawFrames);
        report(w, sizes, runs, oneLane);
    }
    // Each production starts the kernel's peak over, so the highest of them is the whole run's.
    std::printf("\npeak resident memory over all productions: %.0f MB\nload after: ", highestPeak);
    std::fflush(stdout);
    QProcess::execute(QStringLiteral("uptime"), {});
    return 0;
}
