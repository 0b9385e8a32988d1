/*
 * Opens an audio file with FFmpeg and decodes it on demand into interleaved float stereo at a
 * fixed output rate. open() builds the chain of input, codec and length estimate. It then runs one
 * refill() up front, so a file that yields no sound fails at once. read() copies from m_buffer and
 * calls refill() when the buffer runs dry. refill() pumps packets through the codec and hands each
 * decoded frame to convert(), which appends resampled samples to m_buffer. drainResampler()
 * flushes the samples a resampler holds back, both at a format change and at end of file.
 */
#include "production/media_audio_reader.h"

#include "album/log.h"
#include "production/media_ffmpeg.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cstring>

namespace orvane {
using namespace media;

namespace {

// Buffer positions count floats, two per frame; read() and convert() scale by this, and convert()
// always asks the resampler for stereo, so the two must agree.
constexpr int kOutputChannels = 2;

Result<InputPtr> openInput(const QString& path, int& streamIndex) {
    quietFfmpegLog();
    AVFormatContext* raw = nullptr;
    const int opened = avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr);
    // What FFmpeg says of a file that is there but holds something else means nothing to a user.
    const QString noSound =
        QStringLiteral("cannot read the audio file %1: it is not a sound file FFmpeg can read");
    // Invalid data or an invalid argument gets the plain message; any other failure, such as a
    // missing file, carries FFmpeg's own error text.
    if (opened == AVERROR_INVALIDDATA || opened == AVERROR(EINVAL))
        return fail(noSound.arg(path));
    if (opened < 0)
        return fail(QStringLiteral("cannot read the audio file %1: %2").arg(path, ffmpegError(opened)));
    // Wrapped before stream probing so the context is released on every early return below.
    InputPtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return fail(noSound.arg(path));
    // av_find_best_stream returns a negative error code when the file has no audio stream, which
    // is why the sign is tested.
    streamIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (streamIndex < 0)
        return fail(QStringLiteral("cannot read the audio file %1: it holds no sound").arg(path));
    return input;
}

// Length in frames at rate: the stream duration rescaled from its time base, else the container
// duration in AV_TIME_BASE units, else 0 for unknown. E.g. a stream with time base 1/44100 and
// duration 441000 at rate 48000 gives 480000; a container duration of 180000000 at rate 48000
// gives 8640000.
qint64 lengthAt(const AVFormatContext* input, const AVStream* stream, int rate) {
    if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        return av_rescale_q(stream->duration, stream->time_base, AVRational{1, rate});
    if (input->duration > 0)
        return av_rescale(input->duration, rate, AV_TIME_BASE);
    return 0;
}

} // namespace

// Decoder state kept out of the header; frame and packet are allocated once and reused by every
// refill().
struct MediaAudioReader::Decoder {
    InputPtr input;
    CodecPtr codec;
    ResamplerPtr resampler;
    FramePtr frame{av_frame_alloc()};
    PacketPtr packet{av_packet_alloc()};
    // Set by openInput() to the chosen audio stream; packets from other streams are ignored.
    int streamIndex = -1;
    // The input side the resampler was set up for; a change mid-file sets it up again.
    int inRate = 0;
    int inFormat = -1;
    AVChannelLayout inLayout{};
};

MediaAudioReader::MediaAudioReader(QString path, int outputRate)
    : m_path(std::move(path)), m_outputRate(outputRate), m_decoder(std::make_unique<Decoder>()) {}

// The smart pointers free the FFmpeg contexts; only inLayout, a plain struct that may own a
// channel map, must be released by hand.
MediaAudioReader::~MediaAudioReader() {
    if (m_decoder)
        av_channel_layout_uninit(&m_decoder->inLayout);
}

