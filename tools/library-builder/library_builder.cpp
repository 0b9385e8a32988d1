/*
 * Builds the program's library from a source folder. build runs a fixed list of steps, and each
 * step reads its part of the source, checks it and writes packed or plain files into the program
 * folder. Entries of each source folder are taken in case-insensitive name order, and that
 * position becomes the number of the output file. Templates and effect frames are produced with
 * parallelFor, while numbering and most writes happen serially. Each step adds timing or count
 * lines to m_report. Failures are gathered so that a full build reports every failing step, not
 * only the first.
 */
#include "library_builder.h"

#include "art_painter.h"
#include "effect_builder.h"
#include "library/folder_helpers.h"
#include "library/ini_file.h"
#include "library/packed_file.h"
#include "library/template_index.h"
#include "library/text_decoding.h"
#include "mp3_writer.h"
#include "packer.h"
#include "parallel.h"
#include "playback/flash_player.h"
#include "scene_painter.h"
#include "template_source.h"
#include "tune_synth.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

namespace orvane::builder {

namespace {

// Layer counts of the library's packed files.
constexpr int kStartupMovieLayers = 13;
constexpr int kEndingMovieLayers = 16;
constexpr int kBackgroundMovieLayers = 6;
constexpr int kDefaultBackgroundLayers = 3;
constexpr int kComboLayers = 3;

// The demonstration song is synthesised at this sample rate and encoded to MP3 at this bit rate.
constexpr int kSongSampleRate = 44100;
constexpr int kSongBitRate = 160000;

// Entries of a source folder in name order: the order decides the numbers in the library.
QFileInfoList entries(const QString& folder, QDir::Filters filters, const QStringList& patterns = {}) {
    QDir dir(folder);
    // NoDotAndDotDot is always added. IgnoreCase makes "apple" sort before "Banana", so the
    // numbering does not depend on capital letters.
    return dir.entryInfoList(patterns, filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Packed movie files hold the compiled movie as single-line JSON.
QByteArray compact(const QJsonObject& movie) {
    return QJsonDocument(movie).toJson(QJsonDocument::Compact);
}

// Passes the step's Status back unchanged. On failure, the first error becomes overall, and later
// errors are appended on new lines. So errors "a" and then "b" leave overall failing with "a\nb".
Status collect(Status& overall, Status step) {
    if (!step) {
        overall = overall ? step : fail(overall.error() + QLatin1Char('\n') + step.error());
    }
    return step;
}

} // namespace

LibraryBuilder::LibraryBuilder(QString sourceFolder, QString programFolder)
    : m_source(std::move(sourceFolder)), m_paths(std::move(programFolder)), m_compiler(paintArt) {}

QString LibraryBuilder::source(const QString& relative) const {
    return QDir(m_source).filePath(relative);
}

void LibraryBuilder::clearOutputs() const {
    const QString root = m_paths.root();
    // The library content; scratch folders of the program (work folder, preview tree) are left alone.
    for (const char* folder : {"wj_0_or_2/wjj_01", "wj_0_or_2/wjj_02", "wj_0_or_2_2", "wj_0_or_3_3",
                               "wj_0_or_5_5", "wj_0_or_6_6", "wj_0_or_9_9", "wj_x_g_c_l_1", "wj_x_g_c_l_2"})
        deleteTree(root + QLatin1Char('/') + QLatin1String(folder));
    // The demonstration song and demo photo folders are cleared too, because buildSong and
    // buildDemoPhotos only add files to them.
    deleteTree(m_paths.demoSongFolder());
    deleteTree(m_paths.programFolder() + QLatin1Char('/') + QLatin1String(kDemoPhotoFolder));
}

// only names steps as in the table, such as "effects". An empty list runs every step.
Status LibraryBuilder::build(const QStringList& only) {
    if (!QFileInfo(source(QStringLiteral("templates"))).isDir())
        return fail(QStringLiteral("%1 is no library source folder (no templates/)").arg(m_source));
    // Library content is cleared only for a full build, so a partial build leaves the other steps'
    // outputs in place.
    if (only.isEmpty())
        clearOutputs();
    Status overall;
    using Step = Status (LibraryBuilder::*)();
    const std::pair<const char*, Step> steps[] = {{"templates", &LibraryBuilder::buildTemplates},
                                                  {"movies", &LibraryBuilder::buildSpecialMovies},
                                                  {"background", &LibraryBuilder::buildDefaultBackground},
                                                  {"combos", &LibraryBuilder::buildCombos},
                                                  {"effects", &LibraryBuilder::buildEffects},
                                                  {"song", &LibraryBuilder::buildSong},
                                                  {"photos", &LibraryBuilder::buildDemoPhotos}};
    // Steps run in table order. A failing step does not stop later ones, and each step's time is
    // reported even when it fails.
    for (const auto& [name, step] : steps) {
        if (!only.isEmpty() && !only.contains(QLatin1String(name)))
            continue;
        QElapsedTimer clock;
        clock.start();
        collect(overall, (this->*step)());
        m_report.append(QStringLiteral("%1: %2 ms").arg(QLatin1String(name)).arg(clock.elapsed()));
    }
    return overall;
}

// Both template trees are removed first, so templates deleted from the source leave no stale
// numbered files behind.
Status LibraryBuilder::buildTemplates() {
    deleteTree(m_paths.templateParameterFolder());
    deleteTree(m_paths.templateMovieFolder());
    const QFileInfoList folders = entries(source(QStringLiteral("templates")), QDir::Dirs);
    if (folders.isEmpty())
        return fail(QStringLiteral("no templates in %1").arg(source(QStringLiteral("templates"))));
    // Each worker writes only its own slot, so the results keep the source folder order whatever
    // order the threads finish in.
    std::vector<TemplateFiles> built(size_t(folders.size()));
    Status status = parallelFor(int(folders.size()), [&](int i) -> Status {
        Result<TemplateFiles> t = buildTemplate(folders[i].filePath(), m_compiler);
        if (!t.ok())
            return fail(t.error());
        built[size_t(i)] = std::move(t).value();
        return {};
    });
    // Any single template failure leaves both trees empty, because nothing is written until all
    // templates have compiled.
    if (!status)
        return status;
    for (size_t i = 0; i < built.size(); ++i) {
        // The same file name in both trees: the index pairs parameter file and movie by position.
        const QString file = QStringLiteral("/mb%1.rar").arg(i + 1, 3, 10, QLatin1Char('0'));
        if (Status s = writePackedFile(m_paths.templateParameterFolder() + file, built[i].parameters,
                                       kTemplateParameterLayers);
            !s)
            return s;
        if (Status s =
                writePackedFile(m_paths.templateMovieFolder() + file, built[i].movie, kTemplateMovieLayers);
            !s)
            return s;
        // The reported number is the zero-based index, so it is one less than the number in the
        // file name.
        m_report.append(QStringLiteral("template %1: %2").arg(i).arg(built[i].name));
    }
    return {};
}

// Compiles the startup, ending and background movies. Each must carry its marker variable in
// orvane.variables before it is packed with its own layer count.
Status LibraryBuilder::buildSpecialMovies() {
    struct Special {
        const char* source;
        QString target;
        int layers;
        QLatin1String markerVariable;
        QLatin1String markerValue;
    };
    const Special specials[] = {
        {"movies/startup.json", m_paths.startupMovie(), kStartupMovieLayers, kStartupMarkerVariable,
         kStartupMarkerValue},
        {"movies/ending.json", m_paths.endingMovie(), kEndingMovieLayers, kTemplateMarkerVariable,
         kTemplateMarkerValue},
        {"movies/background.json", m_paths.backgroundMovie(), kBackgroundMovieLayers,
         kBackgroundTransparencyVariable, QLatin1String()},
    };
    for (const Special& special : specials) {
        const QString path = source(QLatin1String(special.source));
        Result<QJsonObject> movie = compileMovieFile(path, m_compiler);
        if (!movie.ok())
            return fail(movie.error());
        const QJsonObject variables = movie.value()
                                          .value(QStringLiteral("orvane"))
                                          .toObject()
                                          .value(QStringLiteral("variables"))
                                          .toObject();
        // An empty marker value, as for the background movie, only requires the variable to exist.
        // Otherwise its string value must match exactly.
        if (!variables.contains(special.markerVariable) ||
            (!special.markerValue.isEmpty() &&
             variables.value(special.markerVariable).toString() != special.markerValue))
            return fail(
                QStringLiteral("%1: the movie lacks the variable %2").arg(path, special.markerVariable));
        if (Status s = writePackedFile(special.target, compact(movie.value()), special.layers); !s)
            return s;
        m_report.append(QStringLiteral("movie %1: %2 frames")
                            .arg(QFileInfo(special.target).fileName())
                            .arg(MovieSource::frameCount(movie.value())));
    }
    return {};
}

Status LibraryBuilder::buildDefaultBackground() {
    Result<QImage> picture = paintSceneFile(source(QStringLiteral("pictures/default-background.ini")));
    if (!picture.ok())
        return fail(picture.error());
    QByteArray jpeg;
    // The JPEG is encoded into memory, because writePackedFile takes the bytes rather than a file.
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.value().save(&buffer, "JPEG", 90))
        return fail(QStringLiteral("the default background picture cannot be encoded"));
    m_report.append(QStringLiteral("default background picture"));
    return writePackedFile(m_paths.defaultBackground(), jpeg, kDefaultBackgroundLayers);
}

// Each combo .ini is checked and then packed as combo file k + 1 in name order.
Status LibraryBuilder::buildCombos() {
    const QFileInfoList files =
        entries(source(QStringLiteral("combos")), QDir::Files, {QStringLiteral("*.ini")});
    if (files.isEmpty())
        return fail(QStringLiteral("no combo files in %1").arg(source(QStringLiteral("combos"))));
    for (qsizetype k = 0; k < files.size(); ++k) {
        Result<QByteArray> text = readWholeFile(files[k].filePath());
        if (!text.ok())
            return fail(text.error());
        const IniFile ini = IniFile::parse(QString::fromUtf8(text.value()));
        // A missing or non-numeric shuliang reads as 0 and is rejected below.
        const int count = ini.value(QStringLiteral("zuhemoban_canshu"), QStringLiteral("shuliang")).toInt();
        if (count < 1)
            return fail(QStringLiteral("%1: shuliang must be at least 1").arg(files[k].filePath()));
        // Each of canshu_1 to canshu_shuliang must hold at least three '~' separators. A missing
        // key reads as empty and fails.
        for (int i = 1; i <= count; ++i)
            if (ini.value(QStringLiteral("zuhemoban_canshu"), QStringLiteral("canshu_%1").arg(i))
                    .count(QLatin1Char('~')) < 3)
                return fail(QStringLiteral("%1: canshu_%2 is not name~h~s~").arg(files[k].filePath()).arg(i));
        // The packed file is built from the raw source text through libraryIniText, not from the
        // parsed IniFile.
        if (Status s = writePackedFile(m_paths.comboFile(int(k) + 1),
                                       libraryIniText(QString::fromUtf8(text.value())), kComboLayers);
            !s)
            return s;
    }
    m_report.append(QStringLiteral("%1 combo files").arg(files.size()));
    return {};
}

// Picture effects become folders wj_x_g_c_l_1, wj_x_g_c_l_2 and so on in name order. Each text
// category folder c gets nested folders wj_x_g_c_l_c/wj_x_g_c_l_n for its recipes.
Status LibraryBuilder::buildEffects() {
    const QFileInfoList pictures =
        entries(source(QStringLiteral("effects/picture")), QDir::Files, {QStringLiteral("*.ini")});
    const QFileInfoList categories = entries(source(QStringLiteral("effects/text")), QDir::Dirs);
    struct Job {
        QString recipe;
        QString folder;
        bool text;
    };
    std::vector<Job> jobs;
    for (qsizetype n = 0; n < pictures.size(); ++n)
        jobs.push_back({pictures[n].filePath(),
                        m_paths.pictureEffectFolder() + QStringLiteral("/wj_x_g_c_l_%1").arg(n + 1), false});
    for (qsizetype c = 0; c < categories.size(); ++c) {
        const QFileInfoList texts = entries(categories[c].filePath(), QDir::Files, {QStringLiteral("*.ini")});
        for (qsizetype n = 0; n < texts.size(); ++n)
            jobs.push_back({texts[n].filePath(),
                            m_paths.textEffectFolder() +
                                QStringLiteral("/wj_x_g_c_l_%1/wj_x_g_c_l_%2").arg(c + 1).arg(n + 1),
                            true});
    }
    // Both kinds are required. An empty category folder still counts as a category here.
    if (pictures.isEmpty() || categories.isEmpty())
        return fail(
            QStringLiteral("no picture or text effects in %1").arg(source(QStringLiteral("effects"))));
    // Frames are the costly part of the build: every frame of every effect is one work item.
    std::vector<EffectPlan> plans;
    // Every recipe is planned before any file is written, so one bad recipe stops the step with
    // nothing written.
    for (const Job& job : jobs) {
        Result<EffectPlan> plan = planEffect(job.recipe, job.folder, job.text);
        if (!plan.ok())
            return fail(plan.error());
        plans.push_back(std::move(plan).value());
    }
    // Frames are flattened into (plan index, frame number) pairs. Plans with 3 and 2 frames give
    // five work items: (0,1), (0,2), (0,3), (1,1) and (1,2).
    std::vector<std::pair<size_t, int>> frames;
    for (size_t p = 0; p < plans.size(); ++p) {
        // Parameter files are written serially, before any frame.
        if (Status s = writeEffectParameters(plans[p]); !s)
            return s;
        for (int k = 1; k <= plans[p].frameCount; ++k)
            frames.emplace_back(p, k);
    }
    if (Status s = parallelFor(int(frames.size()),
                               [&](int i) {
                                   return writeEffectFrame(plans[frames[size_t(i)].first],
                                                           frames[size_t(i)].second);
                               });
        !s)
        return s;
    m_report.append(QStringLiteral("%1 picture effects, %2 text effect categories, %3 frames in each series")
                        .arg(pictures.size())
                        .arg(categories.size())
                        .arg(frames.size()));
    return {};
}

// Synthesises the demonstration tune from song/tune.txt and writes it as an MP3 named after the
// single .lrc file. The lyrics are written next to it under the same base name.
Status LibraryBuilder::buildSong() {
    Result<QByteArray> score = readWholeFile(source(QStringLiteral("song/tune.txt")));
    if (!score.ok())
        return fail(score.error());
    Result<std::vector<float>> samples = synthesiseTune(QString::fromUtf8(score.value()), kSongSampleRate);
    if (!samples.ok())
        return fail(QStringLiteral("%1: %2").arg(source(QStringLiteral("song/tune.txt")), samples.error()));
    const QString songFolder = m_paths.demoSongFolder();
    QDir().mkpath(songFolder);
    const QFileInfoList lyrics =
        entries(source(QStringLiteral("song")), QDir::Files, {QStringLiteral("*.lrc")});
    // Exactly one lyrics file is allowed, because its base name names both output files.
    if (lyrics.size() != 1)
        return fail(QStringLiteral("%1 must hold one .lrc file").arg(source(QStringLiteral("song"))));
    const QString base = lyrics[0].completeBaseName();
    if (Status s = writeMp3(songFolder + QLatin1Char('/') + base + QStringLiteral(".mp3"), samples.value(),
                            kSongSampleRate, kSongBitRate);
        !s)
        return s;
    Result<QByteArray> lrc = readWholeFile(lyrics[0].filePath());
    if (!lrc.ok())
        return fail(lrc.error());
    if (Status s = writeWholeFile(songFolder + QLatin1Char('/') + base + QStringLiteral(".lrc"),
                                  libraryIniText(QString::fromUtf8(lrc.value())));
        !s)
        return s;
    m_report.append(QStringLiteral("demonstration song %1: %2 s")
                        .arg(base)
                        .arg(double(samples.value().size()) / 2 / kSongSampleRate, 0, 'f', 1));
    return {};
}

// Paints each photo recipe in parallel into a JPEG named after the recipe's base name, in the
// program's demo photo folder.
Status LibraryBuilder::buildDemoPhotos() {
    const QFileInfoList recipes =
        entries(source(QStringLiteral("photos")), QDir::Files, {QStringLiteral("*.ini")});
    const QString folder = m_paths.programFolder() + QLatin1Char('/') + QLatin1String(kDemoPhotoFolder);
    QDir().mkpath(folder);
    Status status = parallelFor(int(recipes.size()), [&](int i) {
        return writeDemoPhoto(recipes[i].filePath(), folder + QLatin1Char('/') +
                                                         recipes[i].completeBaseName() +
                                                         QStringLiteral(".jpg"));
    });
    // The report line is added only when every photo succeeded.
    if (status)
        m_report.append(QStringLiteral("%1 demo photos in %2").arg(recipes.size()).arg(folder));
    return status;
}

} // namespace orvane::builder
