/*
 * Runs long work behind the shared progress window. run resets the bar to busy, marks the window
 * running and hands the work a ProgressInteraction. That interaction shows the window only once
 * the show delay has passed, checked when it is built and at each advance and pump. While running,
 * reject does nothing and the close label has no action, so the window hides only when run ends.
 */
#include "dialogs/ui/progress_window.h"

#include "album/interaction.h"
#include "dialogs/ui/bar_interaction.h"
#include "dialogs/ui/title_button_label.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>

namespace orvane {

namespace {

// Work that ends quickly never flashes a window; until the window shows, the pumps let no user input through,
// which keeps the work as protected from re-entry as the modal window does.
class ProgressInteraction : public BarInteraction {
public:
    ProgressInteraction(ProgressWindow& window, Interaction& messages, int showDelayMs)
        : BarInteraction(messages, window.progressBar()), m_window(window), m_showDelayMs(showDelayMs) {
        m_clock.start();
        showWhenDue();
    }
    void advance(int steps) override {
        BarInteraction::advance(steps);
        showWhenDue();
    }
    void pump() override {
        showWhenDue();
        // Until the window is visible, user input stays queued, so clicks cannot start other work
        // while this work runs unseen.
        QCoreApplication::processEvents(m_window.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
    }

private:
    void showWhenDue() {
        if (m_window.isVisible() || m_clock.elapsed() < m_showDelayMs)
            return;
        m_window.show();
        m_window.raise();
    }

    ProgressWindow& m_window;
    int m_showDelayMs;
    QElapsedTimer m_clock;
};

} // namespace

ProgressWindow::ProgressWindow(Interaction& messages, QWidget* parent)
    : DialogFrame(QStringLiteral("TForm13"), QString(), parent), m_messages(messages) {
    resize(460, 110);
    closeLabel()->setEnabled(false);
    m_bar = new QProgressBar(contentArea());
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setTextVisible(false);
    m_bar->setGeometry(20, 26, 418, 10);
}

void ProgressWindow::run(const QString& caption, const std::function<void(Interaction&)>& work) {
    setWindowTitle(caption);
    m_bar->setRange(0, 0);
    m_bar->setValue(0);
    setWindowModality(Qt::ApplicationModal);
    m_running = true;
    ProgressInteraction progress(*this, m_messages, m_showDelayMs);
    // One pump before the work lets a window already shown (a zero delay) paint its busy bar
    // before the first step.
    progress.pump();
    work(progress);
    m_running = false;
    hide();
}

void ProgressWindow::reject() {
    if (!m_running)
        DialogFrame::reject();
}

} // namespace orvane
