#pragma once

#include <QString>

namespace orvane {

// How core operations talk to the user. Windows answer with the message box, the confirmation box
// and the progress window; tests answer with scripted replies; the command line from its options.
class Interaction {
public:
    virtual ~Interaction() = default;

    // Shows one of the system's messages and waits until the user has read it.
    virtual void message(const QString& text) = 0;
    // Asks a yes/no question; true only for "yes".
    virtual bool confirm(const QString& caption, const QString& text) = 0;

    // Progress of long work: a range, then one advance per step.
    virtual void setRange(int minimum, int maximum) { (void)minimum, (void)maximum; }
    virtual void advance(int steps = 1) { (void)steps; }
    // Long work checks this at its checkpoints and ends cleanly when it turns true.
    virtual bool stopRequested() const { return false; }
    // Lets windows repaint and react while the GUI thread works (no-op headless).
    virtual void pump() {}
};

// Answers nothing and shows nothing: for work that has no user in front of it.
class SilentInteraction : public Interaction {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&) override { return false; }
};

} // namespace orvane
