#pragma once

#include <QColor>

// The colours of the studio look, shared by the skin, the style sheet and the windows that paint.
namespace orvane::studio {

inline const QColor window{0x1b, 0x1d, 0x22};
inline const QColor panel{0x22, 0x25, 0x2c};
inline const QColor panelRaised{0x2b, 0x2f, 0x38};
inline const QColor border{0x34, 0x38, 0x42};
inline const QColor stripTop{0x31, 0x35, 0x3f};
inline const QColor stripBottom{0x1c, 0x1f, 0x25};
inline const QColor text{0xdc, 0xdf, 0xe6};
inline const QColor textDim{0x8d, 0x93, 0xa0};
inline const QColor accent{0xe2, 0xa6, 0x46};
inline const QColor accentDark{0xb9, 0x80, 0x2c};
inline const QColor danger{0xd0, 0x45, 0x3a};
inline const QColor dangerDark{0xa3, 0x33, 0x2a};
inline const QColor pictureBackground{0x0e, 0x0f, 0x12};
inline const QColor messageYellow{0xf6, 0xc8, 0x4c};

} // namespace orvane::studio
