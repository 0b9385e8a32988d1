#pragma once

#include "album/lyric_settings.h"
#include "lyrics/lyric_display.h"
#include "lyrics/lyric_label.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// A colour of the "歌词颜色" list: its name as stored in 颜色, the name the list shows, and its value.
struct LyricColour {
    QString name;
    QString caption;
    QColor colour;
};

// The 16 standard colours, clBlack … clWhite; 颜色数字 is their value as decimal 0xRRGGBB.
const std::vector<LyricColour>& standardLyricColours();

// The sample text of the settings window's model screen.
inline const QString kLyricSampleText = QStringLiteral("此处显示歌词内容");

// The settings window TForm23 without its widgets: the choices of its selectors, the placement radio
// buttons, the sliders and the sample label on the 679 × 390 model screen, the live edits and the save.
//
// Choices made here:
// - Fonts are the installed families plus the row's own font when it is not among them ("黑体" draws through
//   the CJK fallback), so saving without touching the font keeps it. Colours are the 16 standard ones, plus
//   the row's own when it is none of them: an unlisted colour is kept unless another is chosen.
// - The sliders start at the sample label's placed left and top, so the first move does not make it jump;
//   the X slider is disabled under "居中显示", where the label is centred.
// - "默认显示" shows the row's stored look again and puts the selectors back to it, so what is saved is what
//   is shown; the selectors only act in custom placement.
// - Save writes the placement mode; in custom placement also 自定义_Left/Top from the label and 自定义_居中
//   from the sub-choice (in default placement 默认显示_Top and the custom values stay); font, 字形, 大小,
//   颜色, 颜色数字 and 简体繁体 from the selectors. Columns 0–3 and 12 are never touched.
class LyricSettingsEditor {
public:
    // "设置歌词" for lyric row `row` (-1: none selected): refused with "没有添加歌词文件！" or
    // "没有选中歌词文件！". `installedFonts` are the families the font selector offers.
    static std::optional<LyricSettingsEditor> open(AlbumSession& session, int row, Interaction& interaction,
                                                   const QStringList& installedFonts,
                                                   LyricLabelMeasure measure = measureLyricLabel);

    // --- What the window shows ---
    int row() const { return m_row; }
    const LyricLabel& label() const { return m_label; }
    bool customPlacement() const;
    bool centred() const; // the sub-choice "居中显示" (else "自定义")
    // The sliders, the five selectors and the sub-choices.
    bool controlsEnabled() const { return customPlacement(); }
    bool xSliderEnabled() const { return customPlacement() && !centred(); }
    int sliderX() const { return m_label.geometry.left(); }
    int sliderY() const { return m_label.geometry.top(); }

    const std::vector<LyricColour>& colourChoices() const { return m_colours; }
    const QStringList& fontChoices() const { return m_fonts; }
    const QStringList& sizeChoices() const { return m_sizes; }
    static QStringList styleChoices();  // "常规", "倾斜", "粗体", "粗体 倾斜"
    static QStringList scriptChoices(); // "简体", "繁体"
    int colourIndex() const;
    int fontIndex() const { return int(m_fonts.indexOf(m_working.ziti)); }
    int sizeIndex() const { return int(m_sizes.indexOf(m_working.daxiao)); }
    int styleIndex() const;
    int scriptIndex() const;

    // --- Live edits (nothing reaches the settings row before save) ---
    void chooseDefaultPlacement();
    void chooseCustomPlacement();
    void chooseCentred(bool centred);
    void setSliderX(int left);
    void setSliderY(int top);
    void chooseColour(int index);
    void chooseFont(int index);
    void chooseSize(int index);
    void chooseStyle(int index);
    void chooseScript(int index);

    // "保存设置": writes the shown settings into the lyric's settings row.
    void save();
    // The settings as they would be saved.
    LyricSettings shownSettings() const;

private:
    LyricSettingsEditor(AlbumSession& session, int row, const QStringList& installedFonts,
                        LyricLabelMeasure measure);
    const LyricSettings& stored() const;
    void resetToStored();
    void placeLabel();

    AlbumSession* m_session;
    int m_row;
    LyricLabelMeasure m_measure;
    LyricSettings m_working; // the selectors and placement as shown; custom left/top follow the label
    LyricLabel m_label;
    std::vector<LyricColour> m_colours;
    QStringList m_fonts;
    QStringList m_sizes;
};

} // namespace orvane
