#pragma once

#include "album/lyric_settings.h"
#include "lyrics/lyric_label.h"
#include "lyrics/lyric_line.h"

#include <QColor>
#include <QFont>
#include <QSize>

#include <functional>
#include <optional>

namespace orvane {

// Positions and sizes in a settings row are in units of the settings window's model screen.
inline constexpr int kLyricReferenceWidth = 679;
inline constexpr int kLyricReferenceHeight = 390;

// Size of a label showing its text in its font. The default measures with the font's metrics at
// 96 dpi (the renderers' resolution) and needs a QGuiApplication; windows may pass their label's own.
using LyricLabelMeasure = std::function<QSize(const LyricLabel&)>;
QSize measureLyricLabel(const LyricLabel& label);
// The face a label is measured and drawn with: its size in pixels at 96 dpi.
QFont lyricLabelFont(const LyricLabel& label);

// Applies a settings row to a label on a surface of any size: colour, scaled size, font, placement,
// style. The label's text is set beforehand; its size is measured with the final font before it is
// centred. A value that is not a number leaves the label's own value in place.
void applyLyricSettings(const LyricSettings& settings, LyricLabel& label, QSize surface,
                        const LyricLabelMeasure& measure = measureLyricLabel);

// Shows a lyric line: its words in the row's script, then the row applied.
void showLyricLine(const LyricLine& line, const LyricSettings& settings, LyricLabel& label, QSize surface,
                   const LyricLabelMeasure& measure = measureLyricLabel);

// The rows of a surface a lyric line shown with a settings row occupies: its label's top to its bottom
// (exclusive), whatever the line's words. Automatic text placement keeps its effects out of it.
struct LyricBand {
    int top = 0;
    int bottom = 0;
};
LyricBand lyricBand(const LyricSettings& settings, QSize surface,
                    const LyricLabelMeasure& measure = measureLyricLabel);

// The colour number of a settings row ("颜色数字"): decimal 0xRRGGBB.
std::optional<QColor> lyricColourOfNumber(const QString& number);
QString lyricColourNumber(const QColor& colour);

} // namespace orvane
