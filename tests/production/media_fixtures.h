#pragma once

// Fixtures for the media converter tests, made on the spot: numbered pictures whose number can be read back
// from a decoded frame, tones as WAV or MP3, and decoders for what the converter wrote.
#include "production/media_audio_reader.h"
#include "production/media_converter.h"
#include "production/media_ffmpeg.h"
#include "production/media_format.h"
#include "production/media_writer.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <thread>
#include <vector>

namespace orvane::test {

constexpr int kCodeBars = 7; // a picture's number, as white (1) and black (0) bars, bit 0 on the left

// Picture `number`: bars in the upper half that survive any encoder, black below, so decodedNumber() can
// read the number back and tell a picture turned upside down.
inline QImage numberedPicture(int number, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    const int barWidth = size.width() / kCodeBars;
    for (int bit = 0; bit < kCodeBars; ++bit)
        painter.fillRect(bit * barWidth, 0, barWidth, size.height() / 2,
                         (number >> bit) & 1 ? Qt::white : Qt::black);
    return image;
}

// Reads the bars back from a decoded luma picture; -1 when a bar is neither clearly white nor black, or the
// lower half is not black.
inline int decodedNumber(const QImage& luma) {
    const int barWidth = luma.width() / kCodeBars;
    int number = 0;
    for (int bit = 0; bit < kCodeBars; ++bit) {
        const int x = bit * barWidth + barWidth / 2;
        const int level = qGray(luma.pixel(x, luma.height() / 4));
        if (level > 180)
            number |= 1 << bit;
        else if (level > 70)
            return -1;
        if (qGray(luma.pixel(x, luma.height() * 3 / 4)) > 70)
            return -1;
    }
    return number;
}

// count pictures named dir/pic_0000.<extension> …, numbered from 0.
inline QStringList writeNumberedPictures(const QString& dir, int count, QSize size,
                                         const char* extension = "png") {
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/pic_%2.%3")
                                 .arg(dir)
                                 .arg(i, 4, 10, QLatin1Char('0'))
                                 .arg(QLatin1String(extension));
        EXPECT_TRUE(numberedPicture(i, size).save(path)) << path.toStdString();
        files.append(path);
    }
    return files;
}

// A sine tone as 16-bit PCM WAV.
inline void writeToneWav(const QString& path, double seconds, int rate, int channels, double frequency,
                         double amplitude = 0.5, double phase = 0.0) {
    const qint64 frames = qint64(std::llround(seconds * rate));
    QByteArray data;
    data.reserve(int(frames * channels * 2));
    for (qint64 i = 0; i < frames; ++i) {
        const auto value = qint16(
            std::lround(amplitude * 32767.0 * std::sin(2 * M_PI * frequency * double(i) / rate + phase)));
        for (int c = 0; c < channels; ++c) {
            data.append(char(value & 0xff));
            data.append(char((value >> 8) & 0xff));
        }
    }
    auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    QByteArray file = "RIFF" + le32(quint32(36 + data.size())) + "WAVEfmt " + le32(16) + le16(1) +
                      le16(quint16(channels)) + le32(quint32(rate)) + le32(quint32(rate * channels * 2)) +
                      le16(quint16(channels * 2)) + le16(16) + "data" + le32(quint32(data.size())) + data;
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
}

// A stereo sine tone as MP3, written with the converter's own writer.
inline void writeToneMp3(const QString& path, double seconds, double frequency, double amplitude = 0.5) {
    MediaFormatRequest request;
    request.outputPath = path;
    request.withVideo = false;
    const Result<MediaOutputFormat> format = chooseMediaFormat(request);
    ASSERT_TRUE(format.ok());
    Result<std::unique_ptr<MediaWriter>> writer = MediaWriter::open(*format, path, false, true, QSize());
    ASSERT_TRUE(writer.ok()) << writer.error().toStdString();
    const int rate = format->audioRate;
    std::vector<float> samples;
    for (qint64 i = 0; i < qint64(seconds * rate); ++i) {
        const float value = float(amplitude * std::sin(2 * M_PI * frequency * double(i) / rate));
        samples.push_back(value);
        samples.push_back(value);
    }
    ASSERT_TRUE((*writer)->writeAudio(samples.data(), qint64(samples.size() / 2)).ok());
    ASSERT_TRUE((*writer)->finish().ok());
}

