#pragma once

#include "production/media_audio_reader.h"

#include <memory>
#include <vector>

namespace orvane {

// The album's sound: the audio files one after another in list order, at one rate, interleaved float stereo.
// Joins get a 5 ms ramp out and in, so a file that stops mid-wave does not click. After the last file comes
// silence. The last second is held back until the end is known, so sound cut at the video's end can fade out.
class MediaAudioTrack {
public:
    static constexpr double kFadeSeconds = 1.0;
    static constexpr double kJoinSeconds = 0.005;

    MediaAudioTrack(int rate, std::vector<std::unique_ptr<MediaAudioReader>> files);

    int rate() const { return m_rate; }
    // Reads on to `position` frames and returns the frames that can no longer change (all but the last
    // second).
    std::vector<float> advanceTo(qint64 position);
    // Ends the track at `length` frames: returns everything not yet returned, padded with silence, faded out
    // over the last second when the files had more sound.
    std::vector<float> finish(qint64 length);

    bool soundDone() const { return m_current >= m_files.size(); }
    // Frame at which the last file ended (valid once soundDone()).
    qint64 soundEnd() const { return m_soundEnd; }
    qint64 handedOut() const { return m_handedOut; }

private:
    void readOn(qint64 position);
    std::vector<float> takeFront(qint64 frames);

    int m_rate;
    std::vector<std::unique_ptr<MediaAudioReader>> m_files;
    size_t m_current = 0;
    std::vector<float> m_pending; // frames [m_handedOut, m_position)
    qint64 m_handedOut = 0;
    qint64 m_position = 0;
    qint64 m_soundEnd = 0;
    qint64 m_rampInLeft = 0; // frames of the current file still to ramp in
    qint64 m_joinFrames;
    qint64 m_fadeFrames;
};

} // namespace orvane
