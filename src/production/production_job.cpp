/*
 * Runs one album production through the Mcl converter. A Run lists one picture entry per album
 * frame and the music files, sets the converter up from the output settings, and runs MclConvert
 * on its own std::thread. That thread's callbacks draw frames on request, queue log lines under a
 * mutex and raise an atomic frame count. Meanwhile the calling thread delivers lines and progress
 * to the sink, pumps the interaction and turns a stop into an abort. After the join, outcome()
 * reads the errors the production thread left, then fails, reports a stop or renames the partial
 * file.
 */
#include "production/production_job.h"

#include "album/interaction.h"
#include "production/album_frame_source.h"
#include "production/media_converter.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "production/production_texts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>

namespace orvane {
namespace {

// The small bar counts drawn frames modulo this, restarting every 100.
constexpr int kSmallCycle = 100;
// Longest wait between deliveries, so the interaction is pumped and stop checked at least this
// often even when the converter reports nothing.
constexpr auto kPumpInterval = std::chrono::milliseconds(20);

QString timeText(double seconds) {
    char buffer[kMclTimeSize];
    MclMakeTimeStr(seconds, buffer, kMclTimeSize);
    return QString::fromLatin1(buffer);
}

// The converter's handles, freed whatever happens.
struct ConverterHandles {
    // Created in declaration order when a Run is constructed. The destructor frees both lists
    // before the converter, so the handles live exactly as long as the Run.
    MclHandle converter = MclCreate();
    MclList video = MclListCreate();
    MclList audio = MclListCreate();
    ~ConverterHandles() {
        MclListFree(video);
        MclListFree(audio);
        MclFree(converter);
    }
};

} // namespace

// One run: the converter thread queues log lines and counts frames; the calling thread delivers them.
class ProductionJob::Run {
public:
    explicit Run(ProductionJob& job) : m_job(job), m_sink(job.m_sink) {}

    ProductionResult execute();

private:
    void assignCallbacks();
    void configure();
    void convertOnProductionThread();
    void deliver();
    void queueLog(const QString& line);
    ProductionResult outcome();
    ProductionResult failed(const QString& error);
    // Read from both threads, hence the job's atomic flag.
    bool stopping() const { return m_job.m_stop.load(); }

