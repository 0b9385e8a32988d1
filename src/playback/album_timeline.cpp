/*
 * Turns the session's used-template list and imported music list into the one album timeline that
 * preview and production follow, and keeps the session's two clock labels in step with it. Only
 * used templates marked text::yiwancheng count; each one's frame count comes from its library
 * template, found through the number stored in its row. buildAlbumTimeline probes every song,
 * keeps the playable ones, then lays out template segments and song segments according to the sync
 * mode. refreshAlbumLength and onAlbumFrameChanged only write label text into the session.
 */
#include "playback/album_timeline.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "album/tokens.h"
#include "library/clock.h"
#include "lyrics/lyric_pairing.h"
#include "lyrics/music_list.h"
#include "lyrics/music_probe.h"

namespace orvane {

// Segments are laid out back to back from frame 0, so the first match is the only one. The range
// is half-open: frame startFrame + frames already belongs to the next segment.
const TimelineSegment* AlbumTimeline::segmentAt(qint64 frame) const {
    for (const TimelineSegment& segment : segments)
        if (frame >= segment.startFrame && frame < segment.startFrame + segment.frames)
            return &segment;
    return nullptr;
}

// Songs are laid out back to back in the same half-open way, so the first match is the only one.
const SongSegment* AlbumTimeline::songAt(qint64 frame) const {
    for (const SongSegment& song : songs)
        if (frame >= song.startFrame && frame < song.startFrame + song.frames)
            return &song;
    return nullptr;
}

qint64 probeSongLengthMs(const QString& path) {
    const Result<qint64> length = musicLengthMs(path);
    // Any failure becomes -1, the value buildAlbumTimeline treats as unplayable.
    return length.ok() ? length.value() : -1;
}

int usedTemplateFrames(const AlbumSession& session, int usedRow) {
    // A row outside the used list gives 0, the same "unknown" as a bad template number.
    if (usedRow < 0 || usedRow >= int(session.ListView_moban_shiyong.size()))
        return 0;
    bool ok = false;
    // xuhao holds the library template's index as text; non-numeric or out-of-range text leaves
    // the length unknown.
    const int number = session.ListView_moban_shiyong[size_t(usedRow)].xuhao.toInt(&ok);
    if (!ok || number < 0 || number >= int(session.ListView_mobancanshu.size()))
        return 0;
    // A negative or non-numeric frame count is clamped to 0.
    return qMax(0, session.ListView_mobancanshu[size_t(number)].mbdx.toInt());
}

std::vector<int> completedTemplateRows(const AlbumSession& session) {
    std::vector<int> rows;
    // Rows keep list order, which is the album order.
    for (std::size_t i = 0; i < session.ListView_moban_shiyong.size(); ++i)
        if (session.ListView_moban_shiyong[i].zhaopianpipei == text::yiwancheng)
            rows.push_back(int(i));
    return rows;
}

namespace {

qint64 completedFramesSum(const AlbumSession& session) {
    qint64 sum = 0;
    for (const int row : completedTemplateRows(session))
        sum += usedTemplateFrames(session, row);
    return sum;
}

bool isMusicSync(const QString& mode) {
    return mode == QLatin1String(token::yinyue_tongbu);
}

TimelineSegment templateSegment(const AlbumSession& session, int step, int completedIndex, int usedRow,
                                qint64 start) {
    TimelineSegment segment;
    segment.step = step;
    segment.usedRow = usedRow;
    segment.completedIndex = completedIndex;
    segment.templateNumber = session.ListView_moban_shiyong[size_t(usedRow)].xuhao.toInt();
    segment.templateName = session.ListView_moban_shiyong[size_t(usedRow)].moban;
    segment.startFrame = start;
    segment.frames = usedTemplateFrames(session, usedRow);
    return segment;
}

} // namespace

qint64 albumLengthFrames(const AlbumSession& session) {
    // Example: completed templates of 300 and 450 frames give 750 + 150 = 900. Completed templates
    // whose lengths are all unknown still give 150, the ending alone.
    return completedTemplateRows(session).empty() ? 0 : completedFramesSum(session) + kEndingFrames;
}

void refreshAlbumLength(AlbumSession& session) {
    session.Label_zongshijian = QStringLiteral("00:00:00");
    session.Label_danqianshijian = QStringLiteral("00:00:00");
    // Completed templates of unknown length leave both clocks at zero, in either mode.
    if (completedFramesSum(session) == 0)
        return;
    if (!isMusicSync(session.syncMode)) {
        session.Label_zongshijian = framesToClock(albumLengthFrames(session)).longText();
        return;
    }
    // Music sync lasts as long as the songs: the music list's total.
    QStringList lengths;
    for (const MusicRecord& song : session.ListView_daoru_yinyue)
        lengths.append(song.yinyueshichang);
    // In music sync the template lengths decide only whether a clock is shown; the length comes
    // from the song durations.
    session.Label_zongshijian = totalDurationText(lengths);
}

void onAlbumFrameChanged(AlbumSession& session) {
    // In music sync the current-time clock is not updated here.
    if (!isMusicSync(session.syncMode))
        session.Label_danqianshijian = framesToClock(session.Edit_zong_leijia_zhen.toLongLong()).longText();
}

AlbumTimeline buildAlbumTimeline(const AlbumSession& session, const SongLengthProbe& probe) {
    AlbumTimeline timeline;
    timeline.syncMode = session.syncMode;
    const std::vector<int> completed = completedTemplateRows(session);

    std::vector<SongSegment> playable;
    for (std::size_t row = 0; row < session.ListView_daoru_yinyue.size(); ++row) {
        const QString& path = session.ListView_daoru_yinyue[row].weizhi;
        // Without a probe, every song counts as unplayable.
        const qint64 lengthMs = probe ? probe(path) : -1;
        if (lengthMs < 0) {
            timeline.unplayableSongs.append(path);
            continue;
        }
        SongSegment song;
        song.musicRow = int(row);
        song.lyricRow = pairedLyricRow(session, int(row));
        song.lengthMs = lengthMs;
        // Whole seconds first: a 3 999 ms song gives 3 × 25 = 75 frames, and a song under a second
        // gives 0.
        song.frames = lengthMs / 1000 * kFramesPerSecond;
        playable.push_back(song);
    }

    // Unplayable songs are still reported when there is nothing to lay out.
    if (completed.empty() || completedFramesSum(session) == 0)
        return timeline;

    if (!isMusicSync(session.syncMode)) {
        qint64 start = 0;
        for (std::size_t i = 0; i < completed.size(); ++i) {
            // Each completed template plays once, so its step and its completed index are the
            // same.
            timeline.segments.push_back(templateSegment(session, int(i), int(i), completed[i], start));
            start += timeline.segments.back().frames;
        }
        TimelineSegment ending;
        ending.step = int(completed.size());
        ending.startFrame = start;
        ending.frames = kEndingFrames;
        timeline.segments.push_back(ending);
        timeline.totalFrames = start + kEndingFrames;
        // The music starts again from the first song until it covers the album; songs shorter than a
        // second add nothing and could never cover it.
        qint64 covered = 0;
        // Example: a 900-frame album with songs of 500 and 250 frames gives 0–500, 500–750, then
        // 750–1250; the last song runs past the album's end.
        while (covered < timeline.totalFrames) {
            const qint64 before = covered;
            for (SongSegment song : playable) {
                if (covered >= timeline.totalFrames)
                    break;
                song.startFrame = covered;
                covered += song.frames;
                timeline.songs.push_back(song);
            }
            // A round that adds no frames (no playable songs, or only songs under a second) would
            // otherwise repeat forever.
            if (covered == before)
                break;
        }
        return timeline;
    }

    // Songs play back to back; their sum is the album length. With no playable songs it stays 0,
    // and the loop below never runs.
    for (SongSegment song : playable) {
        song.startFrame = timeline.totalFrames;
        timeline.totalFrames += song.frames;
        timeline.songs.push_back(song);
    }
    qint64 start = 0;
    // Example: templates of 300 and 450 frames against 1000 song frames give 0–300, 300–750, then
    // the first template again at 750–1000, cut to 250.
    for (int k = 0; start < timeline.totalFrames; ++k) {
        const int index = k % int(completed.size());
        TimelineSegment segment =
            templateSegment(session, int(timeline.segments.size()), index, completed[size_t(index)], start);
        if (segment.frames == 0)
            continue; // a template of unknown length is passed over; the sum above is not 0
        // Cuts the last loop so the final segment ends exactly at totalFrames.
        segment.frames = int(qMin<qint64>(segment.frames, timeline.totalFrames - start));
        start += segment.frames;
        timeline.segments.push_back(segment);
    }
    return timeline;
}

} // namespace orvane
