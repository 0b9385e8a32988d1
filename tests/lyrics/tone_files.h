/*
 * Builds audio files for tests from one sample source. toneSamples produces the 16-bit sine
 * samples that both writers use. writeToneWav puts them behind a 44-byte RIFF header, written
 * little-endian, and saves them with QFile. writeToneMp3 sends the same samples through libavcodec
 * one encoder frame at a time and muxes the packets with libavformat. Both report failure by
 * returning false, and neither keeps any state between calls.
 */
#pragma once

// Short music files made on the spot: a WAV written byte by byte and an MP3 through libavcodec's
// MP3 encoder, both a 440 Hz tone of a given length.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cmath>
#include <vector>

namespace orvane::test {

// Sample count is rate × ms / 1000, truncated and computed in 64 bits; for example, 8000 Hz and
// 2500 ms give 20000 samples. An amplitude of 8000 stays well inside the qint16 range.
inline std::vector<qint16> toneSamples(int sampleRate, int milliseconds) {
    std::vector<qint16> samples(size_t(qint64(sampleRate) * milliseconds / 1000));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = qint16(8000 * std::sin(2 * M_PI * 440 * double(i) / sampleRate));
    return samples;
}

// Mono 16-bit PCM.
inline bool writeToneWav(const QString& path, int milliseconds, int sampleRate = 8000) {
    const std::vector<qint16> samples = toneSamples(sampleRate, milliseconds);
    // Two bytes per mono sample: 20000 samples make 40000 data bytes.
    const quint32 dataBytes = quint32(samples.size() * 2);
    QByteArray bytes;
    // WAV fields are little-endian whatever the host, so every integer passes through
    // qToLittleEndian before its bytes are appended.
    const auto u32 = [&bytes](quint32 v) {
        v = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&v), 4);
    };
    const auto u16 = [&bytes](quint16 v) {
        v = qToLittleEndian(v);
        bytes.append(reinterpret_cast<const char*>(&v), 2);
    };
    bytes.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: "WAVE" (4), the fmt chunk (8 + 16)
    // and the data header (8) make 36, plus the data.
    u32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(sampleRate));
    // Byte rate is the rate × 2 bytes per frame; then come a block align of 2 and 16 bits per
    // sample.
    u32(quint32(sampleRate * 2));
    u16(2);
    u16(16);
    bytes.append("data");
    u32(dataBytes);
    for (qint16 s : samples)
        u16(quint16(s));
    QFile file(path);
    // False when the file cannot be opened or fewer bytes were written than built.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Mono MP3 at 44.1 kHz; false when the encoder is missing or anything fails.
inline bool writeToneMp3(const QString& path, int milliseconds) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (!codec)
        return false;
    constexpr int rate = 44100;
    AVFormatContext* format = nullptr;
    const QByteArray encodedPath = path.toUtf8();
    if (avformat_alloc_output_context2(&format, nullptr, "mp3", encodedPath.constData()) < 0)
        return false;
    AVCodecContext* encoder = avcodec_alloc_context3(codec);
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // If any allocation failed, configuration and encoding are skipped, but the cleanup at the end
    // still runs.
    bool ok = encoder && stream && frame && packet;
    if (ok) {
        encoder->sample_rate = rate;
        encoder->bit_rate = 64000;
        // Planar 16-bit with one channel, so frame->data[0] holds every sample; the copy below
        // relies on this.
        encoder->sample_fmt = AV_SAMPLE_FMT_S16P;
        av_channel_layout_default(&encoder->ch_layout, 1);
        // A time base of 1/rate lets each pts be a plain sample index.
        encoder->time_base = AVRational{1, rate};
        // The order matters: the encoder is opened before its parameters are copied to the stream,
        // and the file is opened before the header is written.
        ok = avcodec_open2(encoder, codec, nullptr) >= 0 &&
             avcodec_parameters_from_context(stream->codecpar, encoder) >= 0 &&
             avio_open(&format->pb, encodedPath.constData(), AVIO_FLAG_WRITE) >= 0 &&
             avformat_write_header(format, nullptr) >= 0;
    }
    // Takes every packet the encoder has ready, until receive returns non-zero. Each packet is
    // rescaled to the stream's time base, which writing the header may have chosen, before it goes
    // to the muxer.
    const auto drain = [&] {
        while (avcodec_receive_packet(encoder, packet) == 0) {
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(format, packet);
        }
    };
    if (ok) {
        const std::vector<qint16> samples = toneSamples(rate, milliseconds);
        const int frameSize = encoder->frame_size;
        for (size_t start = 0; ok && start < samples.size(); start += size_t(frameSize)) {
            // The last frame may be short. For example, with a frame size of 1152, 88200 samples
            // fill 76 frames and leave 648.
            const int count = int(std::min<size_t>(size_t(frameSize), samples.size() - start));
            frame->nb_samples = count;
            frame->format = encoder->sample_fmt;
            // av_frame_unref at the end of each pass clears the frame's format and layout, so they
            // are set again before a new buffer is allocated.
            av_channel_layout_copy(&frame->ch_layout, &encoder->ch_layout);
            frame->sample_rate = rate;
            ok = av_frame_get_buffer(frame, 0) >= 0;
            if (ok) {
                std::copy_n(samples.begin() + qsizetype(start), count,
                            reinterpret_cast<qint16*>(frame->data[0]));
                frame->pts = qint64(start);
                ok = avcodec_send_frame(encoder, frame) >= 0;
                drain();
            }
            av_frame_unref(frame);
        }
        // A null frame puts the encoder into flush mode; the drain that follows writes the delayed
        // packets before the trailer.
        avcodec_send_frame(encoder, nullptr);
        drain();
        ok = ok && av_write_trailer(format) >= 0;
    }
    // pb is set only if avio_open succeeded; avio_closep closes it and nulls it before the context
    // is freed.
    if (format && format->pb)
        avio_closep(&format->pb);
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&encoder);
    avformat_free_context(format);
    return ok;
}

} // namespace orvane::test
