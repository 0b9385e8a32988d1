/*
 * Builds the modal window that places text effects automatically: a category selector, three
 * placement rules with an interval count, an overlap option, a progress bar and one action button.
 * prepare resets these controls every time openWindow runs, so a reopened window again starts with
 * no category and the every-template rule checked. place turns the controls into
 * TextPlacementOptions and hands them, with a progress-bar-backed interaction, to
 * placeTextEffectsFromWindow. The window closes with accept only when that call reports success,
 * and that is what openWindow returns.
 */
#include "effects/ui/automatic_text_effects_window.h"

#include "effects/automatic_text_placement.h"
#include "effects/effect_library.h"
#include "effects/ui/effects_window.h"
#include "effects/ui/progress_bar_interaction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

AutomaticTextEffectsWindow::AutomaticTextEffectsWindow(AlbumSession& session, Interaction& interaction,
                                                       QWidget* parent)
    : DialogFrame(QStringLiteral("TForm34"), QStringLiteral("文字特效自动加入模板中"), parent),
      m_session(session), m_interaction(interaction) {
    resize(460, 330);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(18, 14, 18, 14);
    m_category = new QComboBox(contentArea());
    m_category->setObjectName(QStringLiteral("ComboBox_wenzitexiao_fenlei"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("文字特效分类"), m_category);
    layout->addLayout(form);
    // The three radio buttons share contentArea() as their parent, so Qt's auto-exclusivity makes
    // them one group and checking one unchecks the others.
    m_every = new QRadioButton(QStringLiteral("每个模板文件都添加文字特效"), contentArea());
    m_every->setObjectName(QStringLiteral("RadioButton_quanbu"));
    m_intervalOption = new QRadioButton(QStringLiteral("间隔模板文件添加文字特效"), contentArea());
    m_intervalOption->setObjectName(QStringLiteral("RadioButton_jiange"));
    m_random = new QRadioButton(QStringLiteral("随机选择模板文件然后添加文字特效"), contentArea());
    m_random->setObjectName(QStringLiteral("RadioButton_suiji"));
    m_interval = new QComboBox(contentArea());
    m_interval->setObjectName(QStringLiteral("ComboBox_wenzitexiao_jiangeshu"));
    // Items are the texts "1" to "9". place reads the current text with toInt, so index 0 gives an
    // interval of 1.
    for (int n = 1; n <= 9; ++n)
        m_interval->addItem(QString::number(n));
    layout->addWidget(m_every);
    auto* interval = new QHBoxLayout;
    interval->addWidget(m_intervalOption);
    interval->addWidget(m_interval);
    interval->addStretch(1);
    layout->addLayout(interval);
    layout->addWidget(m_random);
    m_overlaps = new QCheckBox(QStringLiteral("删除重叠的文字特效"), contentArea());
    layout->addWidget(m_overlaps);
    m_progress = new QProgressBar(contentArea());
    layout->addWidget(m_progress);
    layout->addStretch(1);
    m_place = addActionRow(layout, QStringLiteral("自动加入"));
    connect(m_place, &QPushButton::clicked, this, &AutomaticTextEffectsWindow::place);
    // Running prepare here gives the controls a valid state even before the first openWindow call.
    prepare();
}

void AutomaticTextEffectsWindow::prepare() {
    contentArea()->setEnabled(true);
    EffectsWindow::fillCategorySelector(m_category, textCategoryItems());
    // Index -1 leaves no category chosen, and place then passes -1 on as categoryItem.
    m_category->setCurrentIndex(-1);
    m_interval->setCurrentIndex(0);
    m_every->setChecked(true);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

bool AutomaticTextEffectsWindow::openWindow() {
    prepare();
    return exec() == QDialog::Accepted;
}

void AutomaticTextEffectsWindow::place() {
    TextPlacementOptions options;
    options.categoryItem = m_category->currentIndex();
    // Interval wins if checked, then random; anything else falls back to EveryTemplate, including
    // the case where no button is checked.
    options.rule = m_intervalOption->isChecked() ? TextPlacementRule::Interval
                                                 : (m_random->isChecked() ? TextPlacementRule::Random
                                                                          : TextPlacementRule::EveryTemplate);
    options.interval = m_interval->currentText().toInt();
    options.dropOverlaps = m_overlaps->isChecked();
    // The content area stays disabled for the whole blocking call and is re-enabled whatever the
    // result.
    contentArea()->setEnabled(false);
    // The wrapper lives only for this call and ties the placement's progress to m_progress.
    ProgressBarInteraction progress(m_interaction, *m_progress);
    const bool placed = placeTextEffectsFromWindow(m_session, options, progress);
    contentArea()->setEnabled(true);
    // On failure the window stays open with its choices, so the user can adjust them and try
    // again.
    if (placed)
        accept();
}

} // namespace orvane
