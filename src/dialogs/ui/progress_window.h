#pragma once

#include "dialogs/ui/dialog_frame.h"

#include <functional>

class QProgressBar;

namespace orvane {

class Interaction;

// TForm13: the shared progress window. Its caption is set per use; it is shown modally while a piece of
// long work runs (once the work has lasted the show delay) and closes itself at the end. It has no working
// close control.
class ProgressWindow : public DialogFrame {
    Q_OBJECT

public:
    // Messages and questions of the work go to `messages`.
    explicit ProgressWindow(Interaction& messages, QWidget* parent = nullptr);

    // Shows the window with `caption` while `work` runs; the work reports its progress through the
    // interaction it is handed (ProgressBar1), and may ask and tell the user through it.
    void run(const QString& caption, const std::function<void(Interaction&)>& work);

    QProgressBar* progressBar() const { return m_bar; }
    // How long work runs before the window appears (0: at once).
    void setShowDelay(int milliseconds) { m_showDelayMs = milliseconds; }
    bool isRunning() const { return m_running; }

protected:
    void closeAction() override {}
    void reject() override;

private:
    Interaction& m_messages;
    QProgressBar* m_bar;
    bool m_running = false;
    int m_showDelayMs = 300;
};

} // namespace orvane
