/*
 * Encodes video frames and interleaved float stereo with FFmpeg and muxes them into a partial file
 * beside the target, which is renamed over the target only after finish() drains every encoder and
 * writes the trailer. open() resolves the target, allocates the container, opens each requested
 * encoder and its stream, and only then opens the partial file and writes the header, because the
 * streams must exist before the header. writeVideo() and writeAudio() feed encode(), which sends
 * one frame and writes every packet it yields. Audio first gathers in a queue until a whole
 * encoder frame is ready. Every failure path ends in discard(), which the destructor also calls.
 */
#include "production/media_writer.h"

#include "production/stage_clock.h"

#include "production/dvd_audio_stamps.h"

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <thread>

#include <sys/stat.h>

namespace orvane {
using namespace media;

namespace {

// Sample formats we can fill from interleaved float, best first.
AVSampleFormat pickSampleFormat(const AVCodec* codec) {
    // Float formats come first because they keep the samples without conversion; the two 16-bit
    // formats are clamped and scaled by toShort.
    const AVSampleFormat wanted[] = {AV_SAMPLE_FMT_FLTP, AV_SAMPLE_FMT_FLT, AV_SAMPLE_FMT_S16,
                                     AV_SAMPLE_FMT_S16P};
    // The outer loop walks our preference order, so our order wins over the encoder's own order. A
    // null sample_fmts list offers nothing and gives AV_SAMPLE_FMT_NONE.
    for (AVSampleFormat format : wanted)
        for (const AVSampleFormat* offered = codec->sample_fmts; offered && *offered != AV_SAMPLE_FMT_NONE;
             ++offered)
            if (*offered == format)
                return format;
    return AV_SAMPLE_FMT_NONE;
}

bool rateOffered(const AVCodec* codec, int rate) {
    // A null list means the encoder names no rates, and any rate is tried. Otherwise the list ends
    // with a 0 entry.
    if (!codec->supported_samplerates)
        return true;
    for (const int* offered = codec->supported_samplerates; *offered; ++offered)
        if (*offered == rate)
            return true;
    return false;
}

int16_t toShort(float value) {
    // Out-of-range input is clipped first, so 1.5 becomes 32767 rather than overflowing. 0.5
    // becomes 16383, because the conversion truncates toward zero.
    return int16_t(std::clamp(value, -1.0f, 1.0f) * 32767.0f);
}

void fillAudioFrame(AVFrame* frame, const float* interleaved, int frames) {
    switch (frame->format) {
    case AV_SAMPLE_FMT_FLT:
        // Packed float has the same layout as the input, so frames × 2 values are copied straight
        // in.
        std::copy(interleaved, interleaved + frames * 2, reinterpret_cast<float*>(frame->data[0]));
        break;
    case AV_SAMPLE_FMT_FLTP:
        // Planar formats split each left/right pair into plane 0 and plane 1.
        for (int i = 0; i < frames; ++i) {
            reinterpret_cast<float*>(frame->data[0])[i] = interleaved[2 * i];
            reinterpret_cast<float*>(frame->data[1])[i] = interleaved[2 * i + 1];
        }
        break;
    case AV_SAMPLE_FMT_S16:
        for (int i = 0; i < frames * 2; ++i)
            reinterpret_cast<int16_t*>(frame->data[0])[i] = toShort(interleaved[i]);
        break;
    // pickSampleFormat returns only these four formats, and openAudio refuses NONE, so the
    // remaining case here is planar 16-bit.
    default: // AV_SAMPLE_FMT_S16P
        for (int i = 0; i < frames; ++i) {
            reinterpret_cast<int16_t*>(frame->data[0])[i] = toShort(interleaved[2 * i]);
            reinterpret_cast<int16_t*>(frame->data[1])[i] = toShort(interleaved[2 * i + 1]);
        }
    }
}

// The encoder's buffer sizes and rates, which the program-stream muxers put into their headers.
void copySideData(const AVCodecContext* codec, AVStream* stream) {
    for (int i = 0; i < codec->nb_coded_side_data; ++i) {
        const AVPacketSideData& data = codec->coded_side_data[i];
        // A null result means the side data could not be allocated, and that entry is skipped
        // without an error.
        if (uint8_t* copy = av_stream_new_side_data(stream, data.type, data.size))
            std::copy(data.data, data.data + data.size, copy);
    }
}

// The file the output really goes to: the path itself, or what a symbolic link at it points to (the rename
// must replace the file, not the link). Refuses an existing target that is no regular file: a finished
// output renamed over a device, a pipe or a socket would replace it.
Result<QString> outputTarget(const QString& path) {
    struct stat target {};
    // When stat fails, the path is used as it stands.
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return path; // nothing there yet (or unreachable: opening the partial file says why)
    if (S_ISDIR(target.st_mode))
        return fail(QStringLiteral("cannot write the output file %1: it is a folder").arg(path));
    if (!S_ISREG(target.st_mode))
        return fail(QStringLiteral("cannot write the output file %1: not a regular file").arg(path));
    const QFileInfo info(path);
    // canonicalFilePath resolves the whole chain of links, so a link to a link still leads to the
    // regular file that stat checked.
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

// Encoders that cut pictures into slices get twice as many slices as cores: a picture's slices then share
// the cores evenly while the renderers wait on a full queue (with the default, cores + 1, the last slice
// runs alone on one core), at most a slice per row of 16-line blocks. Others pick their own.
// ORVANE_ENCODER_THREADS overrides it for measurements.
int encoderThreads(const AVCodec* encoder, int height) {
    if (!(encoder->capabilities & AV_CODEC_CAP_SLICE_THREADS))
        return 0;
    bool given = false;
    const int asked = qEnvironmentVariableIntValue("ORVANE_ENCODER_THREADS", &given);
    if (given && asked >= 0)
        return asked;
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // For example, 8 cores and a height of 576 give min(16, 16, 36) = 16 threads. A height of 120
    // gives at most (120+15)/16 = 8 threads. The outer max keeps the result at 1 or more.
    return std::max(1, std::min({2 * cores, 16, (height + 15) / 16}));
}

} // namespace

// The partial path is built from the resolved target, not from m_path, so it sits in the target's
// folder and the final rename stays within one directory.
MediaWriter::MediaWriter(QString path, QString target)
    : m_path(std::move(path)), m_target(std::move(target)), m_partialPath(m_target + QStringLiteral(".part")),
      m_packet(av_packet_alloc()) {}

MediaWriter::~MediaWriter() {
    discard();
}

Status MediaWriter::failed(const QString& what, int code) {
    // Only these two codes mark the disk as full; every other error leaves the flag unchanged.
    if (code == AVERROR(ENOSPC) || code == AVERROR(EDQUOT))
        m_diskFull = true;
    return fail(QStringLiteral("%1 %2: %3").arg(what, m_path, ffmpegError(code)));
}

Result<std::unique_ptr<MediaWriter>> MediaWriter::open(const MediaOutputFormat& format, const QString& path,
                                                       bool withVideo, bool withAudio, QSize pictureShape,
                                                       bool* diskFull) {
    // quietFfmpegLog() is called before any other FFmpeg call here.
    quietFfmpegLog();
    const Result<QString> target = outputTarget(path);
    if (!target)
        return fail(target.error());
    // From here on, each early return destroys the writer, and its destructor runs discard(). That
    // closes the file and removes the partial file once one has been created.
    std::unique_ptr<MediaWriter> writer(new MediaWriter(path, *target));
    const int allocated =
        avformat_alloc_output_context2(&writer->m_output, nullptr, format.container.toUtf8().constData(),
                                       writer->m_partialPath.toUtf8().constData());
    // A name FFmpeg does not know can fail either way: a negative code or a null context, so both
    // are checked.
    if (allocated < 0 || !writer->m_output)
        return fail(QStringLiteral("cannot write the output file %1: the container \"%2\" is not available")
                        .arg(path, format.container));
    // The streams must be added before avio_open and the header, because avformat_write_header
    // fixes the stream list.
    if (withVideo)
        if (Status opened = writer->openVideo(format, pictureShape); !opened)
            return fail(opened.error());
    if (withAudio)
        if (Status opened = writer->openAudio(format); !opened)
            return fail(opened.error());
    // Only failures of the file itself pass the disk-full flag to the caller; an encoder that
    // refuses its settings never sets it.
    const auto writeFailed = [&](int code) {
        const Status failure = writer->failed(QStringLiteral("cannot write the output file"), code);
        if (diskFull)
            *diskFull = writer->m_diskFull;
        return fail(failure.error());
    };
    if (const int opened =
            avio_open(&writer->m_output->pb, writer->m_partialPath.toUtf8().constData(), AVIO_FLAG_WRITE);
        opened < 0)
        return writeFailed(opened);
    // This is set only after avio_open succeeds, so discard() never removes a file at the partial
    // path that this writer did not create.
    writer->m_created = true;
    writer->m_mendAudioStamps = format.mendAudioStamps;
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : format.containerOptions)
        av_dict_set(&options, name.constData(), value.constData(), 0);
    // The container options are consumed here; any that the muxer does not recognise stay in the
    // dictionary and are freed without an error.
    const int written = avformat_write_header(writer->m_output, &options);
    av_dict_free(&options);
    if (written < 0)
        return writeFailed(written);
    return writer;
}

Status MediaWriter::openVideo(const MediaOutputFormat& format, QSize pictureShape) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(format.videoCodec.toUtf8().constData());
    if (!encoder)
        return fail(
            QStringLiteral("cannot write %1: this FFmpeg has no %2 encoder").arg(m_path, format.videoCodec));
    m_video.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = m_video.get();
    c->width = format.width;
    c->height = format.height;
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // The time base is the inverse of the frame rate, so one pts step is one picture: at 25/1 fps
    // the time base is 1/25, and frame 50 has pts 50, which is 2.00 s.
    c->time_base = AVRational{format.fpsDen, format.fpsNum};
    c->framerate = AVRational{format.fpsNum, format.fpsDen};
    c->gop_size = format.gopSize;
    c->max_b_frames = format.maxBFrames;
    c->bit_rate = int64_t(format.videoKbps) * 1000;
    c->rc_max_rate = int64_t(format.videoPeakKbps) * 1000;
    c->rc_min_rate = int64_t(format.videoMinKbps) * 1000;
    c->rc_buffer_size = format.vbvBits;
    c->thread_count = encoderThreads(encoder, format.height);
    // The colour conversion is BT.601 in studio range; say so, or HD players assume BT.709.
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_range = AVCOL_RANGE_MPEG;
    const PicturePlacement placement = placePicture(format, pictureShape);
    // The pixel aspect is reduced to terms of at most 65535, the largest value the containers'
    // fields can store.
    av_reduce(&c->sample_aspect_ratio.num, &c->sample_aspect_ratio.den, placement.sarNum, placement.sarDen,
              65535);
    // Containers that want codec headers out of band need this flag before avcodec_open2, or the
    // encoder puts its headers in the stream only.
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    for (const auto& [name, value] : format.videoOptions)
        av_dict_set(&options, name.constData(), value.constData(), 0);
    const int opened = avcodec_open2(c, encoder, &options);
    av_dict_free(&options);
    if (opened < 0)
        return fail(QStringLiteral("cannot write %1: the %2 encoder refuses %3×%4 at %5 kbit/s (%6)")
                        .arg(m_path, format.videoCodec)
                        .arg(format.width)
                        .arg(format.height)
                        .arg(format.videoKbps)
                        .arg(ffmpegError(opened)));
    // The stream is created after the encoder opens, so the parameters copied into it include what
    // the encoder settled on, such as extradata and side data.
    m_videoStream = avformat_new_stream(m_output, nullptr);
    avcodec_parameters_from_context(m_videoStream->codecpar, c);
    copySideData(c, m_videoStream);
    m_videoStream->time_base = c->time_base;
    m_videoStream->avg_frame_rate = c->framerate;
    m_videoStream->sample_aspect_ratio = c->sample_aspect_ratio;
    // A tag is used only when it has exactly four characters; any other length keeps the muxer's
    // default tag.
    if (format.videoTag.size() == 4)
        m_videoStream->codecpar->codec_tag =
            MKTAG(format.videoTag[0], format.videoTag[1], format.videoTag[2], format.videoTag[3]);
    return Status::success();
}

