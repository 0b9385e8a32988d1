#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace orvane {

// A list of picture and audio entries kept for the caller of the converter (MclListCreate and friends).
// The converter never reads a list itself: its source callbacks ask the caller, who answers from its list.
class MediaList {
public:
    struct Entry {
        QString name;
        int kind = 0;
        int first = 0; // reserved: the two values after the kind, kept as given
        int length = 0;
    };

    struct SampleCount {
        qint64 samples = 0; // per channel at kMclSampleRate, of the readable files
        QString problem;    // the first unreadable file, empty when all were read
    };

    int add(Entry entry);
    int count() const { return int(m_entries.size()); }
    const Entry* entry(int index) const;
    // Picture entries, one frame each.
    int frameCount() const;
    // Length of the audio entries from their headers; each file is read once.
    SampleCount sampleCount() const;

private:
    std::vector<Entry> m_entries;
    mutable std::vector<std::optional<qint64>> m_samples; // per entry, once measured
};

} // namespace orvane
