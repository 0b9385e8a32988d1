/*
 * Builds the lyric settings dialog: the lyric panel with X and Y sliders along its edges, the
 * placement radio buttons, five selectors, and save and cancel buttons. prepare opens a
 * LyricSettingsEditor for one row and fills the selectors. After that, every user change goes
 * through edit, which applies it to the editor and then calls sync to write the editor's state
 * back into every control with signals blocked. The editor is thus the only holder of state, and
 * the controls never feed their own updates back into it. save lets the editor write and closes;
 * cancel rejects without writing.
 */
#include "lyrics/ui/lyric_settings_window.h"

#include "lyrics/lyric_display.h"
#include "lyrics/ui/lyric_panel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace orvane {
namespace {

constexpr int kVisibleSizes = 12;

QComboBox* selector(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxVisibleItems(16);
    return box;
}

QRadioButton* radio(const char* name, const QString& text, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

void setItems(QComboBox* box, const QStringList& items) {
    box->clear();
    box->addItems(items);
}

} // namespace

LyricSettingsWindow::LyricSettingsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm23"), QStringLiteral("歌词设置"), parent), m_session(session),
      m_interaction(interaction) {
    resize(1010, 500);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(12);

    auto* screen = new QGridLayout;
    screen->setSpacing(6);
    m_panel = new LyricPanel(contentArea());
    screen->addWidget(m_panel, 0, 0);
    m_y = new QSlider(Qt::Vertical, contentArea());
    m_y->setObjectName(QStringLiteral("TrackBar_geci_y"));
    // The slider ranges match the panel's reference height and width.
    m_y->setRange(0, kLyricReferenceHeight);
    m_y->setInvertedAppearance(true); // top of the screen at the top of the slider
    screen->addWidget(m_y, 0, 1);
    m_x = new QSlider(Qt::Horizontal, contentArea());
    m_x->setObjectName(QStringLiteral("TrackBar_geci_x"));
    m_x->setRange(0, kLyricReferenceWidth);
    screen->addWidget(m_x, 1, 0);
    layout->addLayout(screen);

    auto* side = new QVBoxLayout;
    side->setSpacing(10);
    auto* placement = new QGroupBox(QStringLiteral("显示位置"), contentArea());
    auto* placementLayout = new QGridLayout(placement);
    m_default = radio("RadioButton_moren_xianshi", QStringLiteral("默认显示"), placement);
    m_custom = radio("RadioButton_zidingyi_xianshi", QStringLiteral("自定义显示"), placement);
    m_customLeft = radio("RadioButton_zidingyi", QStringLiteral("自定义"), placement);
    m_centred = radio("RadioButton_juzhong_xianshi", QStringLiteral("居中显示"), placement);
    // Two groups keep each pair exclusive on its own; without groups, radio buttons sharing a
    // parent would all exclude one another.
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_default);
    modes->addButton(m_custom);
    auto* subChoice = new QButtonGroup(this);
    subChoice->addButton(m_customLeft);
    subChoice->addButton(m_centred);
    placementLayout->addWidget(m_default, 0, 0);
    placementLayout->addWidget(m_custom, 0, 1);
    // The second choice belongs to 自定义显示: a frame of its own under it, so the two groups read apart.
    auto* customWay = new QGroupBox(QStringLiteral("自定义位置"), placement);
    customWay->setObjectName(QStringLiteral("GroupBox_zidingyi_weizhi"));
    m_customLeft->setParent(customWay);
    m_centred->setParent(customWay);
    auto* customWayLayout = new QHBoxLayout(customWay);
    customWayLayout->addWidget(m_customLeft);
    customWayLayout->addWidget(m_centred);
    placementLayout->addWidget(customWay, 1, 0, 1, 2);
    side->addWidget(placement);

    auto* look = new QGroupBox(QStringLiteral("歌词样式"), contentArea());
    auto* form = new QFormLayout(look);
    form->setVerticalSpacing(8);
    m_colours = selector("ColorBox_geci_yase", look);
    m_fonts = selector("ComboBox_geci_ziti", look);
    m_sizes = selector("ComboBox_geci_daxiao", look);
    m_styles = selector("ComboBox_geci_zixing", look);
    m_scripts = selector("ComboBox_jiantifanti", look);
    m_fonts->setMinimumWidth(150);
    // 51 sizes: a scrolling list of twelve rows at the control instead of a menu as tall as the screen.
    m_sizes->setMaxVisibleItems(kVisibleSizes);
    // This style rule makes the popup a scrolling list that honours setMaxVisibleItems; some
    // styles otherwise show a menu that ignores it.
    m_sizes->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    form->addRow(QStringLiteral("歌词颜色"), m_colours);
    form->addRow(QStringLiteral("歌词字体"), m_fonts);
    form->addRow(QStringLiteral("歌词大小"), m_sizes);
    form->addRow(QStringLiteral("歌词字形"), m_styles);
    form->addRow(QStringLiteral("简体繁体"), m_scripts);
    side->addWidget(look);
    side->addStretch(1);

