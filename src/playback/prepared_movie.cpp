/*
 * Wraps a loaded movie document and its rlottie animation so frames can be rendered. prepareMovie
 * reads the document, sets the variables on it, turns it into Lottie JSON and builds the animation
 * from that. PreparedMovie then owns both and draws frames through m_drawing. twin copies the
 * document and asks the animation for a twin, so another thread can draw the same movie.
 */
#include "playback/prepared_movie.h"

#include "playback/movie_document.h"

#include <rlottie.h>

namespace orvane {

PreparedMovie::PreparedMovie(QString path, std::unique_ptr<MovieDocument> document,
                             std::unique_ptr<rlottie::Animation> animation)
    : m_path(std::move(path)), m_document(std::move(document)), m_animation(std::move(animation)) {}

PreparedMovie::~PreparedMovie() = default;

QString PreparedMovie::variable(const QString& name) const {
    return m_document->variable(name);
}

int PreparedMovie::totalFrames() const {
    return int(m_animation->totalFrame());
}

QImage PreparedMovie::renderFrame(int frame, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A size that gives no image, such as an empty one, is returned null without drawing.
    if (image.isNull())
        return image;
    // The frame is clamped into the movie: with 120 frames, 500 becomes 119 and −3 becomes 0.
    m_drawing.draw(*m_animation, size_t(qBound(0, frame, qMax(0, totalFrames() - 1))), image);
    return image;
}

std::unique_ptr<PreparedMovie> PreparedMovie::twin() const {
    std::unique_ptr<rlottie::Animation> animation = m_animation->twin();
    // When the animation gives no twin, no PreparedMovie is made.
    if (!animation)
        return nullptr;
    return std::make_unique<PreparedMovie>(m_path, std::make_unique<MovieDocument>(*m_document),
                                           std::move(animation));
}

Result<std::unique_ptr<PreparedMovie>>
prepareMovie(const QString& path, const QHash<QString, QString>& variables, bool readPictures) {
    Result<MovieDocument> document = MovieDocument::fromFile(path, readPictures);
    if (!document.ok())
        return fail(document.error());
    auto loaded = std::make_unique<MovieDocument>(std::move(document).value());
    // Variables are set on the document before its JSON is produced, so the only build already
    // includes them.
    for (auto it = variables.begin(); it != variables.end(); ++it)
        loaded->setVariable(it.key(), it.value());
    // Caching off: the same movie path comes back with other pictures.
    std::unique_ptr<rlottie::Animation> animation = rlottie::Animation::loadFromData(
        loaded->lottieJson().toStdString(), std::string(), std::string(), false);
    // A movie with zero frames is treated as unreadable, like one that does not load.
    if (!animation || animation->totalFrame() == 0)
        return fail(
            QStringLiteral("movie %1 cannot be played: its Lottie content is not readable").arg(path));
    return std::make_unique<PreparedMovie>(path, std::move(loaded), std::move(animation));
}

} // namespace orvane
