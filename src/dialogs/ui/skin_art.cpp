/*
 * Paints every skin bitmap in code with QPainter: title panels with their buttons, the splash, the
 * idle picture and the application icon, plus an SVG text of that icon. Each panel is painted
 * whole with every button in one SkinState, and Skin later cuts the pieces out, so button
 * positions are read from Skin's own tables. Colours come from the studio palette, and the icon's
 * fractions are shared by the raster and SVG versions so both draw the same shape.
 */
#include "dialogs/ui/skin_art.h"

#include "dialogs/ui/studio_palette.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace orvane::skin_art {

namespace {

// One button's kind and horizontal span in the panel, in the form drawButton takes.
struct ButtonPlace {
    TitleButton button;
    int x;
    int width;
};

// Vertical gradient from stripTop to stripBottom over the whole rect, then a one-pixel light line
// on the first row and a dark line on the last row (QRect::bottom() is top + height − 1).
void fillStrip(QPainter& p, QRect rect) {
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, studio::stripTop);
    gradient.setColorAt(1, studio::stripBottom);
    p.fillRect(rect, gradient);
    p.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), QColor(0x44, 0x49, 0x55));
    p.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), QColor(0x11, 0x12, 0x16));
}

void drawGlyph(QPainter& p, TitleButton button, QPointF centre, const QColor& colour) {
    // Glyphs are stroked with a 1.6 px round-capped pen and no fill, about 12 px across around
    // `centre`, so the same drawing fits both panel heights.
    QPen pen(colour, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const qreal x = centre.x();
    const qreal y = centre.y();
    switch (button) {
    case TitleButton::Minimize:
        p.drawLine(QPointF(x - 6, y + 4), QPointF(x + 6, y + 4));
        break;
    case TitleButton::WindowSize:
        p.drawRect(QRectF(x - 6, y - 5, 12, 10));
        p.drawLine(QPointF(x - 6, y - 3.5), QPointF(x + 6, y - 3.5));
        break;
    case TitleButton::Menu:
        for (int i = -1; i <= 1; ++i)
            p.drawLine(QPointF(x - 6, y + 4 * i), QPointF(x + 6, y + 4 * i));
        break;
    case TitleButton::Close:
        p.drawLine(QPointF(x - 5, y - 5), QPointF(x + 5, y + 5));
        p.drawLine(QPointF(x - 5, y + 5), QPointF(x + 5, y - 5));
        break;
    }
}

void drawButton(QPainter& p, const ButtonPlace& place, int height, SkinState state) {
    const bool close = place.button == TitleButton::Close;
    // Main panels (49 high) get a 9 px vertical inset and small ones (37 high) 5 px, so the face
    // is 31 or 27 high; horizontally it is the button span less 2 on each side.
    const int inset = height > 40 ? 9 : 5;
    const QRectF face(place.x + 2, inset, place.width - 4, height - 2 * inset);
    QColor glyph(0xb4, 0xb9, 0xc4);
    // The normal state draws only the glyph on the bare strip; hover and pressed first add a
    // rounded face, red for close and grey or accent-dark for the others.
    if (state != SkinState::Normal) {
        QColor fill = close ? studio::danger : QColor(0x40, 0x45, 0x51);
        if (state == SkinState::Pressed)
            fill = close ? studio::dangerDark : studio::accentDark;
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(face, 4, 4);
        // A pressed non-close button has an amber face, so its glyph takes the dark window colour;
        // every other lit face gets a white glyph.
        glyph = (state == SkinState::Pressed && !close) ? studio::window : QColor(Qt::white);
    }
    drawGlyph(p, place.button, face.center(), glyph);
}

void drawPhotoCard(QPainter& p, QPointF centre, qreal angle, const QColor& sky, const QColor& ground) {
    // The save/restore pair keeps the translation and rotation local to this card, so the next
    // card starts from the unrotated painter.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    const QRectF card(-66, -48, 132, 96);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    // The shadow is the same card shifted 3 right and 5 down in translucent black, drawn first so
    // the card covers all but its offset edge.
    p.drawRoundedRect(card.translated(3, 5), 4, 4);
    p.setBrush(QColor(0xf4, 0xf2, 0xee));
    p.drawRoundedRect(card, 4, 4);
    // The photo is the card inset by 6 on each side, 120 × 84, leaving a light border.
    const QRectF photo = card.adjusted(6, 6, -6, -6);
    QLinearGradient skyGradient(photo.topLeft(), photo.bottomLeft());
    skyGradient.setColorAt(0, sky);
    skyGradient.setColorAt(1, sky.lighter(150));
    p.fillRect(photo, skyGradient);
    p.setBrush(QColor(0xff, 0xe9, 0xb0));
    p.drawEllipse(QPointF(photo.right() - 26, photo.top() + 22), 9, 9);
    // A closed outline along the bottom, up the left edge, over two quadratic humps and down the
    // right edge, filled with the ground colour.
    QPainterPath hills;
    hills.moveTo(photo.bottomLeft());
    hills.lineTo(photo.left(), photo.bottom() - 22);
    hills.quadTo(photo.left() + 40, photo.bottom() - 52, photo.left() + 70, photo.bottom() - 26);
    hills.quadTo(photo.left() + 95, photo.bottom() - 44, photo.right(), photo.bottom() - 20);
    hills.lineTo(photo.bottomRight());
    hills.closeSubpath();
    p.setBrush(ground);
    p.drawPath(hills);
    p.restore();
}

// Families are tried in order, ending at the generic sans-serif; the size is in pixels.
QFont uiFont(int pixelSize, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("sans-serif")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace

// The strip fills the whole pixmap, so every pixel is painted. Any height other than kMainHeight
// gets the small layout.
QPixmap titlePanel(int height, SkinState state) {
    QPixmap panel(Skin::kPanelWidth, height);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    fillStrip(p, panel.rect());
    if (height == Skin::kMainHeight) {
        for (const TitleButton button :
             {TitleButton::Minimize, TitleButton::WindowSize, TitleButton::Menu, TitleButton::Close})
            drawButton(p, {button, Skin::mainButtonX(button), Skin::mainButtonWidth(button)}, height, state);
    } else {
        // The small panel has only a close button in its 42-wide right piece: the span starts at
        // 982 + 3 = 985 and is 34 wide, so after drawButton's 2 px margins the face covers 987 to
        // 1017.
        const int x = Skin::kPanelWidth - Skin::kSmallRightWidth;
        drawButton(p, {TitleButton::Close, x + 3, Skin::kSmallRightWidth - 8}, height, state);
    }
    return panel;
}

QPixmap splash(QSize size) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, size.width(), size.height());
    background.setColorAt(0, QColor(0x26, 0x29, 0x31));
    background.setColorAt(1, QColor(0x10, 0x11, 0x15));
    p.fillRect(picture.rect(), background);
    // Amber glow centred at 78 % across and 35 % down with a radius of half the width, fading from
    // alpha 60 to 0.
    QRadialGradient glow(QPointF(size.width() * 0.78, size.height() * 0.35), size.width() * 0.5);
    glow.setColorAt(0, QColor(0xe2, 0xa6, 0x46, 60));
    glow.setColorAt(1, QColor(0xe2, 0xa6, 0x46, 0));
    p.fillRect(picture.rect(), glow);

    // Three overlapping cards fanned at −11°, 4° and 14°; each later card is painted over the
    // earlier ones.
    drawPhotoCard(p, QPointF(118, 132), -11, QColor(0x3d, 0x6f, 0xa8), QColor(0x2e, 0x5a, 0x3a));
    drawPhotoCard(p, QPointF(160, 118), 4, QColor(0xd9, 0x7a, 0x4a), QColor(0x5a, 0x3a, 0x4e));
    drawPhotoCard(p, QPointF(196, 140), 14, QColor(0x6a, 0x8f, 0xc9), QColor(0x2f, 0x4f, 0x6a));

    // For a width of 500 the text column starts at x 280 and is 200 wide and 120 high from y 70.
    const QRect textArea(280, 70, size.width() - 300, 120);
    p.setPen(QColor(0xf4, 0xf5, 0xf8));
    p.setFont(uiFont(44, true));
    // The title fills the top 56 rows (120 − 64) of the column, bottom-aligned; the accent rule
    // lies at y 132, the subtitle at 144 and the next line at 170.
    p.drawText(textArea.adjusted(0, 0, 0, -64), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Orvane"));
    p.setPen(studio::accent);
    p.fillRect(QRect(textArea.left() + 2, textArea.top() + 62, 36, 3), studio::accent);
    p.setPen(studio::text);
    p.setFont(uiFont(16));
    p.drawText(QRect(textArea.left(), textArea.top() + 74, textArea.width(), 24), Qt::AlignLeft,
               QStringLiteral("电子相册制作软件"));
    p.setPen(studio::textDim);
    p.setFont(uiFont(12));
    p.drawText(QRect(textArea.left(), textArea.top() + 100, textArea.width(), 20), Qt::AlignLeft,
               QStringLiteral("Vetrel 6.9"));
    p.drawText(QRect(20, size.height() - 30, 300, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("正在加载模板库…"));
    return picture;
}

QPixmap idle(QSize size, bool withHint) {
    QPixmap picture(size);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The background is centred a little above the middle (42 % down) with a radius of 62 % of the
    // width.
    QRadialGradient background(QPointF(size.width() / 2.0, size.height() * 0.42), size.width() * 0.62);
    background.setColorAt(0, QColor(0x26, 0x29, 0x30));
    background.setColorAt(1, studio::pictureBackground);
    p.fillRect(picture.rect(), background);
    const int iconSize = 88;
    const QImage icon = appIcon(iconSize);
    p.setOpacity(0.85);
    // For 800 × 450 the 88 px icon lands at x 356, y 131, its bottom 6 px above the middle; the
    // title starts 6 px below the middle and the hint 52 px below it.
    p.drawImage(QPoint((size.width() - iconSize) / 2, size.height() / 2 - iconSize - 6), icon);
    p.setOpacity(1);
    p.setPen(QColor(0xe8, 0xea, 0xef));
    p.setFont(uiFont(28, true));
    p.drawText(QRect(0, size.height() / 2 + 6, size.width(), 40), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Orvane"));
    if (withHint) {
        p.setPen(studio::textDim);
        p.setFont(uiFont(14));
        p.drawText(QRect(0, size.height() / 2 + 52, size.width(), 24), Qt::AlignHCenter | Qt::AlignTop,
                   QStringLiteral("点击“添加照片”，开始制作电子相册"));
    }
    return picture;
}

namespace {
// The icon's drawing, as fractions of its size: shared by the painted pictures and the scalable file.
constexpr qreal kIconInset = 0.04;
// For a side of 256 these give an inset of 10.24, a rounded square 235.52 wide with corner radius
// 56.32, a ring radius of 69.12 and a ring width of 25.6.
constexpr qreal kIconCorner = 0.22;
constexpr qreal kRingRadius = 0.27;
constexpr qreal kRingWidth = 0.1;
const QColor kIconTop(0xf3, 0xbd, 0x62);
const QPointF kPlay[] = {{0.45, 0.38}, {0.45, 0.62}, {0.63, 0.5}};
} // namespace

QImage appIcon(int size) {
    // The image is filled transparent first so the corners outside the rounded square stay clear.
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    QLinearGradient face(0, 0, 0, s);
    face.setColorAt(0, kIconTop);
    face.setColorAt(1, studio::accentDark);
    p.setPen(Qt::NoPen);
    p.setBrush(face);
    const qreal side = s * (1 - 2 * kIconInset);
    p.drawRoundedRect(QRectF(s * kIconInset, s * kIconInset, side, side), s * kIconCorner, s * kIconCorner);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(studio::window, s * kRingWidth));
    p.drawEllipse(QPointF(s / 2, s / 2), s * kRingRadius, s * kRingRadius);
    QPainterPath play;
    // Multiplying a QPointF by a qreal scales both coordinates, so the triangle follows the
    // fractions in kPlay at any size.
    play.moveTo(kPlay[0] * s);
    play.lineTo(kPlay[1] * s);
    play.lineTo(kPlay[2] * s);
    play.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(studio::window);
    p.drawPath(play);
    return icon;
}

QByteArray appIconSvg() {
    // Written at a fixed 256 units; the viewBox lets the document scale.
    constexpr qreal s = 256;
    // Numbers get at most six significant digits, so 10.24 stays as written and whole numbers
    // carry no decimals.
    const auto n = [](qreal v) { return QString::number(v, 'g', 6); };
    const qreal side = s * (1 - 2 * kIconInset);
    QString svg;
    svg +=
        QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" viewBox=\"0 0 %1 %1\">\n")
            .arg(n(s));
    svg += QStringLiteral("  <defs><linearGradient id=\"face\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"%1\" "
                          "gradientUnits=\"userSpaceOnUse\"><stop offset=\"0\" stop-color=\"%2\"/>"
                          "<stop offset=\"1\" stop-color=\"%3\"/></linearGradient></defs>\n")
               .arg(n(s), kIconTop.name(), studio::accentDark.name());
    svg += QStringLiteral(
               "  <rect x=\"%1\" y=\"%1\" width=\"%2\" height=\"%2\" rx=\"%3\" fill=\"url(#face)\"/>\n")
               .arg(n(s * kIconInset), n(side), n(s * kIconCorner));
    svg += QStringLiteral(
               "  <circle cx=\"%1\" cy=\"%1\" r=\"%2\" fill=\"none\" stroke=\"%3\" stroke-width=\"%4\"/>\n")
               .arg(n(s / 2), n(s * kRingRadius), studio::window.name(), n(s * kRingWidth));
    svg += QStringLiteral("  <path d=\"M %1 %2 L %3 %4 L %5 %6 Z\" fill=\"%7\"/>\n")
               .arg(n(kPlay[0].x() * s), n(kPlay[0].y() * s), n(kPlay[1].x() * s), n(kPlay[1].y() * s),
                    n(kPlay[2].x() * s), n(kPlay[2].y() * s), studio::window.name());
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

} // namespace orvane::skin_art
