// The media converter against the ffmpeg command line, in the same run, on the same 1920×1080 pictures
// with the same codecs and bit rates: the DVD preset at 1920×1088 and the VCD preset at 1280×720, each with a
// sound track (silent, as an album without music). The pictures are BMP files, as production's frame file, or
// JPEG files with --jpeg. Also the DVD case with pictures handed over in memory, which production can use
// instead of a frame file. Last, luma and chroma PSNR of both outputs against the source pictures.
//
// usage: orvane-bench-media-converter [pictures (default 750)] [--jpeg]
#include "album_picture.h"
#include "production/media_converter.h"
#include "production/media_format.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

using namespace orvane;

namespace {

QString g_extension = QStringLiteral("bmp");

QString pictureName(const QString& dir, int index) {
    return QStringLiteral("%1/%2.%3").arg(dir).arg(index, 4, 10, QLatin1Char('0')).arg(g_extension);
}

void writePictures(const QString& dir, int count) {
    auto writeSome = [&](int first) {
        for (int i = first; i < count; i += 2)
            albumPicture(i).save(pictureName(dir, i), nullptr, 90);
    };
    std::thread other(writeSome, 1);
    writeSome(0);
    other.join();
}

// Processor seconds (user + system) used so far by this process or by its finished children.
double processorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Wall-clock and processor seconds of one run; the machine may be shared, and processor time is what a
// busy machine distorts least.
struct Timing {
    double wall = -1;
    double processor = -1;
};

struct Case {
    const char* name;
    int preset;
    QSize size;
};

// The converter's timing; wall -1 when it failed.
Timing runConverter(const Case& c, const QString& dir, int count, const QString& output,
                    const std::vector<QImage>* inMemory) {
    MediaConverter converter;
    converter.setFormatPreset(c.preset, MclTvPal);
    converter.setVideoFormat(c.size.width(), c.size.height(), 32);
    converter.setVideoFileName(output);
    converter.setVideoSource([&](MclSource source, std::int32_t index) {
        if (index >= count)
            MclSourceFinished(source);
        else if (inMemory)
            MclSourceSetImage(source, (*inMemory)[size_t(index) % inMemory->size()]);
        else
            MclSourceSetFile(source, pictureName(dir, index).toUtf8().constData());
    });
    QElapsedTimer clock;
    const double processor = processorSeconds(RUSAGE_SELF);
    clock.start();
    if (converter.convert() != MclErrorNone) {
        std::fprintf(stderr, "converter failed: %s\n", converter.errorText().toUtf8().constData());
        return {};
    }
    return {clock.nsecsElapsed() / 1e9, processorSeconds(RUSAGE_SELF) - processor};
}

// Timing of the ffmpeg command line encoding the same pictures with the same settings.
Timing runFfmpeg(const Case& c, const QString& dir, int count, const QString& output) {
    MediaFormatRequest request;
    request.preset = c.preset;
    request.width = c.size.width();
    request.height = c.size.height();
    request.outputPath = output;
    const MediaOutputFormat f = *chooseMediaFormat(request);
    const auto word = [](const char* text) { return QString::fromLatin1(text); };
    const auto kbps = [](int value) { return QStringLiteral("%1k").arg(value); };
    QStringList args = {word("-y"), word("-loglevel"), word("error")};
    args << word("-framerate") << word("25") << word("-i") << dir + QStringLiteral("/%04d.") + g_extension;
    args << word("-f") << word("lavfi") << word("-i")
         << QStringLiteral("anullsrc=r=%1:cl=stereo").arg(f.audioRate);
    args << word("-frames:v") << QString::number(count) << word("-shortest");
    args << word("-vf") << QStringLiteral("scale=%1:%2").arg(f.width).arg(f.height) << word("-pix_fmt")
         << word("yuv420p");
    args << word("-c:v") << f.videoCodec << word("-b:v") << kbps(f.videoKbps) << word("-maxrate")
         << kbps(f.videoPeakKbps) << word("-bufsize") << QString::number(f.vbvBits);
    args << word("-g") << QString::number(f.gopSize) << word("-bf") << QString::number(f.maxBFrames);
    args << word("-c:a") << f.audioCodec << word("-ar") << QString::number(f.audioRate) << word("-b:a")
         << kbps(f.audioKbps);
    if (f.videoMinKbps > 0)
        args << word("-minrate") << kbps(f.videoMinKbps);
    args << word("-f") << f.container << output;
    QProcess ffmpeg;
    QElapsedTimer clock;
    const double processor = processorSeconds(RUSAGE_CHILDREN);
    clock.start();
    ffmpeg.start(QStringLiteral("ffmpeg"), args);
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg failed: %s\n", ffmpeg.readAllStandardError().constData());
        return {};
    }
    return {clock.nsecsElapsed() / 1e9, processorSeconds(RUSAGE_CHILDREN) - processor};
}

// Luma and chroma PSNR (dB) of an output against its source pictures, by ffmpeg's psnr filter. The reference
// is the pictures in 4:2:0 at the output size, made with swscale's most careful settings (Lanczos, accurate
// rounding, full-resolution colour).
struct Psnr {
    double y = 0;
    double u = 0;
    double v = 0;
};

