#pragma once

#include <QString>

namespace orvane {

// One row of the lookup table (ListView_LRC_3): the text that stood between the brackets, unchanged
// ("00:12.34", "00:12", "01:02:50", or a header name such as "ti"), and the words shown from then on.
struct LyricLine {
    QString position;
    QString words;

    bool operator==(const LyricLine&) const = default;
};

} // namespace orvane
