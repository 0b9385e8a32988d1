#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

namespace orvane {

// A fresh handle for a converter, a list or a source; handles of all kinds share one counter, so a list
// handle given where a converter is wanted is simply unknown.
std::int32_t newMclHandle();

// What a source callback answered: a file, a picture in memory, or the end of the list.
struct MediaSourceAnswer {
    QString file;
    QImage image;
    bool finished = true; // also when the callback gave nothing
};

// The source handle handed to one source callback; it is known to MclSourceSetFile and friends only while
// the callback runs.
class MediaSourceSlot {
public:
    MediaSourceSlot();
    ~MediaSourceSlot();
    MediaSourceSlot(const MediaSourceSlot&) = delete;
    MediaSourceSlot& operator=(const MediaSourceSlot&) = delete;

    std::int32_t handle() const { return m_handle; }
    MediaSourceAnswer answer() const;

    // False when no callback with this handle is running.
    static bool setFile(std::int32_t handle, const QString& file);
    static bool setImage(std::int32_t handle, const QImage& image);
    static bool setFinished(std::int32_t handle);

private:
    std::int32_t m_handle;
    MediaSourceAnswer m_answer;
};

} // namespace orvane