Psnr measurePsnr(const QString& output, const QString& dir, QSize size) {
    const QString reference =
        QStringLiteral("[1:v]setpts=PTS-STARTPTS,scale=%1:%2:flags=lanczos+accurate_rnd+full_chroma_int+"
                       "full_chroma_inp,format=yuv420p[ref];[0:v]setpts=PTS-STARTPTS,format=yuv420p[out];"
                       "[out][ref]psnr")
            .arg(size.width())
            .arg(size.height());
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {QStringLiteral("-hide_banner"), QStringLiteral("-i"), output, QStringLiteral("-framerate"),
                  QStringLiteral("25"), QStringLiteral("-start_number"), QStringLiteral("0"),
                  QStringLiteral("-i"), dir + QStringLiteral("/%04d.") + g_extension,
                  QStringLiteral("-lavfi"), reference, QStringLiteral("-f"), QStringLiteral("null"),
                  QStringLiteral("-")});
    ffmpeg.waitForFinished(-1);
    const QString log = QString::fromUtf8(ffmpeg.readAllStandardError());
    Psnr psnr;
    const qsizetype at = log.lastIndexOf(QStringLiteral("PSNR y:"));
    if (at < 0)
        return psnr;
    const QStringList fields = log.mid(at + 5).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    for (const QString& field : fields) {
        const double value = field.section(QLatin1Char(':'), 1).toDouble();
        if (field.startsWith(QLatin1String("y:")))
            psnr.y = value;
        else if (field.startsWith(QLatin1String("u:")))
            psnr.u = value;
        else if (field.startsWith(QLatin1String("v:")))
            psnr.v = value;
    }
    return psnr;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int count = 750;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--jpeg") == 0)
            g_extension = QStringLiteral("jpg");
        else
            count = std::max(1, std::atoi(argv[i]));
    }
    QTemporaryDir dir;
    std::printf("writing %d %s pictures of 1920x1080 ...\n", count, qPrintable(g_extension.toUpper()));
    writePictures(dir.path(), count);
    const Case cases[] = {{"DVD 1920x1088", MclPresetDvd, {1920, 1088}},
                          {"VCD 1280x720", MclPresetVcd, {1280, 720}}};
    std::printf("%-16s | %13s %13s %7s | %15s %15s %7s\n", "case", "converter fps", "ffmpeg fps", "ratio",
                "converter ms/f", "ffmpeg ms/f", "ratio");
    std::vector<std::pair<Psnr, Psnr>> psnr;
    for (const Case& c : cases) {
        const Timing ours =
            runConverter(c, dir.path(), count, dir.path() + QStringLiteral("/ours.mpg"), nullptr);
        const Timing theirs = runFfmpeg(c, dir.path(), count, dir.path() + QStringLiteral("/theirs.mpg"));
        if (ours.wall <= 0 || theirs.wall <= 0)
            return 1;
        std::printf("%-16s | %13.1f %13.1f %7.2f | %15.2f %15.2f %7.2f\n", c.name, count / ours.wall,
                    count / theirs.wall, theirs.wall / ours.wall, 1000 * ours.processor / count,
                    1000 * theirs.processor / count, theirs.processor / ours.processor);
        psnr.push_back({measurePsnr(dir.path() + QStringLiteral("/ours.mpg"), dir.path(), c.size),
                        measurePsnr(dir.path() + QStringLiteral("/theirs.mpg"), dir.path(), c.size)});
    }
    // Production's own path: frames in memory, no file read or decoded.
    std::vector<QImage> frames;
    for (int i = 0; i < 25; ++i)
        frames.push_back(albumPicture(i));
    const Timing memory =
        runConverter(cases[0], dir.path(), count, dir.path() + QStringLiteral("/memory.mpg"), &frames);
    if (memory.wall <= 0)
        return 1;
    std::printf("%-16s | %13.1f %21s | %15.2f   (pictures handed over in memory)\n", cases[0].name,
                count / memory.wall, "", 1000 * memory.processor / count);
    std::printf("fps: wall clock; ms/f: processor time per frame (user + system, all threads); "
                "ratio = ffmpeg / converter time, above 1 the converter is faster\n\n");
    // Quality at equal bit rate: PSNR against the source pictures, luma (Y) and chroma (U, V).
    std::printf("%-16s | %27s | %27s | %s\n", "case", "converter PSNR Y / U / V", "ffmpeg PSNR Y / U / V",
                "difference Y / U / V");
    for (size_t i = 0; i < psnr.size(); ++i) {
        const Psnr& a = psnr[i].first;
        const Psnr& b = psnr[i].second;
        std::printf("%-16s | %8.2f %8.2f %8.2f  | %8.2f %8.2f %8.2f  | %+6.2f %+6.2f %+6.2f dB\n",
                    cases[i].name, a.y, a.u, a.v, b.y, b.u, b.v, a.y - b.y, a.u - b.u, a.v - b.v);
    }
    return 0;
}
