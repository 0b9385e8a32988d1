#pragma once

#include "photos/thumbnails.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace orvane {

class CropEditor;

// One photo of the crop editor, decoded once for the sizes it is shown at: a zoom renders from the kept
// decode until the picture outgrows it, and then decodes twice the shown size (at most the photo's own).
class CropPictureCache {
public:
    const Thumbnail& pictureFor(const QString& path, QSize recorded, QSize shown);
    int decodes() const { return m_decodes; }

private:
    QString m_path;
    Thumbnail m_picture;
    int m_decodes = 0;
};

// Draws the editing area: the cross-hatched frame box, the photo at its picture rectangle (only the part
// inside the area is scaled), and the photo dimmed outside the frame box, which shows what the frame keeps.
class CropRenderer {
public:
    // `margin` pixels of the photo are shown around the editing area, dimmed like the rest outside the box.
    QImage render(const CropEditor& editor, int margin = 0);
    // True when the selected photo could not be read and the file icon stands in for it.
    bool showsIcon(const CropEditor& editor);
    int decodes() const;

    // Decoded photos kept for going back and forth between frames; older ones are decoded again when
    // shown again. A session crops hundreds of photos, each decode several megabytes.
    static constexpr int kKeptPhotos = 6;

private:
    CropPictureCache* cacheOf(const CropEditor& editor);

    QHash<QString, CropPictureCache> m_caches; // by photo row, at most kKeptPhotos
    QStringList m_recent;                      // their keys, the most recently shown last
    int m_droppedDecodes = 0;                  // decodes of the caches let go
};

} // namespace orvane
