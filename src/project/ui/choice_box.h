#pragma once

#include "dialogs/ui/dialog_frame.h"

#include <QStringList>

#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvane {

// A question with its own answers, in the common dialog frame: the first line of the text in yellow, the
// rest (a list of files, say) in a box below it, and one button per answer. The close label answers -1.
class ChoiceBox : public DialogFrame {
    Q_OBJECT

public:
    ChoiceBox(const QString& className, const QString& caption, const QString& text,
              const QStringList& answers, QWidget* parent = nullptr);

    // Shows the box modally: the index of the answer chosen, -1 when closed.
    int ask();
    int answer() const { return m_answer; }
    QPushButton* button(int index) const { return m_buttons.at(std::size_t(index)); }
    // The answer Enter gives (highlighted).
    void setDefaultAnswer(int index);

private:
    QLabel* m_text;
    QPlainTextEdit* m_details = nullptr;
    std::vector<QPushButton*> m_buttons;
    int m_answer = -1;
};

} // namespace orvane
