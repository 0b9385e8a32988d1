/*
 * Keeps a process-wide map from each live slot's handle to its answer, so the static setters,
 * which get only a handle, can reach the answer of the slot that owns it. A slot is registered
 * under a new handle when it is constructed and removed when it is destroyed; after that, setters
 * with its handle find nothing and return false. The one mutex guards the map and every answer, so
 * answer() never reads a half-written value.
 */
#include "production/media_source_slot.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace orvane {
namespace {

std::mutex g_slotMutex;
std::map<std::int32_t, MediaSourceAnswer*> g_slots;

// The change runs while the lock is still held, so a slot's destructor cannot erase its entry and
// free the answer while the change is writing to it.
bool answerSlot(std::int32_t handle, const std::function<void(MediaSourceAnswer&)>& change) {
    std::lock_guard lock(g_slotMutex);
    const auto found = g_slots.find(handle);
    if (found == g_slots.end())
        return false;
    change(*found->second);
    return true;
}

} // namespace

std::int32_t newMclHandle() {
    static std::atomic<std::int32_t> next{1};
    std::int32_t handle = next++;
    // A zero or negative value can only come from the counter wrapping past the int32 maximum.
    if (handle <= 0) { // after two thousand million handles; never hand out 0 or a negative one
        next = 2;
        handle = 1;
    }
    return handle;
}

MediaSourceSlot::MediaSourceSlot() : m_handle(newMclHandle()) {
    std::lock_guard lock(g_slotMutex);
    g_slots[m_handle] = &m_answer;
}

MediaSourceSlot::~MediaSourceSlot() {
    std::lock_guard lock(g_slotMutex);
    g_slots.erase(m_handle);
}

MediaSourceAnswer MediaSourceSlot::answer() const {
    std::lock_guard lock(g_slotMutex);
    return m_answer;
}

bool MediaSourceSlot::setFile(std::int32_t handle, const QString& file) {
    return answerSlot(handle, [&](MediaSourceAnswer& answer) {
        answer = MediaSourceAnswer{file, QImage(), false};
    });
}

bool MediaSourceSlot::setImage(std::int32_t handle, const QImage& image) {
    return answerSlot(handle, [&](MediaSourceAnswer& answer) {
        answer = MediaSourceAnswer{QString(), image, false};
    });
}

bool MediaSourceSlot::setFinished(std::int32_t handle) {
    return answerSlot(handle, [](MediaSourceAnswer& answer) { answer = MediaSourceAnswer{}; });
}

} // namespace orvane
