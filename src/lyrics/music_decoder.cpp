#include "lyrics/music_decoder.h"

#include "library/ffmpeg_log.h"

#include "lyrics/music_probe.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace orvane {
namespace {

QString averror(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

} // namespace

Result<std::unique_ptr<MusicDecoder>> MusicDecoder::open(const QString& path, int sampleRate,
                                                         int channelCount) {
    std::unique_ptr<MusicDecoder> decoder(new MusicDecoder);
    if (Status started = decoder->start(path, sampleRate, channelCount); !started)
        return fail(started.error());
    if (decoder->m_lengthMs <= 0) {
        // No duration in the container: count the samples once, then start again from the top.
        const qint64 measured = decoder->decodeAllToMeasure();
        if (Status restarted = decoder->restartAtBeginning(); !restarted)
            return fail(restarted.error());
        decoder->m_lengthMs = measured;
    }
    decoder->QIODevice::open(QIODevice::ReadOnly);
    return decoder;
}

MusicDecoder::~MusicDecoder() {
    release();
}

void MusicDecoder::release() {
    av_frame_free(&m_frame);
    av_packet_free(&m_packet);
    swr_free(&m_resampler);
    avcodec_free_context(&m_codec);
    avformat_close_input(&m_format);
    m_stream = -1;
    m_inputDone = m_decoderDone = false;
    m_pending.clear();
    m_pendingOffset = 0;
}

Status MusicDecoder::start(const QString& path, int sampleRate, int channelCount) {
    m_path = path;
    m_sampleRate = sampleRate;
    m_channelCount = channelCount;
    m_lengthMs = 0;
    const auto failure = [&path](const QString& why) {
        return fail(QStringLiteral("cannot play the music file %1: %2").arg(path, why));
    };
    if (!QFileInfo(path).isFile())
        return failure(QStringLiteral("no such file"));
    const QByteArray encodedPath = path.toUtf8();
    quietFfmpegLog();
    if (int rc = avformat_open_input(&m_format, encodedPath.constData(), nullptr, nullptr); rc < 0)
        return failure(averror(rc));
    if (int rc = avformat_find_stream_info(m_format, nullptr); rc < 0)
        return failure(averror(rc));
    const AVCodec* codec = nullptr;
    m_stream = av_find_best_stream(m_format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (m_stream < 0 || !codec)
        return failure(QStringLiteral("no sound in it"));
    const AVStream* stream = m_format->streams[m_stream];
    m_codec = avcodec_alloc_context3(codec);
    if (!m_codec || avcodec_parameters_to_context(m_codec, stream->codecpar) < 0)
        return failure(QStringLiteral("out of memory"));
    if (int rc = avcodec_open2(m_codec, codec, nullptr); rc < 0)
        return failure(averror(rc));

    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channelCount);
    int rc = swr_alloc_set_opts2(&m_resampler, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &m_codec->ch_layout,
                                 m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || (rc = swr_init(m_resampler)) < 0)
        return failure(averror(rc));
    m_packet = av_packet_alloc();
    m_frame = av_frame_alloc();
    if (!m_packet || !m_frame)
        return failure(QStringLiteral("out of memory"));

    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        m_lengthMs = av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    else if (m_format->duration != AV_NOPTS_VALUE && m_format->duration > 0)
        m_lengthMs = m_format->duration / (AV_TIME_BASE / 1000);
    // A length guessed from the first frame's bit rate (VBR without header) can be seconds off: the import's
    // probe sums the packets instead, so the list and the player agree.
    if (m_format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE)
        if (const Result<qint64> summed = musicLengthMs(path))
            m_lengthMs = *summed;

    // A file the decoder cannot make one frame of is refused now, not when the album plays.
    if (!decodeMore())
        return failure(QStringLiteral("no sound could be decoded"));
    return Status::success();
}

bool MusicDecoder::receiveFrame() {
    while (!m_decoderDone) {
        const int received = avcodec_receive_frame(m_codec, m_frame);
        if (received == 0)
            return true;
        if (received != AVERROR(EAGAIN) || m_inputDone) {
            m_decoderDone = true; // end of stream, or a decoder that cannot go on: the song ends here
            return false;
        }
        if (av_read_frame(m_format, m_packet) < 0) {
            avcodec_send_packet(m_codec, nullptr);
            m_inputDone = true;
            continue;
        }
        if (m_packet->stream_index == m_stream)
            avcodec_send_packet(m_codec, m_packet); // a damaged packet is skipped, as players do
        av_packet_unref(m_packet);
    }
    return false;
}

bool MusicDecoder::decodeMore() {
    if (m_decoderDone)
        return false;
    if (!receiveFrame()) {
        appendConverted(nullptr);
        return false;
    }
    appendConverted(m_frame);
    av_frame_unref(m_frame);
    return true;
}

void MusicDecoder::appendConverted(const AVFrame* frame) {
    // A null frame drains what the resampler still holds.
    const int inSamples = frame ? frame->nb_samples : 0;
    const int outCapacity = swr_get_out_samples(m_resampler, inSamples);
    if (outCapacity <= 0)
        return;
    if (m_pendingOffset > 0) {
        m_pending.remove(0, m_pendingOffset);
        m_pendingOffset = 0;
    }
    const qsizetype bytesPerSample = qsizetype(m_channelCount) * 2;
    const qsizetype oldSize = m_pending.size();
    m_pending.resize(oldSize + outCapacity * bytesPerSample);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_pending.data() + oldSize);
    const int converted =
        swr_convert(m_resampler, &out, outCapacity,
                    frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr, inSamples);
    m_pending.resize(oldSize + std::max(0, converted) * bytesPerSample);
}

qint64 MusicDecoder::decodeAllToMeasure() {
    // The first frame has been converted already; the rest is only counted.
    const qint64 bytesPerSecond = qint64(m_sampleRate) * m_channelCount * 2;
    qint64 ms = m_pending.size() * 1000 / std::max<qint64>(1, bytesPerSecond);
    qint64 samples = 0;
    while (receiveFrame()) {
        samples += m_frame->nb_samples;
        av_frame_unref(m_frame);
    }
    return ms + samples * 1000 / std::max(1, m_codec->sample_rate);
}

Status MusicDecoder::restartAtBeginning() {
    // Reopening is the one way back to the start that every container supports.
    const QString path = m_path;
    release();
    return start(path, m_sampleRate, m_channelCount);
}

bool MusicDecoder::atEnd() const {
    return m_decoderDone && m_pendingOffset >= m_pending.size();
}

qint64 MusicDecoder::bytesAvailable() const {
    return m_pending.size() - m_pendingOffset + QIODevice::bytesAvailable();
}

qint64 MusicDecoder::readData(char* data, qint64 maxSize) {
    // Fill what the sink asks for: handing it one frame per call would let its buffer run dry.
    while (m_pending.size() - m_pendingOffset < maxSize && decodeMore())
        continue;
    const qint64 count = std::min<qint64>(maxSize, m_pending.size() - m_pendingOffset);
    if (count <= 0)
        return 0;
    std::memcpy(data, m_pending.constData() + m_pendingOffset, size_t(count));
    m_pendingOffset += count;
    return count;
}

} // namespace orvane
