#pragma once

#include <QImage>
#include <QSize>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace orvane {

class PreparedMovie;

// A second thread rendering movie frames while the caller draws its own: it draws with a twin of the
// caller's movie (PreparedMovie::twin: the pictures are shared, the drawing state is the lane's own). One
// request at a time; every request is taken before the caller goes on.
class MovieLane {
public:
    MovieLane();
    ~MovieLane();

    // Frame `frame` (clamped) at `size` of the movie `key` names. When the key changes, `movie` is the
    // lane's movie from then on (null: none, and the lane's frames are null); otherwise it is not used.
    void request(const void* key, std::unique_ptr<PreparedMovie> movie, int frame, QSize size);
    // The requested frame, waiting for it; null when the lane could not build the movie.
    QImage take();

private:
    struct Job {
        const void* key;
        std::unique_ptr<PreparedMovie> movie;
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
