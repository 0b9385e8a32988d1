#pragma once

#include "dialogs/ui/dialog_frame.h"

class QLabel;
class QPushButton;

namespace orvane {

// TForm14 "提示": one message in yellow and "确定". Used by every window through WindowInteraction.
class MessageBox : public DialogFrame {
    Q_OBJECT

public:
    explicit MessageBox(QWidget* parent = nullptr);

    // Shows the text modally until "确定" or the close label.
    void showMessage(const QString& text);
    // Sets the text only (tests look at it without the modal loop).
    void setMessage(const QString& text);
    QString message() const;

private:
    QLabel* m_text;
    QPushButton* m_ok;
};

} // namespace orvane
