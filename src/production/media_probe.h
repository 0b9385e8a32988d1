#pragma once

#include "album/result.h"

#include <QSize>
#include <QString>

#include <optional>

namespace orvane {

// What a written media file holds, measured by reading all its packets (so it is exact for program streams,
// whose headers carry no lengths).
struct MediaProbe {
    struct Video {
        QString codec;
        QSize size;
        int fpsNum = 0;
        int fpsDen = 1;
        qint64 frames = 0;
        double startSeconds = 0; // first picture's time
        double endSeconds = 0;   // end of the last picture: start + frames at the frame rate
        QSize displayAspect;     // reduced, e.g. 16:9
    };
    struct Audio {
        QString codec;
        int rate = 0;
        int channels = 0;
        double startSeconds = 0;
        double endSeconds = 0;
    };
    QString container; // FFmpeg's demuxer name
    std::optional<Video> video;
    std::optional<Audio> audio;

    // One line such as "mpeg: mpeg2video 720×576 16:9 25/1 fps 250 frames, ac3 48000 Hz 2 ch, 10.00 s".
    QString summary() const;
};

Result<MediaProbe> probeMediaFile(const QString& path);

} // namespace orvane
