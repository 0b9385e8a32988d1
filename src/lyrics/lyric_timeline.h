#pragma once

#include "album/result.h"
#include "lyrics/lyric_line.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvane {

// The lyric lookup table shared by the album preview, the music and lyric preview and production:
// each Parse replaces what the last one left.
class LyricTimeline {
public:
    // Rebuilds the table from a GBK or UTF-8 lyric file. A file that cannot be read leaves only the
    // blank line (the music goes on without words) and is reported; lines whose brackets do not pair
    // are left out and logged.
    Status parse(const QString& path);
    void parseText(const QString& text);
    // Empties the table, blank line included: the song playing has no lyric file.
    void clear() { m_lines.clear(); }

    // The first row whose position begins with the clock text, ignoring letter case; nothing for an
    // empty clock text, which names no time.
    std::optional<LyricLine> find(const QString& clockText) const;

    const std::vector<LyricLine>& lines() const { return m_lines; }

private:
    std::vector<LyricLine> m_lines;
};

// The music clock text of a song position: minutes within the hour and seconds, "mm:ss".
QString musicClockText(qint64 positionMs);

} // namespace orvane
