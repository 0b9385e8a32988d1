#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

namespace orvane {

// A music file read as interleaved signed 16-bit PCM, a few milliseconds at a time: the sound card
// pulls it in small chunks, so no song is ever decoded in one go on the GUI thread.
class MusicDecoder : public QIODevice {
    Q_OBJECT
public:
    // Opens the file and decodes its first frame, so a file that cannot be played fails here, with
    // its name. The length comes from the container, or from decoding the file once if it has none.
    static Result<std::unique_ptr<MusicDecoder>> open(const QString& path, int sampleRate, int channelCount);
    ~MusicDecoder() override;

    qint64 lengthMs() const { return m_lengthMs; }

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    MusicDecoder() = default;
    Status start(const QString& path, int sampleRate, int channelCount);
    // The next decoded frame into m_frame, feeding packets as needed; false at the end of the stream.
    bool receiveFrame();
    // Converts one more frame into m_pending; false at the end of the stream.
    bool decodeMore();
    void appendConverted(const AVFrame* frame);
    qint64 decodeAllToMeasure();
    Status restartAtBeginning();
    void release();

    QString m_path;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_resampler = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
    int m_stream = -1;
    int m_sampleRate = 44100;
    int m_channelCount = 2;
    qint64 m_lengthMs = 0;
    bool m_inputDone = false;   // no more packets: the decoder has been told to flush
    bool m_decoderDone = false; // every frame has been taken out
    QByteArray m_pending;       // converted samples not yet read
    qsizetype m_pendingOffset = 0;
};

} // namespace orvane
