#pragma once

#include <QStringList>

namespace orvane {

class AlbumSession;
class Interaction;

struct ImportReport {
    int added = 0;          // photos appended to the list
    int overLimit = 0;      // files left out by the 30000-photo limit (no message)
    QStringList unreadable; // files that are no readable JPEG (named in one message)
    QStringList unplaced;   // paths of photos no template could take (named in one message)
    bool stopped = false;   // the user stopped the run
};

// Reads the files in order and appends a photo for each readable one, at most `limit` of them (negative: no
// limit); one progress step per file taken. Shared by the import and the combo import.
ImportReport appendPhotoFiles(AlbumSession& session, const QStringList& files, qsizetype limit,
                              Interaction& interaction);

// Paths of the photos whose 套版 is empty, in list order.
QStringList unplacedPhotoPaths(const AlbumSession& session);

// The closing messages of an import: unreadable files, then unplaced photos.
void reportImportProblems(const ImportReport& report, Interaction& interaction);

} // namespace orvane