    auto* buttons = new QHBoxLayout;
    auto* saveButton = new QPushButton(QStringLiteral("保存设置"), contentArea());
    saveButton->setObjectName(QStringLiteral("Button_baocun_shezhi"));
    saveButton->setProperty("accent", true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), contentArea());
    cancel->setObjectName(QStringLiteral("Button_quxiao"));
    buttons->addWidget(saveButton);
    buttons->addWidget(cancel);
    side->addLayout(buttons);
    layout->addLayout(side);

    connect(saveButton, &QPushButton::clicked, this, &LyricSettingsWindow::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Uses clicked rather than toggled, so it fires only on user clicks and the setChecked calls
    // in sync never re-enter edit.
    connect(m_default, &QRadioButton::clicked, this,
            [this] { edit([](auto& e) { e.chooseDefaultPlacement(); }); });
    connect(m_custom, &QRadioButton::clicked, this,
            [this] { edit([](auto& e) { e.chooseCustomPlacement(); }); });
    connect(m_customLeft, &QRadioButton::clicked, this,
            [this] { edit([](auto& e) { e.chooseCentred(false); }); });
    connect(m_centred, &QRadioButton::clicked, this,
            [this] { edit([](auto& e) { e.chooseCentred(true); }); });
    // Slider moves are edits too; sync blocks the sliders, so setting their values there does not
    // loop back here.
    connect(m_x, &QSlider::valueChanged, this, [this](int v) { edit([v](auto& e) { e.setSliderX(v); }); });
    connect(m_y, &QSlider::valueChanged, this, [this](int v) { edit([v](auto& e) { e.setSliderY(v); }); });
    // Connects a selector's index to an editor member such as chooseColour. The inner lambda
    // captures by reference, and edit calls it before returning.
    const auto onChoice = [this](QComboBox* box, void (LyricSettingsEditor::*choose)(int)) {
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, choose](int index) { edit([&](LyricSettingsEditor& e) { (e.*choose)(index); }); });
    };
    onChoice(m_colours, &LyricSettingsEditor::chooseColour);
    onChoice(m_fonts, &LyricSettingsEditor::chooseFont);
    onChoice(m_sizes, &LyricSettingsEditor::chooseSize);
    onChoice(m_styles, &LyricSettingsEditor::chooseStyle);
    onChoice(m_scripts, &LyricSettingsEditor::chooseScript);
}

bool LyricSettingsWindow::prepare(int row) {
    // A fresh editor is made each time, so unsaved changes from an earlier opening are dropped;
    // the font choices come from the installed font families.
    m_editor = LyricSettingsEditor::open(m_session, row, m_interaction, QFontDatabase::families());
    // When the editor refuses the row, the controls keep whatever they showed before.
    if (!m_editor)
        return false;
    // Without these blockers, clear and addItems would emit currentIndexChanged and pass indices
    // such as -1 or 0 through edit into the new editor.
    const QSignalBlocker quietColours(m_colours);
    const QSignalBlocker quietFonts(m_fonts);
    const QSignalBlocker quietSizes(m_sizes);
    const QSignalBlocker quietStyles(m_styles);
    const QSignalBlocker quietScripts(m_scripts);
    m_colours->clear();
    for (const LyricColour& colour : m_editor->colourChoices()) {
        // A 14×14 swatch filled with the colour serves as the item's icon.
        QPixmap swatch(14, 14);
        swatch.fill(colour.colour);
        m_colours->addItem(QIcon(swatch), colour.caption);
    }
    setItems(m_fonts, m_editor->fontChoices());
    setItems(m_sizes, m_editor->sizeChoices());
    setItems(m_styles, LyricSettingsEditor::styleChoices());
    setItems(m_scripts, LyricSettingsEditor::scriptChoices());
    // The lists must be filled before this call, because sync selects items by index.
    sync();
    return true;
}

void LyricSettingsWindow::openFor(int row) {
    // Modal: returns only after save, cancel or the close box.
    if (prepare(row))
        exec();
}

void LyricSettingsWindow::save() {
    // With no editor there is nothing to write, and the window still closes.
    if (m_editor)
        m_editor->save();
    accept();
}

void LyricSettingsWindow::edit(const std::function<void(LyricSettingsEditor&)>& change) {
    // Changes made before any successful prepare are ignored.
    if (!m_editor)
        return;
    change(*m_editor);
    sync();
}

// Needs m_editor to hold a value; both callers check this first.
void LyricSettingsWindow::sync() {
    const LyricSettingsEditor& e = *m_editor;
    // The blockers release when the array goes out of scope at the end. The radio buttons need
    // none, because setChecked does not emit clicked.
    const QSignalBlocker blockers[] = {
        QSignalBlocker(m_x),     QSignalBlocker(m_y),      QSignalBlocker(m_colours), QSignalBlocker(m_fonts),
        QSignalBlocker(m_sizes), QSignalBlocker(m_styles), QSignalBlocker(m_scripts)};
    m_default->setChecked(!e.customPlacement());
    m_custom->setChecked(e.customPlacement());
    m_centred->setChecked(e.centred());
    m_customLeft->setChecked(!e.centred());
    m_x->setValue(e.sliderX());
    m_y->setValue(e.sliderY());
    m_colours->setCurrentIndex(e.colourIndex());
    m_fonts->setCurrentIndex(e.fontIndex());
    m_sizes->setCurrentIndex(e.sizeIndex());
    m_styles->setCurrentIndex(e.styleIndex());
    m_scripts->setCurrentIndex(e.scriptIndex());
    // One flag governs the Y slider, the selectors and the two sub-choice radios. The two mode
    // radios stay enabled, and the X slider has a flag of its own.
    const bool enabled = e.controlsEnabled();
    for (QWidget* control :
         {static_cast<QWidget*>(m_y), static_cast<QWidget*>(m_colours), static_cast<QWidget*>(m_fonts),
          static_cast<QWidget*>(m_sizes), static_cast<QWidget*>(m_styles), static_cast<QWidget*>(m_scripts),
          static_cast<QWidget*>(m_customLeft), static_cast<QWidget*>(m_centred)})
        control->setEnabled(enabled);
    m_x->setEnabled(e.xSliderEnabled());
    // The sample label is redrawn after every edit.
    m_panel->showLabel(e.label());
}

} // namespace orvane
