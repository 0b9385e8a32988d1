#pragma once

#include <QByteArray>
#include <QColor>
#include <QMap>
#include <QPoint>
#include <QSize>
#include <QString>

#include <vector>

namespace orvane::test {

// One picture layer: an image asset named "u" + "p" relative to the movie's folder, drawn with its
// top-left corner at `from` on the first frame and moving linearly to `to` on the last.
struct MovieImageLayer {
    QString file;             // "p", e.g. "pic_1.jpg"
    QString folder;           // "u", e.g. "" or "../../pic/"
    QSize declared{640, 360}; // the asset's "w" x "h"
    QPoint from{0, 0};
    QPoint to{0, 0};
    QString layerName; // "nm"; the file name when empty
};

enum class MovieMarker { None, Template, Startup };

// What the generated movie holds, drawn bottom to top: the background layer "wj_y_l_b_j" (a solid colour,
// or a picture when `backgroundPicture` is set) covering the frame, bound to "num_stop"; then, with
// `frameColours`, one solid per frame over the left half of the frame in frameColour(frame); then the
// picture layers in the given order (the last on top).
struct MovieSpec {
    int frameCount = 50;
    int inPoint = 0;
    QSize size{1920, 1080};
    MovieMarker marker = MovieMarker::Template;
    bool background = true;
    QColor backgroundColour{0, 0, 255};
    QString backgroundPicture; // a file name beside the movie instead of the colour
    QString backgroundBinding = QStringLiteral("100 - value"); // empty: no binding
    QString numStop = QStringLiteral("0");                     // empty: no "num_stop" variable
    bool frameColours = false;
    std::vector<MovieImageLayer> images;
    QMap<QString, QString> variables; // more variables (or other values for the markers)
};

// The Lottie JSON of a movie with its "orvane" object.
QByteArray makeMovieJson(const MovieSpec& spec);

// Writes the movie to `path` (any extension) and returns the path.
QString writeMovie(const QString& path, const MovieSpec& spec);

// The colour of a frame's marker layer: neighbouring frames differ clearly, and frames up to 360 apart.
QColor frameColour(int frame);

// Writes a picture of one colour (format from the extension: .jpg or .png) and returns the path.
QString writePicture(const QString& path, QSize size, const QColor& colour);

} // namespace orvane::test
