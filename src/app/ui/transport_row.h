#pragma once

#include "app/ui/command_buttons.h"

#include <QWidget>

class QLabel;

namespace orvane {

// The row under the picture area: the album clocks, play and stop, zoom, full screen, the introduction and
// the photo files window.
class TransportRow : public QWidget {
    Q_OBJECT

public:
    explicit TransportRow(QWidget* parent);

    const CommandButtons& buttons() const { return m_buttons; }
    void setClocks(const QString& current, const QString& total);
    QLabel* currentClock() const { return m_current; }
    QLabel* totalClock() const { return m_total; }

private:
    CommandButtons m_buttons;
    QLabel* m_current;
    QLabel* m_total;
};

} // namespace orvane
