#pragma once

#include "album/result.h"

#include <QString>
#include <QStringList>

namespace orvane {

class Interaction;

// How long the folder waits last before we give up with a message: long enough for a virus scanner or an
// indexer to let go of a file, short enough that a user is not left looking at a frozen window.
inline constexpr int kFolderWaitMs = 10000;

// Deletes a folder with everything below it; what cannot be deleted stays, silently (logged).
void deleteTree(const QString& folder);

// deleteTree, then waits (pumping events) until the folder is gone, repeating the delete on every pass.
Status removeFolderAndWait(const QString& folder, Interaction* interaction = nullptr, int boundMs = kFolderWaitMs);

// Creates a folder and its parents, waiting until it exists. The result is the number of passes needed.
Result<int> ensureFolder(const QString& folder, Interaction* interaction = nullptr, int boundMs = kFolderWaitMs);

// Appends every packed file below a folder: extension exactly ".rar" or ".RAR"; entries in name order
// compared without regard to case, a subfolder's files at the subfolder's place in that order.
void findPackedFiles(const QString& folder, QStringList& list);

// Converts a bitmap to a baseline JPEG of quality 90 under the target path with its extension made ".jpg".
Status bmpToJpeg(const QString& bitmapPath, const QString& targetPath);

// Length of a file in bytes, -1 when it does not exist.
qint64 fileLengthOf(const QString& path);

// The current time as hhmmss, used in intermediate names.
QString timeStamp();

// Lets windows breathe during a wait: the interaction's pump, or the event loop when one runs.
void pumpEvents(Interaction* interaction);

} // namespace orvane
