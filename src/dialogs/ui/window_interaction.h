#pragma once

#include "album/interaction.h"
#include "dialogs/ui/bar_progress.h"
#include "library/run_folder.h"

class QProgressBar;

namespace orvane {

class ConfirmationBox;
class MessageBox;

// Interaction for windows: messages in the message box TForm14, questions in the confirmation box TForm17,
// progress on a progress bar when one is given, and the event loop pumped during long work.
class WindowInteraction : public Interaction {
public:
    WindowInteraction(MessageBox& messages, ConfirmationBox& questions, QProgressBar* bar = nullptr);

    void message(const QString& text) override;
    bool confirm(const QString& caption, const QString& text) override;
    void setRange(int minimum, int maximum) override;
    void advance(int steps = 1) override;
    // The stop button, or the desktop session ending the program (SIGTERM).
    bool stopRequested() const override { return m_stop || RunStopRequest::signal() != 0; }
    void pump() override;

    void setProgressBar(QProgressBar* bar) { m_progress.setBar(bar); }
    void requestStop() { m_stop = true; }

private:
    MessageBox& m_messages;
    ConfirmationBox& m_questions;
    BarProgress m_progress;
    bool m_stop = false;
};

} // namespace orvane
