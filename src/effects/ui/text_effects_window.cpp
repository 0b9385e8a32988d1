/*
 * Builds the text effects window: a category selector above the effect selector, the shared
 * command buttons, two sliders, save and reset buttons, and a hidden still label inside the
 * preview area. Clicking a display row shows that effect's still frame at its stored position, and
 * moving a slider moves the still. Save and reset write or restore the position through the
 * session. Preparing, switching category, adding and starting a preview all clear the still and
 * zero the sliders, so a still only shows after a fresh row click.
 */
#include "effects/ui/text_effects_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "effects/automatic_text_placement.h"
#include "effects/effect_texts.h"
#include "effects/ui/automatic_text_effects_window.h"
#include "effects/ui/effect_preview_area.h"
#include "effects/ui/text_effect_deletion_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTreeWidget>

namespace orvane {

namespace {

// A slider centred on 0 that spans -range to range, so a range of 800 gives -800 to 800 and the
// still can be pushed fully past either edge.
QSlider* slider(const char* name, int range, QWidget* parent) {
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setRange(-range, range);
    return bar;
}

} // namespace

TextEffectsWindow::TextEffectsWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : EffectsWindow(QStringLiteral("TForm33"), QStringLiteral("文字特效"), EffectKind::Text, session,
                    interaction, parent),
      m_placement(new AutomaticTextEffectsWindow(session, interaction, this)),
      m_deletion(new TextEffectDeletionWindow(session, interaction, this)) {
    m_category = new QComboBox(contentArea());
    m_category->setObjectName(QStringLiteral("ComboBox_texiao_fenlei"));
    // A category without effects says so in the effect selector itself.
    m_effects->setPlaceholderText(effect_text::emptyCategory);
    m_controls->addWidget(new QLabel(QStringLiteral("特效分类"), contentArea()), 0, 0);
    m_controls->addWidget(m_category, 0, 1, 1, 2);
    m_controls->addWidget(new QLabel(QStringLiteral("文字特效"), contentArea()), 1, 0);
    m_controls->addWidget(m_effects, 1, 1, 1, 2);
    // The commands start at row 2 because rows 0 and 1 hold the category and effect selectors; the
    // sliders follow at rows 4 and 5 and save and reset at row 6.
    addCommandButtons(2, QStringLiteral("返     回"));
    m_x = slider("TrackBar_wenzi_X", kEffectViewSize.width(), contentArea());
    m_y = slider("TrackBar_wenzi_Y", kEffectViewSize.height(), contentArea());
    m_controls->addWidget(new QLabel(QStringLiteral("左右位置"), contentArea()), 4, 0);
    m_controls->addWidget(m_x, 4, 1, 1, 2);
    m_controls->addWidget(new QLabel(QStringLiteral("上下位置"), contentArea()), 5, 0);
    m_controls->addWidget(m_y, 5, 1, 1, 2);
    QPushButton* save = addButton(QStringLiteral("保存"), QStringLiteral("Button_baocun"), m_controls, 6, 1);
    QPushButton* reset =
        addButton(QStringLiteral("重置"), QStringLiteral("Button_chongzhi"), m_controls, 6, 2);
    // Joining m_editing makes the shared preview code disable these along with the list commands
    // while a preview runs.
    m_editing.insert(m_editing.end(), {save, reset, m_hours, m_category, m_x, m_y});
    // The still is a child of the preview area, so move() places it in preview coordinates, the
    // same ones the sliders and the stored X and Y positions use.
    m_still = new QLabel(m_preview);
    m_still->setObjectName(QStringLiteral("Image1_wezi_texiao_xianshi_zhen"));
    m_still->hide();

    // QComboBox::activated fires only on a user choice, not on setCurrentIndex, so the resets to
    // item 0 in prepare and changeCategory do not call back into this slot.
    connect(m_category, &QComboBox::activated, this, &TextEffectsWindow::changeCategory);
    connect(m_list, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showRow(rowOfItem(item)); });
    connect(m_x, &QSlider::sliderMoved, this, [this](int x) { moveStill(x, m_y->value()); });
    connect(m_y, &QSlider::sliderMoved, this, [this](int y) { moveStill(m_x->value(), y); });
    connect(save, &QPushButton::clicked, this, &TextEffectsWindow::savePosition);
    connect(reset, &QPushButton::clicked, this, &TextEffectsWindow::resetPosition);
}

