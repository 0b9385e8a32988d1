#pragma once

#include "album/output_settings.h"
#include "album/result.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

// Output sizes offered per album type: VCD has the first five, every other type all nine.
const std::vector<QSize>& outputSizes(const QString& albumType);
// 4 (1280 × 720) for VCD, 7 (1920 × 1088) for every other type.
int defaultSizeIndex(const QString& albumType);
// "1920 × 1088" (blank, U+00D7, blank).
QString sizeText(QSize size);
QStringList sizeTexts(const QString& albumType);

// Takes size `index` of the current album type: size display, type display, output width and height.
// An index outside the type's list changes nothing and returns false.
bool applySizeSelection(OutputSettings& settings, int index);
// What each production command does before the album-type window: the type, its default size, an empty
// name, save folder and window result.
void prepareForType(OutputSettings& settings, const QString& albumType);

// ".mpg" for VCD, SVCD and DVD; ".avi", ".mp4", ".mov", ".wmv" for the others.
QString outputExtension(const QString& albumType);
// The converter preset of an album type (VCD 0, SVCD 1, DVD 2, AVI 3), -1 for types without one.
int formatPreset(const QString& albumType);
// 0 PAL, 1 NTSC.
int tvSystem(const OutputSettings& settings);
bool highQuality(const OutputSettings& settings);
QString qualityText(const OutputSettings& settings);  // 高清 or 标清
QString tvSystemText(const OutputSettings& settings); // PAL or NTSC

// A folder the browser returned, as the save folder: ending with "/"; an empty (cancelled) choice stays
// empty.
QString saveFolderFrom(const QString& chosen);
// Save folder + album name + the type's extension.
QString outputFilePath(const OutputSettings& settings);
// Where a stopped production keeps what was encoded: save folder + name + "-未完成" + extension.
QString partialFilePath(const OutputSettings& settings);

// Render size for any type and size: 标清 800 × 450, 高清 1920 × 1080. The movie and the photo pictures are
// made at this size; the encoder scales to the output size.
QSize renderSize(const OutputSettings& settings);
// Writes the render size into the four render-size fields.
void applyRenderSize(OutputSettings& settings);

// The album name as a file name: not empty (blanks are fine), none of \ / : * ? " < > | or control
// characters, and short enough for every file the run names after it.
Status checkAlbumName(const QString& name, const QString& albumType);

} // namespace orvane
