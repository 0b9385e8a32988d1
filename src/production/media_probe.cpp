/*
 * Opens a media file with FFmpeg, reads every packet to measure its best video and audio streams,
 * and fills a MediaProbe with each stream's codec, shape, rate, packet count and start and end
 * times. Packets of other streams are read but not counted. summary then turns the probe into one
 * log line whose length is the longer stream's span.
 */
#include "production/media_probe.h"

#include "production/media_ffmpeg.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace orvane {
using namespace media;

namespace {

// Starting first at the largest value and last at the smallest lets the first timed packet win
// both comparisons; a span with no timed packets keeps these extremes.
struct Span {
    qint64 first = std::numeric_limits<qint64>::max();
    qint64 last = std::numeric_limits<qint64>::min(); // end of the latest packet
    qint64 packets = 0;
};

// Stream ticks to seconds: 180000 ticks in a 1/90000 time base give 2.0.
double seconds(qint64 value, AVRational base) {
    return double(value) * base.num / base.den;
}

} // namespace

Result<MediaProbe> probeMediaFile(const QString& path) {
    quietFfmpegLog();
    AVFormatContext* raw = nullptr;
    if (const int opened = avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr); opened < 0)
        return fail(QStringLiteral("cannot read %1: %2").arg(path, ffmpegError(opened)));
    InputPtr input(raw);
    if (avformat_find_stream_info(input.get(), nullptr) < 0)
        return fail(QStringLiteral("cannot read %1: its format is not recognised").arg(path));
    // A negative index, when there is no such stream, never equals a packet's stream index, so
    // that span stays empty.
    const int videoIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audioIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);

    Span videoSpan;
    Span audioSpan;
    PacketPtr packet(av_packet_alloc());
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        Span* span = packet->stream_index == videoIndex   ? &videoSpan
                     : packet->stream_index == audioIndex ? &audioSpan
                                                          : nullptr;
        // The presentation time is preferred, the decoding time used when it is missing; a packet
        // with neither still counts but does not move the span.
        const int64_t time = packet->pts != AV_NOPTS_VALUE ? packet->pts : packet->dts;
        if (span && time != AV_NOPTS_VALUE) {
            span->first = std::min(span->first, qint64(time));
            // A negative duration counts as zero, so a packet always ends no earlier than it
            // starts.
            span->last = std::max(span->last, qint64(time + std::max<int64_t>(packet->duration, 0)));
        }
        if (span)
            ++span->packets;
        av_packet_unref(packet.get());
    }

    MediaProbe probe;
    probe.container = QString::fromUtf8(input->iformat->name);
    if (videoIndex >= 0) {
        const AVStream* stream = input->streams[videoIndex];
        const AVCodecParameters* p = stream->codecpar;
        MediaProbe::Video video;
        video.codec = QString::fromUtf8(avcodec_get_name(p->codec_id));
        video.size = QSize(p->width, p->height);
        // A zero average rate falls back to the base rate; a zero denominator becomes 1.
        const AVRational rate = stream->avg_frame_rate.num ? stream->avg_frame_rate : stream->r_frame_rate;
        video.fpsNum = rate.num;
        video.fpsDen = rate.den ? rate.den : 1;
        video.frames = videoSpan.packets;
        if (videoSpan.packets) {
            video.startSeconds = seconds(videoSpan.first, stream->time_base);
            // The end comes from the frame count and rate rather than the last packet: 250 frames
            // at 25/1 from 0 s end at 10.0 s. The last packet's end is used only without a rate.
            video.endSeconds = rate.num > 0 ? video.startSeconds + double(video.frames) * rate.den / rate.num
                                            : seconds(videoSpan.last, stream->time_base);
        }
        // An unknown or invalid pixel shape is taken as square.
        AVRational sar = av_guess_sample_aspect_ratio(input.get(), input->streams[videoIndex], nullptr);
        if (sar.num <= 0 || sar.den <= 0)
            sar = AVRational{1, 1};
        int aspectW = 0;
        int aspectH = 0;
        // Display aspect is width × sarNum to height × sarDen, reduced: 720 × 576 with 16:15 gives
        // 11520:8640, which reduces to 4:3.
        av_reduce(&aspectW, &aspectH, int64_t(p->width) * sar.num, int64_t(p->height) * sar.den, 1 << 20);
        video.displayAspect = QSize(aspectW, aspectH);
        probe.video = video;
    }
    if (audioIndex >= 0) {
        const AVStream* stream = input->streams[audioIndex];
        MediaProbe::Audio audio;
        audio.codec = QString::fromUtf8(avcodec_get_name(stream->codecpar->codec_id));
        audio.rate = stream->codecpar->sample_rate;
        audio.channels = stream->codecpar->ch_layout.nb_channels;
        // Without timed audio packets the times stay as MediaProbe::Audio sets them.
        if (audioSpan.packets) {
            audio.startSeconds = seconds(audioSpan.first, stream->time_base);
            audio.endSeconds = seconds(audioSpan.last, stream->time_base);
        }
        probe.audio = audio;
    }
    return probe;
}

QString MediaProbe::summary() const {
    QStringList parts;
    double length = 0;
    if (video) {
        parts.append(QStringLiteral("%1 %2×%3 %4:%5 %6/%7 fps %8 frames")
                         .arg(video->codec)
                         .arg(video->size.width())
                         .arg(video->size.height())
                         .arg(video->displayAspect.width())
                         .arg(video->displayAspect.height())
                         .arg(video->fpsNum)
                         .arg(video->fpsDen)
                         .arg(video->frames));
        // The reported length is the longer of the two spans: video 10.00 s and audio 10.04 s
        // print 10.04 s.
        length = std::max(length, video->endSeconds - video->startSeconds);
    }
    if (audio) {
        parts.append(
            QStringLiteral("%1 %2 Hz %3 ch").arg(audio->codec).arg(audio->rate).arg(audio->channels));
        length = std::max(length, audio->endSeconds - audio->startSeconds);
    }
    return QStringLiteral("%1: %2, %3 s")
        .arg(container, parts.join(QStringLiteral(", ")), QString::number(length, 'f', 2));
}

} // namespace orvane
