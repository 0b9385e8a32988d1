/*
 * Edits one lyric row's display settings on a working copy (m_working) and keeps m_label as its
 * preview, laid out on the 679×390 reference surface. Every choose and set method changes
 * m_working and then calls placeLabel, so the label always shows the current choices. The colour,
 * font and size lists are built once at construction and extended with the row's stored value when
 * it is not among them, so that value can still be selected. The row index is kept and read
 * through stored() without a check, so the row must stay in the list while the editor lives; save
 * writes shownSettings back into it.
 */
#include "lyrics/lyric_settings_editor.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"
#include "lyrics/music_texts.h"
#include "lyrics/script_conversion.h"

#include <algorithm>

namespace orvane {
namespace {

// Index i in each array is the token of the i-th entry of styleChoices and scriptChoices; the two
// orders must stay in step for the indices to match.
constexpr const char* kStyleTokens[] = {token::changgui, token::xieti, token::cuti, token::cutixieti};
constexpr const char* kScriptTokens[] = {token::jianti, token::fanti};

// Adds the value only when it is non-empty and absent, so an empty stored value adds no blank
// entry and a listed one is not repeated.
QStringList withValue(QStringList choices, const QString& value) {
    if (!value.isEmpty() && !choices.contains(value))
        choices.append(value);
    return choices;
}

// -1 when the value matches none of the tokens, such as an empty or unknown style.
template <size_t N> int indexOfToken(const char* const (&tokens)[N], const QString& value) {
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(tokens[i]))
            return int(i);
    return -1;
}

} // namespace

const std::vector<LyricColour>& standardLyricColours() {
    static const std::vector<LyricColour> colours = {
        {QStringLiteral("clBlack"), QStringLiteral("黑色"), QColor(QRgb(0x000000))},
        {QStringLiteral("clMaroon"), QStringLiteral("栗色"), QColor(QRgb(0x800000))},
        {QStringLiteral("clGreen"), QStringLiteral("绿色"), QColor(QRgb(0x008000))},
        {QStringLiteral("clOlive"), QStringLiteral("橄榄色"), QColor(QRgb(0x808000))},
        {QStringLiteral("clNavy"), QStringLiteral("藏青色"), QColor(QRgb(0x000080))},
        {QStringLiteral("clPurple"), QStringLiteral("紫色"), QColor(QRgb(0x800080))},
        {QStringLiteral("clTeal"), QStringLiteral("蓝绿色"), QColor(QRgb(0x008080))},
        {QStringLiteral("clGray"), QStringLiteral("灰色"), QColor(QRgb(0x808080))},
        {QStringLiteral("clSilver"), QStringLiteral("银色"), QColor(QRgb(0xC0C0C0))},
        {QStringLiteral("clRed"), QStringLiteral("红色"), QColor(QRgb(0xFF0000))},
        {QStringLiteral("clLime"), QStringLiteral("亮绿色"), QColor(QRgb(0x00FF00))},
        {QStringLiteral("clYellow"), QStringLiteral("黄色"), QColor(QRgb(0xFFFF00))},
        {QStringLiteral("clBlue"), QStringLiteral("蓝色"), QColor(QRgb(0x0000FF))},
        {QStringLiteral("clFuchsia"), QStringLiteral("紫红色"), QColor(QRgb(0xFF00FF))},
        {QStringLiteral("clAqua"), QStringLiteral("青色"), QColor(QRgb(0x00FFFF))},
        {QStringLiteral("clWhite"), QStringLiteral("白色"), QColor(QRgb(0xFFFFFF))},
    };
    return colours;
}

std::optional<LyricSettingsEditor> LyricSettingsEditor::open(AlbumSession& session, int row,
                                                             Interaction& interaction,
                                                             const QStringList& installedFonts,
                                                             LyricLabelMeasure measure) {
    // The empty-list message comes first, so an empty list never reports that no lyric is
    // selected.
    if (session.ListView_daoru_LRC.empty()) {
        interaction.message(music_text::noLyrics);
        return std::nullopt;
    }
    if (row < 0 || row >= int(session.ListView_daoru_LRC.size())) {
        interaction.message(music_text::noLyricSelected);
        return std::nullopt;
    }
    return LyricSettingsEditor(session, row, installedFonts, std::move(measure));
}

