#pragma once

#include "album/result.h"
#include "production/media_audio_track.h"
#include "production/media_frame_converter.h"
#include "production/media_writer.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orvane {

// The encoding half of a conversion, on a thread of its own: colour conversion, scaling, the encoders and the
// container, with the sound made in step with the frames. The converting thread only reads pictures and
// queues them, so it can render the next frame while this one is encoded. Pictures wait in a short queue,
// so a slow encoder holds the producer back instead of filling memory.
class MediaEncodeWorker {
public:
    struct Setup {
        MediaWriter* video = nullptr; // null: no pictures
        MediaWriter* audio = nullptr; // null: no sound; may be the same writer as video
        MediaAudioTrack* track = nullptr;
        int width = 0;
        int height = 0;
        int fpsNum = 25;
        int fpsDen = 1;
    };

    explicit MediaEncodeWorker(const Setup& setup);
    ~MediaEncodeWorker();

    // Queues a picture shown for `frames` output frames (a null picture repeats the last, or black).
    // Blocks while the queue is full; false once the worker has failed.
    bool push(QImage picture, int frames);
    // No more pictures. Ends the sound with the video, or without pictures where the files end (or at once
    // after stopSound()), and waits, calling `tick` about twice a second. Returns the first failure.
    Status finish(const std::function<void()>& tick);
    // Ends an audio-only conversion at what has been made so far.
    void stopSound() { m_stopSound = true; }

    // Read from any thread.
    qint64 picturesDone() const { return m_pictures; }
    qint64 framesDone() const { return m_frames; }
    qint64 audioFramesDone() const { return m_audioFrames; }

private:
    struct Item {
        QImage picture;
        int frames = 1;
        bool end = false;
    };
    void run();
    Status encodePicture(const Item& item);
    Status writeSound(const std::vector<float>& block);
    Status endSound();
    qint64 soundPosition(qint64 frames) const;

    Setup m_setup;
    MediaFrameConverter m_converter;
    media::FramePtr m_last;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Item> m_queue;
    Status m_status;
    bool m_failed = false;
    bool m_done = false;
    std::atomic<bool> m_stopSound{false};
    std::atomic<qint64> m_pictures{0};
    std::atomic<qint64> m_frames{0};
    std::atomic<qint64> m_audioFrames{0};
    std::thread m_thread;
};

} // namespace orvane
