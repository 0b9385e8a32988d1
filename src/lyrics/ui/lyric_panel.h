#pragma once

#include "lyrics/lyric_label.h"

#include <QFrame>

class QLabel;

namespace orvane {

// Panel_LRC: the 679 × 390 model screen with the lyric label Label_LRC placed on it as a LyricLabel says.
class LyricPanel : public QFrame {
    Q_OBJECT

public:
    explicit LyricPanel(QWidget* parent);

    void showLabel(const LyricLabel& label);
    QLabel* label() const { return m_label; }

private:
    QLabel* m_label;
};

} // namespace orvane
