/*
 * Builds a modal question dialog. Text before the first newline goes into a centred label, and the
 * remaining lines into a read-only box without wrapping. Each answer becomes a button whose click
 * stores its index and accepts. ask resets the answer to -1 before exec, so closing without a
 * button returns -1.
 */
#include "project/ui/choice_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

ChoiceBox::ChoiceBox(const QString& className, const QString& caption, const QString& text,
                     const QStringList& answers, QWidget* parent)
    : DialogFrame(className, caption, parent) {
    auto* layout = new QVBoxLayout(contentArea());
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);
    // Example: "Q\na\nb" shows "Q" in the label and "a\nb" in the box; text without a newline gets
    // no box.
    const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'));
    m_text = new QLabel(lineEnd < 0 ? text : text.left(lineEnd), contentArea());
    m_text->setObjectName(QStringLiteral("Label_xianshi_xiaoxi"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #f6c84c; font-size: 14px;"));
    layout->addWidget(m_text);
    if (lineEnd >= 0) {
        m_details = new QPlainTextEdit(text.mid(lineEnd + 1), contentArea());
        m_details->setObjectName(QStringLiteral("Memo_xiangqing"));
        m_details->setReadOnly(true);
        m_details->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(m_details, 1);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (qsizetype i = 0; i < answers.size(); ++i) {
        auto* button = new QPushButton(answers[i], contentArea());
        // Buttons are named from 1 (Button_1 for answer 0).
        button->setObjectName(QStringLiteral("Button_%1").arg(i + 1));
        button->setMinimumSize(96, 30);
        // With auto-default off, Enter triggers only the button setDefaultAnswer picks.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_answer = int(i);
            accept();
        });
        row->addWidget(button);
        m_buttons.push_back(button);
    }
    row->addStretch();
    layout->addLayout(row);
    // A details box makes the dialog 640 × 380 instead of 599 × 176.
    resize(m_details ? 640 : 599, m_details ? 380 : 176);
}

void ChoiceBox::setDefaultAnswer(int index) {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        // An index outside the buttons leaves none of them default or accented.
        m_buttons[i]->setDefault(int(i) == index);
        m_buttons[i]->setProperty("accent", int(i) == index);
    }
}

int ChoiceBox::ask() {
    m_answer = -1;
    exec();
    return m_answer;
}

} // namespace orvane
