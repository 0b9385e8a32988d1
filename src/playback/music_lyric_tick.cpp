/*
 * Keeps the music and lyric state of a playing album in step with album frames. update asks the
 * timeline which song is scheduled at a frame. When that song differs from the current one,
 * startSong adds the finished song's whole seconds to Edit_sui_yinyue_shijian, sets the row
 * counters and parses the new song's lyric file. Each update then writes the music clock text, and
 * in music sync the album clock, and shows the lyric line found for that clock. begin must run
 * before the first update, and m_song keeps the pointer songAt returned.
 */
#include "playback/music_lyric_tick.h"

#include "album/album_session.h"
#include "album/log.h"
#include "album/tokens.h"
#include "library/clock.h"

namespace orvane {

MusicLyricTick::MusicLyricTick(AlbumSession& session, const AlbumTimeline& timeline, QSize surface,
                               LyricLabelMeasure measure)
    : m_session(session), m_timeline(timeline), m_surface(surface), m_measure(std::move(measure)) {}

void MusicLyricTick::begin() {
    // Edit_geci_leijia copies the value just set, so both counters start at "0".
    m_session.Edit_yinyue_leijia = QStringLiteral("0");
    m_session.Edit_geci_leijia = m_session.Edit_yinyue_leijia;
    m_session.Edit_sui_yinyue_shijian = QStringLiteral("0");
    m_label = LyricLabel();
    m_lyrics.clear();
    // With no current song, the first scheduled song counts as new and adds nothing to the sync
    // clock.
    m_song = nullptr;
}

void MusicLyricTick::clear() {
    m_label.text.clear();
    m_song = nullptr;
}

void MusicLyricTick::startSong(const SongSegment& song) {
    // Only a song that has played is counted; for the first song m_song is null. A song of 215400
    // ms adds 215.
    if (m_song) {
        // The finished song's whole seconds move onto the music-sync clock.
        m_session.Edit_sui_yinyue_shijian =
            QString::number(m_session.Edit_sui_yinyue_shijian.toLongLong() + m_song->lengthMs / 1000);
    }
    m_song = &song;
    m_session.Edit_yinyue_leijia = QString::number(song.musicRow);
    // With no lyric file (lyricRow < 0), the lyric counter follows the music row.
    m_session.Edit_geci_leijia = QString::number(song.lyricRow >= 0 ? song.lyricRow : song.musicRow);
    if (song.lyricRow < 0) {
        // Drops the previous song's lines and label so they do not stay up over a song without
        // lyrics.
        m_lyrics.clear();
        m_label.text.clear();
        return;
    }
    // lyricRow must index ListView_daoru_LRC; a parse failure is only logged and play goes on.
    const Status parsed = m_lyrics.parse(m_session.ListView_daoru_LRC[size_t(song.lyricRow)].weizhi);
    if (!parsed)
        logLine(parsed.error());
}

const SongSegment* MusicLyricTick::update(qint64 frame, std::optional<qint64> positionMs) {
    const SongSegment* scheduled = m_timeline.songAt(frame);
    const SongSegment* started = nullptr;
    if (scheduled && scheduled != m_song) {
        startSong(*scheduled);
        started = scheduled;
    }
    if (!m_song)
        return started;
    // Without a player position, the time comes from frames into the song: with 40 ms frames, 50
    // frames in gives 2000 ms.
    const qint64 position = positionMs.value_or((frame - m_song->startFrame) * 1000 / kFramesPerSecond);
    m_session.Edit_yinyue_shijian = musicClockText(position);
    // In music sync the album clock is the finished songs' seconds plus this song's: 215 + 12300 /
    // 1000 gives 227 s.
    if (m_session.syncMode == QLatin1String(token::yinyue_tongbu))
        m_session.Label_danqianshijian =
            secondsToClock(m_session.Edit_sui_yinyue_shijian.toLongLong() + position / 1000).longText();
    if (m_song->lyricRow >= 0 && !m_lyrics.lines().empty()) {
        // The lookup reads the clock text just written, so lyrics follow the player's position
        // when one is given.
        if (const std::optional<LyricLine> line = m_lyrics.find(m_session.Edit_yinyue_shijian))
            showLyricLine(*line, m_session.ListView_daoru_LRC[size_t(m_song->lyricRow)].shezhi, m_label,
                          m_surface, m_measure);
    }
    return started;
}

} // namespace orvane
