/*
 * Builds the fixed-width left column of command buttons under three headings and records each
 * button by its command, so the owner can find the buttons through buttons(). The local lambdas
 * share the column's layout: heading adds a heading label, add makes a button and records it, and
 * row stacks buttons one per line. The production formats go into a two-column grid instead, and a
 * stretch at the end keeps the groups at the top.
 */
#include "app/ui/command_column.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvane {

namespace {

constexpr int kButtonHeight = 28;

} // namespace

CommandColumn::CommandColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Panel_gongneng"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);

    const auto heading = [&](const QString& text) { layout->addWidget(makeGroupHeading(text, this)); };
    // The button is recorded before it is placed, so the grid buttons appear in buttons() as well;
    // every button is 28 high.
    const auto add = [&](MainCommand command) {
        QPushButton* button = makeCommandButton(command, this);
        button->setFixedHeight(kButtonHeight);
        m_buttons[command] = button;
        return button;
    };
    const auto row = [&](std::initializer_list<MainCommand> commands) {
        for (const MainCommand command : commands)
            layout->addWidget(add(command));
    };

    heading(QStringLiteral("素材"));
    row({MainCommand::AddPhotos, MainCommand::AddMusic, MainCommand::AddLyrics});
    layout->addSpacing(4);
    heading(QStringLiteral("编辑"));
    row({MainCommand::CropPhotos, MainCommand::TemplateManagement, MainCommand::BackgroundPictures,
         MainCommand::TextEffects, MainCommand::SyncEffect, MainCommand::InsertVideo});
    layout->addSpacing(4);
    heading(QStringLiteral("输出"));
    row({MainCommand::PictureQuality});
    // Five formats in two columns: VCD and SVCD share row 0, DVD and AVI row 1, and MP4 sits alone
    // at row 2, column 0.
    auto* formats = new QGridLayout;
    formats->setSpacing(3);
    formats->addWidget(add(MainCommand::ProduceVcd), 0, 0);
    formats->addWidget(add(MainCommand::ProduceSvcd), 0, 1);
    formats->addWidget(add(MainCommand::ProduceDvd), 1, 0);
    formats->addWidget(add(MainCommand::ProduceAvi), 1, 1);
    formats->addWidget(add(MainCommand::ProduceMp4), 2, 0);
    layout->addLayout(formats);
    layout->addSpacing(4);
    row({MainCommand::SystemSettings});
    layout->addStretch(1);
    setFixedWidth(kWidth);
}

} // namespace orvane
