/*
 * Makes a disc image from a finished album stream by running external tools: dvdauthor and then
 * genisoimage for DVD, vcdimager for VCD and SVCD. makeDiscImage checks the album type and the
 * installed programs, creates a temporary work folder inside the save folder, and hands off to
 * makeDvd or makeVideoCd. Each runs its tools through runTool and turns their output, or for
 * vcdimager the size of the growing file, into a progress fraction. Only after every tool step has
 * finished does it rename the results into the save folder with moveIntoPlace. A failed step that
 * ran out of room becomes a diskFull result and a stop becomes a stopped result; the work folder
 * and what remains in it go when makeDiscImage returns.
 */
#include "production/disc_image.h"

#include "album/output_settings.h"
#include "album/tokens.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "production/production_texts.h"
#include "production/tool_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace orvane {
namespace {

// program is the executable looked up with findTool; package is the name reported when it is
// missing.
struct Tool {
    const char* program;
    const char* package;
};

// An unknown album type gets no tools, which makeDiscImage reports as not a standard disc.
std::vector<Tool> toolsFor(const QString& albumType) {
    if (albumType == QLatin1String(token::DVD))
        return {{"dvdauthor", "dvdauthor"}, {"genisoimage", "genisoimage"}};
    if (albumType == QLatin1String(token::VCD) || albumType == QLatin1String(token::SVCD))
        return {{"vcdimager", "vcdimager"}};
    return {};
}

// "0:01:02.480": dvdauthor's chapter times.
QString chapterTime(double seconds) {
    // Rounds to whole milliseconds first so the fields agree: 62.48 s gives 62480 ms, then 0
    // hours, 01 minutes, 02 seconds and 480 ms, so "0:01:02.480". Hours are not padded.
    const qint64 ms = std::llround(seconds * 1000);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3'600'000)
        .arg(ms / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// A volume label of the characters an ISO 9660 label may hold.
QString volumeLabel(const QString& name) {
    // The name is upper-cased first so that lowercase letters survive, and every other character
    // is dropped: "My album 2" gives "MYALBUM2". An empty result becomes "ALBUM", and longer
    // labels are cut to 32 characters.
    QString label;
    for (const QChar c : name.toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            label.append(c);
    return label.isEmpty() ? QStringLiteral("ALBUM") : label.left(32);
}

// One title in one title set, 16:9 without pan-scan, a chapter where each template starts.
Status writeAuthoringFile(const QString& file, const QString& target, const DiscImageRequest& request) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return fail(production_text::wufaXieru.arg(file));
    // With no chapter times, one chapter at "0:00:00.000" is written.
    QStringList chapters;
    for (const double seconds : request.chapterSeconds)
        chapters.append(chapterTime(seconds));
    if (chapters.isEmpty())
        chapters.append(chapterTime(0));
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("dvdauthor"));
    // dest is the <name>_DVD folder inside the work folder, where dvdauthor builds VIDEO_TS.
    xml.writeAttribute(QStringLiteral("dest"), target);
    xml.writeEmptyElement(QStringLiteral("vmgm"));
    xml.writeStartElement(QStringLiteral("titleset"));
    xml.writeStartElement(QStringLiteral("titles"));
    xml.writeEmptyElement(QStringLiteral("video"));
    // tvSystem 1 gives NTSC; any other value gives PAL.
    xml.writeAttribute(QStringLiteral("format"),
                       request.tvSystem == 1 ? QStringLiteral("ntsc") : QStringLiteral("pal"));
    xml.writeAttribute(QStringLiteral("aspect"), QStringLiteral("16:9"));
    xml.writeAttribute(QStringLiteral("widescreen"), QStringLiteral("nopanscan"));
    xml.writeEmptyElement(QStringLiteral("audio"));
    xml.writeAttribute(QStringLiteral("format"), QStringLiteral("ac3"));
    xml.writeStartElement(QStringLiteral("pgc"));
    xml.writeEmptyElement(QStringLiteral("vob"));
    // An absolute path: dvdauthor would read a name starting with "|" as a command.
    xml.writeAttribute(QStringLiteral("file"), QFileInfo(request.stream).absoluteFilePath());
    xml.writeAttribute(QStringLiteral("chapters"), chapters.join(QLatin1Char(',')));
    xml.writeEndElement(); // pgc
    xml.writeEndElement(); // titles
    xml.writeEndElement(); // titleset
    xml.writeEndElement(); // dvdauthor
    xml.writeEndDocument();
    // Write errors show up in the device's error state, which is checked once the document is
    // written.
    return out.error() == QFileDevice::NoError ? Status::success()
                                               : fail(production_text::wufaXieru.arg(file));
}

// A folder the DVD step may replace: one it made before (nothing but VIDEO_TS and AUDIO_TS).
bool isOldDvdFolder(const QString& path) {
    // Hidden entries count, so a hidden file makes the folder non-replaceable. An empty folder
    // counts as replaceable.
    const QStringList entries = QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry != QLatin1String("VIDEO_TS") && entry != QLatin1String("AUDIO_TS"))
            return false;
    return true;
}

