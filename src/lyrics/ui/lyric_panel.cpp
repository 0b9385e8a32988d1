/*
 * Shows one lyric line on a black panel of the reference size. showLabel copies font, colour, text
 * and geometry from a LyricLabel onto the single child label.
 */
#include "lyrics/ui/lyric_panel.h"

#include "lyrics/lyric_display.h"

#include <QLabel>

namespace orvane {

LyricPanel::LyricPanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel_LRC"));
    setToolTip(QStringLiteral("屏幕"));
    setFixedSize(kLyricReferenceWidth, kLyricReferenceHeight);
    setStyleSheet(QStringLiteral("#Panel_LRC { background: #000000; border: none; }"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label_LRC"));
    // Clicks pass through the label to the panel beneath it.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LyricPanel::showLabel(const LyricLabel& label) {
    m_label->setFont(lyricLabelFont(label));
    m_label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(label.colour.name()));
    m_label->setText(label.text);
    m_label->setGeometry(label.geometry);
    // An empty text hides the label.
    m_label->setVisible(!label.text.isEmpty());
}

} // namespace orvane
