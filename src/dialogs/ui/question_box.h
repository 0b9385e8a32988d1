#pragma once

#include "dialogs/ui/dialog_frame.h"

class QLabel;
class QPushButton;

namespace orvane {

// The layout the confirmation boxes share: the question in yellow, "确定" (Button3, hidden twin Button1)
// and "取消" (Button4, hidden twin Button2). The caption is set per use.
class QuestionBox : public DialogFrame {
    Q_OBJECT

public:
    QuestionBox(const QString& className, QWidget* parent);

    void setQuestion(const QString& caption, const QString& text);
    QString question() const;
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    virtual void okAction() = 0;
    // "取消" and the close label close without an answer.
    virtual void cancelAction() { reject(); }
    void closeAction() override { cancelAction(); }
    void setButtonsEnabled(bool enabled);

    static constexpr int kBoxWidth = 599;
    static constexpr int kBoxHeight = 176;

private:
    QLabel* m_text;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QPushButton* m_okTwin;
    QPushButton* m_cancelTwin;
};

} // namespace orvane
