#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <future>

namespace orvane {

// Effect frame pictures decoded ahead on worker threads: each file is decoded once while it is wanted and
// handed out as a shared QImage. A file that cannot be read gives a null image.
class EffectFrameCache {
public:
    explicit EffectFrameCache(int threads = 2);
    ~EffectFrameCache();
    EffectFrameCache(const EffectFrameCache&) = delete;
    EffectFrameCache& operator=(const EffectFrameCache&) = delete;

    // Starts decoding the file unless it is decoded or on its way.
    void request(const QString& path);
    // The decoded picture, waiting for it if needed (decoding it here when it was never requested).
    QImage take(const QString& path);
    // Forgets every file for which keep(path) is false.
    template <typename Keep> void retainOnly(Keep keep) {
        for (auto it = m_pictures.begin(); it != m_pictures.end();)
            it = keep(it.key()) ? std::next(it) : m_pictures.erase(it);
    }
    void clear();
    qsizetype size() const { return m_pictures.size(); }

private:
    QThreadPool m_pool;
    QHash<QString, std::shared_future<QImage>> m_pictures;
};

} // namespace orvane
