#pragma once

#include "app/ui/command_buttons.h"

#include <QWidget>

namespace orvane {

// The command column at the left of the main window: material, editing and output commands in groups.
class CommandColumn : public QWidget {
    Q_OBJECT

public:
    explicit CommandColumn(QWidget* parent);

    const CommandButtons& buttons() const { return m_buttons; }

    static constexpr int kWidth = 170;

private:
    CommandButtons m_buttons;
};

} // namespace orvane
