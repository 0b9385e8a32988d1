#pragma once

#include "dialogs/ui/dialog_frame.h"
#include "lyrics/lyric_settings_editor.h"

#include <optional>

class QComboBox;
class QRadioButton;
class QSlider;

namespace orvane {

class AlbumSession;
class Interaction;
class LyricPanel;

// TForm23 "歌词设置": the model screen with the sample label, the placement choices, the two sliders and the
// five selectors over a LyricSettingsEditor; "保存设置" writes the row and closes, "取消" and the close box
// write nothing.
class LyricSettingsWindow : public DialogFrame {
    Q_OBJECT

public:
    LyricSettingsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent = nullptr);

    // "设置歌词" for lyric row `row` (-1: none selected): prepares and shows the window modally.
    void openFor(int row);
    // The window filled for the row without showing it; false when refused.
    bool prepare(int row);
    void save();

    const std::optional<LyricSettingsEditor>& editor() const { return m_editor; }
    LyricPanel* panel() const { return m_panel; }
    QRadioButton* defaultPlacement() const { return m_default; }
    QRadioButton* customPlacement() const { return m_custom; }
    QRadioButton* customLeft() const { return m_customLeft; }
    QRadioButton* centred() const { return m_centred; }
    QSlider* sliderX() const { return m_x; }
    QSlider* sliderY() const { return m_y; }
    QComboBox* colours() const { return m_colours; }
    QComboBox* fonts() const { return m_fonts; }
    QComboBox* sizes() const { return m_sizes; }
    QComboBox* styles() const { return m_styles; }
    QComboBox* scripts() const { return m_scripts; }

private:
    // Every control shown as the editor has it.
    void sync();
    void edit(const std::function<void(LyricSettingsEditor&)>& change);

    AlbumSession& m_session;
    Interaction& m_interaction;
    std::optional<LyricSettingsEditor> m_editor;
    LyricPanel* m_panel;
    QRadioButton* m_default;
    QRadioButton* m_custom;
    QRadioButton* m_customLeft;
    QRadioButton* m_centred;
    QSlider* m_x;
    QSlider* m_y;
    QComboBox* m_colours;
    QComboBox* m_fonts;
    QComboBox* m_sizes;
    QComboBox* m_styles;
    QComboBox* m_scripts;
};

} // namespace orvane
