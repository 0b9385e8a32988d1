#pragma once

#include "lyrics/lyric_display.h"
#include "lyrics/lyric_label.h"
#include "lyrics/lyric_timeline.h"
#include "playback/album_timeline.h"

#include <QSize>

#include <optional>

namespace orvane {

class AlbumSession;

// The music and lyric clock of a playing album: which song of the timeline plays at an album frame, the
// music clock text, the music-sync album clock and the lyric line. The song schedule is the timeline's,
// so the preview and production agree; a real player's position may stand in for the scheduled one.
class MusicLyricTick {
public:
    MusicLyricTick(AlbumSession& session, const AlbumTimeline& timeline, QSize surface,
                   LyricLabelMeasure measure = measureLyricLabel);

    // Play start: song and lyric counters at 0, the label plain and empty.
    void begin();
    // Album frame `frame` (0-based). `positionMs` is the player's position in the current song, or nothing
    // to take frame × 40 ms from the song's start. Returns the song that starts at this frame (the caller
    // opens and plays it), or nullptr.
    const SongSegment* update(qint64 frame, std::optional<qint64> positionMs = std::nullopt);
    // Stop and the end of the album: the label empties.
    void clear();

    const LyricLabel& label() const { return m_label; }
    const SongSegment* currentSong() const { return m_song; }

private:
    void startSong(const SongSegment& song);

    AlbumSession& m_session;
    const AlbumTimeline& m_timeline;
    QSize m_surface;
    LyricLabelMeasure m_measure;
    LyricTimeline m_lyrics;
    LyricLabel m_label;
    const SongSegment* m_song = nullptr;
};

} // namespace orvane
