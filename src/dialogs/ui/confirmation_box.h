#pragma once

#include "dialogs/ui/question_box.h"

class QLineEdit;

namespace orvane {

// TForm17: the general yes/no box. "确定" writes "yes" into the hidden result Edit_caozuo and closes;
// "取消" and the close label close without writing. Callers empty the result before asking (ask() does).
class ConfirmationBox : public QuestionBox {
    Q_OBJECT

public:
    explicit ConfirmationBox(QWidget* parent = nullptr);

    // Empties Edit_caozuo, shows the box modally and tells whether it holds "yes" afterwards.
    bool ask(const QString& caption, const QString& text);

    QString result() const;
    void clearResult();

protected:
    void okAction() override;

private:
    QLineEdit* m_result;
};

} // namespace orvane