Status MediaWriter::openAudio(const MediaOutputFormat& format) {
    const AVCodec* encoder = avcodec_find_encoder_by_name(format.audioCodec.toUtf8().constData());
    if (!encoder)
        return fail(
            QStringLiteral("cannot write %1: this FFmpeg has no %2 encoder").arg(m_path, format.audioCodec));
    const AVSampleFormat sampleFormat = pickSampleFormat(encoder);
    // The channel count is never checked here; the refusal covers a missing usable sample format
    // or a rate the encoder does not list.
    if (sampleFormat == AV_SAMPLE_FMT_NONE || !rateOffered(encoder, format.audioRate))
        return fail(QStringLiteral("cannot write %1: the %2 encoder does not take stereo at %3 Hz")
                        .arg(m_path, format.audioCodec)
                        .arg(format.audioRate));
    m_audio.reset(avcodec_alloc_context3(encoder));
    AVCodecContext* c = m_audio.get();
    c->sample_fmt = sampleFormat;
    c->sample_rate = format.audioRate;
    c->ch_layout = AV_CHANNEL_LAYOUT_STEREO;
    c->bit_rate = int64_t(format.audioKbps) * 1000;
    // With a 1/rate time base, one pts step is one sample frame, so audio pts are simply
    // m_audioFrames.
    c->time_base = AVRational{1, format.audioRate};
    if (m_output->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (const int opened = avcodec_open2(c, encoder, nullptr); opened < 0)
        return fail(QStringLiteral("cannot write %1: the %2 encoder refuses %3 Hz at %4 kbit/s (%5)")
                        .arg(m_path, format.audioCodec)
                        .arg(format.audioRate)
                        .arg(format.audioKbps)
                        .arg(ffmpegError(opened)));
    // Only fixed-size encoders change the frame size. Variable-size encoders, and those reporting
    // 0, keep 1152 as the chunk size that encodeAudioFrames cuts the queue into.
    if (c->frame_size > 0 && !(encoder->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE))
        m_audioFrameSize = c->frame_size;
    m_audioStream = avformat_new_stream(m_output, nullptr);
    avcodec_parameters_from_context(m_audioStream->codecpar, c);
    copySideData(c, m_audioStream);
    m_audioStream->time_base = c->time_base;
    return Status::success();
}

Status MediaWriter::encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    int sent = 0;
    {
        const StageTimer timer(ProductionStage::Encoding);
        sent = avcodec_send_frame(codec, frame);
    }
    // AVERROR_EOF means the encoder was already flushed, and that is not treated as a failure; a
    // null frame here is the flush request.
    if (sent < 0 && sent != AVERROR_EOF)
        return failed(QStringLiteral("encoding failed for"), sent);
    for (;;) {
        int received = 0;
        {
            const StageTimer timer(ProductionStage::Encoding);
            received = avcodec_receive_packet(codec, m_packet.get());
        }
        // EAGAIN means the encoder needs more input. EOF means it is fully drained after a flush.
        // Either way, every packet available now has been written.
        if (received == AVERROR(EAGAIN) || received == AVERROR_EOF)
            return Status::success();
        if (received < 0)
            return failed(QStringLiteral("encoding failed for"), received);
        // Packets come out in the codec time base; the muxer may have changed the stream's time
        // base in avformat_write_header, so they are rescaled.
        av_packet_rescale_ts(m_packet.get(), codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        const StageTimer timer(ProductionStage::Muxing);
        if (const int written = av_interleaved_write_frame(m_output, m_packet.get()); written < 0)
            return failed(QStringLiteral("cannot write the output file"), written);
    }
}

Status MediaWriter::writeVideo(AVFrame* frame) {
    if (!m_video)
        return Status::success();
    frame->pts = m_videoFrames++;
    // Clearing the picture type leaves the choice of frame type to the encoder's GOP settings, not
    // to whatever the caller's frame carried.
    frame->pict_type = AV_PICTURE_TYPE_NONE;
    return encode(m_video.get(), m_videoStream, frame);
}

Status MediaWriter::writeAudio(const float* interleaved, qint64 frames) {
    if (!m_audio)
        return Status::success();
    // Samples wait in the queue until encodeAudioFrames can cut whole encoder frames; any
    // remainder stays for the next call or for finish().
    m_audioQueue.insert(m_audioQueue.end(), interleaved, interleaved + frames * 2);
    return encodeAudioFrames(false);
}

// Encodes whole encoder frames from the queue; with `last`, the rest too, padded with silence where the
// encoder takes only whole frames.
Status MediaWriter::encodeAudioFrames(bool last) {
    size_t offset = 0;
    Status status;
    while (status.ok()) {
        // This counts stereo frames not yet consumed in this call: two floats per frame, minus
        // those already encoded.
        const size_t queued = m_audioQueue.size() / 2 - offset;
        // With a frame size of 1152 and 1000 queued, a normal call stops here. With last set,
        // those 1000 go out, padded to 1152 unless the encoder takes variable sizes.
        if (queued == 0 || (queued < size_t(m_audioFrameSize) && !last))
            break;
        const bool variable = m_audio->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
        const int frames = int(std::min<size_t>(queued, size_t(m_audioFrameSize)));
        FramePtr frame(av_frame_alloc());
        frame->format = m_audio->sample_fmt;
        frame->sample_rate = m_audio->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &m_audio->ch_layout);
        // A fixed-size encoder always gets exactly m_audioFrameSize samples; the tail beyond
        // `frames` stays silent.
        frame->nb_samples = variable ? frames : m_audioFrameSize;
        if (av_frame_get_buffer(frame.get(), 0) < 0)
            return fail(QStringLiteral("out of memory while writing %1").arg(m_path));
        // The whole buffer is silenced first, so the padding after a short final chunk is silence,
        // not stale memory.
        av_samples_set_silence(frame->extended_data, 0, frame->nb_samples, 2, AVSampleFormat(frame->format));
        fillAudioFrame(frame.get(), m_audioQueue.data() + offset * 2, frames);
        frame->pts = m_audioFrames;
        // The pts advances by real samples only, so the padding never shifts later stamps.
        m_audioFrames += frames;
        offset += size_t(frames);
        status = encode(m_audio.get(), m_audioStream, frame.get());
    }
    // Consumed samples are erased once, after the loop, not for every frame; a failure still drops
    // the frames that were already sent.
    m_audioQueue.erase(m_audioQueue.begin(), m_audioQueue.begin() + offset * 2);
    return status;
}

