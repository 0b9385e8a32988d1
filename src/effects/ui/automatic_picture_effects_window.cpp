/*
 * Dialog where the user picks a combination family and one of three gap options: continuous,
 * random, or every N seconds from 1 to 30. It then runs the automatic picture placement, which
 * reports progress on the dialog's own bar. prepare puts every control back to its start state
 * each time the window opens. confirm gathers the options, disables the content during the run,
 * and accepts only when the placement succeeds.
 */
#include "effects/ui/automatic_picture_effects_window.h"

#include "effects/automatic_picture_placement.h"
#include "effects/effect_library.h"
#include "effects/ui/progress_bar_interaction.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

AutomaticPictureEffectsWindow::AutomaticPictureEffectsWindow(AlbumSession& session, Interaction& interaction,
                                                             QWidget* parent)
    : DialogFrame(QStringLiteral("TForm35"), QStringLiteral("自动添加画面特效"), parent), m_session(session),
      m_interaction(interaction) {
    resize(420, 300);
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(18, 14, 18, 14);
    m_family = new QComboBox(contentArea());
    m_family->setObjectName(QStringLiteral("ComboBox_huamiantexiao_zuhe"));
    m_family->addItems(combinationFamilies());
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("特效组合"), m_family);
    layout->addLayout(form);
    m_continuous = new QRadioButton(QStringLiteral("连续添加画面特效"), contentArea());
    m_random = new QRadioButton(QStringLiteral("随机添加画面特效"), contentArea());
    m_interval = new QRadioButton(QStringLiteral("间隔秒数添加画面特效"), contentArea());
    m_seconds = new QComboBox(contentArea());
    m_seconds->setObjectName(QStringLiteral("ComboBox_huamiantexiao_jiangeshu"));
    for (int s = 1; s <= 30; ++s)
        m_seconds->addItem(QString::number(s));
    layout->addWidget(m_continuous);
    layout->addWidget(m_random);
    auto* interval = new QHBoxLayout;
    interval->addWidget(m_interval);
    interval->addWidget(m_seconds);
    interval->addStretch(1);
    layout->addLayout(interval);
    m_progress = new QProgressBar(contentArea());
    m_progress->setRange(0, 100);
    layout->addWidget(m_progress);
    layout->addStretch(1);
    m_confirm = addActionRow(layout, QStringLiteral("确定"));
    for (QRadioButton* option : {m_continuous, m_random, m_interval})
        connect(option, &QRadioButton::toggled, this, &AutomaticPictureEffectsWindow::optionChanged);
    connect(m_confirm, &QPushButton::clicked, this, &AutomaticPictureEffectsWindow::confirm);
    // Prepared here as well, so the first display matches every later opening.
    prepare();
}

void AutomaticPictureEffectsWindow::prepare() {
    contentArea()->setEnabled(true);
    m_family->setCurrentIndex(0);
    m_continuous->setChecked(true);
    m_seconds->setCurrentIndex(0);
    // The seconds selector stays disabled until the interval option is chosen.
    m_seconds->setEnabled(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
}

bool AutomaticPictureEffectsWindow::openWindow() {
    prepare();
    return exec() == QDialog::Accepted;
}

void AutomaticPictureEffectsWindow::optionChanged() {
    // Leaving the interval option puts the selector back to its first item, 1.
    m_seconds->setEnabled(m_interval->isChecked());
    if (!m_interval->isChecked())
        m_seconds->setCurrentIndex(0);
}

void AutomaticPictureEffectsWindow::confirm() {
    PicturePlacementOptions options;
    options.family = m_family->currentText();
    options.gap = m_interval->isChecked()
                      ? PictureGap::Seconds
                      : (m_random->isChecked() ? PictureGap::Random : PictureGap::Continuous);
    // Seconds are read whatever the gap is; for the other two gaps the reset selector gives 1.
    options.seconds = m_seconds->currentText().toInt();
    // Disabling the content keeps the options from changing while the placement runs.
    contentArea()->setEnabled(false);
    ProgressBarInteraction progress(m_interaction, *m_progress);
    const bool placed = placePictureEffectsFromWindow(m_session, options, progress);
    contentArea()->setEnabled(true);
    // On refusal or failure the window stays open with its choices, so the user can try again.
    if (placed)
        accept();
}

} // namespace orvane
