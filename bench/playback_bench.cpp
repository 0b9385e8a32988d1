// The album preview stepped at 800 x 450 against bare movie-player renders of the same movies, and the
// preparation of templates from 4000 x 3000 photos against full decodes of those photos.
// usage: orvane-bench-playback [--no-reuse] [PROGRAM-FOLDER]
#include "album/album_session.h"
#include "album/interaction.h"
#include "flows/photo_import.h"
#include "library/template_index.h"
#include "playback/album_frame.h"
#include "playback/flash_player.h"
#include "playback/movie_drawing.h"
#include "playback/preview_engine.h"
#include "playback/work_folder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <vector>

using namespace orvane;

namespace {

// Per-frame samples in milliseconds. Each statistic returns 0 when there are none, and median
// sorts a copy, taking the upper middle for an even count (4 samples give the third smallest).
struct Times {
    std::vector<double> ms;
    double mean() const {
        return ms.empty() ? 0 : std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    }
    double worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
    double median() const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2];
    }
};

double msSince(const QElapsedTimer& timer) {
    return timer.nsecsElapsed() / 1e6;
}

// A program folder holding a copy of the built library and demo song, so the bench leaves the build alone.
bool copyTree(const QString& from, const QString& to) {
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Every mp3 and lrc in the folder becomes a record with xuhao 1 and its base name (song.mp3 gives
// song).
void addDemoSong(AlbumSession& session, const QString& folder) {
    const QDir song(folder);
    for (const QString& name : song.entryList({QStringLiteral("*.mp3")})) {
        MusicRecord music;
        music.xuhao = QStringLiteral("1");
        music.yinyuemingcheng = QFileInfo(name).completeBaseName();
        music.weizhi = song.filePath(name);
        session.ListView_daoru_yinyue.push_back(music);
    }
    for (const QString& name : song.entryList({QStringLiteral("*.lrc")})) {
        LyricRecord lyric;
        lyric.xuhao = QStringLiteral("1");
        lyric.gecimingcheng = QFileInfo(name).completeBaseName();
        lyric.weizhi = song.filePath(name);
        session.ListView_daoru_LRC.push_back(lyric);
    }
}

void benchStepping(const QString& built) {
    QTemporaryDir program;
    // Copy results are not checked here; only the library load below decides whether the bench
    // goes on.
    for (const char* part : {"vevevev", "yinyuegeciwenjian"})
        copyTree(built + QLatin1Char('/') + QLatin1String(part), program.filePath(QLatin1String(part)));
    AlbumSession session;
    session.programFolder = program.path();
    SilentInteraction quiet;
    if (!loadTemplateLibrary(session, quiet)) {
        std::printf("stepping: no library under %s\n", qPrintable(built));
        return;
    }
    QStringList photos;
    const QDir demo(built + QStringLiteral("/demo-photos"));
    // Demo photos are taken in name order, so the album is the same on each run.
    for (const QString& name : demo.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        photos.append(demo.filePath(name));
    addPhotosWithLibraryTemplates(session, photos, quiet);
    addDemoSong(session, program.filePath(QStringLiteral("yinyuegeciwenjian")));

    PreviewEngine engine(session, quiet);
    // With pacing off, each stepFrame below is timed for its own work rather than for real-time
    // waits.
    engine.setPaced(false);
    if (engine.play() != PreviewEngine::PlayOutcome::Playing) {
        std::printf("stepping: the demo album does not play\n");
        return;
    }
    // Copied before stepping, because the bare reference below walks the same segments.
    const AlbumTimeline timeline = engine.timeline();
    Times stepped;
    QElapsedTimer timer;
    timer.start();
    engine.stepFrame(); // play start: the first movie is loaded here, before the clock runs
    // The first step is reported apart as play start and stays out of the per-frame statistics.
    const double first = msSince(timer);
    // Steps until playback ends, timing each step alone.
    while (engine.isPlaying()) {
        timer.start();
        engine.stepFrame();
        stepped.ms.push_back(msSince(timer));
    }

    // The reference: the same movies rendered frame by frame by a bare player at the same size.
    const QString root = engine.preparedRoot();
    Times bare;
    FlashPlayer player;
    for (const TimelineSegment& segment : timeline.segments) {
        // Ending segments use the wj_y_l_z_h movie and the others wj_y_l_<usedRow + 1>, each with
        // Edit_kuozhanming_1 appended: usedRow 0 gives wj_y_l_1/wj_y_l_1 plus that suffix.
        const QString movie =
            segment.isEnding() ? root + QStringLiteral("/wj_y_l_z_h/wj_y_l_z_h") + session.Edit_kuozhanming_1
                               : root + QStringLiteral("/wj_y_l_%1/wj_y_l_%1").arg(segment.usedRow + 1) +
                                     session.Edit_kuozhanming_1;
        // A movie that fails to load is skipped, so the bare samples cover only segments that
        // load.
        if (!player.setMovie(movie))
            continue;
        // One target per segment at the preview size, reused for all of its frames.
        QImage target(kPreviewSize, QImage::Format_ARGB32_Premultiplied);
        player.render(target); // the first render decodes the pictures; the preview does that ahead too
        for (int frame = 0; frame < segment.frames; ++frame) {
            timer.start();
            player.setFrameNum(frame);
            player.render(target);
            bare.ms.push_back(msSince(timer));
        }
    }
    std::printf("album preview, demo album (%lld frames, %zu steps) at 800 x 450:\n",
                static_cast<long long>(timeline.totalFrames), timeline.segments.size());
    std::printf("  stepped frame      mean %7.2f ms  median %7.2f ms  worst %7.2f ms\n", stepped.mean(),
                stepped.median(), stepped.worst());
    std::printf("  bare player render mean %7.2f ms  median %7.2f ms  worst %7.2f ms\n", bare.mean(),
                bare.median(), bare.worst());
    std::printf("  ratio stepped/bare mean %.2f  median %.2f  worst %.2f\n", stepped.mean() / bare.mean(),
                stepped.median() / bare.median(), stepped.worst() / bare.worst());
    std::printf(
        "  worst template change on the GUI thread %.2f ms (a frame lasts 40 ms); play start %.1f ms\n",
        engine.worstChangeMs(), first);
}

// Same scheme as a seeded picture but at 4000 x 3000, with hues stepping 50 degrees and 400 larger
// ellipses, so the JPEG has real detail to decode.
QImage bigPhoto(int seed) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, image.width(), image.height());
    gradient.setColorAt(0, QColor::fromHsv(seed * 50 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv((seed * 50 + 140) % 360, 180, 90));
    painter.fillRect(image.rect(), gradient);
    QRandomGenerator random(seed);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate()));
        painter.drawEllipse(QPointF(random.bounded(image.width()), random.bounded(image.height())),
                            random.bounded(20, 300), random.bounded(20, 300));
    }
    return image;
}

