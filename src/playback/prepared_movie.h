#pragma once

#include "album/result.h"
#include "playback/movie_drawing.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

namespace rlottie {
class Animation;
}

namespace orvane {

class MovieDocument;

// A movie loaded and built, ready for a player to adopt: loading costs about 100 ms, so the preview does
// it on a worker thread while the previous movie plays. Used by one thread at a time.
class PreparedMovie {
public:
    PreparedMovie(QString path, std::unique_ptr<MovieDocument> document,
                  std::unique_ptr<rlottie::Animation> animation);
    ~PreparedMovie();

    const QString& path() const { return m_path; }
    QString variable(const QString& name) const;
    int totalFrames() const;
    // Frame n (clamped) stretched over an image of `size`, over transparency.
    QImage renderFrame(int frame, QSize size);
    // The same movie for drawing other frames on another thread: its pictures and parsed content are
    // shared, not loaded again; the drawing state is its own. Null when it cannot be made.
    std::unique_ptr<PreparedMovie> twin() const;

private:
    friend class FlashPlayer;
    QString m_path;
    std::unique_ptr<MovieDocument> m_document;
    std::unique_ptr<rlottie::Animation> m_animation;
    MovieDrawing m_drawing;
};

// Reads a movie file, sets `variables` before its animation is built (so they cost no second build) and
// builds it. Fails, naming the file, when it is not a readable movie.
// Without `readPictures` the pictures stay blank and unread: enough to check that the movie plays.
Result<std::unique_ptr<PreparedMovie>>
prepareMovie(const QString& path, const QHash<QString, QString>& variables, bool readPictures = true);

} // namespace orvane