// Moves a finished file or folder from the work folder to its final name, replacing an older one of ours.
Status moveIntoPlace(const QString& made, const QString& target, const QString& workFolder) {
    const QFileInfo existing(target);
    // isSymLink is checked too, because exists() follows the link and is false for a dangling one.
    if (existing.exists() || existing.isSymLink()) {
        // Symlinks are never replaced, folders only when they look like an earlier DVD folder, and
        // regular files always; anything else fails.
        const bool replaceable = existing.isSymLink() ? false
                                 : existing.isDir()   ? isOldDvdFolder(target)
                                                      : existing.isFile();
        if (!replaceable)
            return fail(production_text::wufaXieru.arg(target));
        if (existing.isDir()) { // set aside; it goes with the work folder
            std::error_code error;
            // The old folder becomes <work>/old and is deleted together with the temporary work
            // folder.
            std::filesystem::rename(target.toStdString(), (workFolder + QStringLiteral("/old")).toStdString(),
                                    error);
            if (error)
                return fail(production_text::wufaXieru.arg(target));
        }
    }
    std::error_code error;
    // The system's error text is added to the failure message.
    std::filesystem::rename(made.toStdString(), target.toStdString(), error);
    if (error)
        return fail(production_text::wufaXieru.arg(target) + QStringLiteral(": ") +
                    QString::fromLocal8Bit(error.message().c_str()));
    return Status::success();
}

// A result of nothing made, for the reason named.
DiscImageResult endedWith(bool DiscImageResult::*reason) {
    // The pointer to member picks which flag is set; files stays empty.
    DiscImageResult result;
    result.*reason = true;
    return result;
}

// A tool failure becomes an error. true means the tool reached Done, and false covers any other
// outcome, which the callers treat as a stop.
Result<bool> runStep(const ToolRun& run, ProductionSink& sink, Interaction& interaction) {
    const Result<ToolOutcome> outcome = runTool(run, sink, interaction);
    if (!outcome)
        return fail(outcome.error());
    return *outcome == ToolOutcome::Done;
}

// "STAT: VOBU 16 at 3MB, 1 PGCS" while writing, "STAT: fixing VOBU at 3MB (16/66, 24%)" afterwards.
ToolRun dvdauthorRun(const QString& xml, double streamMb, int tvSystem) {
    ToolRun run;
    run.program = QStringLiteral("dvdauthor");
    run.arguments = {QStringLiteral("-x"), xml};
    // The video manager (no menus) takes its TV system from here.
    run.environment = {tvSystem == 1 ? QStringLiteral("VIDEO_FORMAT=NTSC")
                                     : QStringLiteral("VIDEO_FORMAT=PAL")};
    // Writing fills 0 to 0.5 by megabytes written over the stream size, and fixing fills 0.5 to 1
    // by its percent: "at 3MB" of a 12 MB stream gives 0.125, and "24%)" gives 0.62. Every STAT
    // line returns true even when it moves nothing; any other line returns false.
    run.progressOf = [streamMb](const QString& line, double& fraction) {
        if (!line.startsWith(QLatin1String("STAT:")))
            return false;
        static const QRegularExpression writing(QStringLiteral("VOBU \\d+ at (\\d+)MB"));
        static const QRegularExpression fixing(QStringLiteral("(\\d+)%\\)"));
        if (const QRegularExpressionMatch m = fixing.match(line); m.hasMatch())
            fraction = 0.5 + m.captured(1).toDouble() / 200;
        else if (const QRegularExpressionMatch w = writing.match(line); w.hasMatch() && streamMb > 0)
            fraction = 0.5 * w.captured(1).toDouble() / streamMb;
        return true;
    };
    return run;
}

