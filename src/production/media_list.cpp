/*
 * MediaList keeps the caller's entries in the order they were added, next to a vector of
 * remembered audio lengths that always has one slot per entry. Picture entries count as one frame
 * each. sampleCount measures each audio file on its first successful read and reuses that length
 * after.
 */
#include "production/media_list.h"

#include "production/media_audio_reader.h"
#include "production/media_converter.h"

namespace orvane {

int MediaList::add(Entry entry) {
    m_entries.push_back(std::move(entry));
    // An empty slot keeps m_samples as long as m_entries, so index i means the same entry in both
    // and sampleCount can index them together.
    m_samples.emplace_back();
    return int(m_entries.size()) - 1;
}

const MediaList::Entry* MediaList::entry(int index) const {
    if (index < 0 || index >= count())
        return nullptr;
    return &m_entries[size_t(index)];
}

int MediaList::frameCount() const {
    int frames = 0;
    for (const Entry& entry : m_entries)
        frames += entry.kind == MclKindPicture ? 1 : 0;
    return frames;
}

MediaList::SampleCount MediaList::sampleCount() const {
    SampleCount total;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].kind != MclKindAudio)
            continue;
        if (!m_samples[i]) {
            const Result<qint64> length = probeAudioLength(m_entries[i].name, kMclSampleRate);
            if (!length) {
                // Only the first failure is reported; later unreadable files are still left out of
                // the total.
                if (total.problem.isEmpty())
                    total.problem = length.error();
                continue; // not remembered: the file may be there next time
            }
            m_samples[i] = *length;
        }
        total.samples += *m_samples[i];
    }
    return total;
}

} // namespace orvane
