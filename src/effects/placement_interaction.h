#pragma once

#include "album/interaction.h"

namespace orvane {

// A placement run without its window reports to whoever started it (the import's progress window) but
// leaves that window's progress alone: the run's own progress bar is not shown.
class WithoutOwnProgress final : public Interaction {
public:
    explicit WithoutOwnProgress(Interaction& outer) : m_outer(outer) {}
    void message(const QString& text) override { m_outer.message(text); }
    bool confirm(const QString& caption, const QString& text) override {
        return m_outer.confirm(caption, text);
    }
    bool stopRequested() const override { return m_outer.stopRequested(); }
    void pump() override { m_outer.pump(); }

private:
    Interaction& m_outer;
};

} // namespace orvane
