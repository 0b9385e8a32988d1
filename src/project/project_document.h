#pragma once

#include "album/result.h"
#include "project/project_album.h"

#include <QByteArray>
#include <QString>

namespace orvane {

// The project file: one UTF-8 JSON document.
inline constexpr char kProjectFormat[] = "orvane-album";
inline constexpr int kProjectVersion = 1;
inline constexpr char kProjectSuffix[] = "orvane";

// The document of `album`. Media paths below `projectFolder` are stored relative to it, others absolute;
// an empty folder stores every path absolute (the recovery file).
QByteArray writeProjectDocument(const ProjectAlbum& album, const QString& projectFolder);

// Reads a document written by writeProjectDocument (this version or an older one). Relative paths are
// resolved against `projectFolder`. A damaged or foreign document, or one of a newer version, is refused
// with a message naming `file`; fields of the wrong type count as damage. Template rows keep their
// identities; nothing is looked up in the library here.
Result<ProjectAlbum> readProjectDocument(const QByteArray& bytes, const QString& projectFolder,
                                         const QString& file);

} // namespace orvane
