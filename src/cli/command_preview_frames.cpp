// orvane-cli preview-frames: presses play without a window and writes the album frames as the preview shows
// them.
#include "cli/album_setup.h"
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"

#include "album/album_session.h"
#include "library/clock.h"
#include "library/folder_helpers.h"
#include "library/library_paths.h"
#include "playback/preview_engine.h"

#include <QDir>
#include <QRegularExpression>

#include <cstdio>
#include <set>

namespace orvane::cli {
namespace {

// Used as the synopsis and as the first line of --help.
const char* const kUsage =
    "preview-frames [--program-dir DIR] [--sync MODE] [--music FILE]... [--lyrics FILE]... [--template "
    "K]...\n"
    "         [--at FRAME|hh:mm:ss]... [--every N] [--yes] [--keep] [--out DIR] PHOTO...";

// Printed after kUsage and before kAlbumSetupHelp when --help is given.
const char* const kHelp =
    "Presses play without a window (the question answered \"取消\", or \"确定\" with --yes, after which play "
    "is\n"
    "pressed again), steps every album frame (frame f is f x 40 ms into the songs) and writes the chosen\n"
    "frames as frame-NNNNNN.png, 800 x 450 as the preview shows them.\n\n"
    "  --at FRAME|hh:mm:ss    a frame to write (hh:mm:ss: its first frame); repeat for more\n"
    "  --every N              every N-th frame from 0\n"
    "                         without --at and --every every frame is written\n"
    "  --yes                  answer the question \"确定\"\n"
    "  --keep                 keep the prepared preview tree\n"
    "  --out DIR              where the pictures go (default: the current folder)\n";

// A frame number, or the first frame of a long clock text; -1 when it is neither.
qint64 frameOf(const QString& text) {
    // Hours take any number of digits; minutes and seconds take two, from 00 to 59. "1:5:00" fails
    // here, then fails as a number too, and so gives -1.
    static const QRegularExpression clock(QStringLiteral("^(\\d+):([0-5]\\d):([0-5]\\d)$"));
    // "00:01:05" is 65 seconds, which becomes 65 * kFramesPerSecond, the first frame of that
    // second.
    if (const QRegularExpressionMatch m = clock.match(text); m.hasMatch())
        return (m.captured(1).toLongLong() * 3600 + m.captured(2).toLongLong() * 60 +
                m.captured(3).toLongLong()) *
               kFramesPerSecond;
    bool ok = false;
    const qint64 frame = text.toLongLong(&ok);
    // A negative or non-numeric text gives -1, which the caller rejects.
    return ok && frame >= 0 ? frame : -1;
}

int runPreviewFrames(const QStringList& args) {
    // --help is checked before the options are parsed, so it works alongside any other option. It
    // also prints the album setup help.
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("orvane-cli %s\n\n%s%s", kUsage, kHelp, kAlbumSetupHelp);
        return 0;
    }
    QStringList valueOptions = albumSetupOptions();
    valueOptions << QStringLiteral("--at") << QStringLiteral("--every") << QStringLiteral("--out");
    const CliOptions options(args, valueOptions, {QStringLiteral("--yes"), QStringLiteral("--keep")});
    if (!options.ok())
        return usageError(options.error());
    // A set drops repeated frames and keeps them ascending, so *at.rbegin() below is the largest
    // one asked for.
    std::set<qint64> at;
    for (const QString& value : options.values(QStringLiteral("--at"))) {
        const qint64 frame = frameOf(value);
        if (frame < 0)
            return usageError(QStringLiteral("--at takes a frame number or hh:mm:ss, not \"%1\"").arg(value));
        at.insert(frame);
    }
    int every = 0;
    if (options.has(QStringLiteral("--every"))) {
        // toInt gives 0 for text such as "abc", so the <= 0 check rejects that as well as
        // negatives.
        every = options.value(QStringLiteral("--every")).toInt();
        if (every <= 0)
            return usageError(QStringLiteral("--every takes a positive number of frames"));
    }
    const QString out =
        options.has(QStringLiteral("--out")) ? options.value(QStringLiteral("--out")) : QDir::currentPath();

