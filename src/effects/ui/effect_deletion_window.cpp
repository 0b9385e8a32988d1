/*
 * One dialog class serves both effect kinds. The kind fixes the option wording in the constructor,
 * and together with the chosen radio button it selects which of four BulkDeletion modes confirm
 * runs. openWindow first asks bulkDeletionAllowed, then preselects the manual option and runs the
 * dialog modally. confirm disables the dialog while deleteEffectsInBulk works and accepts only on
 * success, which is what openWindow returns.
 */
#include "effects/ui/effect_deletion_window.h"

#include "effects/bulk_deletion.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvane {

EffectDeletionWindow::EffectDeletionWindow(const QString& className, EffectKind kind, AlbumSession& session,
                                           Interaction& interaction, QWidget* parent)
    : DialogFrame(className, QStringLiteral("选择删除特效"), parent), m_kind(kind), m_session(session),
      m_interaction(interaction) {
    resize(380, 200);
    // Every kind other than Text gets the picture wording.
    const QString what = kind == EffectKind::Text ? QStringLiteral("文字特效") : QStringLiteral("画面特效");
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(18, 14, 18, 14);
    m_manual = new QRadioButton(QStringLiteral("全部删除手动添加的") + what, contentArea());
    m_manual->setObjectName(QStringLiteral("RadioButton_shoudong"));
    m_automatic = new QRadioButton(QStringLiteral("全部删除自动添加的") + what, contentArea());
    m_automatic->setObjectName(QStringLiteral("RadioButton_zidong"));
    layout->addWidget(m_manual);
    layout->addWidget(m_automatic);
    layout->addStretch(1);
    m_confirm = addActionRow(layout, QStringLiteral("确定"));
    connect(m_confirm, &QPushButton::clicked, this, &EffectDeletionWindow::confirm);
}

bool EffectDeletionWindow::openWindow() {
    // When refused, the dialog is never shown and false is returned at once.
    if (!bulkDeletionAllowed(m_session, m_kind, m_interaction))
        return false;
    // Checking manual on each opening discards the choice made at the previous opening.
    m_manual->setChecked(true);
    return exec() == QDialog::Accepted;
}

void EffectDeletionWindow::confirm() {
    const bool automatic = m_automatic->isChecked();
    // For example, Text with automatic checked gives AutomaticText, and Picture with manual
    // checked gives ManualPicture.
    const BulkDeletion which =
        m_kind == EffectKind::Text
            ? (automatic ? BulkDeletion::AutomaticText : BulkDeletion::ManualText)
            : (automatic ? BulkDeletion::AutomaticPicture : BulkDeletion::ManualPicture);
    setEnabled(false);
    const bool deleted = deleteEffectsInBulk(m_session, which, m_interaction);
    setEnabled(true);
    // A failed deletion leaves the dialog open with the same choice.
    if (deleted)
        accept();
}

} // namespace orvane
