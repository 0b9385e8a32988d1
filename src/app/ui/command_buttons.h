#pragma once

#include "app/main_commands.h"

#include <QIcon>

#include <map>

class QLabel;
class QPushButton;
class QWidget;

namespace orvane {

// The small line icons of the command buttons, drawn in code in the studio look.
QIcon commandIcon(MainCommand command);

// A command's skinned button: its component name, caption and icon; the hint names the command.
QPushButton* makeCommandButton(MainCommand command, QWidget* parent);

// The small dim heading over a group of buttons or lists.
QLabel* makeGroupHeading(const QString& text, QWidget* parent);

using CommandButtons = std::map<MainCommand, QPushButton*>;

} // namespace orvane
