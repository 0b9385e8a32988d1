/*
 * Runs one worker thread that takes a single pending job (movie key, frame, size), renders that
 * frame with the lane's own movie, and posts the image. One mutex and one condition variable carry
 * the jobs, the results and the quit flag. The caller must call take() after each request(),
 * because take() waits for a result. The thread starts in the constructor and is joined in the
 * destructor.
 */
#include "production/movie_lane.h"

#include "playback/prepared_movie.h"
#include "production/stage_clock.h"

namespace orvane {

MovieLane::MovieLane() : m_thread([this] { work(); }) {}

MovieLane::~MovieLane() {
    {
        const std::lock_guard lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void MovieLane::request(const void* key, std::unique_ptr<PreparedMovie> movie, int frame, QSize size) {
    {
        const std::lock_guard lock(m_mutex);
        m_job = Job{key, std::move(movie), frame, size};
        // A result still waiting from an earlier request is dropped, so take() waits for this
        // request's frame.
        m_result.reset();
    }
    m_wake.notify_all();
}

QImage MovieLane::take() {
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_result.has_value(); });
    QImage image = std::move(*m_result);
    m_result.reset();
    return image;
}

void MovieLane::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || m_job.has_value(); });
            // Quit is checked before the job, so a job still pending at destruction is never
            // rendered.
            if (m_quit)
                break;
            job = std::move(*m_job);
            m_job.reset();
        }
        // The movie is replaced only when the key changes. With the same key, the job's movie is
        // dropped unrendered, and the lane's twin keeps its drawing state.
        if (job.key != m_loadedKey) {
            m_movie = std::move(job.movie);
            m_loadedKey = job.key;
        }
        QImage image;
        if (m_movie) {
            const StageTimer timer(ProductionStage::MovieDrawing);
            image = m_movie->renderFrame(job.frame, job.size);
        }
        {
            const std::lock_guard lock(m_mutex);
            m_result = std::move(image);
        }
        m_wake.notify_all();
    }
    // The movie is released on the lane thread before join() returns, after the last render.
    m_movie.reset();
}

} // namespace orvane