    AlbumSession session;
    CliInteraction interaction(options.has(QStringLiteral("--yes")));
    if (int rc = setUpAlbum(session, options, interaction))
        return rc;
    PreviewEngine engine(session, interaction);
    engine.setPaced(false);
    // A first play that only prepares (the matching ran) is followed by a second play. Anything
    // that is not Playing prints the messages and exits with 1.
    PreviewEngine::PlayOutcome outcome = engine.play();
    if (outcome == PreviewEngine::PlayOutcome::Prepared)
        outcome = engine.play(); // the matching ran; play is pressed again
    if (outcome != PreviewEngine::PlayOutcome::Playing) {
        printMessages(interaction.messages());
        return 1;
    }
    const qint64 total = engine.timeline().totalFrames;
    // Only the largest --at frame needs checking. --every needs no check because the loop stops at
    // total. The engine is stopped before any early return.
    if (!at.empty() && *at.rbegin() >= total) {
        engine.stop();
        return complain(
            QStringLiteral("frame %1 is past the end of the album (%2 frames)").arg(*at.rbegin()).arg(total));
    }
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(out)) {
        engine.stop();
        return complain(QStringLiteral("%1 cannot be made").arg(out));
    }

    printSectionHeading("frames",
                 {QStringLiteral("帧"), QStringLiteral("时间"), QStringLiteral("步"), QStringLiteral("行号"),
                  QStringLiteral("模板帧"), QStringLiteral("歌词"), QStringLiteral("file")});
    int rc = 0;
    // The loop also ends if the engine stops playing before total frames have been stepped.
    for (qint64 frame = 0; frame < total && engine.isPlaying(); ++frame) {
        // What the step leaves in the session is read before the end of the album clears it.
        QString clock, step, row, templateFrame, lyric;
        // The connection dies with guard at the end of each pass, so connections do not pile up
        // over frames.
        QObject guard;
        // The values are copied when clocksChanged fires during stepFrame(), before the album's
        // end can clear them from the session.
        QObject::connect(&engine, &PreviewEngine::clocksChanged, &guard, [&] {
            clock = session.Label_danqianshijian;
            const TimelineSegment* segment = engine.currentSegment();
            // An ending segment shows "结尾" as the step and "-" as the row. With no segment, the
            // row is "-".
            const bool ending = segment && segment->isEnding();
            step = ending ? QStringLiteral("结尾") : session.Edit_moban_hanghao_leijia;
            row = ending || !segment ? QStringLiteral("-") : QString::number(segment->usedRow);
            templateFrame = session.Edit_moban_zhen_leijia;
            lyric = engine.lyricLabel().text;
        });
        // Every frame is stepped, even one that is not written, because stepping advances the
        // album.
        engine.stepFrame();
        // No --at and no --every writes every frame; otherwise the --at frames and the multiples
        // of N are written. "--every 25 --at 30" writes 0, 25, 30, 50 and so on.
        const bool wanted =
            (at.empty() && every == 0) || at.count(frame) || (every > 0 && frame % every == 0);
        if (!wanted)
            continue;
        const QString file =
            QDir(out).filePath(QStringLiteral("frame-%1.png").arg(frame, 6, 10, QLatin1Char('0')));
        // The first picture that cannot be written stops the loop with complain()'s code. The
        // messages are still printed.
        if (!engine.currentFrame().save(file)) {
            rc = complain(QStringLiteral("%1 cannot be written").arg(file));
            break;
        }
        printRow({QString::number(frame), clock, step, row, templateFrame, lyric, file});
    }
    printMessages(interaction.messages());
    // With --keep, the command returns before engine.stop(); the help says the prepared preview
    // tree is then kept.
    if (options.has(QStringLiteral("--keep")))
        return rc;
    engine.stop();
    return rc;
}

// The usage text doubles as the help text shown in the command list.
const CliCommand command("preview-frames", kUsage, runPreviewFrames);

} // namespace
} // namespace orvane::cli
