/*
 * Implements EffectFrameCache with a thread pool and a hash from path to shared future. request
 * queues a decode task and stores its future at once. take waits on that future, or decodes on the
 * calling thread for a path that was never requested. clear waits for every stored future before
 * forgetting them.
 */
#include "effects/effect_frame_cache.h"

#include <QImageReader>

#include <memory>

namespace orvane {

namespace {

QImage decode(const QString& path) {
    QImageReader reader(path);
    QImage picture = reader.read();
    // A null image from an unreadable file is returned unconverted.
    if (!picture.isNull() && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture.convertTo(QImage::Format_ARGB32_Premultiplied); // the format QPainter draws fastest
    return picture;
}

} // namespace

EffectFrameCache::EffectFrameCache(int threads) {
    m_pool.setMaxThreadCount(std::max(1, threads));
}

// clear drops queued tasks that have not started, and waitForDone waits for running ones, so no
// task is still running when the destructor finishes.
EffectFrameCache::~EffectFrameCache() {
    m_pool.clear();
    m_pool.waitForDone();
}

void EffectFrameCache::request(const QString& path) {
    if (m_pictures.contains(path))
        return;
    // packaged_task cannot be copied, so it is shared through a pointer to make the pool's
    // callable copyable. The future is stored before the task starts, so take can wait on it.
    auto task = std::make_shared<std::packaged_task<QImage()>>([path] { return decode(path); });
    m_pictures.insert(path, task->get_future().share());
    m_pool.start([task] { (*task)(); });
}

QImage EffectFrameCache::take(const QString& path) {
    const auto found = m_pictures.constFind(path);
    if (found == m_pictures.constEnd()) {
        // Stored as an already-satisfied future, so a later take of the same path reuses the
        // picture instead of decoding again.
        QImage picture = decode(path);
        std::promise<QImage> ready;
        ready.set_value(picture);
        m_pictures.insert(path, ready.get_future().share());
        return picture;
    }
    return found->get();
}

void EffectFrameCache::clear() {
    // Waits for queued and running decodes, so this call blocks until each requested file has been
    // decoded.
    for (const auto& picture : std::as_const(m_pictures))
        picture.wait();
    m_pictures.clear();
}

} // namespace orvane