    ProductionJob& m_job;
    ProductionSink& m_sink;
    ConverterHandles m_handles;
    int m_frameCount = 0;
    int m_totalFrames = 0;
    int m_totalSamples = 0;
    QElapsedTimer m_clock;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<QString> m_lines;
    bool m_converted = false;
    // Written by the video source callback on the production thread; read by deliver() and
    // outcome() on the calling thread.
    std::atomic<int> m_rendered{0};
    // Last count shown on the bars; touched only by the calling thread.
    int m_shownFrames = 0;
    QString m_renderError;    // set on the production thread before it finishes
    QString m_converterError; // likewise
    bool m_diskFull = false;  // likewise: the converter's error was a full disk
};

ProductionResult ProductionJob::Run::execute() {
    m_clock.start();
    m_sink.stopEnabled(false);
    // A stop requested before the run returns Stopped with no file, no frames and zero seconds,
    // and the lists stay empty.
    if (stopping() || m_job.m_interaction.stopRequested())
        return ProductionResult{LaunchOutcome::Stopped, {}, {}, 0, 0};
    m_frameCount = m_job.m_frames.frameCount();
    assignCallbacks();

    // Small-bar setup steps: one per frame plus one per music file beyond the first, e.g. 120
    // frames and 3 songs give 122. The bar is only set empty and then full.
    const int listSteps = m_frameCount + std::max(0, int(m_job.m_musicFiles.size()) - 1);
    m_sink.smallBar(listSteps, 0);
    // Each frame is only a placeholder entry; its picture comes later, by index, from the video
    // source callback.
    for (int i = 0; i < m_frameCount; ++i)
        MclListAdd(m_handles.video, "album frame", MclKindPicture, 0, 0);
    for (const QString& music : m_job.m_musicFiles)
        MclListAdd(m_handles.audio, music.toUtf8().constData(), MclKindAudio, 0, 0);
    m_sink.smallBar(listSteps, listSteps);
    m_totalFrames = MclListGetFrameCount(m_handles.video);
    m_totalSamples = MclListGetSampleCount(m_handles.audio);
    m_sink.log(QStringLiteral("Total frames:  %1").arg(m_totalFrames));
    m_sink.log(QStringLiteral("Total samples: %1").arg(m_totalSamples));
    configure();
    m_sink.smallBar(kSmallCycle, 0);
    m_sink.mainBar(m_frameCount, 0);
    m_sink.stopEnabled(true);

    // With neither frames nor samples the converter never runs, and outcome() reports a failure.
    if (m_totalFrames > 0 || m_totalSamples > 0) {
        m_sink.log(QStringLiteral("Starting conversion..."));
        convertOnProductionThread();
    } else {
        m_sink.log(QStringLiteral("Nothing to convert."));
    }
    m_sink.stopEnabled(false);
    return outcome();
}

void ProductionJob::Run::assignCallbacks() {
    const MclHandle converter = m_handles.converter;
    // Runs during MclConvert on the production thread. Once stop is set, a frame has failed to
    // draw, or the index passes the frame count, each request is finished without an image, which
    // ends the video.
    MclAssignVideoSource(converter, [this](MclSource source, std::int32_t index) {
        if (stopping() || !m_renderError.isEmpty() || index >= m_frameCount) {
            MclSourceFinished(source);
            return;
        }
        const QImage frame = m_job.m_frames.renderFrame(index);
        if (frame.isNull()) {
            m_renderError = m_job.m_frames.error();
            // Falls back to a text naming the index when the frame source gives no message.
            if (m_renderError.isEmpty())
                m_renderError = QStringLiteral("album frame %1 could not be drawn").arg(index);
            MclSourceFinished(source);
            return;
        }
        MclSourceSetImage(source, frame);
        // Counts frames drawn through this index and wakes the calling thread to show progress.
        m_rendered = index + 1;
        m_wake.notify_one();
    });
    MclAssignAudioSource(converter, [this](MclSource source, std::int32_t index) {
        char name[kMclNameSize];
        // A non-zero return gives the music file's name to open; otherwise the audio source ends.
        if (MclListGetName(m_handles.audio, index, name, kMclNameSize) != 0)
            MclSourceSetFile(source, name);
        else
            MclSourceFinished(source);
    });
    MclAssignProgress(converter, [this](MclHandle handle, std::int32_t status, std::int32_t frame,
                                        std::int32_t sample, std::int32_t percent) {
        // Progress arrives off the calling thread, so every status becomes a queued line rather
        // than a direct sink call.
        switch (status) {
        case MclStatusFinished:
            queueLog(QStringLiteral("Processing time: ") + timeText(MclGetElapsedTime(handle)));
            break;
        case MclStatusPreparing:
            queueLog(QStringLiteral("Preparing conversion..."));
            break;
        case MclStatusReducingColors:
            queueLog(QStringLiteral("Reducing colors, done frames: %1").arg(frame));
            break;
        case MclStatusConverting:
            queueLog(QStringLiteral("Frame: %1, Sample: %2, Time Left: %3")
                         .arg(frame)
                         .arg(sample)
                         .arg(timeText(MclGetRemainingTime(handle, m_totalFrames, m_totalSamples))));
            break;
        case MclStatusMultiplexed:
            queueLog(QStringLiteral("Multiplexing done: %1%").arg(percent));
            break;
        default:
            queueLog(QStringLiteral("Unrecognized status code"));
        }
    });
    MclAssignError(converter, [this](MclHandle, std::int32_t, std::int32_t* action) {
        *action = MclActionStop;
        queueLog(QString::fromUtf8(MclGetErrorStr()));
    });
}

void ProductionJob::Run::configure() {
    const OutputSettings& settings = m_job.m_settings;
    const MclHandle converter = m_handles.converter;
    // Types without a preset still take the TV system: its frame rate.
    MclSetFormatPreset(converter, formatPreset(settings.Edit_xiangce_leixing), tvSystem(settings));
    MclVideoSetKeepDuration(converter, -1);
    MclVideoSetFormat(converter, settings.Edit_chicun_width.toInt(), settings.Edit_chicun_height.toInt(), 32);
    // Bit rate and constant quality are each set only when the rules give one, so a 标清 non-disc,
    // non-MP4 output leaves both to the converter.
    if (const std::optional<VideoBitRate> rate = videoBitRate(settings))
        MclVideoSetBitRate(converter, rate->kbps, rate->mode, rate->peakKbps);
    if (const std::optional<VideoQuality> quality = videoQuality(settings))
        MclVideoSetQuality(converter, quality->crf, quality->speed);
    // Video and audio both go to the partial path, which outcome() renames only on success. The
    // byte array keeps the path alive across both calls.
    const QByteArray working = partialFilePath(settings).toUtf8();
    MclVideoSetFileName(converter, working.constData());
    MclAudioSetFileName(converter, working.constData());
}

void ProductionJob::Run::convertOnProductionThread() {
    std::thread production([this] {
        // A failure is caught from the return value or from the converter's error state. outcome()
        // reads these fields only after the join.
        if (MclConvert(m_handles.converter) != MclErrorNone || MclGetError() != MclErrorNone) {
            m_converterError = QString::fromUtf8(MclGetErrorStr());
            m_diskFull = MclGetError() == MclErrorDiskFull;
            queueLog(m_converterError);
        }
        // Frames are released as soon as conversion ends, before the calling thread is told.
        m_job.m_frames.release();
        queueLog(QStringLiteral("Conversion ended."));
        const std::lock_guard lock(m_mutex);
        // Set after the last line is queued, so the loop cannot see the end before that line
        // exists.
        m_converted = true;
        m_wake.notify_one();
    });
    bool aborted = false;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            // Woken by a queued line, a drawn frame or the end, or else after 20 ms. No predicate
            // is needed, since each pass rechecks everything.
            m_wake.wait_for(lock, kPumpInterval);
        }
        deliver();
        m_job.m_interaction.pump();
        // Abort is sent once. The stop flag set here also makes the video callback finish any
        // further frame request.
        if (!aborted && (stopping() || m_job.m_interaction.stopRequested())) {
            m_job.m_stop = true;
            MclAbort(m_handles.converter);
            aborted = true;
        }
        const std::lock_guard lock(m_mutex);
        // Leaves only when conversion has ended and every queued line, "Conversion ended."
        // included, has been delivered.
        if (m_converted && m_lines.empty())
            break;
    }
    production.join();
    // Picks up a frame count that changed after the loop's last delivery.
    deliver();
}