// Steps run in order: open the input, find a decoder for the stream's codec, copy the stream
// parameters into a codec context, open it, estimate the length, and decode until the first
// samples. Any failure returns an error naming the file, and the partly built reader is destroyed.
Result<std::unique_ptr<MediaAudioReader>> MediaAudioReader::open(const QString& path, int outputRate) {
    std::unique_ptr<MediaAudioReader> reader(new MediaAudioReader(path, outputRate));
    Decoder& d = *reader->m_decoder;
    Result<InputPtr> input = openInput(path, d.streamIndex);
    if (!input)
        return fail(input.error());
    d.input = std::move(input.value());
    const AVStream* stream = d.input->streams[d.streamIndex];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!decoder)
        return fail(QStringLiteral("cannot read the audio file %1: no decoder for its sound (%2)")
                        .arg(path, QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id))));
    d.codec.reset(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(d.codec.get(), stream->codecpar);
    // Tells the decoder which units the packet timestamps use.
    d.codec->pkt_timebase = stream->time_base;
    if (const int opened = avcodec_open2(d.codec.get(), decoder, nullptr); opened < 0)
        return fail(QStringLiteral("cannot read the audio file %1: %2").arg(path, ffmpegError(opened)));
    reader->m_estimatedFrames = lengthAt(d.input.get(), stream, outputRate);
    // On success this also leaves the first decoded samples in m_buffer, so the first read()
    // starts with data.
    if (!reader->refill()) // a file that decodes to nothing is as good as unreadable
        return fail(
            QStringLiteral("cannot read the audio file %1: no sound could be decoded from it").arg(path));
    return reader;
}

// Copies whole frames from m_buffer at m_bufferOffset and refills when it is empty. E.g. asked for
// 1000 frames with 600 buffered: copies 600, refills, copies 400, and leaves the rest for the next
// call. Once m_finished is set, refill() is not called again and every later call returns 0.
qint64 MediaAudioReader::read(float* interleaved, qint64 frames) {
    qint64 done = 0;
    while (done < frames) {
        const size_t available = (m_buffer.size() - m_bufferOffset) / kOutputChannels;
        if (available == 0) {
            // refill() decodes only while m_buffer is empty, so the buffer must be cleared first.
            m_buffer.clear();
            m_bufferOffset = 0;
            if (m_finished || !refill()) {
                m_finished = true;
                break;
            }
            continue;
        }
        const size_t take = std::min<size_t>(available, size_t(frames - done));
        std::memcpy(interleaved + done * kOutputChannels, m_buffer.data() + m_bufferOffset,
                    take * kOutputChannels * sizeof(float));
        m_bufferOffset += take * kOutputChannels;
        done += qint64(take);
    }
    return done;
}

// Decodes until some converted frames are buffered; false when the file has nothing more.
bool MediaAudioReader::refill() {
    Decoder& d = *m_decoder;
    while (m_buffer.empty()) {
        // Frames are taken from the codec before new packets are sent, because one packet can
        // yield several frames. The loop ends as soon as convert() has appended anything.
        const int received = avcodec_receive_frame(d.codec.get(), d.frame.get());
        if (received == 0) {
            convert(d.frame.get());
            av_frame_unref(d.frame.get());
            continue;
        }
        // The codec reports EOF only after the null flush packet below; the resampler's tail is
        // then appended, and the result says whether any sound is left.
        if (received == AVERROR_EOF) {
            drainResampler();
            return !m_buffer.empty();
        }
        if (received != AVERROR(EAGAIN)) { // a damaged frame: go on with the next packet
            ++m_skippedPackets;
        }
        // After the input ends, no more packets are read; the loop keeps receiving until the codec
        // reports EOF.
        if (m_inputDone) {
            avcodec_send_packet(d.codec.get(), nullptr);
            continue;
        }
        // A read error other than EOF is logged and treated as the end of input, so a truncated
        // file plays up to the break.
        const int readResult = av_read_frame(d.input.get(), d.packet.get());
        if (readResult < 0) {
            if (readResult != AVERROR_EOF)
                logLine(QStringLiteral("audio file %1 ends early: %2").arg(m_path, ffmpegError(readResult)));
            m_inputDone = true;
            avcodec_send_packet(d.codec.get(), nullptr);
            continue;
        }
        // Packets from other streams are dropped, and a packet the codec refuses is counted. Each
        // packet is unreferenced either way, so the packet can be reused.
        if (d.packet->stream_index == d.streamIndex && avcodec_send_packet(d.codec.get(), d.packet.get()) < 0)
            ++m_skippedPackets;
        av_packet_unref(d.packet.get());
    }
    return true;
}

