#pragma once

#include <QProgressBar>

#include <algorithm>

namespace orvane {

// Progress shown on a bar. The bar ignores values past its maximum, so the position is kept here and the bar
// simply stays full when the work takes more steps than announced.
class BarProgress {
public:
    explicit BarProgress(QProgressBar* bar = nullptr) : m_bar(bar) {}

    void setBar(QProgressBar* bar) { m_bar = bar; }
    void setRange(int minimum, int maximum) {
        m_position = minimum;
        if (!m_bar)
            return;
        m_bar->setRange(minimum, maximum);
        m_bar->setValue(minimum);
    }
    void advance(int steps) {
        m_position += steps;
        if (m_bar)
            m_bar->setValue(std::min(m_position, m_bar->maximum()));
    }
    int position() const { return m_position; }

private:
    QProgressBar* m_bar;
    int m_position = 0;
};

} // namespace orvane
