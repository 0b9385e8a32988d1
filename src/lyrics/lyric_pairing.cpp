/*
 * Pairs a music row with a lyric row: first by case-insensitive name over all lyrics, then by
 * index, refusing a lyric named like another listed song.
 */
#include "lyrics/lyric_pairing.h"

#include "album/album_session.h"

namespace orvane {

int pairedLyricRow(const AlbumSession& session, int musicRow) {
    const auto& songs = session.ListView_daoru_yinyue;
    const auto& lyrics = session.ListView_daoru_LRC;
    if (musicRow < 0 || musicRow >= int(songs.size()))
        return -1;
    const QString& name = songs[size_t(musicRow)].yinyuemingcheng;
    for (size_t i = 0; i < lyrics.size(); ++i)
        if (lyrics[i].gecimingcheng.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    if (musicRow >= int(lyrics.size()))
        return -1;
    const QString& byPosition = lyrics[size_t(musicRow)].gecimingcheng;
    // Example: songs "A", "B" and lyrics "B", "C": song 0 finds no lyric "A"; lyric 0 is "B", song
    // 1's name, so -1.
    for (size_t i = 0; i < songs.size(); ++i)
        if (int(i) != musicRow && songs[i].yinyuemingcheng.compare(byPosition, Qt::CaseInsensitive) == 0)
            return -1;
    return musicRow;
}

} // namespace orvane
