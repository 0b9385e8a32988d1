// orvane-cli make: photos, music and lyrics in, an album file out, through the same flows as the windows:
// the photo import, the music and lyric imports, the launch checks and the production.
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"
#include "cli/library_loading.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "effects/automatic_text_placement.h"
#include "flows/photo_import.h"
#include "library/run_folder.h"
#include "lyrics/lyric_list.h"
#include "lyrics/music_list.h"
#include "playback/preview_engine.h"
#include "production/album_frame_renderer.h"
#include "production/album_production.h"
#include "production/disc_image.h"
#include "production/media_probe.h"
#include "production/output_rules.h"
#include "production/production_launch.h"
#include "production/production_sink.h"
#include "production/production_texts.h"
#include "project/project_opening.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <csignal>
#include <cstdio>

namespace orvane::cli {
namespace {

// Lets the make run treat a received stop signal as the stop button: stopRequested turns true as
// soon as RunStopRequest::signal() is nonzero, so any step that polls the interaction winds down
// instead of running on.
class MakeInteraction : public CliInteraction {
public:
    using CliInteraction::CliInteraction;
    bool stopRequested() const override { return RunStopRequest::signal() != 0; }
};

// Flushes right after the heading so that, when stdout is piped, headings and rows reach the
// reader in the same order as the streamed log rows.
void section(const char* name, const QStringList& captions) {
    printSectionHeading(name, captions);
    std::fflush(stdout);
}

// The log lines as the production window shows them, streamed.
struct StdoutSink : ProductionSink {
    // Each log line becomes a one-column row and is flushed at once, so progress can be followed
    // while the production runs instead of appearing only at exit.
    void log(const QString& line) override {
        printRow({line});
        std::fflush(stdout);
    }
};

// The album-type window and the folder browser, answered from the options.
class OptionChoices : public LaunchChoices {
public:
    // Holds the answers taken from the command line; a sizeIndex of -1 means no --size was given.
    OptionChoices(QString name, int sizeIndex, QString folder)
        : m_name(std::move(name)), m_sizeIndex(sizeIndex), m_folder(std::move(folder)) {}
    // Answers the album-type window without asking: the size is applied only when one was chosen,
    // so with -1 the settings keep the size they already had; the album name is set, Edit_quxiao
    // gets the production-start token, and returning true accepts the choice.
    bool chooseOutput(OutputSettings& settings) override {
        if (m_sizeIndex >= 0)
            applySizeSelection(settings, m_sizeIndex);
        settings.Edit_xiangce_mingcheng = m_name;
        settings.Edit_quxiao = QString::fromLatin1(token::zhizuo_kaishi);
        return true;
    }
    // The folder is the absolute -o path built in runMake, handed back as is; nothing here checks
    // that it exists.
    QString chooseFolder() override { return m_folder; }

private:
    QString m_name;
    int m_sizeIndex;
    QString m_folder;
};

// A folder gives its JPEGs in name order; files are taken as they are.
QStringList photoFiles(const QStringList& arguments) {
    // Arguments keep their order; anything that is not a directory, including a path that does not
    // exist, passes through as an absolute path for the photo import to judge.
    QStringList files;
    for (const QString& argument : arguments) {
        const QFileInfo info(argument);
        if (!info.isDir()) {
            files.append(info.absoluteFilePath());
            continue;
        }
        // Only .jpg and .jpeg files directly in the folder are listed, with the extension matched
        // regardless of case; subfolders are not entered.
        QStringList names = QDir(argument).entryList({QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")},
                                                     QDir::Files, QDir::Name | QDir::IgnoreCase);
        // Numeric collation replaces the plain name order, so img2.jpg comes before img10.jpg
        // instead of after it.
        QCollator collator;
        collator.setNumericMode(true);
        std::sort(names.begin(), names.end(), collator);
        for (const QString& name : names)
            files.append(QDir(argument).absoluteFilePath(name));
    }
    return files;
}

// "standard" is the disc-standard entry of the type's list.
int sizeIndexOf(const QString& type, int tvSystem, const QString& text) {
    // Returns an index into the type's size list for the given TV system, or -1 when the text
    // names no offered size.
    if (text == QLatin1String("standard"))
        return standardDiscSizeIndex(type);
    // Accepts 1920x1080, 1920 x 1080 or the multiplication sign: "720 × 576" becomes "720x576" and
    // splits into "720" and "576"; text with no x, or with more than one, gives a part count other
    // than two and so -1.
    const QStringList parts = QString(text)
                                  .replace(QChar(0x00D7), QLatin1Char('x'))
                                  .remove(QLatin1Char(' '))
                                  .split(QLatin1Char('x'));
    if (parts.size() != 2)
        return -1;
    // The list depends on the TV system, so a size can be found under PAL and not under NTSC; the
    // first equal entry wins.
    const std::vector<QSize> sizes = outputSizes(type, tvSystem);
    for (size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i] == QSize(parts[0].toInt(), parts[1].toInt()))
            return int(i);
    return -1;
}

// Prints the output settings as the launch flow has resolved them by the time the production step
// runs, including the render size and the absolute path of the file to be written.
void printSettings(const AlbumSession& session) {
    const OutputSettings& s = session.outputSettings;
    section("settings", {QStringLiteral("项目"), QStringLiteral("值")});
    printRow({QStringLiteral("相册类型"), s.Edit_xiangce_leixing});
    printRow({QStringLiteral("输出尺寸"), s.Edit_shuchu_chicun});
    printRow({QStringLiteral("电视制式"), tvSystemText(s)});
    printRow({QStringLiteral("画面质量"), qualityText(s)});
    printRow({QStringLiteral("渲染尺寸"), sizeText(renderSize(s))});
    // Any sync mode other than the music-sync token is shown as template sync.
    printRow({QStringLiteral("同步效果"), session.syncMode == QLatin1String(token::yinyue_tongbu)
                                              ? QStringLiteral("随音乐同步")
                                              : QStringLiteral("随模板同步")});
    printRow({QStringLiteral("输出文件"), QFileInfo(outputFilePath(s)).absoluteFilePath()});
}

// The ending segment has no step or template number, so it is printed with "-" in those columns
// and named 结尾.
void printPlan(const ProductionPlan& plan) {
    section("templates", {QStringLiteral("步"), QStringLiteral("序号"), QStringLiteral("模板"),
                          QStringLiteral("首帧"), QStringLiteral("帧数")});
    for (const TimelineSegment& segment : plan.timeline.segments) {
        if (segment.isEnding())
            printRow({QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("结尾"),
                      QString::number(segment.startFrame), QString::number(segment.frames)});
        else
            printRow({QString::number(segment.step), QString::number(segment.templateNumber),
                      segment.templateName, QString::number(segment.startFrame),
                      QString::number(segment.frames)});
    }
    section("music", {QStringLiteral("行"), QStringLiteral("位置"), QStringLiteral("音乐名称"),
                      QStringLiteral("时长毫秒"), QStringLiteral("帧数"), QStringLiteral("首帧")});
    // The first column is the 0-based index into the plan's music rows, printed beside each row's
    // own position value.
    for (size_t i = 0; i < plan.music.size(); ++i) {
        const ProductionMusicRow& row = plan.music[i];
        printRow({QString::number(i), QString::number(row.position), row.name, QString::number(row.lengthMs),
                  QString::number(row.frames), QString::number(row.firstFrame)});
    }
    std::fflush(stdout);
}

// The same frames through the preview's own path, at 800 × 450.
void writePreviewFrames(AlbumSession& session, Interaction& interaction, const QList<int>& frames,
                        const QString& folder) {
    // Unpaced, the preview steps frames as fast as they can be drawn; if play does not reach
    // Playing, no preview frames are written at all.
    PreviewEngine engine(session, interaction);
    engine.setPaced(false);
    if (engine.play() != PreviewEngine::PlayOutcome::Playing)
        return;
    // The wanted frames arrive sorted ascending, so one forward pass reaches each: for 0,125 one
    // step gives shown 0 and saves preview-0.png, then 125 more steps reach 125. If stepFrame
    // fails early, that frame and all later ones are skipped.
    int shown = -1; // the first step draws frame 0
    for (const int wanted : frames) {
        while (shown < wanted && engine.stepFrame())
            ++shown;
        if (shown == wanted)
            engine.currentFrame().save(QDir(folder).filePath(QStringLiteral("preview-%1.png").arg(wanted)));
    }
    engine.stop();
}

// Validates the options, loads the library, builds the session from a project, photos, music,
// lyrics and flags, then runs the launch flow with a step that prints, plans and produces; the
// exit code follows the outcome.
int runMake(const QStringList& rawArgs) {
    // Every argument spelled exactly -o is rewritten to --output before parsing, so the option
    // table needs only the long form.
    QStringList args = rawArgs;
    for (QString& arg : args)
        if (arg == QLatin1String("-o"))
            arg = QStringLiteral("--output");
    const CliOptions options(
        args,
        {QStringLiteral("--type"), QStringLiteral("--name"), QStringLiteral("--output"),
         QStringLiteral("--size"), QStringLiteral("--music"), QStringLiteral("--lyrics"),
         QStringLiteral("--seed"), QStringLiteral("--frames"), QStringLiteral("--frames-dir"),
         QStringLiteral("--project")},
        {QStringLiteral("--ntsc"), QStringLiteral("--sd"), QStringLiteral("--music-sync"),
         QStringLiteral("--no-text-effects"), QStringLiteral("--yes"), QStringLiteral("--dry-run"),
         QStringLiteral("--disc-image")});
    if (!options.ok())
        return usageError(options.error());
    // Upper-casing lets --type mp4 through; a missing --type yields an empty text, which fails the
    // list check.
    const QString type = options.value(QStringLiteral("--type")).toUpper();
    static const QStringList types = {QStringLiteral("VCD"), QStringLiteral("SVCD"), QStringLiteral("DVD"),
                                      QStringLiteral("AVI"), QStringLiteral("MP4"),  QStringLiteral("MOV"),
                                      QStringLiteral("WMV")};
    if (!types.contains(type))
        return usageError(QStringLiteral("--type must be one of VCD, SVCD, DVD, AVI, MP4, MOV, WMV"));
    if (!options.has(QStringLiteral("--name")))
        return usageError(QStringLiteral("--name NAME is needed"));
    if (!options.has(QStringLiteral("--output")))
        return usageError(QStringLiteral("-o FOLDER is needed"));
    if (options.positional().isEmpty() && !options.has(QStringLiteral("--project")))
        return usageError(QStringLiteral("make needs photos, a folder of photos or --project FILE"));
    // 1 selects NTSC and 0 PAL, the same index that outputSizes and sizeTexts take.
    const int tv = options.has(QStringLiteral("--ntsc")) ? 1 : 0;
    int sizeIndex = -1;
    if (options.has(QStringLiteral("--size"))) {
        sizeIndex = sizeIndexOf(type, tv, options.value(QStringLiteral("--size")));
        // The error lists the sizes the type does offer under the chosen TV system, so the user
        // can pick one.
        if (sizeIndex < 0)
            return usageError(QStringLiteral("--size %1 is not offered for %2 (%3)")
                                  .arg(options.value(QStringLiteral("--size")), type,
                                       sizeTexts(type, tv).join(QStringLiteral(", "))));
    }
    // The seed is parsed even without --seed, but the failure only counts when the option is
    // present, since an empty value never parses.
    bool seedOk = true;
    const quint64 seed = options.value(QStringLiteral("--seed")).toULongLong(&seedOk);
    if (options.has(QStringLiteral("--seed")) && !seedOk)
        return usageError(QStringLiteral("--seed needs a whole number"));
    // Empty parts are skipped, so "0,,125" gives 0 and 125; a negative or non-numeric part is a
    // usage error. The list is then sorted for writePreviewFrames' single forward pass.
    QList<int> wantedFrames;
    for (const QString& part :
         options.value(QStringLiteral("--frames")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        wantedFrames.append(part.trimmed().toInt(&ok));
        if (!ok || wantedFrames.back() < 0)
            return usageError(QStringLiteral("--frames takes frame numbers such as 0,125,300"));
    }
    std::sort(wantedFrames.begin(), wantedFrames.end());
    const QString framesDir = options.value(QStringLiteral("--frames-dir"));
    // --frames-dir without --frames is allowed and simply writes nothing.
    if (!wantedFrames.isEmpty() && framesDir.isEmpty())
        return usageError(QStringLiteral("--frames needs --frames-dir DIR"));

    // From here Ctrl+C, SIGTERM (a desktop session ending, a job scheduler) and SIGHUP are the stop button:
    // the step under way stops, a partial album file is closed and kept, the scratch folder goes.
    const RunStopRequest stopRequest;
    AlbumSession session;
    MakeInteraction interaction(options.has(QStringLiteral("--yes")));
    // Prints the messages gathered so far and returns 128 plus the signal number, e.g. 130 for
    // SIGINT, matching the exit codes in the usage text.
    const auto stoppedBy = [&interaction] {
        printMessages(interaction.messages());
        return 128 + RunStopRequest::signal();
    };
    // A nonzero code from library loading is returned as it is, unless a signal arrived meanwhile,
    // in which case the stop code wins.
    if (int rc = loadLibraryForCli(session, options.programDir(), interaction))
        return RunStopRequest::signal() != 0 ? stoppedBy() : rc;
    // Seeding comes after the library load but before the project and photo import, so the random
    // choices made while matching follow the seed.
    if (options.has(QStringLiteral("--seed")))
        session.random.seed(seed);
    // The project is opened before any photos are imported, so photos given on the command line
    // are added to it.
    if (options.has(QStringLiteral("--project"))) {
        const auto opened = openProjectInto(
            session, QFileInfo(options.value(QStringLiteral("--project"))).absoluteFilePath(), interaction);
        if (!opened)
            return complain(opened.error());
    }
    ImportHooks hooks;
    // Without this hook, matching places no automatic text effects.
    if (!options.has(QStringLiteral("--no-text-effects")))
        hooks.placeAutomaticTextEffects = placeTextEffectsAfterMatching;
    if (!options.positional().isEmpty())
        addPhotosWithLibraryTemplates(session, photoFiles(options.positional()), interaction, hooks);
    // Music and lyric paths are made absolute and keep the order they were given in.
    QStringList music, lyrics;
    for (const QString& file : options.values(QStringLiteral("--music")))
        music.append(QFileInfo(file).absoluteFilePath());
    for (const QString& file : options.values(QStringLiteral("--lyrics")))
        lyrics.append(QFileInfo(file).absoluteFilePath());
    if (!music.isEmpty())
        importMusic(session, music, interaction);
    if (!lyrics.isEmpty())
        importLyrics(session, lyrics, interaction);
    // These flags are applied after any project was opened, so they override what the project set.
    if (options.has(QStringLiteral("--music-sync")))
        session.syncMode = QString::fromLatin1(token::yinyue_tongbu);
    if (options.has(QStringLiteral("--ntsc")))
        session.outputSettings.dianshizhishi = QString::fromLatin1(token::dianshizhishi_NTSC);
    if (options.has(QStringLiteral("--sd")))
        session.outputSettings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(token::biaoqing);
    // The disc-image wish is set from the flag on every run, whether or not the flag is present.
    session.outputSettings.setDiscImageWanted(options.has(QStringLiteral("--disc-image")));

    // A signal that arrived during the imports ends the run before the launch flow starts.
    if (RunStopRequest::signal() != 0)
        return stoppedBy();
    OptionChoices choices(options.value(QStringLiteral("--name")), sizeIndex,
                          QFileInfo(options.value(QStringLiteral("--output"))).absoluteFilePath());
    // Filled only when produceAlbum runs; after a refusal or a dry run it keeps its default
    // values.
    ProductionResult result;
    const LaunchOutcome outcome = launchProduction(session, type, choices, interaction, [&] {
        printSettings(session);
        if (session.outputSettings.discImageWanted())
            if (const QString why = discImageUnavailable(session.outputSettings); !why.isEmpty()) {
                interaction.message(production_text::tongshiZhizuoJingxiang + QStringLiteral(": ") + why);
                return LaunchOutcome::Refused;
            }
        // Planning progress is not shown; the callback ignores every text it is given.
        Result<ProductionPlan> plan = planProduction(session, [](const QString&) {});
        if (!plan.ok()) {
            interaction.message(plan.error());
            return LaunchOutcome::Refused;
        }
        printPlan(*plan);
        // A dry run finishes right after the plan is printed, before any frames folder is created
        // or any file is written.
        if (options.has(QStringLiteral("--dry-run")))
            return LaunchOutcome::Finished;
        if (!wantedFrames.isEmpty())
            QDir().mkpath(framesDir);
        // The set gives the frame tap, which is called for each rendered frame, a quick lookup.
        const QSet<int> wanted(wantedFrames.begin(), wantedFrames.end());
        section("log", {QStringLiteral("记录")});
        StdoutSink sink;
        // The renderer hook installs a tap only when frames were asked for; it saves render-N.png
        // of exactly the frames handed to the encoder. It captures wanted and framesDir by
        // reference, and both outlive this call.
        result = produceAlbum(session, sink, interaction, [&](AlbumFrameRenderer& renderer) {
            if (!wanted.isEmpty())
                renderer.setFrameTap([&wanted, &framesDir](int frame, const QImage& picture) {
                    if (wanted.contains(frame))
                        picture.save(QDir(framesDir).filePath(QStringLiteral("render-%1.png").arg(frame)));
                });
        });
        // The production's own end state becomes the outcome of this step.
        return result.end;
    });
    // A refusal or cancellation that happened while a stop signal was set is reported as a stop,
    // with the signal's exit code.
    if ((outcome == LaunchOutcome::Refused || outcome == LaunchOutcome::Cancelled) &&
        RunStopRequest::signal() != 0)
        return stoppedBy();
    // Dry runs, refusals and cancellations print only their messages, with no result section; a
    // dry run exits 0 only if its step reported Finished.
    if (options.has(QStringLiteral("--dry-run")) || outcome == LaunchOutcome::Refused ||
        outcome == LaunchOutcome::Cancelled) {
        printMessages(interaction.messages());
        return outcome == LaunchOutcome::Finished ? 0 : 1;
    }

    section("result", {QStringLiteral("项目"), QStringLiteral("值")});
    printRow({QStringLiteral("文件"), result.file});
    // Disc image files are listed only after a finished run.
    if (outcome == LaunchOutcome::Finished && session.outputSettings.discImageWanted())
        for (const QString& image : discImageFiles(session.outputSettings))
            printRow({QStringLiteral("光盘镜像"), image});
    // Probing the written file shows what was actually produced, or the probe's error in the same
    // row.
    if (!result.file.isEmpty()) {
        const Result<MediaProbe> probe = probeMediaFile(result.file);
        printRow({QStringLiteral("探测"), probe.ok() ? probe->summary() : probe.error()});
    }
    // A zero duration gives 0 frames per second instead of a division by zero.
    const double fps = result.seconds > 0 ? result.framesRendered / result.seconds : 0;
    printRow({QStringLiteral("用时"),
              QStringLiteral("%1 s, %2 帧/秒").arg(result.seconds, 0, 'f', 1).arg(fps, 0, 'f', 1)});
    std::fflush(stdout);
    // Preview frames are written only after a finished production, so they can be compared with
    // the render frames already saved.
    if (outcome == LaunchOutcome::Finished && !wantedFrames.isEmpty())
        writePreviewFrames(session, interaction, wantedFrames, framesDir);
    printMessages(interaction.messages());
    // A stop with no signal recorded is reported as if by SIGINT, giving 130.
    if (outcome == LaunchOutcome::Stopped)
        return 128 + (RunStopRequest::signal() != 0 ? RunStopRequest::signal() : SIGINT);
    // A failure the user was already told of (a full disk) is not repeated.
    if (outcome == LaunchOutcome::Failed && !interaction.messages().contains(result.error))
        complain(result.error);
    // Every outcome other than Finished exits with 1.
    return outcome == LaunchOutcome::Finished ? 0 : 1;
}

// Each type's sizes as its list offers them (PAL heights; NTSC where the TV system changes them).
QString sizeListHelp() {
    // Each entry comes from the PAL list; the standard entry also gets its NTSC size appended, and
    // the default entry gets " (default)".
    QString help;
    for (const char* type :
         {token::VCD, token::SVCD, token::DVD, token::AVI, token::MP4, token::MOV, token::WMV}) {
        const QString name = QString::fromLatin1(type);
        QStringList entries;
        const QStringList pal = sizeTexts(name, 0);
        for (int i = 0; i < pal.size(); ++i) {
            QString entry = pal[i];
            if (i == standardDiscSizeIndex(name))
                entry = QStringLiteral("[standard] ") + entry + QStringLiteral(" (NTSC ") +
                        sizeText(outputSizes(name, 1)[size_t(i)]) + QLatin1Char(')');
            if (i == defaultSizeIndex(name))
                entry += QStringLiteral(" (default)");
            entries.append(entry);
        }
        // The width of -5 left-justifies the type name in five characters, so the size lists line
        // up.
        help += QStringLiteral("    %1: %2\n").arg(name, -5).arg(entries.join(QStringLiteral(", ")));
    }
    return help;
}

// The usage text is built when the command object is created, so sizeListHelp and the size lists
// it reads run during static initialisation.
QString makeUsage() {
    return QStringLiteral(
               "make [--program-dir DIR] --type VCD|SVCD|DVD|AVI|MP4|MOV|WMV --name NAME -o FOLDER [--size "
               "WxH|standard] "
               "[--ntsc] [--sd] [--disc-image] [--music-sync] [--music MP3]... [--lyrics LRC]... "
               "[--no-text-effects] "
               "[--seed N] [--yes] [--dry-run] [--frames N,... --frames-dir DIR] [--project FILE] PHOTO|FOLDER...   make an "
               "album file "
               "as the production commands of the main window do\n"
               "\n"
               "  PHOTO|FOLDER...   photos (JPEG) to add in order; a folder gives its JPEGs in name order\n"
                "  --project FILE    start from an album project (.orvane); photos given then add to it\n"
               "  --type TYPE       album type; VCD, SVCD and DVD write .mpg, the others .avi, .mp4, .mov, "
               ".wmv\n"
               "  --name NAME       album name: the output file is FOLDER/NAME plus the type's extension\n"
               "  -o FOLDER         save folder (it must exist and be writable)\n"
               "  --size WxH        output size from the type's list (default 1280x720 for VCD, 1920x1080 "
               "for MP4,\n"
               "                    1920x1088 otherwise); \"standard\" is the disc-standard size of VCD, "
               "SVCD and\n"
               "                    DVD, which disc players take (its height by the TV system). The "
               "lists:\n") +
           sizeListHelp() +
           QStringLiteral(
               "  --ntsc            NTSC television system (30000/1001 fps) instead of PAL (25 fps), for "
               "every type\n"
               "  --sd              标清 picture quality: rendered at 800 x 450 (default 高清: 1920 x 1080, "
               "and\n"
               "                    1024 x 576 at a disc-standard size)\n"
               "  --disc-image      also make the disc image (disc-standard sizes only): DVD "
               "NAME_DVD/VIDEO_TS and\n"
               "                    NAME.iso (dvdauthor, genisoimage); VCD and SVCD NAME.cue and NAME.bin "
               "(vcdimager)\n"
               "  --music-sync      the album lasts as long as the music (templates loop); default: as the "
               "templates\n"
               "  --music MP3       a song to add (repeatable, in order); each takes its lyric by name, else "
               "position\n"
               "  --lyrics LRC      a lyric file to add (repeatable, in order)\n"
               "  --no-text-effects place no automatic text effects after matching\n"
               "  --seed N          seeds the album's random choices: the same input gives the same album\n"
               "  --yes             answer yes where the program would ask (overwriting an existing file)\n"
               "  --dry-run         print settings, templates and music, then stop, writing nothing\n"
               "  --frames N,...    with --frames-dir DIR: write the frames handed to the encoder as "
               "render-N.png and\n"
               "                    the same frames through the preview (800 x 450) as preview-N.png\n"
               "\n"
               "Sections: [settings] [templates] [music] [log] [result] [messages]; messages also go to "
               "stderr. Exit 0 "
               "done, 1 refused or failed, 2 usage, 130 stopped by Ctrl+C, 143 by SIGTERM, 129 by SIGHUP "
               "(each keeps\nthe partial file NAME-未完成 as the stop button does).");
}

// Registers the make command with its usage text and handler.
const CliCommand command("make", makeUsage(), runMake);

} // namespace
} // namespace orvane::cli
