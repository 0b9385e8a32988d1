#pragma once

#include "lyrics/lyric_line.h"

#include <QString>

#include <vector>

namespace orvane {

// The lookup table of one lyric text and the source lines left out of it.
struct LrcTable {
    // The blank line ("00:00", no words) first, then one row per time tag in file order (right to left
    // within a line), then one row per "ti", "ar", "al" or "by" header.
    std::vector<LyricLine> lines;
    // 1-based numbers of source lines whose brackets do not pair; none of their tags is listed.
    std::vector<int> skippedLines;
};

// Turns LRC text into its lookup table. Positions are counted in characters; every cut the parser makes
// lies next to an ASCII bracket, so UTF-16 indices count the same as characters here.
class LrcParser {
public:
    static LrcTable parse(const QString& text);
    static LyricLine blankLine();
};

} // namespace orvane