void ProductionJob::Run::queueLog(const QString& line) {
    const std::lock_guard lock(m_mutex);
    m_lines.push_back(line);
    m_wake.notify_one();
}

void ProductionJob::Run::deliver() {
    std::deque<QString> lines;
    {
        const std::lock_guard lock(m_mutex);
        // Swapping under the lock lets the sink be called without the mutex held, so the
        // production thread never waits on the sink.
        lines.swap(m_lines);
    }
    for (const QString& line : lines)
        m_sink.log(line);
    const int rendered = m_rendered;
    // Bars move only when the count changed, e.g. 250 drawn frames set the small bar to 50 of 100
    // and the main bar to 250.
    if (rendered != m_shownFrames) {
        m_shownFrames = rendered;
        m_sink.smallBar(kSmallCycle, rendered % kSmallCycle);
        m_sink.mainBar(m_frameCount, rendered);
    }
}

ProductionResult ProductionJob::Run::failed(const QString& error) {
    m_sink.log(production_text::zhizuoShibai.arg(error));
    return ProductionResult{LaunchOutcome::Failed, {}, error, m_rendered, m_clock.elapsed() / 1000.0};
}

ProductionResult ProductionJob::Run::outcome() {
    const OutputSettings& settings = m_job.m_settings;
    const QString working = partialFilePath(settings);
    // A partial file is assumed only when at least one frame was drawn and the converter reported
    // no error.
    const bool wroteFile = m_rendered > 0 && m_converterError.isEmpty();
    // The first check that applies decides the result, in this order: draw error, full disk, other
    // converter error, nothing converted, stop, then the rename.
    if (!m_renderError.isEmpty()) {
        if (wroteFile)
            QFile::remove(working);
        return failed(m_renderError);
    }
    if (!m_converterError.isEmpty() && m_diskFull) {
        // Said in the user's words, in the log and to the user: the folder, not the partial file's name.
        const QString text =
            production_text::cipanBuzu.arg(QDir::toNativeSeparators(QFileInfo(working).absolutePath()));
        m_sink.log(text);
        m_job.m_interaction.message(text);
        return ProductionResult{LaunchOutcome::Failed, {}, text, m_rendered, m_clock.elapsed() / 1000.0};
    }
    if (!m_converterError.isEmpty())
        return failed(m_converterError);
    if (m_totalFrames == 0 && m_totalSamples == 0)
        return failed(QStringLiteral("Nothing to convert."));
    const double seconds = m_clock.elapsed() / 1000.0;
    // A stopped run reports the partial file only when it was written and still exists, so the end
    // line can say what was kept.
    if (stopping())
        return ProductionResult{LaunchOutcome::Stopped,
                                wroteFile && QFileInfo::exists(working) ? working : QString(),
                                {},
                                m_rendered,
                                seconds};
    const QString output = outputFilePath(settings);
    const QFileInfo existing(output);
    // A directory or a dangling link at the output path fails; an existing regular file is
    // replaced by the rename.
    if ((existing.exists() || existing.isSymLink()) && !existing.isFile())
        return failed(production_text::wufaXieru.arg(output));
    std::error_code error;
    // The error-code overload reports failure through error instead of throwing.
    std::filesystem::rename(working.toStdString(), output.toStdString(), error);
    if (error)
        return failed(production_text::wufaXieru.arg(output) + QStringLiteral(": ") +
                      QString::fromLocal8Bit(error.message().c_str()));
    return ProductionResult{LaunchOutcome::Finished, output, {}, m_rendered, seconds};
}

ProductionJob::ProductionJob(const OutputSettings& settings, QStringList musicFiles, AlbumFrameSource& frames,
                             ProductionSink& sink, Interaction& interaction)
    : m_settings(settings), m_musicFiles(std::move(musicFiles)), m_frames(frames), m_sink(sink),
      m_interaction(interaction) {}

ProductionResult ProductionJob::run() {
    Run run(*this);
    // Each call builds a fresh Run, so converter handles, queues and counts never carry over
    // between runs.
    ProductionResult result = run.execute();
    logProductionEnd(m_sink, result);
    return result;
}

void logProductionEnd(ProductionSink& sink, const ProductionResult& result) {
    // Failed results add nothing here, as failed() and the disk-full branch log their own lines.
    if (result.end == LaunchOutcome::Finished)
        sink.log(production_text::zhizuoWancheng.arg(result.file));
    else if (result.end == LaunchOutcome::Stopped)
        sink.log(result.file.isEmpty() ? production_text::meiyouBaoliu
                                       : production_text::baoliuWeiwancheng.arg(result.file));
}

} // namespace orvane
