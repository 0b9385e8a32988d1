/*
 * Builds and runs the modal dialog in which the user picks how newly added photos get templates:
 * with the session's chosen combo template or with the library templates. The combo rows and the
 * chosen row live in the AlbumSession; the dialog only displays them, and a left click on the list
 * goes through chooseComboRow before the choice is shown again. choose resets the result to
 * Closed, fills the controls and runs the dialog; each of the two buttons stores its choice and
 * accepts, so any other way out returns Closed.
 */
#include "matching/ui/allocation_window.h"

#include "album/album_session.h"
#include "album/interaction.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvane {

namespace {

// The explanation label starts from this caption and returns to it each time the list is shown
// again.
const QString kExplanationCaption = QStringLiteral("说明：");

// The edits only display the chosen combo's values; being read-only, they cannot be typed into.
QLineEdit* readOnlyEdit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    edit->setStyleSheet(QStringLiteral(
        "background: #17191d; border: 1px solid #30343d; border-radius: 3px; padding: 2px 4px;"));
    return edit;
}

// Example: a count of 3 gives "3 张".
QString photoCount(int count) {
    return QString::number(count) + QStringLiteral(" 张");
}

} // namespace

AllocationWindow::AllocationWindow(AlbumSession& session, Interaction& interaction, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm41"), QStringLiteral("模板选项：自动为添加的照片分配模板方式"),
                  parent),
      m_session(session), m_interaction(interaction) {
    resize(620, 450);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(14, 10, 14, 14);
    layout->setSpacing(10);

    m_list = new QTreeWidget(contentArea());
    m_list->setObjectName(QStringLiteral("ListView_zuhemoban"));
    m_list->setHeaderLabels({QStringLiteral("模板组合"), QStringLiteral("横照片(张)"),
                             QStringLiteral("竖照片(张)"), QStringLiteral("照片总数(张)")});
    m_list->setRootIsDecorated(false);
    m_list->setAlternatingRowColors(true);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The filter sits on the viewport, not on the tree, because the mouse events over the rows
    // arrive there; eventFilter maps the release point to a row.
    m_list->viewport()->installEventFilter(this);
    layout->addWidget(m_list, 1);

    auto* chosen = new QGridLayout;
    chosen->setHorizontalSpacing(8);
    chosen->setVerticalSpacing(6);
    m_name = readOnlyEdit("Edit_zuhemoban_mingcheng", contentArea());
    m_landscape = readOnlyEdit("Edit_zuhemoban_hengzhao", contentArea());
    m_portrait = readOnlyEdit("Edit_zuhemoban_shuzhao", contentArea());
    chosen->addWidget(new QLabel(QStringLiteral("组合模板名称"), contentArea()), 0, 0);
    chosen->addWidget(m_name, 0, 1);
    chosen->addWidget(new QLabel(QStringLiteral("需要横照片"), contentArea()), 0, 2);
    chosen->addWidget(m_landscape, 0, 3);
    chosen->addWidget(new QLabel(QStringLiteral("需要竖照片"), contentArea()), 0, 4);
    chosen->addWidget(m_portrait, 0, 5);
    chosen->setColumnStretch(1, 2);
    chosen->setColumnStretch(3, 1);
    chosen->setColumnStretch(5, 1);
    layout->addLayout(chosen);

    m_explanation = new QLabel(kExplanationCaption, contentArea());
    m_explanation->setObjectName(QStringLiteral("Label3"));
    m_explanation->setWordWrap(true);
    m_explanation->setStyleSheet(QStringLiteral("color: #f6c84c;"));
    layout->addWidget(m_explanation);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(8);
    m_combo = new QPushButton(QStringLiteral("使用模板组合添加照片   ← 推荐使用"), contentArea());
    m_combo->setObjectName(QStringLiteral("Button_zuhemoban"));
    m_combo->setProperty("accent", true);
    m_combo->setMinimumHeight(32);
    m_library = new QPushButton(QStringLiteral("使用随机模板添加照片              "), contentArea());
    m_library->setObjectName(QStringLiteral("Button_suijimoban"));
    m_library->setMinimumHeight(32);
    buttons->addWidget(m_combo);
    buttons->addWidget(m_library);
    layout->addLayout(buttons);

    // Both buttons leave through leaveWith, so the choice is stored before accept ends exec.
    connect(m_combo, &QPushButton::clicked, this, [this] { leaveWith(AllocationChoice::ComboTemplate); });
    connect(m_library, &QPushButton::clicked, this,
            [this] { leaveWith(AllocationChoice::LibraryTemplates); });
}

AllocationChoice AllocationWindow::choose() {
    // The reset on every call makes a dialog left without a button return Closed, even after an
    // earlier choice.
    m_choice = AllocationChoice::Closed;
    showComboList();
    m_combo->setFocus();
    exec();
    return m_choice;
}

void AllocationWindow::leaveWith(AllocationChoice choice) {
    m_choice = choice;
    accept();
}

void AllocationWindow::showComboList() {
    // The controls are cleared first, so an empty list or an invalid chosen row shows no stale
    // name or counts.
    m_list->clear();
    for (const ComboTemplateRow& row : m_session.ListView_zuhemoban)
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {row.mobanzuhe, row.hengzhaopian_zhang, row.shuzhaopian_zhang, row.zhaopianzongshu_zhang}));
    m_explanation->setText(kExplanationCaption);
    m_name->clear();
    m_landscape->clear();
    m_portrait->clear();
    if (!m_session.ListView_zuhemoban.empty())
        showChosen();
}

void AllocationWindow::showChosen() {
    // Edit_zuhemoban_xuanhao holds the chosen row as text; a non-numeric value reads as 0, and an
    // out-of-range one leaves the controls as they are.
    const int row = m_session.Edit_zuhemoban_xuanhao.toInt();
    if (row < 0 || row >= int(m_session.ListView_zuhemoban.size()))
        return;
    m_list->setCurrentItem(m_list->topLevelItem(row));
    m_name->setText(m_session.ListView_zuhemoban[size_t(row)].mobanzuhe);
    // The needed counts come from the session's comboNeededLandscape and comboNeededPortrait, not
    // from the row's columns in the list.
    m_landscape->setText(photoCount(m_session.comboNeededLandscape));
    m_portrait->setText(photoCount(m_session.comboNeededPortrait));
    const QString explanation =
        comboExplanation(m_session.comboNeededLandscape, m_session.comboNeededPortrait);
    // An empty explanation keeps the label's current text.
    if (!explanation.isEmpty())
        m_explanation->setText(explanation);
}

void AllocationWindow::clickRow(int row) {
    // The session's chooseComboRow decides on the row and reports any refusal; the dialog only
    // redraws from the session afterwards.
    chooseComboRow(m_session, row, m_interaction);
    // A refused click (no list, no row) shows the choice as it was.
    showChosen();
}

bool AllocationWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only left-button releases on the viewport are handled here, and even those are still passed
    // to DialogFrame::eventFilter, whose result is returned.
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The row under the mouse: a click beside the rows chooses none.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        QTreeWidgetItem* item = m_list->itemAt(at);
        // -1 stands for a click in the list but on no row, as clickRow expects.
        clickRow(item ? m_list->indexOfTopLevelItem(item) : -1);
    }
    return DialogFrame::eventFilter(watched, event);
}

} // namespace orvane
