#pragma once

#include "production/media_audio_reader.h"
#include "production/media_converter.h"
#include "production/media_format.h"
#include "production/media_writer.h"

#include <QImage>

#include <memory>
#include <vector>

namespace orvane {

class MediaEncodeWorker;

// One run of MediaConverter::convert(): asks the sources, reads pictures and audio files, reports progress
// and errors, and hands the encoding to a MediaEncodeWorker. Lives only inside convert().
class MediaConversion {
public:
    explicit MediaConversion(MediaConverter& converter) : m_c(converter) {}
    // The error code of the run; MclErrorNone when a file was written or the run was aborted.
    int run();

private:
    enum class Outcome { Ok, Finished, Aborted, Failed };
    struct Picture {
        Outcome outcome = Outcome::Finished;
        QImage image; // null: repeat the previous picture
    };

    Picture nextPicture(int index, qint64 frame);
    Outcome openAudioFiles(int rate, std::vector<std::unique_ptr<MediaAudioReader>>& files);
    bool convertFrames(const Picture& first, MediaEncodeWorker& worker, int audioRate);
    bool writersDiskFull() const;
    int reportError(int code, const QString& text);
    int stop(int code, const QString& text);
    void progress(int status, int percent = 0);
    void publish(const MediaEncodeWorker& worker, int audioRate);
    int framesFor(qint64 picture) const;
    qint64 framesUpTo(qint64 pictures) const;

    MediaConverter& m_c;
    MediaOutputFormat m_format;
    std::unique_ptr<MediaWriter> m_writer;      // the output file
    std::unique_ptr<MediaWriter> m_audioWriter; // a separate sound file, when asked for
    int m_errorCode = MclErrorNone;
};

} // namespace orvane
