/*
 * Runs one conversion for MediaConverter. The first picture decides whether there is video at all.
 * Output formats are chosen for the main file and, when asked for, a separate sound file, and the
 * audio files are opened at the sound rate. Pictures are then pushed into a MediaEncodeWorker that
 * also pulls the audio track. Errors go through reportError(), whose callback picks skip, retry or
 * stop, and through stop(), which releases the writers. Progress counters in the converter are
 * refreshed from the worker by publish().
 */
#include "production/media_conversion.h"

#include "production/media_audio_track.h"
#include "production/media_encode_worker.h"
#include "production/media_frame_converter.h"
#include "production/media_source_slot.h"

#include <QFileInfo>

#include <algorithm>

namespace orvane {

namespace {

// Without a callback the default-constructed answer is returned; the slot exists only for the
// duration of the callback.
MediaSourceAnswer ask(const MclSourceCallback& callback, int index) {
    if (!callback)
        return {};
    MediaSourceSlot slot;
    callback(slot.handle(), index);
    return slot.answer();
}

// Callback parameters are 32-bit; negative values become 0 and large ones INT32_MAX.
std::int32_t clamp32(qint64 value) {
    return std::int32_t(std::clamp<qint64>(value, 0, INT32_MAX));
}

// Compares absolute paths so that "a.mp4" and "./a.mp4" count as the same file.
bool samePath(const QString& a, const QString& b) {
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

} // namespace

int MediaConversion::run() {
    progress(MclStatusPreparing);
    const QString outputPath = m_c.m_videoFileName.isEmpty() ? m_c.m_audioFileName : m_c.m_videoFileName;
    if (outputPath.isEmpty())
        return stop(MclErrorArgument, QStringLiteral("no output file name was given"));
    const bool separateSound = !m_c.m_videoFileName.isEmpty() && !m_c.m_audioFileName.isEmpty() &&
                               !samePath(m_c.m_videoFileName, m_c.m_audioFileName);

    // A source that reports finished at index 0 means an audio-only run.
    const Picture first = nextPicture(0, 0);
    if (first.outcome == Outcome::Failed)
        return stop(m_errorCode, QString());
    if (first.outcome == Outcome::Aborted)
        return stop(MclErrorNone, QString());
    const bool withVideo = first.outcome == Outcome::Ok;

    MediaFormatRequest request;
    request.preset = m_c.m_preset;
    request.tvSystem = m_c.m_tvSystem;
    request.width = m_c.m_width;
    request.height = m_c.m_height;
    request.bitRateKbps = m_c.m_kbps;
    request.bitRateMode = m_c.m_bitRateMode;
    request.peakKbps = m_c.m_peakKbps;
    request.crf = m_c.m_crf;
    request.speed = m_c.m_speed;
    request.outputPath = outputPath;
    request.firstPicture = first.image.size();
    request.withVideo = withVideo;
    Result<MediaOutputFormat> format = chooseMediaFormat(request);
    if (!format)
        return stop(MclErrorArgument, format.error());
    m_format = *format;
    MediaOutputFormat soundFormat = m_format;
    // The sound file's format comes from its own path, with no video and no video preset.
    if (separateSound) {
        MediaFormatRequest soundRequest;
        soundRequest.tvSystem = m_c.m_tvSystem;
        soundRequest.outputPath = m_c.m_audioFileName;
        soundRequest.withVideo = false;
        Result<MediaOutputFormat> chosen = chooseMediaFormat(soundRequest);
        if (!chosen)
            return stop(MclErrorArgument, chosen.error());
        soundFormat = *chosen;
    }

    std::vector<std::unique_ptr<MediaAudioReader>> files;
    // Readers resample to the rate the sound writer encodes at.
    const Outcome sound = openAudioFiles(soundFormat.audioRate, files);
    if (sound == Outcome::Failed)
        return stop(m_errorCode, QString());
    if (sound == Outcome::Aborted)
        return stop(MclErrorNone, QString());
    if (!withVideo && files.empty())
        return stop(MclErrorArgument, QStringLiteral("nothing to convert: no pictures and no audio files"));

    // A video always gets a sound track, silent without audio files: players expect one.
    bool diskFull = false;
    // The main file carries the sound track unless a separate sound file was asked for.
    Result<std::unique_ptr<MediaWriter>> writer =
        MediaWriter::open(m_format, outputPath, withVideo, !separateSound, first.image.size(), &diskFull);
    if (!writer)
        return stop(diskFull ? MclErrorDiskFull : MclErrorOutput, writer.error());
    m_writer = std::move(writer.value());
    if (separateSound) {
        Result<std::unique_ptr<MediaWriter>> soundWriter =
            MediaWriter::open(soundFormat, m_c.m_audioFileName, false, true, QSize(), &diskFull);
        if (!soundWriter)
            return stop(diskFull ? MclErrorDiskFull : MclErrorOutput, soundWriter.error());
        m_audioWriter = std::move(soundWriter.value());
    }

    MediaAudioTrack track(soundFormat.audioRate, std::move(files));
    MediaEncodeWorker::Setup setup;
    setup.video = withVideo ? m_writer.get() : nullptr;
    setup.audio = separateSound ? m_audioWriter.get() : m_writer.get();
    setup.track = &track;
    setup.width = m_format.width;
    setup.height = m_format.height;
    setup.picture = placePicture(m_format, first.image.size()).picture;
    setup.fpsNum = m_format.fpsNum;
    setup.fpsDen = m_format.fpsDen;
    auto worker = std::make_unique<MediaEncodeWorker>(setup);
    // false means a picture failed; the worker is destroyed before stop() releases the writers.
    if (withVideo && !convertFrames(first, *worker, soundFormat.audioRate)) {
        worker.reset(); // before the writers it uses go
        return stop(m_errorCode, QString());
    }
    // The callback passed to finish() turns an abort into stopping the sound and keeps the
    // progress counters current.
    const Status encoded = worker->finish([&] {
        if (m_c.m_abort)
            worker->stopSound();
        publish(*worker, soundFormat.audioRate);
        progress(MclStatusConverting);
    });
    publish(*worker, soundFormat.audioRate);
    // Read before the worker is destroyed; nothing made means the run was aborted before any
    // output.
    const bool madeNothing = worker->framesDone() == 0 && worker->audioFramesDone() == 0;
    worker.reset();
    // Disk full takes precedence, then a "cannot write" error maps to an output error, and
    // anything else is an encoder error.
    if (!encoded)
        return stop(writersDiskFull()                                            ? MclErrorDiskFull
                    : encoded.error().startsWith(QLatin1String("cannot write")) ? MclErrorOutput
                                                                                : MclErrorEncoder,
                    encoded.error());
    if (madeNothing) // aborted before anything was made
        return stop(MclErrorNone, QString());
    // The writers are finished only after the worker is gone; the sound writer is finished only if
    // the main one succeeded.
    Status finished = m_writer->finish();
    if (finished && m_audioWriter)
        finished = m_audioWriter->finish();
    if (!finished)
        return stop(writersDiskFull() ? MclErrorDiskFull : MclErrorOutput, finished.error());
    progress(MclStatusMultiplexed, 100);
    progress(MclStatusFinished);
    return MclErrorNone;
}

// The picture loop: one picture after another until the list is finished or the run is aborted (true), or a
// picture fails (false).
bool MediaConversion::convertFrames(const Picture& first, MediaEncodeWorker& worker, int audioRate) {
    // Index 0 uses the given first picture; each later one is asked for with the number of frames
    // made so far. Progress is published at most once per 25 frames, and abort is checked after
    // each push.
    Picture picture = first;
    qint64 frames = 0;
    qint64 reported = 0;
    for (int index = 0;; ++index) {
        if (index > 0) {
            picture = nextPicture(index, frames);
            if (picture.outcome == Outcome::Failed)
                return false;
            if (picture.outcome != Outcome::Ok)
                break;
        }
        const int count = framesFor(index);
        if (!worker.push(picture.image, count))
            break; // the worker failed; finish() says why
        frames += count;
        if (frames - reported >= 25) {
            reported = frames;
            publish(worker, audioRate);
            progress(MclStatusConverting);
        }
        if (m_c.m_abort)
            break;
    }
    return true;
}

// Asks the source, then tells the video callback the index and frame. A picture given in memory is
// used as is; otherwise its file is read. On a failed read, the error callback decides: skip
// yields Ok with a null image, retry tries again up to kMclRetries attempts, and anything else
// fails.
MediaConversion::Picture MediaConversion::nextPicture(int index, qint64 frame) {
    const MediaSourceAnswer answer = ask(m_c.m_videoSource, index);
    if (answer.finished)
        return {Outcome::Finished, QImage()};
    if (m_c.m_videoFunc)
        m_c.m_videoFunc(m_c.m_handle, index, clamp32(frame));
    if (m_c.m_abort)
        return {Outcome::Aborted, QImage()};
    if (!answer.image.isNull())
        return {Outcome::Ok, answer.image};
    for (int attempt = 1;; ++attempt) {
        Result<QImage> picture =
            answer.file.isEmpty()
                ? Result<QImage>(fail(QStringLiteral("the picture source gave no file name")))
                : readMediaPicture(answer.file);
        if (picture)
            return {Outcome::Ok, std::move(picture.value())};
        const int action =
            reportError(MclErrorPicture, QStringLiteral("%1 (picture %2)").arg(picture.error()).arg(index));
        if (m_c.m_abort)
            return {Outcome::Aborted, QImage()};
        if (action == MclActionSkip)
            return {Outcome::Ok, QImage()};
        if (action != MclActionRetry || attempt >= kMclRetries)
            return {Outcome::Failed, QImage()};
    }
}

// Opens entries until the source reports finished. Each file gets the same skip, retry and stop
// handling as pictures, and a skipped entry is left out of files.
MediaConversion::Outcome
MediaConversion::openAudioFiles(int rate, std::vector<std::unique_ptr<MediaAudioReader>>& files) {
    for (int index = 0;; ++index) {
        const MediaSourceAnswer answer = ask(m_c.m_audioSource, index);
        if (answer.finished)
            return Outcome::Ok;
        for (int attempt = 1;; ++attempt) {
            Result<std::unique_ptr<MediaAudioReader>> reader =
                answer.file.isEmpty() ? Result<std::unique_ptr<MediaAudioReader>>(
                                            fail(QStringLiteral("the audio source gave no file name for "
                                                                "audio entry %1")
                                                     .arg(index)))
                                      : MediaAudioReader::open(answer.file, rate);
            if (reader) {
                if (m_c.m_audioFunc)
                    m_c.m_audioFunc(m_c.m_handle, index,
                                    clamp32((*reader)->estimatedFrames() * kMclSampleRate / rate));
                files.push_back(std::move(reader.value()));
                break;
            }
            const int action = reportError(MclErrorAudio, reader.error());
            if (m_c.m_abort)
                return Outcome::Aborted;
            if (action == MclActionSkip)
                break;
            if (action != MclActionRetry || attempt >= kMclRetries)
                return Outcome::Failed;
        }
        if (m_c.m_abort)
            return Outcome::Aborted;
    }
}

bool MediaConversion::writersDiskFull() const {
    return (m_writer && m_writer->diskFull()) || (m_audioWriter && m_audioWriter->diskFull());
}

// Records the error, asks the error callback what to do and returns its answer (MclActionStop by default).
int MediaConversion::reportError(int code, const QString& text) {
    // Recorded first so that the callers' stop(m_errorCode, ...) returns this code.
    m_errorCode = code;
    m_c.setFailure(code, text);
    std::int32_t action = MclActionStop;
    if (m_c.m_error)
        m_c.m_error(m_c.m_handle, code, &action);
    // Any answer other than skip or retry counts as stop.
    return action == MclActionSkip || action == MclActionRetry ? action : MclActionStop;
}

// Ends the run: a new error is reported (its action cannot continue the run), partial files go.
int MediaConversion::stop(int code, const QString& text) {
    // Empty text means the error was already reported or the run was aborted, so it is not
    // reported twice.
    if (!text.isEmpty())
        reportError(code, text);
    m_writer.reset();
    m_audioWriter.reset();
    progress(MclStatusFinished);
    return code;
}

void MediaConversion::progress(int status, int percent) {
    if (m_c.m_progress)
        m_c.m_progress(m_c.m_handle, status, clamp32(m_c.m_picturesDone), clamp32(m_c.m_samplesDone),
                       percent);
}

// Audio progress is reported in kMclSampleRate samples, whatever the sound file's rate.
void MediaConversion::publish(const MediaEncodeWorker& worker, int audioRate) {
    m_c.m_picturesDone = worker.picturesDone();
    m_c.m_samplesDone = worker.audioFramesDone() * kMclSampleRate / audioRate;
}

// Output frames up to the given number of pictures: with keep-duration, pictures are 1/25 s each.
qint64 MediaConversion::framesUpTo(qint64 pictures) const {
    if (!m_c.m_keepDuration)
        return pictures;
    const qint64 num = qint64(m_format.fpsNum);
    const qint64 den = qint64(m_format.fpsDen) * 25;
    return (pictures * num + den - 1) / den;
}

// A picture can get 0 frames. E.g. at 10 fps: framesUpTo gives 0, 1, 1, 2 for 0 to 3 pictures, so
// pictures 0, 1 and 2 get 1, 0 and 1 frames.
int MediaConversion::framesFor(qint64 picture) const {
    return int(framesUpTo(picture + 1) - framesUpTo(picture));
}

} // namespace orvane
