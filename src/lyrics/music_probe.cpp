/*
 * Probes a music file with FFmpeg. It opens the container, takes the best audio stream and its
 * decoder, and reads a container length. It then reads packets, summing their durations and
 * decoding until one frame comes out. Deleter structs tie each FFmpeg object to a unique_ptr, so
 * every early return frees what was opened.
 */
#include "lyrics/music_probe.h"

#include "library/ffmpeg_log.h"

#include "library/clock.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <QFileInfo>

#include <memory>

namespace orvane {
namespace {

// A file that never yields a frame within this many packets is not taken for music.
constexpr int kPacketsToFirstFrame = 200;

// The FFmpeg free calls take the pointer's address, so each deleter passes them a local copy.
struct FormatCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
struct CodecFreer {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};

QString ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

Failure unreadable(const QString& path, const QString& reason) {
    return fail(QStringLiteral("%1: %2").arg(path, reason));
}

} // namespace

Result<qint64> musicLengthMs(const QString& path) {
    const QFileInfo info(path);
    if (!info.isFile())
        return unreadable(path, QStringLiteral("no such file"));
    if (info.size() == 0)
        return unreadable(path, QStringLiteral("the file is empty"));

    AVFormatContext* rawFormat = nullptr;
    const QByteArray encodedPath = path.toUtf8();
    quietFfmpegLog();
    if (int rc = avformat_open_input(&rawFormat, encodedPath.constData(), nullptr, nullptr); rc < 0)
        return unreadable(path, ffmpegError(rc));
    // Ownership is taken only once the open succeeded.
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if (int rc = avformat_find_stream_info(format.get(), nullptr); rc < 0)
        return unreadable(path, ffmpegError(rc));
    const AVCodec* codec = nullptr;
    // Also returns the stream's decoder in codec.
    const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec)
        return unreadable(path, QStringLiteral("no audio stream"));
    AVStream* stream = format->streams[streamIndex];

    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder || avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0 ||
        avcodec_open2(decoder.get(), codec, nullptr) < 0)
        return unreadable(path, QStringLiteral("no decoder for its audio"));

    qint64 containerMs = -1;
    // Stream duration is in the stream's time base, so 10,584,000 ticks of 1/44100 s give 240000
    // ms. Container duration is in AV_TIME_BASE units, so 240,000,000 divided by 1000 gives 240000
    // ms.
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        containerMs = av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    else if (format->duration != AV_NOPTS_VALUE && format->duration > 0)
        containerMs = format->duration / (AV_TIME_BASE / 1000);
    // With no container length, or one FFmpeg estimated from bit rate, the summed packet durations
    // are used instead.
    const bool lengthGuessed =
        containerMs < 0 || format->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    bool decoded = false;
    int packetsTried = 0;
    qint64 summed = 0; // in the stream's time base
    while (av_read_frame(format.get(), packet.get()) >= 0) {
        if (packet->stream_index == streamIndex) {
            summed += packet->duration;
            // Through the short-circuit, packetsTried counts only while no frame has decoded.
            // After the first frame the loop only sums durations.
            if (!decoded && ++packetsTried <= kPacketsToFirstFrame &&
                avcodec_send_packet(decoder.get(), packet.get()) >= 0)
                decoded = avcodec_receive_frame(decoder.get(), frame.get()) >= 0 && frame->nb_samples > 0;
        }
        av_packet_unref(packet.get());
        // A trusted container length ends the read at the first frame, while a guessed one reads
        // every packet so the sum is complete.
        if (decoded && !lengthGuessed)
            break;
        if (!decoded && packetsTried >= kPacketsToFirstFrame)
            break;
    }
    if (!decoded) {
        // A decoder holding back its first frame gives it up on the flush.
        avcodec_send_packet(decoder.get(), nullptr);
        decoded = avcodec_receive_frame(decoder.get(), frame.get()) >= 0 && frame->nb_samples > 0;
    }
    if (!decoded)
        return unreadable(path, QStringLiteral("no decodable audio frame"));

    // A zero sum falls back to the container length, if there is one.
    if (lengthGuessed && summed > 0)
        return av_rescale_q(summed, stream->time_base, AVRational{1, 1000});
    if (containerMs >= 0)
        return containerMs;
    return unreadable(path, QStringLiteral("no length"));
}

QString musicDurationText(qint64 lengthMs) {
    // Integer division drops the milliseconds, so 247,999 ms shows as 247 s.
    return secondsToClock(lengthMs / 1000).longText();
}

} // namespace orvane
