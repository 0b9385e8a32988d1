/*
 * Joins the readers into one stereo stream at a single rate, buffering frames in m_pending, which
 * covers [m_handedOut, m_position). readOn() extends m_position from the current file, ramps each
 * file in and out over m_joinFrames, and pads with silence after the last file. advanceTo() hands
 * out all but the last m_fadeFrames. finish() trims to the final length and fades out if any file
 * still had sound.
 */
#include "production/media_audio_track.h"

#include <algorithm>
#include <cmath>

namespace orvane {

// E.g. at rate 48000 a join is 240 frames and the fade 48000; m_rampInLeft starts full, so the
// first file ramps in too.
MediaAudioTrack::MediaAudioTrack(int rate, std::vector<std::unique_ptr<MediaAudioReader>> files)
    : m_rate(rate), m_files(std::move(files)), m_joinFrames(std::llround(rate * kJoinSeconds)),
      m_fadeFrames(std::llround(rate * kFadeSeconds)) {
    m_rampInLeft = m_joinFrames;
}

std::vector<float> MediaAudioTrack::advanceTo(qint64 position) {
    readOn(position);
    // E.g. position 100000, fade 48000 and 30000 already handed out: hands out 22000 frames.
    return takeFront(std::max<qint64>(0, m_position - m_fadeFrames - m_handedOut));
}

std::vector<float> MediaAudioTrack::finish(qint64 length) {
    readOn(length);
    bool cut = false;
    // Reads 64 frames from the remaining files to learn whether sound continues past the end;
    // files that yield nothing are passed over.
    if (!soundDone()) { // is there sound beyond the end?
        float probe[2 * 64];
        while (!cut && m_current < m_files.size()) {
            cut = m_files[m_current]->read(probe, 64) > 0;
            if (!cut)
                ++m_current;
        }
    }
    const qint64 keep = std::max<qint64>(0, length - m_handedOut);
    m_pending.resize(size_t(std::min<qint64>(keep, qint64(m_pending.size() / 2))) * 2);
    m_position = m_handedOut + qint64(m_pending.size() / 2);
    if (cut) {
        const qint64 fade = std::min<qint64>(m_fadeFrames, m_position - m_handedOut);
        const qint64 first = m_position - m_handedOut - fade;
        for (qint64 i = 0; i < fade; ++i) {
            // Linear fade whose last frame is exactly 0; e.g. a fade of 3 frames gives gains 1,
            // 0.5 and 0.
            const float gain = float(fade - 1 - i) / float(std::max<qint64>(1, fade - 1));
            m_pending[size_t(first + i) * 2] *= gain;
            m_pending[size_t(first + i) * 2 + 1] *= gain;
        }
    }
    return takeFront(m_position - m_handedOut);
}

void MediaAudioTrack::readOn(qint64 position) {
    while (m_position < position) {
        const qint64 want = position - m_position;
        const size_t start = m_pending.size();
        if (m_current >= m_files.size()) {
            m_pending.resize(start + size_t(want) * 2, 0.0f);
            m_position += want;
            continue;
        }
        m_pending.resize(start + size_t(want) * 2);
        const qint64 got = m_files[m_current]->read(m_pending.data() + start, want);
        m_pending.resize(start + size_t(got) * 2);
        const qint64 firstNew = qint64(start / 2);
        // A ramp can span several reads; m_rampInLeft carries it over, and the gain rises from 0
        // by 1/m_joinFrames per frame.
        if (m_rampInLeft > 0 && got > 0) {
            const qint64 done = m_joinFrames - m_rampInLeft;
            const qint64 count = std::min(m_rampInLeft, got);
            for (qint64 i = 0; i < count; ++i) {
                const float gain = float(done + i) / float(m_joinFrames);
                m_pending[size_t(firstNew + i) * 2] *= gain;
                m_pending[size_t(firstNew + i) * 2 + 1] *= gain;
            }
            m_rampInLeft -= count;
        }
        m_position += got;
        // The last pending frame gets gain 0, rising toward earlier frames; only frames still
        // pending can be ramped.
        if (got < want) { // this file is over: ramp its end down, the next one starts from zero
            const qint64 held = qint64(m_pending.size() / 2);
            const qint64 count = std::min(m_joinFrames, held);
            for (qint64 i = 0; i < count; ++i) {
                const float gain = float(i) / float(m_joinFrames);
                m_pending[size_t(held - 1 - i) * 2] *= gain;
                m_pending[size_t(held - 1 - i) * 2 + 1] *= gain;
            }
            ++m_current;
            m_rampInLeft = m_joinFrames;
            if (m_current >= m_files.size())
                m_soundEnd = m_position;
        }
    }
}

std::vector<float> MediaAudioTrack::takeFront(qint64 frames) {
    frames = std::min<qint64>(frames, qint64(m_pending.size() / 2));
    std::vector<float> out(m_pending.begin(), m_pending.begin() + frames * 2);
    m_pending.erase(m_pending.begin(), m_pending.begin() + frames * 2);
    m_handedOut += frames;
    return out;
}

} // namespace orvane
