/*
 * Backs the yes/no question box: a hidden line edit holds the answer, which only the OK action
 * writes, so ask() treats "yes" as agreement and anything else as refusal.
 */
#include "dialogs/ui/confirmation_box.h"

#include <QLineEdit>
#include <QPushButton>

namespace orvane {

namespace {

const QString kYes = QStringLiteral("yes");

} // namespace

ConfirmationBox::ConfirmationBox(QWidget* parent) : QuestionBox(QStringLiteral("TForm17"), parent) {
    // Parented to the content area and hidden; it only carries the answer text between okAction()
    // and ask().
    m_result = new QLineEdit(contentArea());
    m_result->setObjectName(QStringLiteral("Edit_caozuo"));
    m_result->hide();
}

bool ConfirmationBox::ask(const QString& caption, const QString& text) {
    // A "yes" left from an earlier question must not answer this one.
    clearResult();
    setQuestion(caption, text);
    cancelButton()->setFocus();
    exec();
    return result() == kYes;
}

QString ConfirmationBox::result() const {
    return m_result->text();
}

void ConfirmationBox::clearResult() {
    m_result->clear();
}

void ConfirmationBox::okAction() {
    // The text is set before accept(), so it is already there when exec() returns in ask().
    m_result->setText(kYes);
    accept();
}

} // namespace orvane
