#pragma once

#include "album/result.h"
#include "production/media_ffmpeg.h"
#include "production/media_format.h"

#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace orvane {

// One output file: a container with a video stream, an audio stream or both. It is written under
// "<name>.part" and takes its real name only when finish() succeeds, so a failed conversion leaves neither
// a file that looks complete nor a damaged copy of an older file of that name. An existing target must be a
// regular file (a folder, device, pipe or socket is refused); a symbolic link is written through.
class MediaWriter {
public:
    ~MediaWriter();
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // pictureShape: size of the pictures; the stream's display aspect follows from it (see placePicture;
    // empty: square pixels).
    // A failure because the disk is full sets *diskFull.
    static Result<std::unique_ptr<MediaWriter>> open(const MediaOutputFormat& format, const QString& path,
                                                     bool withVideo, bool withAudio, QSize pictureShape,
                                                     bool* diskFull = nullptr);

    // The next video frame; its time stamp is the number of frames written before it.
    Status writeVideo(AVFrame* frame);
    // Interleaved float stereo at the format's audio rate.
    Status writeAudio(const float* interleaved, qint64 frames);
    // Drains the encoders, closes the file and gives it its name.
    Status finish();
    // Closes and removes the partial file.
    void discard();

    const QString& path() const { return m_path; }
    bool hasVideo() const { return bool(m_video); }
    bool hasAudio() const { return bool(m_audio); }
    qint64 videoFrames() const { return m_videoFrames; }
    qint64 audioFrames() const { return m_audioFrames; }
    // A write failed because the disk (or the user's quota) is full.
    bool diskFull() const { return m_diskFull; }

private:
    MediaWriter(QString path, QString target);
    Status openVideo(const MediaOutputFormat& format, QSize pictureShape);
    Status openAudio(const MediaOutputFormat& format);
    Status encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    Status encodeAudioFrames(bool last);
    Status failed(const QString& what, int code);

    QString m_path;   // as the caller named it, for messages
    QString m_target; // the file written: m_path, or where a link at m_path points
    QString m_partialPath;
    AVFormatContext* m_output = nullptr;
    media::CodecPtr m_video;
    media::CodecPtr m_audio;
    AVStream* m_videoStream = nullptr;
    AVStream* m_audioStream = nullptr;
    media::PacketPtr m_packet;
    std::vector<float> m_audioQueue; // interleaved frames waiting for a full encoder frame
    int m_audioFrameSize = 1152;
    qint64 m_videoFrames = 0;
    qint64 m_audioFrames = 0;
    bool m_mendAudioStamps = false;
    bool m_created = false; // the partial file is ours to remove
    bool m_done = false;
    bool m_diskFull = false;
};

} // namespace orvane
