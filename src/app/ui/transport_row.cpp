/*
 * Builds the row of two clock labels, separated by a slash, followed by command buttons. From left
 * to right these are play and stop, the three zoom commands, full screen, a stretch, then the
 * introduction and photo-files buttons. Every button comes from makeCommandButton and is stored in
 * m_buttons under its command, which is how callers find them through buttons(). setClocks only
 * rewrites the two clock texts, which start at 00:00:00.
 */
#include "app/ui/transport_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvane {

TransportRow::TransportRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_bofang"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    m_current = new QLabel(QStringLiteral("00:00:00"), this);
    m_current->setObjectName(QStringLiteral("Label_danqianshijian"));
    m_current->setProperty("role", QStringLiteral("clock"));
    auto* slash = new QLabel(QStringLiteral("/"), this);
    slash->setProperty("role", QStringLiteral("clock"));
    m_total = new QLabel(QStringLiteral("00:00:00"), this);
    m_total->setObjectName(QStringLiteral("Label_zongshijian"));
    m_total->setProperty("role", QStringLiteral("clock"));
    layout->addWidget(m_current);
    layout->addWidget(slash);
    layout->addWidget(m_total);
    layout->addSpacing(10);

    // Every button is fixed at the given width and 30 px high. With iconOnly the button's text
    // moves into its tooltip and the visible text is cleared.
    const auto add = [&](MainCommand command, int width, bool iconOnly = false) {
        QPushButton* button = makeCommandButton(command, this);
        button->setFixedSize(width, 30);
        button->setProperty("command", false);
        button->setProperty("compact", true);
        if (iconOnly) {
            button->setToolTip(button->text());
            button->setText(QString());
        }
        // The map is keyed by command, so adding the same command twice would keep only the later
        // button; each command below is added once.
        m_buttons[command] = button;
        layout->addWidget(button);
    };
    // Each separator is a 1 × 22 px frame filled with a flat colour, placed between groups of
    // buttons.
    const auto separator = [&] {
        auto* line = new QFrame(this);
        line->setFixedSize(1, 22);
        line->setStyleSheet(QStringLiteral("background: #3a3f4a;"));
        layout->addWidget(line);
    };
    add(MainCommand::Play, 72);
    add(MainCommand::Stop, 72);
    separator();
    add(MainCommand::ZoomIn, 66);
    add(MainCommand::ZoomOut, 66);
    add(MainCommand::ZoomDefault, 66);
    separator();
    add(MainCommand::FullScreenWindow, 96);
    // The stretch pushes the last two buttons to the right edge of the row.
    layout->addStretch(1);
    add(MainCommand::Introduction, 96);
    // This button is only 34 px wide, so it shows no text; its name stays available as its
    // tooltip.
    add(MainCommand::PhotoFiles, 34, true);
}

void TransportRow::setClocks(const QString& current, const QString& total) {
    m_current->setText(current);
    m_total->setText(total);
}

} // namespace orvane
