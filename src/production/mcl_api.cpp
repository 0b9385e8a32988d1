// The Mcl* interface: handles over MediaConverter and MediaList, and the per-thread last error.
#include "production/mcl_last_error.h"
#include "production/media_converter.h"
#include "production/media_list.h"
#include "production/media_source_slot.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace orvane {
namespace {

// Per-thread record of the latest failure. The calls in this file write it only when they fail, so
// a code can still be there after a later call that succeeded.
struct LastError {
    int code = MclErrorNone;
    // Kept as bytes so that MclGetErrorStr can hand out a pointer into this buffer rather than a
    // temporary.
    QByteArray text; // UTF-8, handed out by MclGetErrorStr
};
// Because it is thread_local, an error shows only on the thread whose call failed, and MclGetError
// must be read on that same thread.
thread_local LastError t_lastError;

// Handle tables for converters and lists, with one mutex guarding both maps. Callers get
// shared_ptr copies, so an object stays alive while in use even after its handle is removed.
struct Registry {
    std::mutex mutex;
    std::map<std::int32_t, std::shared_ptr<MediaConverter>> converters;
    std::map<std::int32_t, std::shared_ptr<MediaList>> lists;
};

// A function-local static, built on first use; C++ makes that initialisation thread-safe.
Registry& registry() {
    static Registry instance;
    return instance;
}

// Returns a shared_ptr copy taken under the lock, and the lock is released before the caller uses
// it. With quiet set, an unknown handle returns null without touching the last error.
std::shared_ptr<MediaConverter> converterFor(MclHandle handle, bool quiet = false) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.converters.find(handle);
    if (found != r.converters.end())
        return found->second;
    if (!quiet)
        setMclLastError(MclErrorHandle, QStringLiteral("%1 is not a converter handle").arg(handle));
    return nullptr;
}

// Like converterFor, but an unknown handle always records MclErrorHandle.
std::shared_ptr<MediaList> listFor(MclList handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const auto found = r.lists.find(handle);
    if (found != r.lists.end())
        return found->second;
    setMclLastError(MclErrorHandle, QStringLiteral("%1 is not a list handle").arg(handle));
    return nullptr;
}

// Runs `action` on the converter behind `handle`; an unknown handle leaves its error for MclGetError.
template <typename Action> void withConverter(MclHandle handle, Action action) {
    // The local shared_ptr keeps the converter alive for the whole action, even if MclFree removes
    // the handle meanwhile.
    if (const auto converter = converterFor(handle))
        action(*converter);
}

// A null name becomes an empty QString, which MclListAdd then rejects.
QString fromName(const char* name) {
    return name ? QString::fromUtf8(name) : QString();
}

// The MediaSourceSlot calls report whether the source handle belongs to a running callback; only a
// false answer records an error.
void sourceAnswered(bool known, MclSource source) {
    if (!known)
        setMclLastError(
            MclErrorHandle,
            QStringLiteral("%1 is not the handle of a source callback that is running").arg(source));
}

} // namespace

// Replaces both fields. A pointer returned earlier by MclGetErrorStr may no longer be valid after
// this.
void setMclLastError(int code, const QString& text) {
    t_lastError.code = code;
    t_lastError.text = text.toUtf8();
}

MclHandle MclCreate() {
    auto converter = std::make_shared<MediaConverter>();
    const MclHandle handle = converter->handle();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.converters[handle] = std::move(converter);
    return handle;
}

// An unknown handle returns silently with no error recorded. The entry is removed under the lock
// and abort runs after the lock is released, so other threads' lookups do not wait on it.
void MclFree(MclHandle handle) {
    std::shared_ptr<MediaConverter> converter;
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto found = r.converters.find(handle);
        if (found == r.converters.end())
            return;
        converter = std::move(found->second);
        r.converters.erase(found);
    }
    converter->abort(); // a conversion still running keeps its converter alive until it returns
}

// Each setter below does nothing for an unknown handle except record MclErrorHandle.
void MclAssignVideoSource(MclHandle handle, MclSourceCallback callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setVideoSource(std::move(callback)); });
}

void MclAssignVideoFunc(MclHandle handle, MclVideoFunc callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setVideoFunc(std::move(callback)); });
}

void MclAssignAudioSource(MclHandle handle, MclSourceCallback callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setAudioSource(std::move(callback)); });
}

void MclAssignAudioFunc(MclHandle handle, MclAudioFunc callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setAudioFunc(std::move(callback)); });
}

void MclAssignProgress(MclHandle handle, MclProgressCallback callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setProgress(std::move(callback)); });
}

void MclAssignError(MclHandle handle, MclErrorCallback callback) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setError(std::move(callback)); });
}

MclList MclListCreate() {
    const MclList handle = newMclHandle();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.lists[handle] = std::make_shared<MediaList>();
    return handle;
}

// Erasing an unknown handle is a no-op with no error recorded. A MediaList held by a caller's
// shared_ptr lives on until that copy is dropped.
void MclListFree(MclList handle) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.lists.erase(handle);
}

// Returns -1 for an unknown handle, an unknown kind or a null or empty name; otherwise it returns
// what MediaList::add returns.
int MclListAdd(MclList handle, const char* name, int kind, int first, int length) {
    const auto list = listFor(handle);
    if (!list)
        return -1;
    if (kind != MclKindPicture && kind != MclKindAudio) {
        setMclLastError(MclErrorArgument,
                        QStringLiteral("list kind %1 is unknown (8 picture, 16 audio file)").arg(kind));
        return -1;
    }
    const QString path = fromName(name);
    if (path.isEmpty()) {
        setMclLastError(MclErrorArgument, QStringLiteral("a list entry needs a file name"));
        return -1;
    }
    return list->add(MediaList::Entry{path, kind, first, length});
}

