/*
 * Draws each main command's line icon in code on an 18-unit square and builds the skinned command
 * buttons and group headings. drawIcon picks the shapes for a command, iconPixmap prepares a
 * transparent pixmap and a round-capped pen before calling it, and commandIcon gathers a light
 * Normal and a dim Disabled pixmap at scales 1 and 2, so Qt can pick the sharp one on high-density
 * screens. makeCommandButton takes the caption and object name from the command table and shows
 * the icon at the same 18 units, so the 1x pixmap is never scaled.
 */
#include "app/ui/command_buttons.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>

namespace orvane {

namespace {

// The logical side of every icon: all coordinates in drawIcon lie within 0..18, and the buttons
// use the same size for their icons.
constexpr int kSize = 18;

// A lens of radius 5 centred at (7.5, 7.5) with a handle toward the lower right; plus and minus
// add bars inside it, and neither gives the plain lens of the default zoom.
void magnifier(QPainter& p, bool plus, bool minus) {
    p.drawEllipse(QPointF(7.5, 7.5), 5, 5);
    p.drawLine(QPointF(11.2, 11.2), QPointF(15.5, 15.5));
    // The horizontal bar is shared, so plus is drawn as the minus bar with a vertical stroke
    // across it.
    if (plus || minus)
        p.drawLine(QPointF(5, 7.5), QPointF(10, 7.5));
    if (plus)
        p.drawLine(QPointF(7.5, 5), QPointF(7.5, 10));
}

// Fills the 14-unit square from (2, 2) with cells × cells boxes, 2 units apart; for 2 cells the
// step is 7, so the boxes start at x 2 and 9 and are each 5 wide.
void grid(QPainter& p, int cells) {
    const qreal step = 14.0 / cells;
    for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col)
            p.drawRect(QRectF(2 + col * step, 2 + row * step, step - 2, step - 2));
}

// An outer ring of radius 7 and a hub of radius 2 about the centre, shared by every production
// format.
void disc(QPainter& p) {
    p.drawEllipse(QPointF(9, 9), 7, 7);
    p.drawEllipse(QPointF(9, 9), 2, 2);
}

// One case per command, drawn with the pen iconPixmap set; a command with no case draws nothing
// and gets a transparent icon.
void drawIcon(QPainter& p, MainCommand command) {
    switch (command) {
    // A picture frame with a hill line inside, and a cross at its lower right that overlaps the
    // frame.
    case MainCommand::AddPhotos: {
        p.drawRect(QRectF(1.5, 3.5, 12, 10));
        QPainterPath hill;
        hill.moveTo(2, 13);
        hill.lineTo(6, 8);
        hill.lineTo(9, 11);
        hill.lineTo(11, 9);
        hill.lineTo(13.5, 12);
        p.drawPath(hill);
        p.drawLine(QPointF(15, 10), QPointF(15, 17));
        p.drawLine(QPointF(11.5, 13.5), QPointF(18, 13.5));
        break;
    }
    // Two stems joined by a sloping beam at the top, with an oval note head at the foot of each
    // stem.
    case MainCommand::AddMusic:
        p.drawLine(QPointF(7, 13), QPointF(7, 3));
        p.drawLine(QPointF(7, 3), QPointF(15, 1.5));
        p.drawLine(QPointF(15, 1.5), QPointF(15, 11.5));
        p.drawEllipse(QPointF(4.5, 13.5), 2.5, 2);
        p.drawEllipse(QPointF(12.5, 12), 2.5, 2);
        break;
    case MainCommand::AddLyrics:
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(2, 3.5 + 3.5 * i), QPointF(i % 2 ? 12 : 16, 3.5 + 3.5 * i));
        break;
    // Two interlocking corners, one opening up-right and one down-left, like crop marks.
    case MainCommand::CropPhotos:
        p.drawPolyline(QPolygonF({QPointF(4.5, 1), QPointF(4.5, 13.5), QPointF(17, 13.5)}));
        p.drawPolyline(QPolygonF({QPointF(1, 4.5), QPointF(13.5, 4.5), QPointF(13.5, 17)}));
        break;
    // A four-pointed star: each quadratic curve runs between two tips with its control point near
    // the centre, so the sides bow inward.
    case MainCommand::PictureQuality: {
        QPainterPath star;
        star.moveTo(9, 1);
        star.quadTo(10, 8, 17, 9);
        star.quadTo(10, 10, 9, 17);
        star.quadTo(8, 10, 1, 9);
        star.quadTo(8, 8, 9, 1);
        p.drawPath(star);
        break;
    }
    case MainCommand::SyncEffect:
        // Qt measures arc angles in sixteenths of a degree: two 150° arcs starting at 30° and 210°
        // leave 30° gaps, and the short strokes beside the gaps act as arrow ticks.
        p.drawArc(QRectF(2, 2, 14, 14), 30 * 16, 150 * 16);
        p.drawArc(QRectF(2, 2, 14, 14), 210 * 16, 150 * 16);
        p.drawLine(QPointF(15, 5), QPointF(15.5, 8.5));
        p.drawLine(QPointF(3, 13), QPointF(2.5, 9.5));
        break;
    case MainCommand::TemplateManagement:
        grid(p, 2);
        break;
    case MainCommand::InsertVideo:
        p.drawRoundedRect(QRectF(1.5, 4.5, 11, 9), 1.5, 1.5);
        p.drawPolygon(QPolygonF({QPointF(12.5, 9), QPointF(16.5, 5.5), QPointF(16.5, 12.5)}));
        break;
    case MainCommand::BackgroundPictures:
        p.drawRect(QRectF(5.5, 1.5, 11, 9));
        p.drawPolyline(QPolygonF({QPointF(3.5, 4), QPointF(3.5, 12.5), QPointF(13, 12.5)}));
        p.drawPolyline(QPolygonF({QPointF(1.5, 6.5), QPointF(1.5, 15.5), QPointF(10, 15.5)}));
        break;
    case MainCommand::TextEffects:
        p.drawPolyline(QPolygonF({QPointF(2, 16), QPointF(7.5, 2), QPointF(13, 16)}));
        p.drawLine(QPointF(4.5, 11), QPointF(10.5, 11));
        p.drawLine(QPointF(15, 2), QPointF(15, 6));
        p.drawLine(QPointF(13, 4), QPointF(17, 4));
        break;
    case MainCommand::PictureEffects: // a four-pointed sparkle and a small one
        p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(9.8, 6.2), QPointF(14.5, 8), QPointF(9.8, 9.8),
                                 QPointF(8, 14.5), QPointF(6.2, 9.8), QPointF(1.5, 8), QPointF(6.2, 6.2)}));
        p.drawLine(QPointF(14, 12), QPointF(14, 17));
        p.drawLine(QPointF(11.5, 14.5), QPointF(16.5, 14.5));
        break;
    case MainCommand::SystemSettings:
        p.drawEllipse(QPointF(9, 9), 3, 3);
        // Eight teeth 45° apart, each a radial stroke from radius 4.5 to 7.5 about (9, 9); save
        // and restore keep each rotation from adding to the next.
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(9, 9);
            p.rotate(45 * i);
            p.drawLine(QPointF(0, 4.5), QPointF(0, 7.5));
            p.restore();
        }
        break;
    // All five formats share the disc, so only the caption tells their buttons apart.
    case MainCommand::ProduceVcd:
    case MainCommand::ProduceSvcd:
    case MainCommand::ProduceDvd:
    case MainCommand::ProduceAvi:
    case MainCommand::ProduceMp4:
        disc(p);
        break;
    case MainCommand::Play:
        // The filled shapes use the pen's colour as brush, so the disabled icon is filled in the
        // dim colour as well.
        p.setBrush(p.pen().color());
        p.drawPolygon(QPolygonF({QPointF(5, 3), QPointF(15, 9), QPointF(5, 15)}));
        break;
    case MainCommand::Stop:
        p.setBrush(p.pen().color());
        p.drawRect(QRectF(4.5, 4.5, 9, 9));
        break;
    case MainCommand::ZoomIn:
        magnifier(p, true, false);
        break;
    case MainCommand::ZoomOut:
        magnifier(p, false, true);
        break;
    case MainCommand::ZoomDefault:
        magnifier(p, false, false);
        break;
    // The three window-size commands share the same four corner brackets.
    case MainCommand::FullScreenWindow:
    case MainCommand::LargeWindow:
    case MainCommand::DefaultWindow:
        p.drawPolyline(QPolygonF({QPointF(1.5, 6), QPointF(1.5, 1.5), QPointF(6, 1.5)}));
        p.drawPolyline(QPolygonF({QPointF(12, 1.5), QPointF(16.5, 1.5), QPointF(16.5, 6)}));
        p.drawPolyline(QPolygonF({QPointF(16.5, 12), QPointF(16.5, 16.5), QPointF(12, 16.5)}));
        p.drawPolyline(QPolygonF({QPointF(6, 16.5), QPointF(1.5, 16.5), QPointF(1.5, 12)}));
        break;
    case MainCommand::Introduction:
        p.drawEllipse(QPointF(9, 9), 7.5, 7.5);
        p.drawLine(QPointF(9, 8), QPointF(9, 13));
        // With the round cap of the 1.5-wide pen this point shows as the dot of an "i" inside the
        // circle.
        p.drawPoint(QPointF(9, 5));
        break;
    case MainCommand::PagePrevious:
        p.drawPolyline(QPolygonF({QPointF(11, 3), QPointF(5, 9), QPointF(11, 15)}));
        break;
    case MainCommand::PageNext:
        p.drawPolyline(QPolygonF({QPointF(7, 3), QPointF(13, 9), QPointF(7, 15)}));
        break;
    case MainCommand::PhotoFiles:
        grid(p, 3);
        break;
    case MainCommand::Exit:
        p.drawLine(QPointF(4, 4), QPointF(14, 14));
        p.drawLine(QPointF(4, 14), QPointF(14, 4));
        break;
    }
}

