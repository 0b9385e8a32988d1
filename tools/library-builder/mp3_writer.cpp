/*
 * Encodes interleaved stereo float samples to an MP3 file through FFmpeg. writeMp3 sets up an MP3
 * output context and a libmp3lame encoder, feeds the samples frame by frame through encode, then
 * flushes the encoder and writes the trailer. Every FFmpeg object is owned by a unique_ptr with
 * ContextDeleter, so each early failure return frees what was made so far. Failure messages name
 * the path, the stage and FFmpeg's error text.
 */
#include "mp3_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <memory>

namespace orvane::builder {

namespace {

QString ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

// One deleter for four FFmpeg types, the overload picking the matching free call; the format
// context first closes its opened output file through avio_closep, which freeing the context does
// not do.
struct ContextDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
    void operator()(AVFrame* f) const { av_frame_free(&f); }
    void operator()(AVPacket* p) const { av_packet_free(&p); }
    void operator()(AVFormatContext* f) const {
        if (f && f->pb)
            avio_closep(&f->pb);
        avformat_free_context(f);
    }
};

// Sends one frame (or the flush, with nullptr) and writes every packet the encoder hands back.
int encode(AVCodecContext* codec, AVFrame* frame, AVPacket* packet, AVFormatContext* format,
           AVStream* stream) {
    int rc = avcodec_send_frame(codec, frame);
    // EAGAIN means the encoder wants more input and EOF means a flush has drained it; both end the
    // call as success. A failed send skips the loop and its code is returned.
    while (rc >= 0) {
        rc = avcodec_receive_packet(codec, packet);
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return 0;
        if (rc < 0)
            return rc;
        // Packet times are in the codec's 1/sampleRate units; the muxer may change the stream's
        // time base while writing the header, so they are rescaled on each write.
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        rc = av_interleaved_write_frame(format, packet);
    }
    return rc;
}

} // namespace

Status writeMp3(const QString& path, const std::vector<float>& stereo, int sampleRate, int bitRate,
                const QString& title) {
    const auto failed = [&](const QString& what, int code) {
        return fail(QStringLiteral("cannot write %1: %2 (%3)").arg(path, what, ffmpegError(code)));
    };
    const AVCodec* encoder = avcodec_find_encoder_by_name("libmp3lame");
    if (!encoder)
        return fail(QStringLiteral("cannot write %1: FFmpeg has no MP3 encoder (libmp3lame)").arg(path));
    AVFormatContext* rawFormat = nullptr;
    int rc = avformat_alloc_output_context2(&rawFormat, nullptr, "mp3", path.toUtf8().constData());
    if (rc < 0)
        return failed(QStringLiteral("no MP3 output"), rc);
    // Ownership is taken only after a successful allocation, so the failure return above has
    // nothing to free.
    std::unique_ptr<AVFormatContext, ContextDeleter> format(rawFormat);
    AVStream* stream = avformat_new_stream(format.get(), nullptr);
    std::unique_ptr<AVCodecContext, ContextDeleter> codec(avcodec_alloc_context3(encoder));
    if (!stream || !codec)
        return fail(QStringLiteral("cannot write %1: out of memory").arg(path));

    // The encoder takes planar samples; float when it offers it.
    codec->sample_fmt = AV_SAMPLE_FMT_S16P;
    // Starts from 16-bit planar and switches to float planar only if the encoder's list, ended by
    // AV_SAMPLE_FMT_NONE, offers it.
    for (const AVSampleFormat* f = encoder->sample_fmts; f && *f != AV_SAMPLE_FMT_NONE; ++f)
        if (*f == AV_SAMPLE_FMT_FLTP)
            codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    codec->sample_rate = sampleRate;
    codec->bit_rate = bitRate;
    av_channel_layout_default(&codec->ch_layout, 2);
    // A time base of one sample lets frame->pts below be the index of the frame's first sample.
    codec->time_base = AVRational{1, sampleRate};
    if (format->oformat->flags & AVFMT_GLOBALHEADER)
        codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((rc = avcodec_open2(codec.get(), encoder, nullptr)) < 0)
        return failed(QStringLiteral("the MP3 encoder does not open"), rc);
    if ((rc = avcodec_parameters_from_context(stream->codecpar, codec.get())) < 0)
        return failed(QStringLiteral("stream parameters"), rc);
    stream->time_base = codec->time_base;
    if (!title.isEmpty())
        av_dict_set(&format->metadata, "title", title.toUtf8().constData(), 0);
    if ((rc = avio_open(&format->pb, path.toUtf8().constData(), AVIO_FLAG_WRITE)) < 0)
        return failed(QStringLiteral("the file does not open"), rc);
    if ((rc = avformat_write_header(format.get(), nullptr)) < 0)
        return failed(QStringLiteral("header"), rc);

    std::unique_ptr<AVFrame, ContextDeleter> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, ContextDeleter> packet(av_packet_alloc());
    // Falls back to 1152, the sample count of an MPEG-1 Layer III frame, if the opened encoder
    // reports no frame size.
    const int frameSize = codec->frame_size > 0 ? codec->frame_size : 1152;
    // Counts sample pairs; an odd trailing float is ignored.
    const qint64 total = qint64(stereo.size() / 2);
    for (qint64 start = 0; start < total; start += frameSize) {
        // The last frame may be short: 3000 pairs with frames of 1152 give 1152, 1152 and 696.
        const int count = int(std::min<qint64>(frameSize, total - start));
        frame->nb_samples = count;
        frame->format = codec->sample_fmt;
        frame->sample_rate = sampleRate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        // A buffer is allocated for every frame and released by av_frame_unref after encoding, so
        // the next allocation finds the frame empty.
        if ((rc = av_frame_get_buffer(frame.get(), 0)) < 0)
            return failed(QStringLiteral("frame buffer"), rc);
        for (int ch = 0; ch < 2; ++ch) {
            for (int i = 0; i < count; ++i) {
                // Clamped first so the 16-bit path cannot overflow: 1.0 becomes 32767 and -1.0
                // becomes -32767.
                const float s = std::clamp(stereo[size_t((start + i) * 2 + ch)], -1.0f, 1.0f);
                if (codec->sample_fmt == AV_SAMPLE_FMT_FLTP)
                    reinterpret_cast<float*>(frame->data[ch])[i] = s;
                else
                    reinterpret_cast<int16_t*>(frame->data[ch])[i] = int16_t(s * 32767);
            }
        }
        frame->pts = start;
        if ((rc = encode(codec.get(), frame.get(), packet.get(), format.get(), stream)) < 0)
            return failed(QStringLiteral("encoding"), rc);
        av_frame_unref(frame.get());
    }
    // The null frame flushes the encoder, writing the packets it still holds before the trailer.
    if ((rc = encode(codec.get(), nullptr, packet.get(), format.get(), stream)) < 0)
        return failed(QStringLiteral("encoding"), rc);
    if ((rc = av_write_trailer(format.get())) < 0)
        return failed(QStringLiteral("trailer"), rc);
    return {};
}

} // namespace orvane::builder
