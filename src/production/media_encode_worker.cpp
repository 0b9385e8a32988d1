/*
 * Runs the two encoding stages on threads of their own. convertPictures takes each pushed picture,
 * turns it into a frame of the output size and queues it. encodeFrames writes each frame as many
 * times as asked, advances the sound after every video frame, and ends the sound once the frame
 * queue runs out. finish closes the picture queue and waits until the encoder thread sets m_done.
 * The first failure from either stage is kept in m_status by stopWith, which also abandons both
 * queues so the producer and the other stage stop.
 */
#include "production/media_encode_worker.h"

#include "production/stage_clock.h"

#include <chrono>

namespace orvane {
using namespace media;

// The threads are the last members declared, so they start only after the queues, converter and
// mutex they use have been constructed.
MediaEncodeWorker::MediaEncodeWorker(const Setup& setup)
    : m_setup(setup), m_converter(QSize(setup.width, setup.height), setup.picture),
      m_convertThread([this] { convertPictures(); }), m_encodeThread([this] { encodeFrames(); }) {}

MediaEncodeWorker::~MediaEncodeWorker() {
    m_abandoned = true; // stops the threads if finish() was never called
    m_pictureQueue.abandon();
    m_frameQueue.abandon();
    // Both joins must happen here: a std::thread destroyed while still joinable calls
    // std::terminate.
    m_convertThread.join();
    m_encodeThread.join();
}

bool MediaEncodeWorker::push(QImage picture, int frames) {
    return m_pictureQueue.push(Picture{std::move(picture), frames});
}

Status MediaEncodeWorker::finish(const std::function<void()>& tick) {
    m_pictureQueue.close();
    std::unique_lock lock(m_mutex);
    // The lock is released around tick so the encoder thread can set m_done meanwhile. m_status is
    // read only while the lock is held.
    while (!m_finished.wait_for(lock, std::chrono::milliseconds(500), [this] { return m_done; })) {
        lock.unlock();
        if (tick)
            tick();
        lock.lock();
    }
    return m_status;
}

// First stage: pictures into frames of the output size.
void MediaEncodeWorker::convertPictures() {
    bool converted = false;
    while (std::optional<Picture> picture = m_pictureQueue.pop()) {
        // A null frame asks encodeFrame to repeat the previous one. The converted flag makes sure
        // a real or black frame comes first, so m_last is set before any repeat.
        Frame frame{nullptr, picture->frames};
        if (!picture->image.isNull()) {
            const StageTimer timer(ProductionStage::ColourConversion);
            frame.frame = m_converter.convert(picture->image);
        } else if (!converted) // nothing to repeat yet
            frame.frame = m_converter.black();
        if (frame.frame)
            converted = true;
        else if (!converted || !picture->image.isNull())
            return stopWith(fail(QStringLiteral("out of memory while converting a picture for %1")
                                     .arg(m_setup.video->path())));
        if (!m_frameQueue.push(std::move(frame)))
            return;
    }
    // Closing the queue lets encodeFrames leave its loop and go on to end the sound.
    m_frameQueue.close();
}

// Second stage: the encoders and the container; the sound follows the frames.
void MediaEncodeWorker::encodeFrames() {
    Status status;
    while (std::optional<Frame> frame = m_frameQueue.pop()) {
        status = encodeFrame(*frame);
        if (!status)
            break;
        // Counts pictures, not output frames; m_frames counts output frames.
        ++m_pictures;
    }
    if (status && !m_failed && !m_abandoned)
        status = endSound();
    // stopWith runs before m_done is set, so the failure is in m_status when finish wakes.
    if (!status)
        stopWith(status);
    std::lock_guard lock(m_mutex);
    m_done = true;
    m_finished.notify_all();
}

Status MediaEncodeWorker::encodeFrame(Frame& item) {
    FramePtr frame = item.frame ? std::move(item.frame) : FramePtr(av_frame_clone(m_last.get()));
    if (!frame)
        return fail(QStringLiteral("out of memory while encoding %1").arg(m_setup.video->path()));
    for (int i = 0; i < item.frames; ++i) {
        if (Status written = m_setup.video->writeVideo(frame.get()); !written)
            return written;
        ++m_frames;
        // After every video frame the sound is advanced to the position those frames cover.
        if (m_setup.track && m_setup.audio)
            if (Status written = writeSound(m_setup.track->advanceTo(soundPosition(m_frames))); !written)
                return written;
    }
    m_last = std::move(frame);
    return Status::success();
}

// Keeps the first failure and stops both stages and the producer.
void MediaEncodeWorker::stopWith(Status status) {
    {
        std::lock_guard lock(m_mutex);
        if (m_status.ok())
            m_status = std::move(status);
    }
    m_failed = true;
    m_pictureQueue.abandon();
    m_frameQueue.abandon();
}

// Sound frames that belong to `frames` video frames, exact for any frame rate, so sound never drifts.
qint64 MediaEncodeWorker::soundPosition(qint64 frames) const {
    // Example for NTSC at 48000 Hz: 30 frames give 30 × 48000 × 1001 / 30000 = 48048. The position
    // is computed from the total each time, so truncation never adds up.
    return frames * m_setup.track->rate() * m_setup.fpsDen / m_setup.fpsNum;
}

Status MediaEncodeWorker::writeSound(const std::vector<float>& block) {
    if (block.empty())
        return Status::success();
    // A block holds two floats per sound frame, so it contains size / 2 sound frames.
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
    // A fifth of a second is 9600 sound frames at 48000 Hz.
    while (!track->soundDone() && !m_stopSound) {
        position += track->rate() / 5;
        if (Status written = writeSound(track->advanceTo(position)); !written)
            return written;
    }
    // The sound ends at the end of the files, or wherever stopSound cut the loop short.
    return writeSound(track->finish(track->soundDone() ? track->soundEnd() : position));
}

} // namespace orvane
