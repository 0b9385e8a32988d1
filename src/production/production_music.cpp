#include "production/production_music.h"

#include "album/album_session.h"
#include "album/tokens.h"
#include "lyrics/music_decoder.h"
#include "production/production_texts.h"

namespace orvane {

qint64 readMusicLengthMs(const QString& path) {
    Result<std::unique_ptr<MusicDecoder>> decoder = MusicDecoder::open(path, 44100, 2);
    return decoder.ok() ? (*decoder)->lengthMs() : -1;
}

std::vector<ProductionMusicRow> productionMusicRows(const AlbumSession& session, qint64 totalFrames,
                                                    const std::function<void(const QString&)>& log,
                                                    const MusicLengthReader& lengthOf) {
    struct Song {
        int position;
        qint64 lengthMs;
    };
    std::vector<Song> songs;
    for (size_t i = 0; i < session.ListView_daoru_yinyue.size(); ++i) {
        const QString& path = session.ListView_daoru_yinyue[i].weizhi;
        const qint64 length = lengthOf(path);
        if (length < 1000) {
            log(production_text::tiaoguoYinyue.arg(path));
            continue;
        }
        songs.push_back({int(i), length});
    }
    std::vector<ProductionMusicRow> rows;
    if (songs.empty())
        return rows;
    const bool musicSync = session.syncMode == QLatin1String(token::yinyue_tongbu);
    qint64 ms = 0;
    for (size_t k = 0;; k = (k + 1) % songs.size()) {
        if (musicSync ? rows.size() == songs.size() : ms * 25 / 1000 >= totalFrames)
            break;
        const MusicRecord& music = session.ListView_daoru_yinyue[size_t(songs[k].position)];
        ProductionMusicRow row;
        row.position = songs[k].position;
        row.name = music.yinyuemingcheng;
        row.path = music.weizhi;
        row.lengthMs = songs[k].lengthMs;
        row.frames = int(row.lengthMs / 1000 * 25);
        row.msBefore = ms;
        row.firstFrame = ms * 25 / 1000;
        rows.push_back(row);
        ms += row.lengthMs;
    }
    return rows;
}

} // namespace orvane
