#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

namespace orvane {

// The main picture area never changes size; windows modes only move it.
inline constexpr QSize kPictureAreaSize{800, 450};
// Shown photos keep this margin inside the box they are fitted to.
inline constexpr int kFitMargin = 6;

// The size at which showPhoto draws a photo of recorded size `photo` for a box of `box`.
// Landscape (and square) photos fill the box width, or fit inside the box less the margin when
// `landscapeFit`; portrait photos fit inside the box, less the margin when `portraitFit`.
// Integer arithmetic throughout; an unusable photo or box gives an empty size.
QSize shownPhotoSize(QSize photo, QSize box, bool landscapeFit, bool portraitFit);

// Top-left corner that centres `picture` in `area` (may be negative when the picture is larger).
QPoint centredIn(QSize area, QSize picture);

// Zoom of the shown photo: the size stored in Edit_Width_01 / Edit_Height_01.
QSize defaultZoom(QSize area);
QSize zoomedIn(QSize current, QSize area);
// Empty when the photo cannot get any smaller: the caller tells the user and returns to defaultZoom.
std::optional<QSize> zoomedOut(QSize current, QSize area);
// The stored zoom texts as a size; defaultZoom when they are not a usable size.
QSize zoomFromTexts(const QString& width, const QString& height, QSize area);

} // namespace orvane
