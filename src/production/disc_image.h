#pragma once

#include "album/result.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

class Interaction;
class ProductionSink;
struct OutputSettings;

// The Debian packages whose programs make the disc image of an album type, missing ones only: DVD needs
// dvdauthor and genisoimage, VCD and SVCD vcdimager.
QStringList missingDiscImagePackages(const QString& albumType);

// Why no disc image can be made with these settings ("" when one can): only the disc-standard sizes of
// VCD, SVCD and DVD make a disc, and only with the programs installed.
QString discImageUnavailable(const OutputSettings& settings);

struct DiscImageRequest {
    QString albumType; // VCD, SVCD or DVD
    int tvSystem = 0;  // 0 PAL, 1 NTSC
    QString stream;    // the finished album file
    QString folder;    // where the image goes (the save folder)
    QString name;      // the album name: <name>.iso and <name>_DVD, or <name>.cue and <name>.bin
    std::vector<double> chapterSeconds; // DVD: where each template starts in the stream
};

struct DiscImageResult {
    bool stopped = false;
    bool diskFull = false; // the save folder's disk ran out of room: nothing was made
    QStringList files; // what was made, under its final names
};

// What the image of the settings' album is made of, under the final names: DVD <name>_DVD and <name>.iso,
// VCD and SVCD <name>.bin and <name>.cue (in the save folder).
QStringList discImageFiles(const OutputSettings& settings);

// DVD: a DVD-Video folder <name>_DVD/VIDEO_TS (one title, 16:9, a chapter per template) and the ISO image
// <name>.iso made from it. VCD and SVCD: <name>.cue and <name>.bin. Everything is made in a hidden work
// folder beside the outputs and takes its final name only when complete, so a failure or a stop leaves no
// half image; an older image of that name is replaced only then. A step that fails for want of room on the
// save folder's disk ends with `diskFull`.
Result<DiscImageResult> makeDiscImage(const DiscImageRequest& request, ProductionSink& sink,
                                      Interaction& interaction);

} // namespace orvane
