/*
 * Implements Interaction by passing messages and questions to the two boxes and progress to a
 * BarProgress wrapper; confirm returns whatever the confirmation box answers.
 */
#include "dialogs/ui/window_interaction.h"

#include "dialogs/ui/confirmation_box.h"
#include "dialogs/ui/message_box.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace orvane {

WindowInteraction::WindowInteraction(MessageBox& messages, ConfirmationBox& questions, QProgressBar* bar)
    : m_messages(messages), m_questions(questions), m_progress(bar) {}

void WindowInteraction::message(const QString& text) {
    m_messages.showMessage(text);
}

bool WindowInteraction::confirm(const QString& caption, const QString& text) {
    return m_questions.ask(caption, text);
}

void WindowInteraction::setRange(int minimum, int maximum) {
    m_progress.setRange(minimum, maximum);
}

void WindowInteraction::advance(int steps) {
    m_progress.advance(steps);
}

void WindowInteraction::pump() {
    // Runs pending events so windows repaint and the stop button can be pressed during long work.
    QCoreApplication::processEvents();
}

} // namespace orvane