// The luma planes of every video frame in presentation order, as grayscale pictures.
inline std::vector<QImage> decodeFrames(const QString& path) {
    using namespace media;
    std::vector<QImage> frames;
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr) < 0)
        return frames;
    InputPtr input(raw);
    avformat_find_stream_info(input.get(), nullptr);
    const AVCodec* decoder = nullptr;
    const int index = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (index < 0)
        return frames;
    CodecPtr codec(avcodec_alloc_context3(decoder));
    avcodec_parameters_to_context(codec.get(), input->streams[index]->codecpar);
    avcodec_open2(codec.get(), decoder, nullptr);
    PacketPtr packet(av_packet_alloc());
    FramePtr frame(av_frame_alloc());
    auto drain = [&] {
        while (avcodec_receive_frame(codec.get(), frame.get()) == 0) {
            QImage luma(frame->width, frame->height, QImage::Format_Grayscale8);
            for (int y = 0; y < frame->height; ++y)
                std::memcpy(luma.scanLine(y), frame->data[0] + y * frame->linesize[0], size_t(frame->width));
            frames.push_back(luma);
            av_frame_unref(frame.get());
        }
    };
    while (av_read_frame(input.get(), packet.get()) >= 0) {
        if (packet->stream_index == index && avcodec_send_packet(codec.get(), packet.get()) >= 0)
            drain();
        av_packet_unref(packet.get());
    }
    avcodec_send_packet(codec.get(), nullptr);
    drain();
    return frames;
}

// The picture numbers the frames of a file show.
inline std::vector<int> decodedNumbers(const QString& path) {
    std::vector<int> numbers;
    for (const QImage& frame : decodeFrames(path))
        numbers.push_back(decodedNumber(frame));
    return numbers;
}

// The sound of a file as interleaved stereo floats at `rate`.
inline std::vector<float> decodeSound(const QString& path, int rate) {
    std::vector<float> sound;
    Result<std::unique_ptr<MediaAudioReader>> reader = MediaAudioReader::open(path, rate);
    if (!reader)
        return sound;
    float block[2 * 4096];
    while (const qint64 got = (*reader)->read(block, 4096))
        sound.insert(sound.end(), block, block + got * 2);
    return sound;
}

// Root mean square of the left channel over [from, to) seconds.
inline double rms(const std::vector<float>& sound, int rate, double from, double to) {
    const size_t first = size_t(std::max(0.0, from * rate));
    const size_t last = std::min(sound.size() / 2, size_t(to * rate));
    double sum = 0;
    for (size_t i = first; i < last; ++i)
        sum += double(sound[2 * i]) * sound[2 * i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0.0;
}

// Frequency of the left channel over [from, to) seconds, from its rising zero crossings.
inline double frequency(const std::vector<float>& sound, int rate, double from, double to) {
    const size_t first = size_t(from * rate);
    const size_t last = std::min(sound.size() / 2, size_t(to * rate));
    int crossings = 0;
    for (size_t i = first + 1; i < last; ++i)
        if (sound[2 * (i - 1)] < 0 && sound[2 * i] >= 0)
            ++crossings;
    return crossings / (to - from);
}

// The video bit rate an MPEG-1/2 sequence header states (the peak of a variable rate), 0 without a header.
inline qint64 mpegHeaderBitRate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.read(1 << 20);
    const auto at = [&](qsizetype i) { return int(quint8(bytes[i])); };
    const qsizetype header = bytes.indexOf(QByteArray("\x00\x00\x01\xb3", 4));
    if (header < 0 || header + 11 > bytes.size())
        return 0;
    qint64 value = (at(header + 8) << 10) | (at(header + 9) << 2) | (at(header + 10) >> 6);
    const qsizetype extension = bytes.indexOf(QByteArray("\x00\x00\x01\xb5", 4), header);
    if (extension >= 0 && extension + 8 <= bytes.size() &&
        (at(extension + 4) >> 4) == 1) // MPEG-2 sequence extension
        value |= qint64(((at(extension + 6) & 0x1f) << 7) | (at(extension + 7) >> 1)) << 18;
    return value * 400;
}

