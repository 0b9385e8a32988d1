#pragma once

#include "album/result.h"
#include "lyrics/silent_clock.h"

#include <QObject>
#include <QString>
#include <QtMultimedia/qaudio.h>

#include <memory>

class QAudioSink;

namespace orvane {

class MusicDecoder;

// The program's one media player for MP3 (and anything else FFmpeg reads): open a file, play, stop,
// its length and position in milliseconds, and whether it plays. Sound goes to the default audio
// output through QAudioSink; without an audio output (tests, CI, a headless box) a silent clock
// stands in, so length, position and the end of a song behave the same either way.
class MusicPlayer : public QObject {
    Q_OBJECT
public:
    enum class Mode { Stopped, Playing };
    // Automatic: the default audio output when there is one (and ORVANE_AUDIO is not "silent"),
    // otherwise the silent clock. Silent: never any sound.
    enum class Output { Automatic, Silent };

    explicit MusicPlayer(Output output = Output::Automatic, QObject* parent = nullptr);
    ~MusicPlayer() override;

    // Replaces the file held, stopped at position 0. A file that cannot be decoded is refused with a
    // message naming it, and the player then holds no file.
    Status open(const QString& path);
    void close();
    const QString& fileName() const { return m_fileName; }
    bool hasFile() const { return !m_fileName.isEmpty(); }

    // Plays from the position; a song that has ended starts again from the beginning.
    void play();
    // Halts at the position; play continues from there.
    void stop();

    qint64 lengthMs() const { return m_lengthMs; }
    qint64 positionMs() const;
    // Stopped before play, after stop and once the song has ended by itself.
    Mode mode() const;
    // True when the song held plays on the silent clock.
    bool isSilent() const { return !m_sink; }

    // The time the silent clock runs on (tests drive it by hand).
    void setSilentTimeSource(SilentClock::TimeSource source) { m_clock.setTimeSource(std::move(source)); }

private:
    void onSinkStateChanged(QAudio::State state);
    void fallBackToSilence(const QString& reason);
    bool restartDecoder();

    Output m_output;
    QString m_fileName;
    qint64 m_lengthMs = 0;
    SilentClock m_clock;
    std::unique_ptr<MusicDecoder> m_decoder; // only while a sink plays the song
    QAudioSink* m_sink = nullptr;
    bool m_sinkPlaying = false;
    bool m_sinkEnded = false;
};

} // namespace orvane
