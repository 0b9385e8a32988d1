// orvane-cli timeline: the segment list, the song schedule and the clocks of an album built from photos.
#include "cli/album_setup.h"
#include "cli/cli_command.h"
#include "cli/cli_interaction.h"

#include "album/album_session.h"
#include "library/clock.h"
#include "playback/album_timeline.h"
#include "playback/playback_texts.h"

#include <cstdio>

namespace orvane::cli {
namespace {

const char* const kUsage =
    "timeline [--program-dir DIR] [--sync moban_tongbu|yinyue_tongbu] [--music FILE]...\n"
    "         [--lyrics FILE]... [--template K]... PHOTO...";

// Prints three sections: the timeline segments, the songs, and the clocks with the sync mode and
// totals.
void printTimeline(const AlbumSession& session, const AlbumTimeline& timeline) {
    printSectionHeading("timeline", {QStringLiteral("步"), QStringLiteral("行号"), QStringLiteral("序号"),
                              QStringLiteral("模板"), QStringLiteral("开始帧"), QStringLiteral("帧数"),
                              QStringLiteral("开始时间")});
    const QString none = QStringLiteral("-");
    for (const TimelineSegment& s : timeline.segments) {
        const QString start = QString::number(s.startFrame);
        const QString frames = QString::number(s.frames);
        // Each start frame is shown both as a number and as long clock text.
        const QString clock = framesToClock(s.startFrame).longText();
        // The ending segment has no step, row or template, so those columns print "-".
        if (s.isEnding())
            printRow({QStringLiteral("结尾"), none, none, none, start, frames, clock});
        else
            printRow({QString::number(s.step), QString::number(s.usedRow), QString::number(s.templateNumber),
                      s.templateName, start, frames, clock});
    }
    printSectionHeading("music", {QStringLiteral("序号"), QStringLiteral("音乐"), QStringLiteral("时长 ms"),
                           QStringLiteral("帧数"), QStringLiteral("开始帧")});
    for (const SongSegment& song : timeline.songs) {
        // musicRow is a row of ListView_daoru_yinyue, so the song's number and name come from the
        // imported music list.
        const MusicRecord& music = session.ListView_daoru_yinyue[size_t(song.musicRow)];
        printRow({music.xuhao, music.yinyuemingcheng, QString::number(song.lengthMs),
                  QString::number(song.frames), QString::number(song.startFrame)});
    }
    printSectionHeading("clocks",
                 {QStringLiteral("同步"), QStringLiteral("总帧数"), QStringLiteral("Label_zongshijian")});
    printRow({session.syncMode, QString::number(timeline.totalFrames), session.Label_zongshijian});
}

int runTimeline(const QStringList& args) {
    // --help is answered before the options are parsed, and the album setup help follows.
    if (args.contains(QStringLiteral("--help"))) {
        std::printf("orvane-cli %s\n\nThe album's steps (completed templates, then the ending in template "
                    "sync), the\n"
                    "songs that play under it and the album length.\n\n%s",
                    kUsage, kAlbumSetupHelp);
        return 0;
    }
    const CliOptions options(args, albumSetupOptions());
    if (!options.ok())
        return usageError(options.error());
    AlbumSession session;
    CliInteraction interaction;
    if (int rc = setUpAlbum(session, options, interaction))
        return rc;
    // The album length is refreshed before the timeline is built, so both come from the same
    // session state.
    refreshAlbumLength(session);
    const AlbumTimeline timeline = buildAlbumTimeline(session);
    // Unplayable songs are named in one message; they do not change the exit code of 0.
    if (!timeline.unplayableSongs.isEmpty())
        interaction.message(text::listedFiles(text::unplayableSongsSkipped, timeline.unplayableSongs));
    printTimeline(session, timeline);
    printMessages(interaction.messages());
    return 0;
}

const CliCommand command("timeline", kUsage, runTimeline);

} // namespace
} // namespace orvane::cli