// The pixmap has scale × 18 pixels per side, and the device pixel ratio keeps its logical size at
// 18, so drawIcon's coordinates hold at every scale; at scale 2 the pixmap is 36 × 36.
QPixmap iconPixmap(MainCommand command, const QColor& colour, qreal scale) {
    QPixmap pixmap(QSize(kSize, kSize) * scale);
    pixmap.setDevicePixelRatio(scale);
    // A new QPixmap holds undefined contents, so it is cleared to transparent before drawing.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, 1.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    drawIcon(p, command);
    return pixmap;
}

} // namespace

// The Normal pixmaps are light grey and the Disabled ones dark grey, each added at 1x and 2x.
QIcon commandIcon(MainCommand command) {
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        icon.addPixmap(iconPixmap(command, QColor(0xd4, 0xd8, 0xe0), scale), QIcon::Normal);
        icon.addPixmap(iconPixmap(command, QColor(0x55, 0x5a, 0x64), scale), QIcon::Disabled);
    }
    return icon;
}

} // namespace orvane

namespace orvane {

// The parent takes ownership of the button; NoFocus keeps a click from taking keyboard focus away
// from other widgets.
QPushButton* makeCommandButton(MainCommand command, QWidget* parent) {
    const MainCommandInfo& info = mainCommandInfo(command);
    auto* button = new QPushButton(commandIcon(command), info.caption, parent);
    button->setObjectName(info.button);
    button->setProperty("command", true);
    button->setIconSize(QSize(kSize, kSize));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The heading has a fixed height of 18 and the dynamic property role set to "group".
QLabel* makeGroupHeading(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setProperty("role", QStringLiteral("group"));
    label->setFixedHeight(18);
    return label;
}

} // namespace orvane