// A frame whose channel order is unspecified, or that has no channel count, gets the default
// layout for its count (at least 1). The resampler is rebuilt when it is missing or when the
// frame's rate, format or layout differs. The old resampler is drained first, so its held samples
// stay in order before the new ones.
bool MediaAudioReader::convert(const void* framePointer) {
    Decoder& d = *m_decoder;
    const AVFrame* frame = static_cast<const AVFrame*>(framePointer);
    AVChannelLayout layout{};
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || frame->ch_layout.nb_channels <= 0)
        av_channel_layout_default(&layout, std::max(1, frame->ch_layout.nb_channels));
    else
        av_channel_layout_copy(&layout, &frame->ch_layout);
    const bool changed = !d.resampler || d.inRate != frame->sample_rate || d.inFormat != frame->format ||
                         av_channel_layout_compare(&layout, &d.inLayout) != 0;
    if (changed) {
        if (d.resampler)
            drainResampler();
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        SwrContext* raw = nullptr;
        swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, m_outputRate, &layout,
                            AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
        d.resampler.reset(raw);
        // swr_set_matrix takes effect only before swr_init, hence its place here.
        if (layout.nb_channels == 1) { // mono on both speakers at its own level, not 3 dB lower
            const double matrix[2] = {1.0, 1.0};
            swr_set_matrix(raw, matrix, 1);
        }
        // On failure the frame is dropped and counted; the resampler stays null, so the next frame
        // tries again.
        if (!raw || swr_init(raw) < 0) {
            d.resampler.reset();
            av_channel_layout_uninit(&layout);
            ++m_skippedPackets;
            return false;
        }
        d.inRate = frame->sample_rate;
        d.inFormat = frame->format;
        // The old layout is released before the copy so its channel map is not leaked.
        av_channel_layout_uninit(&d.inLayout);
        av_channel_layout_copy(&d.inLayout, &layout);
    }
    av_channel_layout_uninit(&layout);
    // swr_get_out_samples gives an upper bound that includes samples held from earlier calls. The
    // buffer grows by that bound, then shrinks to what swr_convert actually made; an error leaves
    // the buffer as it was.
    const int room = swr_get_out_samples(d.resampler.get(), frame->nb_samples);
    if (room <= 0)
        return true;
    const size_t start = m_buffer.size();
    m_buffer.resize(start + size_t(room) * kOutputChannels);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_buffer.data() + start);
    const int made = swr_convert(d.resampler.get(), &out, room,
                                 const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    m_buffer.resize(start + size_t(std::max(made, 0)) * kOutputChannels);
    return made >= 0;
}

// The resampler holds back a few samples for its filter; they belong to the file's end.
void MediaAudioReader::drainResampler() {
    // Converts with no input until the resampler reports nothing more, then drops it so the next
    // convert() builds a fresh one.
    Decoder& d = *m_decoder;
    if (!d.resampler)
        return;
    for (;;) {
        const int room = swr_get_out_samples(d.resampler.get(), 0);
        if (room <= 0)
            break;
        const size_t start = m_buffer.size();
        m_buffer.resize(start + size_t(room) * kOutputChannels);
        uint8_t* out = reinterpret_cast<uint8_t*>(m_buffer.data() + start);
        const int made = swr_convert(d.resampler.get(), &out, room, nullptr, 0);
        m_buffer.resize(start + size_t(std::max(made, 0)) * kOutputChannels);
        // Stops when the resampler gives room but produces nothing, which would otherwise loop
        // forever.
        if (made <= 0)
            break;
    }
    d.resampler.reset();
}

// Reads only the headers without decoding; 0 means neither the stream nor the container states a
// duration.
Result<qint64> probeAudioLength(const QString& path, int rate) {
    int streamIndex = -1;
    Result<InputPtr> input = openInput(path, streamIndex);
    if (!input)
        return fail(input.error());
    return lengthAt(input->get(), (*input)->streams[streamIndex], rate);
}

} // namespace orvane
