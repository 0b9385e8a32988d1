/*
 * Integer geometry for the main picture area: the size a photo is drawn at, where it is centred,
 * and the zoom steps whose size is kept as text.
 */
#include "app/photo_view_rules.h"

namespace orvane {

namespace {

int scaled(int value, int numerator, int denominator) {
    // The product is taken in 64 bits so large sizes cannot overflow before the division, which
    // truncates toward zero.
    return int(qint64(value) * numerator / denominator);
}

} // namespace

QSize shownPhotoSize(QSize photo, QSize box, bool landscapeFit, bool portraitFit) {
    const int width = photo.width();
    const int height = photo.height();
    if (width <= 0 || height <= 0)
        return {};
    if (width >= height) {
        const int margin = landscapeFit ? kFitMargin : 0;
        const int boxWidth = box.width() - margin;
        const int boxHeight = box.height() - margin;
        if (boxWidth <= 0 || boxHeight <= 0)
            return {};
        // Example for an 800x450 box: a 1600x900 photo without fit becomes 800x450. With
        // landscapeFit the box is 794x444, and the height 900*794/1600 = 446 is too tall, so the
        // size becomes 1600*444/900 = 789 by 444.
        QSize shown(boxWidth, scaled(height, boxWidth, width));
        if (landscapeFit && shown.height() > boxHeight)
            shown = QSize(scaled(width, boxHeight, height), boxHeight);
        return shown;
    }
    const int margin = portraitFit ? kFitMargin : 0;
    const int boxWidth = box.width() - margin;
    const int boxHeight = box.height() - margin;
    if (boxWidth <= 0 || boxHeight <= 0)
        return {};
    // Portrait photos take the box height first and narrow to the box width only if still too
    // wide. A 600x900 photo in 800x450 gives 300x450.
    QSize shown(scaled(width, boxHeight, height), boxHeight);
    if (shown.width() > boxWidth)
        shown = QSize(boxWidth, scaled(height, boxWidth, width));
    return shown;
}

QPoint centredIn(QSize area, QSize picture) {
    return {area.width() / 2 - picture.width() / 2, area.height() / 2 - picture.height() / 2};
}

QSize defaultZoom(QSize area) {
    return {area.width() - kFitMargin, area.height() - kFitMargin};
}

QSize zoomedIn(QSize current, QSize area) {
    const int width = current.width() + area.width() / 10;
    // Only the current width is used, and the height follows the area's proportions. In an 800x450
    // area, a width of 794 grows by 80 to 874, and the height becomes 874*450/800 = 491.
    return {width, scaled(width, area.height(), area.width())};
}

std::optional<QSize> zoomedOut(QSize current, QSize area) {
    const int width = current.width() - area.width() / 10;
    const int height = scaled(width, area.height(), area.width());
    if (width < 0 || height < 0)
        return std::nullopt;
    return QSize(width, height);
}

QSize zoomFromTexts(const QString& width, const QString& height, QSize area) {
    bool widthOk = false;
    bool heightOk = false;
    const int w = width.toInt(&widthOk);
    const int h = height.toInt(&heightOk);
    if (!widthOk || !heightOk || w < 0 || h < 0)
        return defaultZoom(area);
    return {w, h};
}

} // namespace orvane
