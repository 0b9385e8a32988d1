/*
 * Sets the application-wide look in one call: the Fusion style, a dark palette built from the
 * studio colours, a font list for Chinese text and one style sheet. The palette covers widgets and
 * roles the sheet does not reach, while the sheet, applied last, restyles buttons, lists, scroll
 * bars, menus and the like, with property selectors such as accent, flat or role picking variants.
 * Because the sheet spells colours as hex literals, a colour changed in studio_palette.h has to be
 * changed in the sheet as well.
 */
#include "dialogs/ui/studio_style.h"

#include "dialogs/ui/studio_palette.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

namespace orvane {

namespace {

// Colours are spelled out once more here because a style sheet cannot read QColor constants.
const char kStyleSheet[] = R"(
QWidget { color: #dcdfe6; }
QWidget:disabled { color: #5d626d; }
QToolTip { background: #ffffc0; color: #000000; border: 1px solid #8a8a60; font-size: 10pt; padding: 2px; }

QPushButton {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #343945, stop:1 #2a2e37);
    border: 1px solid #3c414c; border-radius: 4px; padding: 4px 10px; color: #e4e6eb;
}
QPushButton:hover { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #3f4552, stop:1 #333843);
                    border-color: #e2a646; }
QPushButton:pressed { background: #b9802c; color: #1b1d22; border-color: #e2a646; }
QPushButton:disabled { background: #23262d; color: #5d626d; border-color: #2c3038; }
QPushButton:focus { outline: none; }
QPushButton[command="true"] { text-align: left; padding-left: 10px; }
QPushButton[compact="true"] { padding: 4px 5px; }
QPushButton[accent="true"] {
    background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #eab35a, stop:1 #c98c34);
    color: #1b1d22; border-color: #e2a646; font-weight: bold;
}
QPushButton[accent="true"]:hover { background: #f0bd68; }
QPushButton[accent="true"]:pressed { background: #b9802c; }
QPushButton[accent="true"]:disabled { background: #3a3426; color: #7c7060; border-color: #4a4130; }
QPushButton[flat="true"] { background: transparent; border-color: transparent; }
QPushButton[flat="true"]:hover { background: #30343d; border-color: #3c414c; }

QLabel[role="group"] { color: #8d93a0; font-size: 11px; padding-left: 2px; }
QLabel[role="clock"] { color: #e2a646; font-family: "DejaVu Sans Mono", monospace; font-size: 13px; }

QGroupBox { border: 1px solid #343842; border-radius: 6px; margin-top: 14px; padding: 12px 10px 8px 10px;
            background: #22252c; }
QGroupBox::title { subcontrol-origin: margin; left: 10px; padding: 0 4px; color: #e2a646; }
QRadioButton { spacing: 8px; padding: 2px; }
QRadioButton::indicator { width: 14px; height: 14px; border-radius: 8px; border: 1px solid #5a606c;
                          background: #1b1d22; }
QRadioButton::indicator:hover { border-color: #e2a646; }
QRadioButton::indicator:checked { background: qradialgradient(cx:0.5, cy:0.5, radius:0.5, fx:0.5, fy:0.5,
                                  stop:0 #e2a646, stop:0.45 #e2a646, stop:0.55 #1b1d22, stop:1 #1b1d22);
                                  border-color: #e2a646; }

QProgressBar { background: #15171b; border: none; border-radius: 0px; color: transparent; }
QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #b9802c, stop:1 #f0bd68); }

QTreeWidget, QListWidget {
    background: #17191d; alternate-background-color: #1c1f24; border: 1px solid #30343d; border-radius: 4px;
    selection-background-color: #b9802c; selection-color: #1b1d22; outline: none;
}
QListWidget::item:selected, QTreeWidget::item:selected { background: #b9802c; color: #1b1d22; }
QListWidget::item:hover, QTreeWidget::item:hover { background: #2a2e36; }
QListWidget[thumbnails="true"]::item:selected { background: #e2a646; border: 2px solid #f6c84c; }
QTreeView, QListView { selection-background-color: #b9802c; selection-color: #1b1d22; }
QTreeView::item:selected, QListView::item:selected { background: #b9802c; color: #1b1d22; }
QHeaderView::section { background: #262a32; color: #aab0bb; border: none; border-right: 1px solid #30343d;
                       padding: 3px 4px; font-size: 11px; }
QScrollBar:vertical { background: #17191d; width: 10px; margin: 0; }
QScrollBar:horizontal { background: #17191d; height: 10px; margin: 0; }
QScrollBar::handle { background: #3a3f4a; border-radius: 4px; min-height: 24px; min-width: 24px; }
QScrollBar::handle:hover { background: #e2a646; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }

QMenu { background: #23262d; border: 1px solid #3c414c; padding: 4px; }
QMenu::item { padding: 5px 26px 5px 22px; border-radius: 3px; }
QMenu::item:selected { background: #e2a646; color: #1b1d22; }
QMenu::item:disabled { color: #5d626d; }
QMenu::separator { height: 1px; background: #3c414c; margin: 4px 6px; }
)";

} // namespace

// Everything is set on the QApplication itself, so it reaches every widget that sets no palette,
// font or sheet of its own.
void applyStudioStyle(QApplication& app) {
    // Fusion draws from the palette, which is what lets the dark roles below show on controls the
    // sheet does not style.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette;
    palette.setColor(QPalette::Window, studio::window);
    palette.setColor(QPalette::WindowText, studio::text);
    // Base, the background of entries and lists, is #17191d, the same value the sheet gives lists
    // and scroll bars.
    palette.setColor(QPalette::Base, QColor(0x17, 0x19, 0x1d));
    palette.setColor(QPalette::AlternateBase, studio::panel);
    palette.setColor(QPalette::Text, studio::text);
    palette.setColor(QPalette::Button, studio::panelRaised);
    palette.setColor(QPalette::ButtonText, studio::text);
    // Selections stand out in the accent colour also when their window is not the active one.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, studio::accentDark);
        palette.setColor(group, QPalette::HighlightedText, studio::window);
    }
    // Pale yellow tooltips with black text, the same colours as the sheet's QToolTip rule.
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xc0));
    palette.setColor(QPalette::ToolTipText, Qt::black);
    // Disabled text in these three roles uses #5d626d, the grey the sheet gives :disabled widgets.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x5d, 0x62, 0x6d));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x5d, 0x62, 0x6d));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x5d, 0x62, 0x6d));
    app.setPalette(palette);

    // "黑体" and "宋体" of the original windows: whichever CJK face fontconfig has.
    QFont font = app.font();
    // Families are tried in order until one is installed, ending at the generic sans-serif.
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("Noto Sans SC"), QStringLiteral("sans-serif")});
    // A pixel size rather than a point size, in line with the px sizes the sheet uses.
    font.setPixelSize(13);
    app.setFont(font);
    // Set after the palette and font: the sheet's rules override the palette for the widgets they
    // match. Property selectors such as [accent="true"] read dynamic properties when a widget is
    // polished, so a property changed later shows only after the widget is polished again.
    app.setStyleSheet(QString::fromUtf8(kStyleSheet));
}

} // namespace orvane
