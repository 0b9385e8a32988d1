#pragma once

namespace orvane {

class AlbumSession;

// The lyric row that goes with music row `musicRow` (both 0-based), or -1 for none. The first lyric named
// as the song (ignoring letter case) wins; otherwise the lyric at the song's own position, unless that lyric
// bears the name of another listed song; otherwise none. Without name matches this pairs by position.
// The music and lyric preview, the album preview and production all pair songs and lyrics through this.
int pairedLyricRow(const AlbumSession& session, int musicRow);

} // namespace orvane