// " 45.67% done, estimate finish …"
ToolRun isoRun(const QString& iso, const QString& folder, const QString& label) {
    ToolRun run;
    run.program = QStringLiteral("genisoimage");
    // -dvd-video lays the folder out as DVD-Video, -V sets the volume label and -o names the ISO
    // file.
    run.arguments = {
        QStringLiteral("-dvd-video"), QStringLiteral("-V"), label, QStringLiteral("-o"), iso, folder};
    run.progressOf = [](const QString& line, double& fraction) {
        // The matched percentage, divided by 100, is the fraction.
        static const QRegularExpression done(QStringLiteral("^([0-9.]+)% done"));
        const QRegularExpressionMatch m = done.match(line);
        if (!m.hasMatch())
            return false;
        fraction = m.captured(1).toDouble() / 100;
        return true;
    };
    return run;
}

Result<DiscImageResult> makeDvd(const DiscImageRequest& request, const QString& work, ProductionSink& sink,
                                Interaction& interaction) {
    const QString dvdName = request.name + QStringLiteral("_DVD");
    const QString isoName = request.name + QStringLiteral(".iso");
    const QString xml = work + QStringLiteral("/dvdauthor.xml");
    // The authoring file sends dvdauthor's output to the <name>_DVD folder inside the work folder.
    if (const Status written = writeAuthoringFile(xml, work + QLatin1Char('/') + dvdName, request); !written)
        return fail(written.error());
    // The size in MiB scales the writing phase. A missing or empty stream gives 0, and then the
    // writing lines report no fraction.
    const double streamMb = QFileInfo(request.stream).size() / (1024.0 * 1024.0);
    const Result<bool> authored = runStep(dvdauthorRun(xml, streamMb, request.tvSystem), sink, interaction);
    if (!authored)
        return fail(authored.error());
    // A step that did not reach Done ends as stopped, and nothing is moved.
    if (!*authored)
        return endedWith(&DiscImageResult::stopped);
    const Result<bool> imaged = runStep(isoRun(work + QLatin1Char('/') + isoName,
                                               work + QLatin1Char('/') + dvdName, volumeLabel(request.name)),
                                        sink, interaction);
    if (!imaged)
        return fail(imaged.error());
    if (!*imaged)
        return endedWith(&DiscImageResult::stopped);
    DiscImageResult result;
    // Runs only after both tools have finished. files lists the final paths in move order: the
    // folder, then the ISO.
    for (const QString& made : {dvdName, isoName}) {
        const QString target = QDir(request.folder).filePath(made);
        if (const Status moved = moveIntoPlace(work + QLatin1Char('/') + made, target, work); !moved)
            return fail(moved.error());
        result.files.append(target);
    }
    return result;
}

Result<DiscImageResult> makeVideoCd(const DiscImageRequest& request, const QString& work,
                                    ProductionSink& sink, Interaction& interaction) {
    // Relative names: the cue sheet names its bin file as given.
    const QString cue = request.name + QStringLiteral(".cue");
    const QString bin = request.name + QStringLiteral(".bin");
    const bool svcd = request.albumType == QLatin1String(token::SVCD);
    ToolRun run;
    run.program = QStringLiteral("vcdimager");
    run.workingFolder = work;
    // -t picks svcd or vcd2, -l the label, -c the cue sheet and -b the bin file. The relative
    // names land in the working folder, which is the work folder.
    run.arguments = {QStringLiteral("-t"), svcd ? QStringLiteral("svcd") : QStringLiteral("vcd2"),
                     QStringLiteral("-l"), volumeLabel(request.name),
                     QStringLiteral("-c"), cue,
                     QStringLiteral("-b"), bin};
    if (svcd)
        run.arguments.append(QStringLiteral("--update-scan-offsets"));
    run.arguments.append(QFileInfo(request.stream).absoluteFilePath());
    // vcdimager prints no progress: the image grows to about the stream in 2352-byte sectors of 2324 bytes.
    const double expected = QFileInfo(request.stream).size() * 2352.0 / 2324.0;
    const QString binPath = work + QLatin1Char('/') + bin;
    run.pollProgress = [expected, binPath] {
        return expected > 0 ? QFileInfo(binPath).size() / expected : -1.0;
    };
    const Result<bool> imaged = runStep(run, sink, interaction);
    if (!imaged)
        return fail(imaged.error());
    if (!*imaged)
        return endedWith(&DiscImageResult::stopped);
    DiscImageResult result;
    // The bin is moved before the cue that names it.
    for (const QString& made : {bin, cue}) {
        const QString target = QDir(request.folder).filePath(made);
        if (const Status moved = moveIntoPlace(work + QLatin1Char('/') + made, target, work); !moved)
            return fail(moved.error());
        result.files.append(target);
    }
    return result;
}

