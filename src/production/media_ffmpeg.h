/*
 * Each pointer type pairs an FFmpeg structure with the free call that fits it, so a failing step
 * anywhere in the converter releases what it holds simply by leaving scope. ffmpegError turns an
 * FFmpeg error code into readable text.
 */
#pragma once

#include "library/ffmpeg_log.h"

// Small RAII helpers around the FFmpeg C structures used by the media converter.
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <QString>

#include <memory>

namespace orvane::media {

struct FrameDeleter {
    // av_frame_free takes the pointer's address and clears it. Clearing this local copy does no
    // harm, because unique_ptr drops its own pointer anyway.
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* codec) const { avcodec_free_context(&codec); }
};
struct InputDeleter {
    // avformat_close_input also closes the context's I/O and is meant for contexts opened for
    // reading.
    void operator()(AVFormatContext* input) const { avformat_close_input(&input); }
};
struct ResamplerDeleter {
    void operator()(SwrContext* resampler) const { swr_free(&resampler); }
};
struct ScalerDeleter {
    // sws_freeContext takes the plain pointer, unlike the other free calls here.
    void operator()(SwsContext* scaler) const { sws_freeContext(scaler); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using InputPtr = std::unique_ptr<AVFormatContext, InputDeleter>;
using ResamplerPtr = std::unique_ptr<SwrContext, ResamplerDeleter>;
using ScalerPtr = std::unique_ptr<SwsContext, ScalerDeleter>;

// FFmpeg's text for an error code, for messages that name the file.
inline QString ffmpegError(int code) {
    // The buffer is zero-filled, so the text is terminated whatever av_strerror writes.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromUtf8(text);
}

using orvane::quietFfmpegLog;

} // namespace orvane::media
