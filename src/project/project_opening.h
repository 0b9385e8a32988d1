#pragma once

#include "album/result.h"
#include "project/project_album.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace orvane {

class AlbumSession;
class Interaction;

// Shown when referenced files are missing: `message` lists them. Returns the folder the user located the
// first of them in (every path that shared its old folder is re-based), or nothing to load as it stands.
using LocateMissing = std::function<QString(const QString& message, const QString& firstMissing)>;

struct OpenedProject {
    QStringList missingFiles;     // still missing after any re-base; their rows are kept
    QStringList missingTemplates; // names of used templates the library no longer has; their rows left out
    QJsonObject extras;           // fields this version does not know
};

// Reads and checks a project file: the album, or the reason it cannot be opened. Relative paths are
// resolved against `pathsFolder` (the file's folder when empty).
Result<ProjectAlbum> readProjectFile(const QString& file, const QString& pathsFolder = {});

// Every media path of the album (photos, frames, backgrounds, music, lyrics, save folder), for re-basing.
void forEachPath(ProjectAlbum& album, const std::function<void(QString& path)>& visit);

// Referenced files (photos, songs, lyrics, background pictures) that do not exist, each named once.
QStringList missingFilesOf(const ProjectAlbum& album);

// Re-bases the paths below the folder the first missing file was in, or below the nearest of its parent
// folders whose content is found again under `located`. Returns whether anything changed.
bool rebaseMissing(ProjectAlbum& album, const QString& firstMissing, const QString& located);

// "以下文件已找不到：" and the files, a long list shortened.
QString missingFilesMessage(const QStringList& files);

// Saves the album of `session` as project `file` (atomically, the previous version kept as .bak).
Status saveAlbumProject(const AlbumSession& session, const QString& file);

// Opens a project: a complete load or nothing. A damaged, foreign or newer file is refused (the failure's
// message names it) and `session` stays as it was. Missing media files are listed once (with `locate` the
// user may re-base them); used templates the library lacks are left out and named in one message; the rest
// loads into `session`, replacing its album.
Result<OpenedProject> openProjectInto(AlbumSession& session, const QString& file, Interaction& interaction,
                                      const LocateMissing& locate = {}, const QString& pathsFolder = {});

} // namespace orvane
