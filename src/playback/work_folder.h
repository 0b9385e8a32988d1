#pragma once

#include "album/result.h"
#include "playback/picture_preparation.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// What the preview or production wants prepared: one folder per row under `root`, each with the row's
// unpacked movie, its background picture and its photo pictures, and the ending movie.
struct WorkFolderRequest {
    QString root;                // prepared-album root, deleted and made again
    QString handOverFolder;      // "pic": emptied
    std::vector<int> usedRows;   // rows of ListView_moban_shiyong, in album order
    bool numberByUsedRow = true; // folder k = used row + 1 (preview), else position + 1 (production)
    QSize targetSize{800, 450};
    PhotoDisplayMode displayMode = PhotoDisplayMode::FullScreen;
    QString scratchPrefix; // "" in the preview, "25_" in production
    int endingCopies = 1;  // wj_y_l_z_h, then wj_y_l_z_h_2, …
};

// What came out. Folders follow the request's rows; damaged movies refuse the whole preparation.
struct WorkFolderResult {
    QStringList rowFolders;   // per row, the folder
    QStringList rowMovies;    // per row, the unpacked movie
    QString endingMovie;      // "" when the ending could not be unpacked or played (logged)
    QStringList unreadable;   // photos and backgrounds drawn blank instead
    QStringList damaged;      // photos and backgrounds decoded only in part (the rest is grey)
    QStringList missingSlots; // "movie picture name" that no frame fills (left out, logged)
    bool stopped = false;     // the interaction asked to stop; the folder is incomplete
};

// The folder of row k ("wj_y_l_" + k) and its movie file.
QString rowFolderName(int k);

// Checks that a movie can be played: readable Lottie content and the template marker.
Status checkTemplateMovie(const QString& path);

// Unpacks every row's movie and the ending, checks each movie, then makes every row's pictures on worker
// threads; progress (3 × rows) and stop stay on the caller's thread. A packed movie that cannot be
// unpacked, or a movie that cannot be played, fails with "模板动画文件无法使用：" + name + " (" + file + ")".
Result<WorkFolderResult> buildWorkFolder(const AlbumSession& session, const WorkFolderRequest& request,
                                         Interaction& interaction);

// The pictures of one used template, written into `folder` (background and photo pictures).
struct TemplatePictures {
    QStringList unreadable;
    QStringList damaged;
    QStringList missingSlots;
};
TemplatePictures makeTemplatePictures(const AlbumSession& session, int usedRow, const QString& folder,
                                      QSize targetSize, PhotoDisplayMode mode);

} // namespace orvane
