#pragma once

#include "album/interaction.h"

#include <QProgressBar>

namespace orvane {

// A placement window's run: messages and questions go to the user, progress to the window's own bar.
class ProgressBarInteraction final : public Interaction {
public:
    ProgressBarInteraction(Interaction& outer, QProgressBar& bar) : m_outer(outer), m_bar(bar) {}
    void message(const QString& text) override { m_outer.message(text); }
    bool confirm(const QString& caption, const QString& text) override {
        return m_outer.confirm(caption, text);
    }
    void setRange(int minimum, int maximum) override {
        m_bar.setRange(minimum, maximum);
        m_bar.setValue(minimum);
    }
    void advance(int steps) override { m_bar.setValue(std::min(m_bar.maximum(), m_bar.value() + steps)); }
    void pump() override { m_outer.pump(); }

private:
    Interaction& m_outer;
    QProgressBar& m_bar;
};

} // namespace orvane
