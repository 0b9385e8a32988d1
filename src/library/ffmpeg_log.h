#pragma once

extern "C" {
#include <libavutil/log.h>
}

namespace orvane {

// FFmpeg talks on stderr at "info" level by default (and warns about every odd MP3 frame); the program
// reports through its own messages and log, so unless someone chose a level, only FFmpeg's errors show.
inline void quietFfmpegLog() {
    static const bool once = [] {
        if (av_log_get_level() == AV_LOG_INFO)
            av_log_set_level(AV_LOG_ERROR);
        return true;
    }();
    (void)once;
}

} // namespace orvane
