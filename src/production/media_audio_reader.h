#pragma once

#include "album/result.h"

#include <QString>

#include <memory>
#include <vector>

namespace orvane {

// One audio file decoded with FFmpeg (MP3 and whatever else it reads) and resampled to interleaved float
// stereo at the output rate. Mono plays at full level on both channels.
class MediaAudioReader {
public:
    ~MediaAudioReader();

    // Fails with a message naming the file when it cannot be opened or holds no sound.
    static Result<std::unique_ptr<MediaAudioReader>> open(const QString& path, int outputRate);

    // Up to `frames` stereo frames into `interleaved`; fewer only at the end of the file, 0 when it is done.
    qint64 read(float* interleaved, qint64 frames);

    const QString& path() const { return m_path; }
    int outputRate() const { return m_outputRate; }
    // Length from the file's header, in frames at the output rate (an estimate for some MP3 files).
    qint64 estimatedFrames() const { return m_estimatedFrames; }
    // Packets the decoder refused (damaged data is skipped, as players do).
    int skippedPackets() const { return m_skippedPackets; }

private:
    struct Decoder;
    MediaAudioReader(QString path, int outputRate);
    bool refill();
    bool convert(const void* frame);
    void drainResampler();

    QString m_path;
    int m_outputRate;
    qint64 m_estimatedFrames = 0;
    int m_skippedPackets = 0;
    std::unique_ptr<Decoder> m_decoder;
    std::vector<float> m_buffer; // converted frames not yet handed out
    size_t m_bufferOffset = 0;   // in floats
    bool m_inputDone = false;
    bool m_finished = false;
};

// Length of an audio file in samples per channel at `rate`, from its header.
Result<qint64> probeAudioLength(const QString& path, int rate);

} // namespace orvane
