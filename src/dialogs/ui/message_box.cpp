/*
 * A one-message box. setMessage places the text and, when the wrapped text needs more than three
 * lines, grows the label, the button offset and the box height by the same amount. showMessage
 * runs the box modally with focus on "确定"; both buttons accept.
 */
#include "dialogs/ui/message_box.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace orvane {

namespace {

constexpr int kTextWidth = 569;
constexpr int kBoxWidth = kTextWidth + 30;
constexpr int kTextHeight = 58; // three lines
constexpr int kBoxHeight = 170;

} // namespace

MessageBox::MessageBox(QWidget* parent)
    : DialogFrame(QStringLiteral("TForm14"), QStringLiteral("提示"), parent) {
    QWidget* content = contentArea();
    resize(kBoxWidth, kBoxHeight);
    m_text = new QLabel(content);
    m_text->setObjectName(QStringLiteral("Label_xianshi_xiaoxi"));
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setWordWrap(true);
    m_text->setStyleSheet(QStringLiteral("color: #f6c84c; font-size: 14px;"));
    m_text->setGeometry(14, 14, kTextWidth, kTextHeight);

    m_ok = new QPushButton(QStringLiteral("确定"), content);
    m_ok->setObjectName(QStringLiteral("Button2"));
    m_ok->setProperty("accent", true);
    m_ok->setDefault(true);
    // (599 − 2 − 96) / 2 = 250 centres the 96-wide button in the box.
    m_ok->setGeometry((kBoxWidth - 2 - 96) / 2, 82, 96, 30);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* twin = new QPushButton(QStringLiteral("确定"), content);
    twin->setObjectName(QStringLiteral("Button1"));
    twin->hide();
    connect(twin, &QPushButton::clicked, this, &QDialog::accept);
}

void MessageBox::setMessage(const QString& text) {
    m_text->setText(text);
    // A longer text (a folder name, say) makes the box taller rather than being cut off.
    const int extra = std::max(0, m_text->heightForWidth(kTextWidth) - kTextHeight);
    m_text->resize(kTextWidth, kTextHeight + extra);
    m_ok->move(m_ok->x(), 82 + extra);
    resize(kBoxWidth, kBoxHeight + extra);
}

QString MessageBox::message() const {
    return m_text->text();
}

void MessageBox::showMessage(const QString& text) {
    setMessage(text);
    m_ok->setFocus();
    exec();
}

} // namespace orvane
