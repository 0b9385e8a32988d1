#pragma once

#include "album/interaction.h"
#include "dialogs/ui/bar_progress.h"

#include <QCoreApplication>

namespace orvane {

// The interaction of work shown by a progress window: messages and questions go on to the window's owner,
// progress to the bar, and pumping keeps the windows painted without letting user input in.
class BarInteraction : public Interaction {
public:
    BarInteraction(Interaction& messages, QProgressBar* bar) : m_messages(messages), m_bar(bar) {}
    void message(const QString& text) override { m_messages.message(text); }
    bool confirm(const QString& caption, const QString& text) override {
        return m_messages.confirm(caption, text);
    }
    void setRange(int minimum, int maximum) override { m_bar.setRange(minimum, maximum); }
    void advance(int steps) override { m_bar.advance(steps); }
    void pump() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    Interaction& m_messages;
    BarProgress m_bar;
};

} // namespace orvane
