/*
 * Builds the two-button layout every confirmation box shares: a wrapped question label, visible
 * "确定" and "取消", and a hidden twin of each. All four buttons are wired to the virtual okAction and
 * cancelAction, so each subclass decides what an answer does. setButtonsEnabled locks the four
 * buttons and the close label together, for use while a subclass's work runs.
 */
#include "dialogs/ui/question_box.h"

#include "dialogs/ui/title_button_label.h"

#include <QLabel>
#include <QPushButton>

namespace orvane {

QuestionBox::QuestionBox(const QString& className, QWidget* parent)
    : DialogFrame(className, QString(), parent) {
    QWidget* content = contentArea();
    resize(kBoxWidth, kBoxHeight);
    m_text = new QLabel(content);
    m_text->setObjectName(QStringLiteral("Label_xianshi_xiaoxi"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #f6c84c; font-size: 14px;"));
    m_text->setGeometry(14, 14, kBoxWidth - 32, 58);

    const auto makeButton = [content](const QString& caption, const QString& name) {
        auto* button = new QPushButton(caption, content);
        button->setObjectName(name);
        return button;
    };
    // (599 − 2 − 192 − 20) / 2 = 192 centres the two 96-wide buttons and their 20-pixel gap; "取消"
    // starts 116 further right.
    const int buttonsLeft = (kBoxWidth - 2 - 2 * 96 - 20) / 2;
    m_ok = makeButton(QStringLiteral("确定"), QStringLiteral("Button3"));
    m_ok->setGeometry(buttonsLeft, 84, 96, 30);
    m_cancel = makeButton(QStringLiteral("取消"), QStringLiteral("Button4"));
    m_cancel->setGeometry(buttonsLeft + 116, 84, 96, 30);
    // These boxes delete or end things: Enter refuses, and the button Enter presses is the one drawn
    // highlighted. Focus never moves the default to 确定.
    m_cancel->setProperty("accent", true);
    m_ok->setAutoDefault(false);
    m_okTwin = makeButton(QStringLiteral("确定"), QStringLiteral("Button1"));
    m_okTwin->hide();
    m_cancelTwin = makeButton(QStringLiteral("取消"), QStringLiteral("Button2"));
    m_cancelTwin->hide();
    m_cancel->setDefault(true);

    for (QPushButton* ok : {m_ok, m_okTwin})
        connect(ok, &QPushButton::clicked, this, [this] { okAction(); });
    for (QPushButton* cancel : {m_cancel, m_cancelTwin})
        connect(cancel, &QPushButton::clicked, this, [this] { cancelAction(); });
}

void QuestionBox::setQuestion(const QString& caption, const QString& text) {
    setWindowTitle(caption);
    m_text->setText(text);
}

QString QuestionBox::question() const {
    return m_text->text();
}

void QuestionBox::setButtonsEnabled(bool enabled) {
    for (QPushButton* button : {m_ok, m_cancel, m_okTwin, m_cancelTwin})
        button->setEnabled(enabled);
    closeLabel()->setEnabled(enabled);
}

} // namespace orvane
