/*
 * The shared base of the picture and text effect editing windows. It holds the preview, a progress
 * bar and a stopwatch on the left, and the start-time selectors and the effect list on the right.
 * A derived window adds its controls into m_controls and calls addCommandButtons. Each list item
 * carries its session row index in Qt::UserRole, so selections map back to effectRows(m_session,
 * m_kind) whatever order effectDisplayRows gives. Adding and deleting call session functions and
 * then refreshList. A preview builds an effect stepper that m_timer advances one frame per tick.
 * stopPreview ends it and re-enables the m_editing widgets, and it runs on stop, close, reject and
 * before every new preview.
 */
#include "effects/ui/effects_window.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "effects/effect_texts.h"
#include "effects/ui/effect_preview_area.h"
#include "library/clock.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace orvane {

namespace {

// 40 ms per tick gives 25 ticks per second, and each tick advances m_frame by one.
constexpr int kTickMs = 40; // one album frame: effects play at their production speed

QComboBox* selector(const char* name, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

} // namespace

EffectsWindow::EffectsWindow(const QString& className, const QString& caption, EffectKind kind,
                             AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(className, caption, parent), m_kind(kind), m_session(session), m_interaction(interaction) {
    resize(1210, 610);
    auto* layout = new QHBoxLayout(contentArea());
    layout->setContentsMargins(12, 10, 12, 12);
    layout->setSpacing(12);

    auto* left = new QVBoxLayout;
    m_preview = new EffectPreviewArea(contentArea());
    left->addWidget(m_preview);
    m_progress = new QProgressBar(contentArea());
    m_progress->setObjectName(QStringLiteral("ProgressBar_texiao_jindutiao"));
    m_progress->setTextVisible(false);
    // A 0..1 range with value 0 shows an empty bar; a 0..0 range would show Qt's busy indicator
    // instead.
    idleProgress();
    m_progress->setFixedHeight(10);
    left->addWidget(m_progress);
    auto* under = new QHBoxLayout;
    m_previewButtons = new QGridLayout;
    m_previewButtons->setHorizontalSpacing(6);
    under->addLayout(m_previewButtons);
    under->addStretch(1);
    under->addWidget(new QLabel(QStringLiteral("预览时间"), contentArea()));
    m_stopwatch = new QLineEdit(QStringLiteral("00:00:00"), contentArea());
    m_stopwatch->setObjectName(QStringLiteral("Edit_shijian"));
    m_stopwatch->setReadOnly(true);
    m_stopwatch->setFixedWidth(80);
    under->addWidget(m_stopwatch);
    left->addLayout(under);
    left->addStretch(1);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    m_controls = new QGridLayout;
    m_controls->setHorizontalSpacing(6);
    m_controls->setVerticalSpacing(6);
    m_effects = selector("ComboBox_texiao_name", contentArea());
    m_hours = selector("ComboBox_shi", contentArea());
    m_minutes = selector("ComboBox_fen", contentArea());
    m_seconds = selector("ComboBox_miao", contentArea());
    right->addLayout(m_controls);
    auto* times = new QHBoxLayout;
    times->addWidget(new QLabel(QStringLiteral("出现时间"), contentArea()));
    times->addWidget(m_hours);
    times->addWidget(m_minutes);
    times->addWidget(m_seconds);
    right->addLayout(times);
    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_Image_2"));
    m_list->setHeaderLabels({QStringLiteral("序号"), QStringLiteral("帧数"), QStringLiteral("开始时间"),
                             QStringLiteral("特效名称"), QStringLiteral("添加方式")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    right->addWidget(m_list, 1);
    layout->addLayout(right, 1);
    // m_editing holds the widgets setEditingEnabled switches off while a preview runs;
    // addCommandButtons appends more.
    m_editing = {m_effects, m_minutes, m_seconds, m_list};

    m_timer.setInterval(kTickMs);
    // The timer is only connected here; startPreview starts it.
    connect(&m_timer, &QTimer::timeout, this, &EffectsWindow::previewTick);
    // Any selection change, including clearSelection after a preview, moves the time selectors to
    // the first selected row's start time.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &EffectsWindow::followSelectedStart);
}

void EffectsWindow::idleProgress() {
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
}

// Static, so the automatic placement windows can share it. Separator entries lose every item flag
// and cannot be chosen. If the model is not a QStandardItemModel, the null pointer ends the loop
// at once.
void EffectsWindow::fillCategorySelector(QComboBox* selector, const QStringList& items) {
    selector->clear();
    selector->addItems(items);
    auto* model = qobject_cast<QStandardItemModel*>(selector->model());
    for (int i = 0; i < items.size() && model; ++i)
        if (isCategorySeparator(items.at(i)))
            model->item(i)->setFlags(Qt::NoItemFlags);
}

void EffectsWindow::followSelectedStart() {
    const std::vector<int> rows = selectedRows();
    const auto& effects = effectRows(m_session, m_kind);
    // Uses the lowest selected session row, because selectedRows sorts; rows past the current
    // effect list are ignored.
    if (rows.empty() || rows.front() >= int(effects.size()))
        return;
    const QStringList fields = effects[size_t(rows.front())].kaishishijian.split(QLatin1Char(':'));
    if (fields.size() != 3)
        return;
    const QComboBox* boxes[] = {m_hours, m_minutes, m_seconds};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        // For "00:01:05" the hours box goes to index 0, minutes to 1 and seconds to 5. A part that
        // fails to parse, or lies outside a box's item count, leaves that box unchanged.
        const int value = fields.at(i).toInt(&ok);
        if (ok && value >= 0 && value < boxes[i]->count())
            const_cast<QComboBox*>(boxes[i])->setCurrentIndex(value);
    }
}

QPushButton* EffectsWindow::addButton(const QString& caption, const QString& name, QGridLayout* grid, int row,
                                      int column, int columnSpan) {
    auto* push = new QPushButton(caption, contentArea());
    push->setObjectName(name);
    grid->addWidget(push, row, column, 1, columnSpan);
    return push;
}

// Returns the first push button whose text matches the caption exactly, or nullptr when none does.
QPushButton* EffectsWindow::button(const QString& caption) const {
    for (QPushButton* push : findChildren<QPushButton*>())
        if (push->text() == caption)
            return push;
    return nullptr;
}

void EffectsWindow::fillTimeSelectors() {
    for (auto [box, unit] :
         {std::pair{m_hours, QStringLiteral("时")}, std::pair{m_minutes, QStringLiteral("分")},
          std::pair{m_seconds, QStringLiteral("秒")}}) {
        box->clear();
        // Each box is cleared first, so calling this again does not duplicate items.
        box->addItems(timeSelectorItems(unit));
    }
}

EffectStartChoice EffectsWindow::startChoice() const {
    // Takes only the first two characters of each selector's current text; with no current item
    // the text, and so the part, is empty.
    return {m_hours->currentText().left(2), m_minutes->currentText().left(2),
            m_seconds->currentText().left(2)};
}

// m_items keeps the same order as the m_effects entries, so addEffect can pass the combo index
// straight into m_items. Every box is set to 0, or to -1 when there are no items.
void EffectsWindow::showItems(std::vector<EffectListItem> items) {
    m_items = std::move(items);
    m_effects->clear();
    for (const EffectListItem& item : m_items)
        m_effects->addItem(item.name);
    for (QComboBox* box : {m_hours, m_minutes, m_seconds, m_effects})
        box->setCurrentIndex(m_items.empty() ? -1 : 0);
}

void EffectsWindow::refreshList() {
    m_list->clear();
    for (const EffectDisplayRow& row : effectDisplayRows(effectRows(m_session, m_kind))) {
        auto* item = new QTreeWidgetItem(
            m_list, {row.xuhao, row.zhenshu, row.kaishishijian, row.texiaomingcheng, row.tianjiafangshi});
        // The session row index is stored here so rowOfItem can recover it later.
        item->setData(0, Qt::UserRole, row.row);
    }
}

int EffectsWindow::rowOfItem(const QTreeWidgetItem* item) const {
    // A null item gives -1.
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

std::vector<int> EffectsWindow::selectedRows() const {
    std::vector<int> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            rows.push_back(rowOfItem(m_list->topLevelItem(i)));
    // Sorting puts the rows in ascending session order regardless of their visual order in the
    // list.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Selects and makes current every item carrying that session row; nothing is selected when none
// carries it.
void EffectsWindow::selectRow(int row) {
    m_list->clearSelection();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = m_list->topLevelItem(i); rowOfItem(item) == row) {
            item->setSelected(true);
            m_list->setCurrentItem(item);
        }
}

void EffectsWindow::addEffect() {
    // The combo index is passed together with m_items, and the list is rebuilt only when the add
    // succeeded.
    const bool added =
        m_kind == EffectKind::Picture
            ? addPictureEffect(m_session, m_items, m_effects->currentIndex(), startChoice(), m_interaction)
            : addTextEffect(m_session, m_items, m_effects->currentIndex(), startChoice(), m_interaction);
    if (added)
        refreshList();
}

void EffectsWindow::deleteSelected() {
    // The list is rebuilt only when at least one row was actually deleted.
    if (deleteSelectedEffects(m_session, m_kind, selectedRows(), m_interaction) > 0)
        refreshList();
}

void EffectsWindow::deleteAll() {
    if (deleteAllEffects(m_session, m_kind, m_interaction))
        refreshList();
}

void EffectsWindow::previewSelected() {
    startPreview(true);
}
void EffectsWindow::previewAll() {
    startPreview(false);
}

// Checks run before anything stops, so a refused request leaves a running preview alone. After
// that the old preview stops, editing is disabled and the previewStarting hook runs before the
// frame total is worked out.
void EffectsWindow::startPreview(bool single) {
    const auto& rows = effectRows(m_session, m_kind);
    if (rows.empty()) {
        m_interaction.message(m_kind == EffectKind::Picture ? effect_text::noPictureRows
                                                            : effect_text::noTextRows);
        return;
    }
    const std::vector<int> selected = selectedRows();
    if (single && selected.empty()) {
        m_interaction.message(effect_text::noRowSelected);
        return;
    }
    stopPreview();
    m_single = single;
    setEditingEnabled(false);
    previewStarting();
    int frames = 0;
    // The bar's maximum is the sum of frame counts, with negative counts taken as 0: rows of 25,
    // 50 and -3 give 75 in all. A single preview counts only the lowest selected row.
    for (int i = 0; i < int(rows.size()); ++i)
        if (!single || i == selected.front())
            frames += std::max(0, rows[size_t(i)].zhenshu.toInt());
    m_progress->setRange(0, frames);
    m_progress->setValue(0);
    EffectStepFilter filter;
    filter.pictures = m_kind == EffectKind::Picture;
    filter.texts = m_kind == EffectKind::Text;
    filter.onlyRow = single ? selected.front() : -1;
    // The filter keeps only this window's kind, and in a single preview only the chosen row.
    m_stepper = makeEffectStepper(m_session, EffectSetting::EffectsWindow, kEffectViewSize, filter);
    m_stepper->begin();
    m_frame = 0;
    m_timer.start();
}

void EffectsWindow::previewTick() {
    if (!m_stepper)
        return;
    std::vector<EffectOverlay> overlays = m_stepper->step(m_frame);
    // The bar grows by the number of overlays drawn this tick, capped at the maximum: at 74 of 75
    // with 3 overlays it shows 75.
    m_progress->setValue(std::min(m_progress->maximum(), m_progress->value() + int(overlays.size())));
    // The stopwatch is set before m_frame is incremented, so the first tick shows frame 0.
    m_stopwatch->setText(framesToClock(m_frame).longText());
    m_preview->setOverlays(std::move(overlays));
    ++m_frame;
    // When the stepper reports every effect finished, the preview stops and the selection is
    // cleared.
    if (m_stepper->allFinished()) {
        stopPreview();
        m_list->clearSelection();
    }
}

// With no stepper only the resets below run, so this can be called when no preview is active.
void EffectsWindow::stopPreview() {
    m_timer.stop();
    if (m_stepper) {
        m_stepper->end();
        m_stepper.reset();
    }
    m_stopwatch->setText(QStringLiteral("00:00:00"));
    m_preview->setOverlays({});
    setEditingEnabled(true);
    m_progress->setValue(0);
}

void EffectsWindow::setEditingEnabled(bool enabled) {
    for (QWidget* widget : m_editing)
        widget->setEnabled(enabled);
}

void EffectsWindow::addCommandButtons(int firstRow, const QString& backCaption) {
    // Each list button is appended to m_editing, so it is disabled while a preview runs.
    const auto listButton = [&](const char* caption, const char* name, int row, int column, int span,
                                void (EffectsWindow::*slot)()) {
        QPushButton* push =
            addButton(QString::fromUtf8(caption), QString::fromLatin1(name), m_controls, row, column, span);
        connect(push, &QPushButton::clicked, this, slot);
        m_editing.push_back(push);
    };
    listButton("添加特效", "Button_tianjia", firstRow, 0, 1, &EffectsWindow::addClicked);
    listButton("删除特效", "Button_shanchu", firstRow, 1, 1, &EffectsWindow::deleteSelected);
    listButton("全部删除", "Button_quanbushanchu", firstRow, 2, 1, &EffectsWindow::deleteAll);
    listButton("选择删除特效", "Button_xuanzeshanchu", firstRow + 1, 0, 1, &EffectsWindow::openDeletion);
    listButton("自动添加组合特效", "Button_zidongtianjia", firstRow + 1, 1, 2,
               &EffectsWindow::openAutomaticPlacement);
    const auto previewButton = [&](const QString& caption, const char* name, int column) {
        return addButton(caption, QString::fromLatin1(name), m_previewButtons, 0, column);
    };
    QPushButton* single = previewButton(QStringLiteral("单个预览"), "Button_dangeyulan", 0);
    QPushButton* every = previewButton(QStringLiteral("全部预览"), "Button_quanbuyulan", 1);
    QPushButton* stop = previewButton(QStringLiteral("停止预览"), "Button_tingzhiyulan", 2);
    QPushButton* back = previewButton(backCaption, "Button_fanhui", 3);
    // Only the two start-preview buttons join m_editing; stop and back stay usable during a
    // preview.
    m_editing.push_back(single);
    m_editing.push_back(every);
    connect(single, &QPushButton::clicked, this, &EffectsWindow::previewSelected);
    connect(every, &QPushButton::clicked, this, &EffectsWindow::previewAll);
    connect(stop, &QPushButton::clicked, this, &EffectsWindow::stopClicked);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
}

void EffectsWindow::closeAction() {
    // The preview stops before the base close handling, so the timer does not keep firing once the
    // window is gone.
    stopPreview();
    DialogFrame::closeAction();
}

void EffectsWindow::reject() {
    // Leaving through the back button or Escape also stops a running preview first.
    stopPreview();
    DialogFrame::reject();
}

} // namespace orvane
