/*
 * Drives the music and lyric preview. The two selectors pick rows of the session's music and lyric
 * lists, and loadMusic opens the chosen song on the shared MusicPlayer. tick, called every
 * kTickMs, updates the clock and looks the lyric line up in the preview's own LyricTimeline. open
 * must come first in each opening, because it clears the choices, the table and the clocks. While
 * the song plays, the selectors and play are ignored, and stop or the end of the song releases the
 * player's file.
 */
#include "lyrics/music_lyric_preview.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "lyrics/lyric_pairing.h"
#include "lyrics/music_player.h"
#include "lyrics/music_texts.h"

namespace orvane {
namespace {
// The clock text shown while nothing plays, and the total shown when no song is loaded.
const QString kIdleClock = QStringLiteral("00:00");
}

MusicLyricPreview::MusicLyricPreview(AlbumSession& session, MusicPlayer& player, Interaction& interaction,
                                     LyricLabelMeasure measure)
    : m_session(session), m_player(player), m_interaction(interaction), m_measure(std::move(measure)) {}

bool MusicLyricPreview::open(const QString& mode) {
    m_mode = mode;
    if (m_session.ListView_daoru_yinyue.empty()) {
        m_interaction.message(music_text::noMusic);
        return false;
    }
    // Cleared so that no choice or parsed table from an earlier opening carries over, since it
    // might name a row deleted since then.
    m_music = m_lyric = -1;
    m_timeline.clear();
    m_playing = false;
    m_current = m_total = kIdleClock;
    m_label = LyricLabel();
    return true;
}

QStringList MusicLyricPreview::musicNames() const {
    QStringList names;
    for (const MusicRecord& music : m_session.ListView_daoru_yinyue)
        names.append(music.yinyuemingcheng);
    return names;
}

QStringList MusicLyricPreview::lyricNames() const {
    QStringList names;
    for (const LyricRecord& lyric : m_session.ListView_daoru_LRC)
        names.append(lyric.gecimingcheng);
    return names;
}

void MusicLyricPreview::releasePlayer() {
    // The player is released only when a file is open, so stop can run when idle, as close does.
    if (m_player.hasFile()) {
        m_player.stop();
        m_player.close();
    }
}

bool MusicLyricPreview::loadMusic() {
    releasePlayer();
    const QString path = m_session.ListView_daoru_yinyue[size_t(m_music)].weizhi;
    if (!m_player.open(path)) {
        m_interaction.message(music_text::cannotPlayMusic(path));
        // The song is unchosen, so a later play gives noMusicChosen instead of trying the same
        // file again.
        m_music = -1;
        m_total = kIdleClock;
        return false;
    }
    m_total = musicClockText(m_player.lengthMs());
    return true;
}

void MusicLyricPreview::chooseMusic(int row) {
    if (m_playing)
        return;
    // Any row out of range, -1 included, means no choice.
    m_music = row >= 0 && row < int(m_session.ListView_daoru_yinyue.size()) ? row : -1;
    if (m_music < 0) {
        releasePlayer();
        m_total = kIdleClock;
        return;
    }
    if (!loadMusic())
        return;
    // chooseMusic and chooseLyric call each other. Each sets its own choice before calling the
    // other, so the check of the other's choice stops the recursion. If loadMusic fails, the
    // function returns before this point.
    if (m_lyric < 0) {
        if (const int paired = pairedLyricRow(m_session, m_music); paired >= 0)
            chooseLyric(paired);
    }
}

void MusicLyricPreview::chooseLyric(int row) {
    if (m_playing)
        return;
    m_lyric = row >= 0 && row < int(m_session.ListView_daoru_LRC.size()) ? row : -1;
    m_label.text.clear();
    if (m_lyric < 0) {
        m_timeline.clear();
        return;
    }
    const QString path = m_session.ListView_daoru_LRC[size_t(m_lyric)].weizhi;
    // A failed parse leaves only the blank line in the table, so the song still plays, without
    // words.
    if (!m_timeline.parse(path))
        m_interaction.message(music_text::cannotReadLyric(path));
    if (m_music < 0) {
        for (int song = 0; song < int(m_session.ListView_daoru_yinyue.size()); ++song)
            if (pairedLyricRow(m_session, song) == m_lyric) {
                chooseMusic(song);
                break;
            }
    }
}

void MusicLyricPreview::play() {
    if (m_playing)
        return;
    const bool lyricMode = m_mode == QLatin1String(token::bofanggeci);
    if (lyricMode && m_lyric < 0) {
        m_interaction.message(music_text::noLyricChosen);
        return;
    }
    if (m_music < 0) {
        m_interaction.message(music_text::noMusicChosen);
        return;
    }
    // The file is opened again even though choosing it loaded it, because an earlier stop released
    // it.
    if (!loadMusic())
        return;
    m_player.play();
    m_playing = true;
}

void MusicLyricPreview::tick() {
    if (!m_playing)
        return;
    m_current = musicClockText(m_player.positionMs());
    if (m_lyric >= 0) {
        // The label changes only when a line begins at this second. Otherwise m_label keeps the
        // previous line.
        if (const std::optional<LyricLine> found = m_timeline.find(m_current))
            showLyricLine(*found, m_session.ListView_daoru_LRC[size_t(m_lyric)].shezhi, m_label,
                          QSize(kLyricReferenceWidth, kLyricReferenceHeight), m_measure);
    }
    // When the player stops by itself at the end of the song, stop returns the window to idle and
    // releases the file.
    if (m_player.mode() == MusicPlayer::Mode::Stopped)
        stop();
}

void MusicLyricPreview::stop() {
    m_playing = false;
    m_label.text.clear();
    m_current = kIdleClock;
    releasePlayer();
}

} // namespace orvane