LyricSettingsEditor::LyricSettingsEditor(AlbumSession& session, int row, const QStringList& installedFonts,
                                         LyricLabelMeasure measure)
    : m_session(&session), m_row(row), m_measure(std::move(measure)) {
    const LyricSettings& settings = stored();
    m_colours = standardLyricColours();
    // A stored colour name outside the standard sixteen is appended with that name as both name
    // and label, and its colour from the stored number, white when that number does not parse.
    if (std::none_of(m_colours.begin(), m_colours.end(),
                     [&](const LyricColour& c) { return c.name == settings.yanse; }))
        m_colours.push_back(
            {settings.yanse, settings.yanse, lyricColourOfNumber(settings.yanseshuzi).value_or(Qt::white)});
    m_fonts = withValue(installedFonts, settings.ziti);
    // Sizes run 10 to 60 as strings; a stored size outside them, say "72", is appended after "60".
    for (int size = 10; size <= 60; ++size)
        m_sizes.append(QString::number(size));
    m_sizes = withValue(m_sizes, settings.daxiao);
    // resetToStored forces default placement; the row's own mode is put back after it, and the
    // label placed again, so the editor opens in the stored mode.
    resetToStored();
    m_working.moren_or_zidingyi = settings.moren_or_zidingyi;
    placeLabel();
}

const LyricSettings& LyricSettingsEditor::stored() const {
    return m_session->ListView_daoru_LRC[size_t(m_row)].shezhi;
}

void LyricSettingsEditor::resetToStored() {
    m_working = stored();
    // Default mode is forced here, which is what lets chooseDefaultPlacement discard a custom
    // position.
    m_working.moren_or_zidingyi = QLatin1String(token::moren_xianshi);
    // A fresh label, so no geometry from an earlier layout survives into the new placement.
    m_label = LyricLabel();
    m_label.text = toScriptOfToken(kLyricSampleText, m_working.jiantifanti);
    placeLabel();
}

void LyricSettingsEditor::placeLabel() {
    applyLyricSettings(m_working, m_label, QSize(kLyricReferenceWidth, kLyricReferenceHeight), m_measure);
}

bool LyricSettingsEditor::customPlacement() const {
    return m_working.moren_or_zidingyi == QLatin1String(token::zidingyi_xianshi);
}

bool LyricSettingsEditor::centred() const {
    return customPlacement() && m_working.zidingyi_juzhong == QLatin1String(token::zidingyi_juzhong);
}

QStringList LyricSettingsEditor::styleChoices() {
    return {QStringLiteral("常规"), QStringLiteral("倾斜"), QStringLiteral("粗体"),
            QStringLiteral("粗体 倾斜")};
}

QStringList LyricSettingsEditor::scriptChoices() {
    return {QStringLiteral("简体"), QStringLiteral("繁体")};
}

int LyricSettingsEditor::colourIndex() const {
    for (size_t i = 0; i < m_colours.size(); ++i)
        if (m_colours[i].name == m_working.yanse)
            return int(i);
    return -1;
}

int LyricSettingsEditor::styleIndex() const {
    return indexOfToken(kStyleTokens, m_working.zixing);
}

int LyricSettingsEditor::scriptIndex() const {
    return indexOfToken(kScriptTokens, m_working.jiantifanti);
}

void LyricSettingsEditor::chooseDefaultPlacement() {
    // Going back to default placement discards every unsaved edit, not only the position.
    resetToStored();
}

void LyricSettingsEditor::chooseCustomPlacement() {
    if (customPlacement())
        return;
    // The label stays where it is: the custom position starts from it.
    m_working.moren_or_zidingyi = QLatin1String(token::zidingyi_xianshi);
    // The reference surface is the settings' own unit size, so the label's pixel left and top
    // equal the custom values: left 120 stores "120", and placing it gives 120 × 679 / 679 = 120
    // again.
    m_working.zidingyi_Left = QString::number(m_label.geometry.left());
    m_working.zidingyi_Top = QString::number(m_label.geometry.top());
    m_working.zidingyi_juzhong = stored().zidingyi_juzhong;
    placeLabel();
}

