/*
 * Plays one file either through a QAudioSink that pulls from a MusicDecoder or, when no output is
 * usable, on a SilentClock that only tracks time. Each public call branches on whether m_sink is
 * set. The sink's stateChanged signal marks the song's end, and an output error hands the current
 * position to the clock so timing carries on.
 */
#include "lyrics/music_player.h"

#include "album/log.h"
#include "lyrics/music_decoder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QMediaDevices>

#include <algorithm>

namespace orvane {
namespace {

// The silent clock still decodes the file's first frame at open; any format serves for that.
constexpr int kCheckRate = 44100;
constexpr int kCheckChannels = 2;

// The default output and a 16-bit format it takes, or a null device when sound is not possible.
QAudioDevice soundOutput(QAudioFormat& format) {
    if (!QCoreApplication::instance() || qgetenv("ORVANE_AUDIO") == "silent")
        return {};
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return {};
    const QAudioFormat preferred = device.preferredFormat();
    format.setSampleFormat(QAudioFormat::Int16);
    format.setSampleRate(preferred.sampleRate() > 0 ? preferred.sampleRate() : kCheckRate);
    format.setChannelCount(std::clamp(preferred.channelCount(), 1, 2));
    if (device.isFormatSupported(format))
        return device;
    format.setSampleRate(kCheckRate);
    format.setChannelCount(kCheckChannels);
    return device.isFormatSupported(format) ? device : QAudioDevice();
}

} // namespace

MusicPlayer::MusicPlayer(Output output, QObject* parent) : QObject(parent), m_output(output) {}

MusicPlayer::~MusicPlayer() {
    close();
}

Status MusicPlayer::open(const QString& path) {
    close();
    QAudioFormat format;
    const QAudioDevice device = m_output == Output::Automatic ? soundOutput(format) : QAudioDevice();
    const int rate = device.isNull() ? kCheckRate : format.sampleRate();
    const int channels = device.isNull() ? kCheckChannels : format.channelCount();
    // Without a device the decoder only checks the file and gives its length, and it is dropped
    // when this call returns.
    Result<std::unique_ptr<MusicDecoder>> decoder = MusicDecoder::open(path, rate, channels);
    if (!decoder) {
        logLine(decoder.error());
        return fail(decoder.error());
    }
    m_fileName = path;
    m_lengthMs = (*decoder)->lengthMs();
    m_clock.reset(m_lengthMs);
    if (!device.isNull()) {
        m_decoder = std::move(decoder).value();
        m_sink = new QAudioSink(device, format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, &MusicPlayer::onSinkStateChanged);
    }
    return Status::success();
}

void MusicPlayer::close() {
    if (m_sink) {
        // Disconnecting before stop keeps the StoppedState that stop emits from reaching
        // onSinkStateChanged.
        m_sink->disconnect(this);
        m_sink->stop();
        delete m_sink;
        m_sink = nullptr;
    }
    m_decoder.reset();
    m_fileName.clear();
    m_lengthMs = 0;
    m_clock.reset(0);
    m_sinkPlaying = m_sinkEnded = false;
}

void MusicPlayer::play() {
    if (!hasFile() || mode() == Mode::Playing)
        return;
    if (!m_sink) {
        // A silent song that reached its length starts over, since reset puts the clock at 0: a
        // 5000 ms song halted at 5000 plays from 0.
        if (m_clock.positionMs() >= m_lengthMs)
            m_clock.reset(m_lengthMs);
        m_clock.start();
        return;
    }
    // After the end the sink is stopped and the decoder drained, so a fresh decoder is opened and
    // start() below is taken, not resume().
    if (m_sinkEnded) {
        if (!restartDecoder())
            return;
        m_sinkEnded = false;
    }
    // Set before starting so that an error StoppedState emitted by the sink counts as a failed
    // playback.
    m_sinkPlaying = true;
    if (m_sink->state() == QAudio::SuspendedState)
        m_sink->resume();
    else
        m_sink->start(m_decoder.get());
    if (m_sink->error() != QAudio::NoError)
        fallBackToSilence(QStringLiteral("the audio output refused to start"));
}

void MusicPlayer::stop() {
    if (!m_sink) {
        m_clock.stop();
        return;
    }
    if (m_sinkPlaying && !m_sinkEnded)
        m_sink->suspend();
    m_sinkPlaying = false;
}

qint64 MusicPlayer::positionMs() const {
    if (!m_sink)
        return m_clock.positionMs();
    if (m_sinkEnded)
        return m_lengthMs;
    // processedUSecs counts audio handed to the device since start(), so 83,400,000 µs reads as
    // 83400 ms, capped at the length.
    return std::min(m_lengthMs, m_sink->processedUSecs() / 1000);
}

MusicPlayer::Mode MusicPlayer::mode() const {
    const bool playing = m_sink ? m_sinkPlaying && !m_sinkEnded : m_clock.isRunning();
    return playing ? Mode::Playing : Mode::Stopped;
}

bool MusicPlayer::restartDecoder() {
    const QAudioFormat format = m_sink->format();
    Result<std::unique_ptr<MusicDecoder>> decoder =
        MusicDecoder::open(m_fileName, format.sampleRate(), format.channelCount());
    if (!decoder) {
        logLine(decoder.error());
        return false;
    }
    // The sink is stopped before the old decoder it reads from is destroyed.
    m_sink->stop();
    m_decoder = std::move(decoder).value();
    return true;
}

void MusicPlayer::onSinkStateChanged(QAudio::State state) {
    // Idle with data left is an underrun (the GUI thread was busy): the sink pulls again by itself.
    if (state == QAudio::IdleState && m_decoder && m_decoder->atEnd()) {
        // Cleared before stop() so the StoppedState that follows does not take the error branch.
        m_sinkEnded = true;
        m_sinkPlaying = false;
        m_sink->stop();
    } else if (state == QAudio::StoppedState && m_sinkPlaying && m_sink->error() != QAudio::NoError) {
        fallBackToSilence(QStringLiteral("the audio output failed"));
    }
}

// The song goes on without sound from where it was, so the album keeps its timing.
void MusicPlayer::fallBackToSilence(const QString& reason) {
    // Read while the sink still exists, because positionMs takes it from the sink.
    const qint64 position = positionMs();
    logLine(QStringLiteral("%1 while playing %2; it goes on without sound").arg(reason, m_fileName));
    m_sink->disconnect(this);
    m_sink->stop();
    // deleteLater, because this can run inside the sink's own stateChanged emission.
    m_sink->deleteLater();
    m_sink = nullptr;
    m_decoder.reset();
    m_sinkPlaying = m_sinkEnded = false;
    // reset leaves the clock at 0 with the song's length, and setPosition moves it to where the
    // sound stopped before it runs.
    m_clock.reset(m_lengthMs);
    m_clock.setPosition(position);
    m_clock.start();
}

} // namespace orvane
