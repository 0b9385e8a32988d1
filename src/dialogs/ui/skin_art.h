#pragma once

#include "dialogs/ui/skin.h"

#include <QImage>
#include <QPixmap>

// The paintings the skin is made of. Kept apart from the cutting so each can be looked at on its own.
namespace orvane::skin_art {

// A title panel (the main one 49 high, the small one 37 high) with every title button in `state`.
QPixmap titlePanel(int height, SkinState state);
QPixmap splash(QSize size);
// The picture area's resting picture; the hint to add photos only while the album has none.
QPixmap idle(QSize size, bool withHint);
QImage appIcon(int size);
// The same icon as a scalable SVG document (for the desktop's icon theme).
QByteArray appIconSvg();

} // namespace orvane::skin_art