void TextEffectsWindow::prepare() {
    fillCategorySelector(m_category, textCategoryItems());
    m_category->setCurrentIndex(0);
    fillTimeSelectors();
    // Category 0 matches the selector just reset to item 0.
    showItems(listTextEffects(m_session.programFolder, 0));
    idleProgress();
    resetStill();
    refreshList();
    // No row starts selected, so rowChosen refuses slider moves until a row is clicked.
    m_list->clearSelection();
}

void TextEffectsWindow::openWindow() {
    prepare();
    exec();
}

void TextEffectsWindow::changeCategory(int item) {
    if (item < 0 || item >= m_category->count())
        return;
    // Should a separator line still be activated, the user is told and the selector falls back to
    // item 0, whose category is then listed.
    if (isCategorySeparator(m_category->itemText(item))) {
        m_interaction.message(effect_text::noCategoryChosen);
        m_category->setCurrentIndex(0);
        item = 0;
    }
    showItems(listTextEffects(m_session.programFolder, categoryOfItem(item)));
    idleProgress();
    resetStill();
}

void TextEffectsWindow::resetStill() {
    m_still->clear();
    m_still->hide();
    const QSignalBlocker blockX(m_x);
    const QSignalBlocker blockY(m_y);
    m_x->setValue(0);
    m_y->setValue(0);
}

bool TextEffectsWindow::rowChosen() {
    if (m_session.TForm33_ListView_Image.empty()) {
        m_interaction.message(effect_text::noTextRows);
        return false;
    }
    if (selectedRows().empty()) {
        m_interaction.message(effect_text::noRowSelected);
        return false;
    }
    return true;
}

void TextEffectsWindow::showRow(int row) {
    // rowChosen tells the user when nothing is listed or selected; the bounds check only guards
    // the vector access.
    if (!rowChosen() || row < 0 || row >= int(m_session.TForm33_ListView_Image.size()))
        return;
    const EffectRecord& effect = m_session.TForm33_ListView_Image[size_t(row)];
    const QString folder = effectRowFolder(m_session.programFolder, EffectKind::Text, effect);
    const Result<EffectParameters> parameters = readEffectParameters(folder, m_session.programFolder);
    // The still frame number comes from the effect's parameters; when they cannot be read, frame 1
    // is shown.
    m_still->setPixmap(QPixmap(effectFramePath(folder, parameters ? parameters->stillFrame : 1, false)));
    m_still->adjustSize();
    m_still->show();
    const QSignalBlocker blockX(m_x);
    const QSignalBlocker blockY(m_y);
    // Stored positions are text; text that is not a number gives 0, and QSlider clamps the value
    // to its range, which the move below then uses through value().
    m_x->setValue(effect.X_weizhi.toInt());
    m_y->setValue(effect.Y_weizhi.toInt());
    m_still->move(m_x->value(), m_y->value());
}

void TextEffectsWindow::moveStill(int x, int y) {
    if (!rowChosen())
        return;
    m_still->move(x, y);
}

void TextEffectsWindow::savePosition() {
    const std::vector<int> rows = selectedRows();
    // Only the first selected row is saved; -1 stands for no selection.
    saveTextEffectPosition(m_session, rows.empty() ? -1 : rows.front(), m_still->pos(), m_interaction);
}

void TextEffectsWindow::resetPosition() {
    const std::vector<int> rows = selectedRows();
    const int row = rows.empty() ? -1 : rows.front();
    // Only when the reset yields a position is the row redrawn; showRow places the still at the
    // row's stored values and the move then puts it at the returned position.
    if (const auto position = resetTextEffectPosition(m_session, row, m_interaction)) {
        showRow(row);
        m_still->move(*position);
    }
}

void TextEffectsWindow::openDeletion() {
    if (m_deletion->openWindow())
        refreshList();
}

void TextEffectsWindow::openAutomaticPlacement() {
    if (!textPlacementAllowed(m_session, m_interaction))
        return;
    m_placement->openWindow();
    refreshList();
}

void TextEffectsWindow::addClicked() {
    // The still is hidden during the add and cleared afterwards, since the new row is not the one
    // it showed.
    m_still->hide();
    addEffect();
    resetStill();
}

void TextEffectsWindow::stopClicked() {
    stopPreview();
    // With the selection cleared after stopping, slider moves are refused until a row is clicked
    // again.
    m_list->clearSelection();
}

void TextEffectsWindow::previewStarting() {
    resetStill();
}

} // namespace orvane
