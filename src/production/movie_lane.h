#pragma once

#include <QHash>
#include <QImage>
#include <QSize>
#include <QString>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace orvane {

class PreparedMovie;

// A second thread rendering movie frames while the caller draws its own: it holds its own instance of the
// movie (the animation is not shared between threads). One request at a time; every request is taken
// before the caller goes on, so the files a movie reads never change under the lane.
class MovieLane {
public:
    MovieLane();
    ~MovieLane();

    // Frame `frame` (clamped) of `movie`, built with `variables`, at `size`. `key` names the movie
    // instance: the lane builds its own copy when the key changes.
    void request(const void* key, const QString& movie, const QHash<QString, QString>& variables, int frame,
                 QSize size);
    // The requested frame, waiting for it; null when the lane could not build the movie.
    QImage take();

private:
    struct Job {
        const void* key;
        QString movie;
        QHash<QString, QString> variables;
        int frame;
        QSize size;
    };
    void work();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_job;
    std::optional<QImage> m_result;
    bool m_quit = false;
    const void* m_loadedKey = nullptr; // lane thread only
    std::unique_ptr<PreparedMovie> m_movie;
    std::thread m_thread;
};

} // namespace orvane
