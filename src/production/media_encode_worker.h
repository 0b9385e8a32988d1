#pragma once

#include "album/result.h"
#include "production/media_audio_track.h"
#include "production/media_frame_converter.h"
#include "production/media_queue.h"
#include "production/media_writer.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orvane {

// The encoding half of a conversion, on threads of its own: one converts pictures into frames (colour
// conversion, scaling), one runs the encoders and the container and makes the sound in step with the frames.
// So the converting thread can render picture n + 2 while n + 1 is converted and n encoded. Short queues
// between the stages hold a fast producer back instead of filling memory.
class MediaEncodeWorker {
public:
    struct Setup {
        MediaWriter* video = nullptr; // null: no pictures
        MediaWriter* audio = nullptr; // null: no sound; may be the same writer as video
        MediaAudioTrack* track = nullptr;
        int width = 0;
        int height = 0;
        QRect picture; // where pictures go in the frame (empty: the whole frame)
        int fpsNum = 25;
        int fpsDen = 1;
    };

    explicit MediaEncodeWorker(const Setup& setup);
    ~MediaEncodeWorker();

    // Queues a picture shown for `frames` output frames (a null picture repeats the last, or black).
    // Waits while the queue is full; false once the worker has failed.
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
    struct Picture {
        QImage image;
        int frames = 1;
    };
    struct Frame {
        media::FramePtr frame; // null: repeat the last one
        int frames = 1;
    };
    void convertPictures();
    void encodeFrames();
    Status encodeFrame(Frame& item);
    Status writeSound(const std::vector<float>& block);
    Status endSound();
    qint64 soundPosition(qint64 frames) const;
    void stopWith(Status status);

    Setup m_setup;
    MediaFrameConverter m_converter;
    media::FramePtr m_last;
    MediaQueue<Picture> m_pictureQueue{2};
    MediaQueue<Frame> m_frameQueue{2};
    std::mutex m_mutex;
    std::condition_variable m_finished;
    Status m_status;
    bool m_done = false;
    std::atomic<bool> m_abandoned{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_stopSound{false};
    std::atomic<qint64> m_pictures{0};
    std::atomic<qint64> m_frames{0};
    std::atomic<qint64> m_audioFrames{0};
    std::thread m_convertThread;
    std::thread m_encodeThread;
};

} // namespace orvane
