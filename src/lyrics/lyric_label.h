#pragma once

#include <QColor>
#include <QRect>
#include <QString>

namespace orvane {

// What a lyric label shows and where, without any widget: windows copy it into their label, the
// renderers draw it. The label sizes itself to its text, so the geometry's size follows the text.
struct LyricLabel {
    QString text;
    QColor colour = Qt::white;
    QString fontFamily;
    int pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QRect geometry; // left, top, width, height on the surface, in pixels

    bool operator==(const LyricLabel&) const = default;
};

} // namespace orvane
