/*
 * Builds the encoder's song rows from the timeline and logs each song it skips.
 */
#include "production/production_music.h"

#include "album/album_session.h"
#include "playback/album_timeline.h"
#include "production/production_texts.h"

#include <QSet>

namespace orvane {

std::vector<ProductionMusicRow> productionMusicRows(const AlbumSession& session,
                                                    const AlbumTimeline& timeline,
                                                    const std::function<void(const QString&)>& log) {
    for (const QString& path : timeline.unplayableSongs)
        log(production_text::tiaoguoYinyue.arg(path));
    QSet<int> shortSongs;
    std::vector<ProductionMusicRow> rows;
    qint64 ms = 0;
    for (const SongSegment& song : timeline.songs) {
        const MusicRecord& music = session.ListView_daoru_yinyue[size_t(song.musicRow)];
        // A song under 1000 ms is dropped. shortSongs makes a music row that appears several times
        // get logged only once.
        if (song.lengthMs < 1000) {
            if (!shortSongs.contains(song.musicRow))
                log(production_text::tiaoguoYinyue.arg(music.weizhi));
            shortSongs.insert(song.musicRow);
            continue;
        }
        ProductionMusicRow row;
        row.position = song.musicRow;
        row.lyricRow = song.lyricRow;
        row.name = music.yinyuemingcheng;
        row.path = music.weizhi;
        row.lengthMs = song.lengthMs;
        // frames drops the partial second, but firstFrame uses the exact running total. For
        // example, after a 2500 ms song, frames is 2 × 25 = 50, and the next song starts at frame
        // 2500 × 25 / 1000 = 62.
        row.frames = int(song.lengthMs / 1000 * 25);
        row.msBefore = ms;
        row.firstFrame = ms * 25 / 1000;
        rows.push_back(row);
        // Only kept songs add to ms, so a skipped song leaves no gap.
        ms += song.lengthMs;
    }
    return rows;
}

} // namespace orvane