Status MediaWriter::finish() {
    // A second finish(), or a finish() after discard(), is refused, because m_output is already
    // freed.
    if (m_done)
        return fail(QStringLiteral("%1 is already closed").arg(m_path));
    Status status;
    // Leftover queued audio is encoded before the encoders are flushed, because after the null
    // frame an encoder accepts no more input.
    if (m_audio)
        status = encodeAudioFrames(true);
    if (status && m_video)
        status = encode(m_video.get(), m_videoStream, nullptr);
    if (status && m_audio)
        status = encode(m_audio.get(), m_audioStream, nullptr);
    if (status)
        if (const int written = av_write_trailer(m_output); written < 0)
            status = failed(QStringLiteral("cannot write the output file"), written);
    if (status)
        if (const int closed = avio_closep(&m_output->pb); closed < 0)
            status = failed(QStringLiteral("cannot write the output file"), closed);
    // Stamp mending rewrites the partial file, so it runs only after the trailer is written and
    // the file is closed.
    if (status && m_audio && m_mendAudioStamps)
        if (const Result<int> mended = mendSplitAudioStamps(m_partialPath); !mended)
            status = fail(mended.error());
    if (!status) {
        discard();
        return status;
    }
    // Looked at again: the target may have been replaced while the conversion ran.
    if (Result<QString> target = outputTarget(m_target); !target) {
        discard();
        return fail(target.error());
    }
    std::error_code error;
    // The error_code overload reports failure without throwing. Because the partial file sits
    // beside the target, the rename replaces the target in one step.
    std::filesystem::rename(m_partialPath.toStdString(), m_target.toStdString(), error);
    if (error) {
        discard();
        return fail(QStringLiteral("cannot write the output file %1: %2")
                        .arg(m_path, QString::fromLocal8Bit(error.message().c_str())));
    }
    // m_done is set after the successful rename, so the destructor's discard() neither frees the
    // context again nor removes the renamed file.
    avformat_free_context(m_output);
    m_output = nullptr;
    m_done = true;
    return Status::success();
}

void MediaWriter::discard() {
    // discard() runs at most once per writer, through finish's failure paths or the destructor.
    if (m_done)
        return;
    m_done = true;
    if (m_output) {
        if (m_output->pb)
            avio_closep(&m_output->pb);
        avformat_free_context(m_output);
        m_output = nullptr;
    }
    // The partial path is removed only when this writer opened it; an earlier failure leaves
    // whatever was there untouched.
    if (m_created)
        QFile::remove(m_partialPath);
}

} // namespace orvane
