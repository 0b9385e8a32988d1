/*
 * Plays movies through rlottie behind a Flash-style control interface. A MovieDocument holds the
 * movie's JSON and its named variables, m_animation is the rlottie animation built from that
 * document, and MovieClock supplies the current frame. A variable write marks the animation stale,
 * and the next render rebuilds it from the document. While playing, a 10 ms timer polls the clock,
 * and noteFrame emits frameChanged only when the frame number differs from the last one announced.
 * Movies prepared elsewhere are swapped in with exchange, which hands back the previous one.
 */
#include "playback/flash_player.h"

#include "album/log.h"
#include "playback/movie_document.h"
#include "playback/prepared_movie.h"

#include <rlottie.h>

namespace orvane {

namespace {

// Repaint notices come at least this often while playing; a frame lasts 40 ms.
constexpr int kTickMs = 10;

// rlottie returns null when the JSON cannot be loaded; ensureAnimation then keeps the animation it
// had.
std::unique_ptr<rlottie::Animation> loadAnimation(const MovieDocument& document) {
    // Caching off: the same movie path comes back with other pictures.
    return rlottie::Animation::loadFromData(document.lottieJson().toStdString(), std::string(), std::string(),
                                            false);
}

} // namespace

FlashPlayer::FlashPlayer(QObject* parent) : QObject(parent) {
    m_tick.setInterval(kTickMs);
    // The timer stops itself once the clock has stopped, for example at the end of a movie that
    // does not loop, after announcing that last frame.
    connect(&m_tick, &QTimer::timeout, this, [this] {
        noteFrame();
        if (!isPlaying())
            m_tick.stop();
    });
}

FlashPlayer::~FlashPlayer() = default;

Status FlashPlayer::setMovie(const QString& path) {
    clear();
    Result<std::unique_ptr<PreparedMovie>> prepared = prepareMovie(path, {});
    if (!prepared.ok()) {
        // The error is both logged and returned to the caller.
        logLine(prepared.error());
        return fail(prepared.error());
    }
    adopt(std::move(prepared).value());
    return Status::success();
}

void FlashPlayer::adopt(std::unique_ptr<PreparedMovie> movie) {
    exchange(std::move(movie));
}

std::unique_ptr<PreparedMovie> FlashPlayer::exchange(std::unique_ptr<PreparedMovie> movie) {
    std::unique_ptr<PreparedMovie> previous;
    // Only a held animation is handed back; without one, previous stays null.
    if (m_animation)
        previous = std::make_unique<PreparedMovie>(m_path, std::move(m_document), std::move(m_animation));
    // clear stops the timer and resets the clock, so the new movie starts stopped. A null argument
    // simply empties the player.
    clear();
    if (!movie)
        return previous;
    m_path = movie->m_path;
    m_document = std::move(movie->m_document);
    m_animation = std::move(movie->m_animation);
    m_drawing.reset();
    m_totalFrames = int(m_animation->totalFrame());
    m_clock.setLength(m_totalFrames);
    // clear set m_lastFrame to -1, so the new movie's current frame is always announced.
    noteFrame();
    return previous;
}

QString FlashPlayer::movie() const {
    return m_path;
}

bool FlashPlayer::hasMovie() const {
    return m_animation != nullptr;
}

void FlashPlayer::clear() {
    m_tick.stop();
    m_animation.reset();
    m_drawing.reset();
    m_document.reset();
    m_path.clear();
    // A pending reload belonged to the released document.
    m_stale = false;
    m_totalFrames = 0;
    m_clock.setLength(0);
    // Resetting to -1 ensures the next movie's first frame is announced.
    m_lastFrame = -1;
}

void FlashPlayer::play() {
    // The timer runs only if the clock actually started.
    m_clock.start();
    if (m_clock.isRunning())
        m_tick.start();
}

void FlashPlayer::stop() {
    m_clock.stop();
    m_tick.stop();
    // Announces the frame the clock stopped on.
    noteFrame();
}

bool FlashPlayer::isPlaying() const {
    return m_clock.isRunning();
}

void FlashPlayer::setLooping(bool looping) {
    m_clock.setLooping(looping);
}

bool FlashPlayer::isLooping() const {
    return m_clock.isLooping();
}

int FlashPlayer::totalFrames() const {
    return m_totalFrames;
}

int FlashPlayer::frameNum() const {
    return m_clock.frame();
}

void FlashPlayer::setFrameNum(int frame) {
    m_clock.seek(frame);
    // With the timer stopped, this notice is the only frameChanged the seek produces.
    m_tick.stop();
    noteFrame();
}

QString FlashPlayer::getVariable(const QString& name) const {
    return m_document ? m_document->variable(name) : QString();
}

void FlashPlayer::setVariable(const QString& name, const QString& value) {
    if (!m_document) {
        logLine(QStringLiteral("variable %1 set without a movie").arg(name));
        return;
    }
    // Reloading costs about as much as the first load, so it waits for the next render.
    if (m_document->setVariable(name, value))
        m_stale = true;
}

bool FlashPlayer::hasTemplateMarker() const {
    return getVariable(kTemplateMarkerVariable) == kTemplateMarkerValue;
}

bool FlashPlayer::hasStartupMarker() const {
    return getVariable(kStartupMarkerVariable) == kStartupMarkerValue;
}

QSize FlashPlayer::designSize() const {
    return m_document ? m_document->designSize() : QSize();
}

bool FlashPlayer::ensureAnimation() {
    if (!m_document)
        return false;
    // A failed rebuild keeps the old animation and still clears m_stale, so the rebuild is not
    // retried on every frame.
    if (m_stale) {
        // rlottie ignores layer-level values on image layers, so bindings are applied to the document.
        std::unique_ptr<rlottie::Animation> animation = loadAnimation(*m_document);
        if (animation) {
            m_animation = std::move(animation);
            m_drawing.reset();
        } else
            logLine(QStringLiteral("movie %1: the changed variables could not be applied").arg(m_path));
        m_stale = false;
    }
    return m_animation != nullptr;
}

void FlashPlayer::render(QImage& target) {
    if (target.isNull())
        return;
    // Drawing happens only into premultiplied ARGB; other formats are rendered into a temporary
    // image, then converted, replacing the target.
    if (target.format() != QImage::Format_ARGB32_Premultiplied) {
        QImage frame = renderFrame(target.size());
        target = frame.convertToFormat(target.format());
        return;
    }
    if (!ensureAnimation()) {
        // This covers both no document and no animation.
        target.fill(Qt::transparent);
        return;
    }
    m_drawing.draw(*m_animation, size_t(frameNum()), target);
}

QImage FlashPlayer::renderFrame(QSize size) {
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    render(frame);
    return frame;
}

void FlashPlayer::setTimeSource(MovieClock::TimeSource source) {
    m_clock.setTimeSource(std::move(source));
}

void FlashPlayer::noteFrame() {
    // Without a movie the frame is -1, and nothing is emitted.
    const int frame = hasMovie() ? frameNum() : -1;
    if (frame == m_lastFrame || frame < 0)
        return;
    m_lastFrame = frame;
    Q_EMIT frameChanged(frame);
}

} // namespace orvane
