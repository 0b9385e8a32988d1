#include "lyrics/lyric_display.h"

#include "album/tokens.h"
#include "lyrics/script_conversion.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace orvane {
namespace {

std::optional<int> numberOf(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool is(const QString& value, const char* token) {
    return value == QLatin1String(token);
}

} // namespace

QFont lyricLabelFont(const LyricLabel& label) {
    QFont font(label.fontFamily);
    font.setPixelSize(std::max(1, qRound(label.pointSize * 96 / 72.0)));
    font.setBold(label.bold);
    font.setItalic(label.italic);
    font.setUnderline(label.underline);
    return font;
}

QSize measureLyricLabel(const LyricLabel& label) {
    const QFont font = lyricLabelFont(label);
    // Font metrics need a GUI application; without one (the command line) count every character as
    // full width, which keeps Chinese lines centred.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QSize(font.pixelSize() * int(label.text.toUcs4().size()), font.pixelSize() * 4 / 3);
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(label.text), metrics.height());
}

void applyLyricSettings(const LyricSettings& settings, LyricLabel& label, QSize surface,
                        const LyricLabelMeasure& measure) {
    const int width = surface.width();
    const int height = surface.height();
    if (const std::optional<QColor> colour = lyricColourOfNumber(settings.yanseshuzi))
        label.colour = *colour;
    if (const std::optional<int> size = numberOf(settings.daxiao))
        label.pointSize = std::max(1, *size * height / kLyricReferenceHeight); // no font has size 0
    label.fontFamily = settings.ziti;
    // The style goes on before the label is measured: a bold line is wider, and centring it with the
    // width of its regular face would push it off centre.
    label.bold = is(settings.zixing, token::cuti) || is(settings.zixing, token::cutixieti);
    label.italic = is(settings.zixing, token::xieti) || is(settings.zixing, token::cutixieti);
    label.geometry.setSize(measure(label));

    const int centredLeft = width / 2 - label.geometry.width() / 2;
    int left = label.geometry.left();
    std::optional<int> top;
    if (is(settings.moren_or_zidingyi, token::zidingyi_xianshi)) {
        if (is(settings.zidingyi_juzhong, token::zidingyi_juzhong))
            left = centredLeft;
        else if (const std::optional<int> customLeft = numberOf(settings.zidingyi_Left))
            left = *customLeft * width / kLyricReferenceWidth;
        top = numberOf(settings.zidingyi_Top);
    } else {
        // Default placement, also for a mode token this program does not know.
        left = centredLeft;
        top = numberOf(settings.morenxianshi_Top);
    }
    label.geometry.moveTo(left, top ? *top * height / kLyricReferenceHeight : label.geometry.top());
}

void showLyricLine(const LyricLine& line, const LyricSettings& settings, LyricLabel& label, QSize surface,
                   const LyricLabelMeasure& measure) {
    label.text = toScriptOfToken(line.words, settings.jiantifanti);
    applyLyricSettings(settings, label, surface, measure);
}

LyricBand lyricBand(const LyricSettings& settings, QSize surface, const LyricLabelMeasure& measure) {
    LyricLabel label;
    label.text = QStringLiteral("甜蜜的歌词"); // the height is the font's, not the words'
    applyLyricSettings(settings, label, surface, measure);
    return {label.geometry.top(), label.geometry.top() + label.geometry.height()};
}

std::optional<QColor> lyricColourOfNumber(const QString& number) {
    bool ok = false;
    const uint value = number.trimmed().toUInt(&ok);
    if (!ok || value > 0xFFFFFF)
        return std::nullopt;
    return QColor(QRgb(value));
}

QString lyricColourNumber(const QColor& colour) {
    return QString::number(colour.rgb() & 0xFFFFFF);
}

} // namespace orvane
