#pragma once

#include "album/output_settings.h"
#include "album/result.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orvane {

// Output sizes offered per album type: VCD has the first five of the size table, every other type all nine.
// After them, VCD, SVCD and DVD offer their disc-standard size (its height by the TV system, 0 PAL, 1 NTSC),
// and MP4 offers 1920 × 1080.
std::vector<QSize> outputSizes(const QString& albumType, int tvSystem = 0);
// 4 (1280 × 720) for VCD, 9 (1920 × 1080) for MP4, 7 (1920 × 1088) for every other type.
int defaultSizeIndex(const QString& albumType);
// The disc-standard size of VCD, SVCD and DVD on a TV system (352 × 288, 480 × 576, 720 × 576; NTSC 352 ×
// 240, 480 × 480, 720 × 480); empty for the other types.
QSize standardDiscSize(const QString& albumType, int tvSystem);
// Its index in the type's list, -1 for types without one.
int standardDiscSizeIndex(const QString& albumType);
// "1920 × 1088" (blank, U+00D7, blank).
QString sizeText(QSize size);
// The list's entries: the size, and for the disc-standard one its name ("720 × 576 标准DVD光盘").
QStringList sizeTexts(const QString& albumType, int tvSystem = 0);

// Takes size `index` of the current album type on the settings' TV system: size display, type display,
// output width and height. An index outside the type's list changes nothing and returns false.
bool applySizeSelection(OutputSettings& settings, int index);
// The output size is the disc-standard size of the type on the settings' TV system: the file can be burnt
// as a disc that players take.
bool isStandardDisc(const OutputSettings& settings);
// What the album-type window says under the size list about the chosen size.
QString playabilityText(const OutputSettings& settings);

// A video bit rate handed to the converter: average, mode (0 constant, 1 variable), peak, all kbit/s.
struct VideoBitRate {
    int kbps = 0;
    int mode = 1;
    int peakKbps = 0;
};
// 高清 at a described size: 20000, 1, 100000; 标清 there: none (the converter's own rule). A disc-standard
// size keeps to its disc's limits: DVD 8000 (高清) or 5000 (标清) variable with a 9000 peak, SVCD 2040
// variable with a 2500 peak, VCD 1150 constant.
std::optional<VideoBitRate> videoBitRate(const OutputSettings& settings);
// The converter's constant quality for the types that take one (MP4): 高清 20 "medium", 标清 23 "veryfast".
struct VideoQuality {
    int crf = 0;
    const char* speed = "";
};
std::optional<VideoQuality> videoQuality(const OutputSettings& settings);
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

// Render size for any type and size: 标清 800 × 450, 高清 1920 × 1080; a disc-standard size renders 高清 at
// 1024 × 576 (what a 16:9 disc frame shows). The movie and the photo pictures are made at this size; the
// encoder scales to the output size.
QSize renderSize(const OutputSettings& settings);
// Writes the render size into the four render-size fields.
void applyRenderSize(OutputSettings& settings);

// The album name as a file name: not empty, not only blanks and dots, none of \ / : * ? " < > | or control
// characters, and short enough for every file the run names after it.
Status checkAlbumName(const QString& name, const QString& albumType);

} // namespace orvane
