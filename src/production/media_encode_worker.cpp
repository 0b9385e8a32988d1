#include "production/media_encode_worker.h"

#include <chrono>

namespace orvane {
using namespace media;

namespace {
constexpr size_t kQueueLength = 3; // pictures waiting; a 1920×1088 picture is 8 MB
}

MediaEncodeWorker::MediaEncodeWorker(const Setup& setup)
    : m_setup(setup), m_converter(setup.width, setup.height), m_thread([this] { run(); }) {}

MediaEncodeWorker::~MediaEncodeWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_failed = true; // stops the thread if finish() was never called
        m_queue.clear();
        m_queue.push_back(Item{QImage(), 0, true});
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool MediaEncodeWorker::push(QImage picture, int frames) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_failed || m_queue.size() < kQueueLength; });
    if (m_failed)
        return false;
    m_queue.push_back(Item{std::move(picture), frames, false});
    lock.unlock();
    m_changed.notify_all();
    return true;
}

Status MediaEncodeWorker::finish(const std::function<void()>& tick) {
    std::unique_lock lock(m_mutex);
    m_queue.push_back(Item{QImage(), 0, true});
    m_changed.notify_all();
    while (!m_changed.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_done; })) {
        lock.unlock();
        if (tick)
            tick();
        lock.lock();
    }
    return m_status;
}

void MediaEncodeWorker::run() {
    Status status;
    for (;;) {
        Item item;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_queue.empty(); });
            item = std::move(m_queue.front());
            m_queue.pop_front();
        }
        m_changed.notify_all();
        if (item.end)
            break;
        status = encodePicture(item);
        if (!status)
            break;
        ++m_pictures;
    }
    bool abandoned = false;
    {
        std::lock_guard lock(m_mutex);
        abandoned = m_failed;
    }
    if (status && !abandoned)
        status = endSound();
    std::lock_guard lock(m_mutex);
    m_status = status;
    m_failed = m_failed || !status.ok();
    m_done = true;
    m_queue.clear();
    m_changed.notify_all();
}

Status MediaEncodeWorker::encodePicture(const Item& item) {
    FramePtr frame;
    if (!item.picture.isNull())
        frame = m_converter.convert(item.picture);
    else if (m_last)
        frame.reset(av_frame_clone(m_last.get()));
    else
        frame = m_converter.black();
    if (!frame)
        return fail(QStringLiteral("out of memory while encoding %1").arg(m_setup.video->path()));
    for (int i = 0; i < item.frames; ++i) {
        if (Status written = m_setup.video->writeVideo(frame.get()); !written)
            return written;
        ++m_frames;
        if (m_setup.track && m_setup.audio)
            if (Status written = writeSound(m_setup.track->advanceTo(soundPosition(m_frames))); !written)
                return written;
    }
    m_last = std::move(frame);
    return Status::success();
}

// Sound frames that belong to `frames` video frames, exact for any frame rate, so sound never drifts.
qint64 MediaEncodeWorker::soundPosition(qint64 frames) const {
    return frames * m_setup.track->rate() * m_setup.fpsDen / m_setup.fpsNum;
}

Status MediaEncodeWorker::writeSound(const std::vector<float>& block) {
    if (block.empty())
        return Status::success();
    Status written = m_setup.audio->writeAudio(block.data(), qint64(block.size() / 2));
    m_audioFrames += qint64(block.size() / 2);
    return written;
}

Status MediaEncodeWorker::endSound() {
    MediaAudioTrack* track = m_setup.track;
    if (!track || !m_setup.audio)
        return Status::success();
    if (m_setup.video)
        return writeSound(track->finish(soundPosition(m_frames)));
    // Sound only: read on to the end of the files, a fifth of a second at a time.
    qint64 position = track->handedOut();
    while (!track->soundDone() && !m_stopSound) {
        position += track->rate() / 5;
        if (Status written = writeSound(track->advanceTo(position)); !written)
            return written;
    }
    return writeSound(track->finish(track->soundDone() ? track->soundEnd() : position));
}

} // namespace orvane