// Drives the converter through the Mcl calls the way production does: lists, callbacks answering from the
// lists, settings, MclConvert, and records what the callbacks saw.
struct MclRun {
    QStringList pictures;
    QStringList audio;
    int preset = MclPresetNone;
    int tvSystem = MclTvPal;
    int keep = -1;
    QSize size; // empty: MclVideoSetFormat is not called
    bool highQuality = false;
    QString output;
    QString audioOutput; // empty: the same name as the video
    int errorAction = MclActionStop;
    std::function<void(MclHandle, int picture)> onVideoFunc;
    std::function<void(MclHandle, int status)> onProgress;
    std::function<void(MclHandle, int code, std::int32_t* action)> onError;

    int result = -1;
    int lastError = -1;
    QString lastErrorText;
    std::vector<int> statuses;
    std::vector<int> progressFrames; // of status 3
    std::vector<int> errorCodes;
    QStringList errorTexts;
    int videoFuncCalls = 0;
    std::set<std::thread::id> callbackThreads;
    int totalFrames = 0;
    int totalSamples = 0;

    void run() {
        const MclHandle converter = MclCreate();
        const MclList videoList = MclListCreate();
        const MclList audioList = MclListCreate();
        for (const QString& picture : pictures)
            MclListAdd(videoList, picture.toUtf8().constData(), MclKindPicture, 0, 0);
        for (const QString& file : audio)
            MclListAdd(audioList, file.toUtf8().constData(), MclKindAudio, 0, 0);
        totalFrames = MclListGetFrameCount(videoList);
        totalSamples = MclListGetSampleCount(audioList);
        auto answerFrom = [this](MclList list) {
            return [this, list](MclSource source, std::int32_t index) {
                callbackThreads.insert(std::this_thread::get_id());
                char name[kMclNameSize];
                if (MclListGetName(list, index, name))
                    MclSourceSetFile(source, name);
                else
                    MclSourceFinished(source);
            };
        };
        MclAssignVideoSource(converter, answerFrom(videoList));
        MclAssignAudioSource(converter, answerFrom(audioList));
        MclAssignVideoFunc(converter, [this](MclHandle h, std::int32_t picture, std::int32_t) {
            callbackThreads.insert(std::this_thread::get_id());
            ++videoFuncCalls;
            if (onVideoFunc)
                onVideoFunc(h, picture);
        });
        MclAssignAudioFunc(converter, [this](MclHandle, std::int32_t, std::int32_t) {
            callbackThreads.insert(std::this_thread::get_id());
        });
        MclAssignProgress(converter, [this](MclHandle h, std::int32_t status, std::int32_t frame,
                                            std::int32_t, std::int32_t) {
            callbackThreads.insert(std::this_thread::get_id());
            statuses.push_back(status);
            if (status == MclStatusConverting)
                progressFrames.push_back(frame);
            if (onProgress)
                onProgress(h, status);
        });
        MclAssignError(converter, [this](MclHandle h, std::int32_t code, std::int32_t* action) {
            callbackThreads.insert(std::this_thread::get_id());
            errorCodes.push_back(code);
            errorTexts.append(QString::fromUtf8(MclGetErrorStr()));
            *action = errorAction;
            if (onError)
                onError(h, code, action);
        });
        if (preset != MclPresetNone || tvSystem != MclTvPal)
            MclSetFormatPreset(converter, preset, tvSystem);
        MclVideoSetKeepDuration(converter, keep);
        if (!size.isEmpty())
            MclVideoSetFormat(converter, size.width(), size.height(), 32);
        if (highQuality)
            MclVideoSetBitRate(converter, 20000, 1, 100000);
        MclVideoSetFileName(converter, output.toUtf8().constData());
        MclAudioSetFileName(converter, (audioOutput.isEmpty() ? output : audioOutput).toUtf8().constData());
        result = MclConvert(converter);
        lastError = MclGetError();
        lastErrorText = QString::fromUtf8(MclGetErrorStr());
        MclListFree(videoList);
        MclListFree(audioList);
        MclFree(converter);
    }
};

} // namespace orvane::test
