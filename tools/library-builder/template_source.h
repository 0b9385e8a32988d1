#pragma once

#include "album/result.h"
#include "movie_source.h"

#include <QByteArray>
#include <QString>

namespace orvane::builder {

// One template of library-src: a folder with "template.ini" (its parameter file, UTF-8) and "movie.json"
// (its movie source).
struct TemplateFiles {
    QString name;          // the template name shown to users
    QByteArray parameters; // the parameter file as the library stores it: GBK, CRLF
    QByteArray movie;      // the compiled movie
};

// Reads, compiles and checks a template: every parameter key present, the library marker, the frame count
// equal to the movie's, each picture name an image asset "<name>.jpg" of the declared width and height,
// the lists of equal length, the photo count right, the background layer bound to "num_stop", the
// hand-over picture and the movie's template marker in place. Failures name the folder.
Result<TemplateFiles> buildTemplate(const QString& folder, const MovieSource& compiler);

// Reads a movie source file and compiles it.
Result<QJsonObject> compileMovieFile(const QString& path, const MovieSource& compiler);

// The library's INI form of a UTF-8 source text: CRLF line ends, GBK.
QByteArray libraryIniText(const QString& text);

} // namespace orvane::builder