// An unknown handle gives 0, which looks the same as an empty list except through MclGetError.
int MclListGetCount(MclList handle) {
    const auto list = listFor(handle);
    return list ? list->count() : 0;
}

int MclListGetFrameCount(MclList handle) {
    const auto list = listFor(handle);
    return list ? list->frameCount() : 0;
}

// The 64-bit count is clamped to fit the int result: 3,000,000,000 samples come back as
// 2147483647. A problem is recorded as MclErrorAudio, but the count is still returned.
int MclListGetSampleCount(MclList handle) {
    const auto list = listFor(handle);
    if (!list)
        return 0;
    const MediaList::SampleCount count = list->sampleCount();
    if (!count.problem.isEmpty())
        setMclLastError(MclErrorAudio, count.problem);
    return int(std::min<qint64>(count.samples, INT32_MAX));
}

// Returns the bytes the name needs, terminator included, and copies only when it fits. The buffer
// is emptied first, so with size > 0 it is terminated on every path. For example, "ab" needs 3, so
// size 2 leaves "" and returns 3 for a retry. An unknown handle or index returns 0.
int MclListGetName(MclList handle, int index, char* buffer, int size) {
    const auto list = listFor(handle);
    const MediaList::Entry* entry = list ? list->entry(index) : nullptr;
    if (buffer && size > 0)
        buffer[0] = '\0';
    if (!entry)
        return 0;
    const QByteArray name = entry->name.toUtf8();
    const int needed = int(name.size()) + 1;
    if (buffer && needed <= size)
        std::memcpy(buffer, name.constData(), size_t(needed));
    else
        setMclLastError(MclErrorArgument,
                        QStringLiteral("the name of entry %1 needs %2 bytes, the buffer has %3")
                            .arg(index)
                            .arg(needed)
                            .arg(size));
    return needed;
}

void MclSetFormatPreset(MclHandle handle, int preset, int tvSystem) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setFormatPreset(preset, tvSystem); });
}

void MclVideoSetKeepDuration(MclHandle handle, int keep) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setKeepDuration(keep != 0); });
}

void MclVideoSetFormat(MclHandle handle, int width, int height, int bitsPerPixel) {
    withConverter(handle,
                  [&](MediaConverter& converter) { converter.setVideoFormat(width, height, bitsPerPixel); });
}

void MclVideoSetBitRate(MclHandle handle, int kbps, int mode, int peakKbps) {
    withConverter(handle,
                  [&](MediaConverter& converter) { converter.setVideoBitRate(kbps, mode, peakKbps); });
}

void MclVideoSetQuality(MclHandle handle, int crf, const char* speed) {
    withConverter(handle, [&](MediaConverter& converter) {
        // A null speed is passed on as an empty QByteArray.
        converter.setVideoQuality(crf, speed ? QByteArray(speed) : QByteArray());
    });
}

void MclVideoSetFileName(MclHandle handle, const char* path) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setVideoFileName(fromName(path)); });
}

void MclAudioSetFileName(MclHandle handle, const char* path) {
    withConverter(handle, [&](MediaConverter& converter) { converter.setAudioFileName(fromName(path)); });
}

// For an unknown handle the error code itself is the result; otherwise the result is whatever
// convert returns.
int MclConvert(MclHandle handle) {
    const auto converter = converterFor(handle);
    return converter ? converter->convert() : MclErrorHandle;
}

void MclAbort(MclHandle handle) {
    // Quiet lookup: aborting an unknown or already freed handle is ignored and leaves the last
    // error as it was.
    if (auto converter = converterFor(handle, true))
        converter->abort();
}

int MclGetError() {
    return t_lastError.code;
}

const char* MclGetErrorStr() {
    return t_lastError.text.constData();
}

void MclSourceSetFile(MclSource source, const char* path) {
    sourceAnswered(MediaSourceSlot::setFile(source, fromName(path)), source);
}

void MclSourceSetImage(MclSource source, const QImage& picture) {
    sourceAnswered(MediaSourceSlot::setImage(source, picture), source);
}

void MclSourceFinished(MclSource source) {
    sourceAnswered(MediaSourceSlot::setFinished(source), source);
}

double MclGetElapsedTime(MclHandle handle) {
    const auto converter = converterFor(handle);
    return converter ? converter->elapsedSeconds() : 0.0;
}

double MclGetRemainingTime(MclHandle handle, int totalFrames, int totalSamples) {
    const auto converter = converterFor(handle);
    // -1.0 marks an unknown handle.
    return converter ? converter->remainingSeconds(totalFrames, totalSamples) : -1.0;
}

void MclMakeTimeStr(double seconds, char* buffer, int size) {
    if (!buffer || size <= 0)
        return;
    // The negated test also catches NaN. The 1e12 cap keeps llround within long long.
    if (!(seconds >= 0.0) || seconds > 1e12) {
        std::snprintf(buffer, size_t(size), "--:--:--");
        return;
    }
    const long long total = std::llround(seconds);
    // Seconds are rounded first: 3725.4 becomes 3725, written as "01:02:05". Hours are not
    // wrapped, so 360000 seconds gives "100:00:00", and snprintf cuts the text to size.
    std::snprintf(buffer, size_t(size), "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
}

} // namespace orvane