// Whether a failed step ran out of room: the tool said so, or the disk it wrote to has next to nothing left
// (its partial image still lies in the work folder).
bool ranOutOfRoom(const QString& error, const QString& workFolder) {
    // Matches the English message and the locale's own text for ENOSPC.
    if (error.contains(QLatin1String("No space left on device")) ||
        error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))))
        return true;
    // A threshold of 1 MiB; when the storage information is not valid, the disk is not taken as
    // full.
    constexpr qint64 kNextToNothing = 1024 * 1024;
    const QStorageInfo disk(workFolder);
    return disk.isValid() && disk.bytesAvailable() < kNextToNothing;
}

} // namespace

// Lists package names in tool order; an unknown type gives an empty list.
QStringList missingDiscImagePackages(const QString& albumType) {
    QStringList missing;
    for (const Tool& tool : toolsFor(albumType))
        if (findTool(QString::fromLatin1(tool.program)).isEmpty())
            missing.append(QString::fromLatin1(tool.package));
    return missing;
}

// The standard-disc check comes first. Missing packages are joined with "、" into the install
// message.
QString discImageUnavailable(const OutputSettings& settings) {
    if (!isStandardDisc(settings))
        return production_text::jingxiangJinBiaozhun;
    if (const QStringList missing = missingDiscImagePackages(settings.Edit_xiangce_leixing);
        !missing.isEmpty())
        return production_text::jingxiangXuyaoAnzhuang.arg(missing.join(QStringLiteral("、")));
    return {};
}

// Every type other than DVD gets the bin and cue names.
QStringList discImageFiles(const OutputSettings& settings) {
    const QString base = QDir(settings.Edit_xiangce_baocun_weizhi).filePath(settings.Edit_xiangce_mingcheng);
    if (settings.Edit_xiangce_leixing == QLatin1String(token::DVD))
        return {base + QStringLiteral("_DVD"), base + QStringLiteral(".iso")};
    return {base + QStringLiteral(".bin"), base + QStringLiteral(".cue")};
}

Result<DiscImageResult> makeDiscImage(const DiscImageRequest& request, ProductionSink& sink,
                                      Interaction& interaction) {
    // The type and packages are checked again here, since a request can be built without
    // discImageUnavailable.
    if (toolsFor(request.albumType).empty())
        return fail(production_text::jingxiangJinBiaozhun);
    if (const QStringList missing = missingDiscImagePackages(request.albumType); !missing.isEmpty())
        return fail(production_text::jingxiangXuyaoAnzhuang.arg(missing.join(QStringLiteral("、"))));
    // Beside the outputs, so that they take their names by a rename on the same file system.
    QTemporaryDir work(QDir(request.folder).filePath(QStringLiteral(".orvane-disc-XXXXXX")));
    if (!work.isValid())
        return fail(production_text::wufaXieru.arg(request.folder));
    sink.log(production_text::jingxiangKaishi);
    const Result<DiscImageResult> result = request.albumType == QLatin1String(token::DVD)
                                               ? makeDvd(request, work.path(), sink, interaction)
                                               : makeVideoCd(request, work.path(), sink, interaction);
    // Only a failure is checked for lack of room; the diskFull result carries no files.
    if (!result && ranOutOfRoom(result.error(), work.path())) {
        return endedWith(&DiscImageResult::diskFull); // the tool's own lines are in the log already
    }
    // Each final path is logged, in the order the maker returned them.
    if (result && !result->stopped)
        for (const QString& file : result->files)
            sink.log(production_text::jingxiangWancheng.arg(file));
    return result;
}

} // namespace orvane
