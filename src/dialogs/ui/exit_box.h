#pragma once

#include "dialogs/ui/question_box.h"

#include <functional>

class QProgressBar;

namespace orvane {

class AlbumSession;

// TForm16: the exit confirmation. "取消" and the close label close it and change nothing. "确定" locks the
// box, removes the scratch folders with ProgressBar_linshiwenjian_01 advancing, and ends the program.
class ExitBox : public QuestionBox {
    Q_OBJECT

public:
    explicit ExitBox(const AlbumSession& session, QWidget* parent = nullptr);

    // What ends the program once the clean-up is done (the application closes its splash window).
    void setEndProgram(std::function<void()> endProgram) { m_endProgram->set(std::move(endProgram)); }
    QProgressBar* progressBar() const { return m_progress; }
    bool isCleaningUp() const { return m_cleaning; }

protected:
    void okAction() override;
    void cancelAction() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void placeBar();

    const AlbumSession& m_session;
    QProgressBar* m_progress;
    WindowAction<void()>* m_endProgram = new WindowAction<void()>(this, "setEndProgram");
    bool m_cleaning = false;
};

} // namespace orvane