void LyricSettingsEditor::chooseCentred(bool centred) {
    if (!customPlacement())
        return;
    // Left is taken before the centring changes, so turning centring off leaves the label where
    // the centred layout had put it.
    m_working.zidingyi_Left = QString::number(m_label.geometry.left());
    m_working.zidingyi_juzhong = QLatin1String(centred ? token::zidingyi_juzhong : token::wu);
    placeLabel();
}

void LyricSettingsEditor::setSliderX(int left) {
    if (!xSliderEnabled())
        return;
    // Clamped to the reference surface: 800 is stored as "679", -5 as "0"; the label's width is
    // not subtracted.
    m_working.zidingyi_Left = QString::number(std::clamp(left, 0, kLyricReferenceWidth));
    placeLabel();
}

void LyricSettingsEditor::setSliderY(int top) {
    if (!controlsEnabled())
        return;
    // Same clamp on the height: 500 is stored as "390".
    m_working.zidingyi_Top = QString::number(std::clamp(top, 0, kLyricReferenceHeight));
    placeLabel();
}

void LyricSettingsEditor::chooseColour(int index) {
    if (!controlsEnabled() || index < 0 || index >= int(m_colours.size()))
        return;
    const LyricColour& choice = m_colours[size_t(index)];
    m_working.yanse = choice.name;
    // The row's own unlisted colour keeps its number exactly as stored.
    m_working.yanseshuzi =
        choice.name == stored().yanse ? stored().yanseshuzi : lyricColourNumber(choice.colour);
    placeLabel();
}

void LyricSettingsEditor::chooseFont(int index) {
    if (!controlsEnabled() || index < 0 || index >= int(m_fonts.size()))
        return;
    m_working.ziti = m_fonts[index];
    placeLabel();
}

void LyricSettingsEditor::chooseSize(int index) {
    if (!controlsEnabled() || index < 0 || index >= int(m_sizes.size()))
        return;
    m_working.daxiao = m_sizes[index];
    placeLabel();
}

void LyricSettingsEditor::chooseStyle(int index) {
    if (!controlsEnabled() || index < 0 || index >= int(std::size(kStyleTokens)))
        return;
    m_working.zixing = QLatin1String(kStyleTokens[index]);
    placeLabel();
}

void LyricSettingsEditor::chooseScript(int index) {
    if (!controlsEnabled() || index < 0 || index >= int(std::size(kScriptTokens)))
        return;
    m_working.jiantifanti = QLatin1String(kScriptTokens[index]);
    // The sample text is converted before placing, because its width, and with it the centred
    // left, depends on the script.
    m_label.text = toScriptOfToken(kLyricSampleText, m_working.jiantifanti);
    placeLabel();
}

LyricSettings LyricSettingsEditor::shownSettings() const {
    // Starting from the stored row keeps every field the editor does not touch; in default mode
    // the stored custom left, top and centring stay as they were.
    LyricSettings settings = stored();
    settings.moren_or_zidingyi = m_working.moren_or_zidingyi;
    if (customPlacement()) {
        // Taken from the placed label, not from m_working, so a centred label saves the left it is
        // actually shown at.
        settings.zidingyi_Left = QString::number(m_label.geometry.left());
        settings.zidingyi_Top = QString::number(m_label.geometry.top());
        settings.zidingyi_juzhong = m_working.zidingyi_juzhong;
    }
    settings.ziti = m_working.ziti;
    settings.zixing = m_working.zixing;
    settings.daxiao = m_working.daxiao;
    settings.yanse = m_working.yanse;
    settings.yanseshuzi = m_working.yanseshuzi;
    settings.jiantifanti = m_working.jiantifanti;
    return settings;
}

void LyricSettingsEditor::save() {
    m_session->ListView_daoru_LRC[size_t(m_row)].shezhi = shownSettings();
}

} // namespace orvane