void benchPreparation(const QString& built) {
    QTemporaryDir program;
    copyTree(built + QStringLiteral("/vevevev"), program.filePath(QStringLiteral("vevevev")));
    AlbumSession session;
    session.programFolder = program.path();
    SilentInteraction quiet;
    if (!loadTemplateLibrary(session, quiet))
        return;
    // Eight pictures are written once and listed again and again: each round adds all eight,
    // reaching exactly 80 after ten rounds.
    constexpr int kDistinct = 8;
    QStringList files;
    for (int i = 0; i < kDistinct; ++i) {
        const QString file = program.filePath(QStringLiteral("big%1.jpg").arg(i));
        bigPhoto(i).save(file, "JPG", 90);
        files.append(file);
    }
    // Enough photos for about 40 templates: the distinct files again and again.
    QStringList photos;
    while (photos.size() < 80)
        photos += files;
    addPhotosWithLibraryTemplates(session, photos, quiet);
    // Only completed template rows are prepared, capped at the first 40.
    std::vector<int> rows = completedTemplateRows(session);
    if (rows.size() > 40)
        rows.resize(40);

    WorkFolderRequest request;
    request.root = program.filePath(QStringLiteral("vevevev/wj_y_l/wj_y_l/wj_y_l/wj_y_l"));
    request.handOverFolder = program.filePath(QStringLiteral("vevevev/wj_y_l/wj_y_l/pic"));
    request.usedRows = rows;
    QElapsedTimer timer;
    timer.start();
    // The whole folder build for the chosen rows is timed as one.
    const Result<WorkFolderResult> built2 = buildWorkFolder(session, request, quiet);
    const double prepared = msSince(timer);
    if (!built2.ok()) {
        std::printf("preparation failed: %s\n", qPrintable(built2.error()));
        return;
    }
    // The reference: every photo the templates use, decoded at full size once.
    int used = 0;
    timer.start();
    // Decodes only slots whose hanghao is among the prepared rows and that have a photo, with the
    // orientation applied. used counts each successful read, repeats of the same file included.
    for (const FrameSlotRecord& slot : session.ListView_moban_shiyong_canshu) {
        if (std::find(rows.begin(), rows.end(), slot.hanghao.toInt()) == rows.end() ||
            slot.zhaopianweizhi.isEmpty())
            continue;
        QImageReader reader(slot.zhaopianweizhi);
        reader.setAutoTransform(true);
        if (!reader.read().isNull())
            ++used;
    }
    const double full = msSince(timer);
    // Both totals are given per prepared template.
    const double n = double(rows.size());
    std::printf("preparation of %zu templates (%d photos of 4000 x 3000) at 800 x 450:\n", rows.size(), used);
    std::printf("  prepared          %8.1f ms a template (whole folder, movies unpacked and checked)\n",
                prepared / n);
    std::printf("  full decodes only %8.1f ms a template\n", full / n);
    std::printf("  ratio prepared/full decodes %.2f\n", prepared / full);
}

} // namespace

int main(int argc, char** argv) {
    // Always offscreen here, overriding any platform set outside.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // --no-reuse: every movie frame drawn whole (for comparison with the drawing that keeps still layers).
    QString built;
    // Any argument other than --no-reuse is taken as the program folder, and the last one wins.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-reuse") == 0)
            MovieDrawing::setReuse(false);
        else
            built = QString::fromLocal8Bit(argv[i]);
    }
    // The folder comes from the argument, then ORVANE_BIN_DIR, then ../bin next to the executable.
    if (built.isEmpty())
        built = qEnvironmentVariable("ORVANE_BIN_DIR");
    if (built.isEmpty())
        built = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin");
    // Each bench makes its own temporary copy, so the stepping run leaves nothing for preparation.
    benchStepping(built);
    benchPreparation(built);
    return 0;
}
