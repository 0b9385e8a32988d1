#pragma once

// The media converter: picture files (or pictures in memory) and audio files in, one video file out.
//
// The Mcl* functions below are the interface production drives; they are a thin layer over MediaConverter.
// Handles, counts and codes are 32-bit integers, names are UTF-8 zero-terminated strings.
//
// Choices (see media_format.h for codecs, sizes and the default bit-rate rule):
// - Presets: VCD 0 (MPEG-1 + MP2 44.1 kHz, MPEG-1 system stream), SVCD 1 (MPEG-2 + MP2 44.1 kHz, MPEG-2
//   program stream), DVD 2 (MPEG-2 + AC-3 48 kHz, DVD program stream), AVI 3 (MPEG-4 part 2 + MP3).
//   Without a preset the output file's extension decides (.mp4/.mov H.264 + AAC, .wmv WMV 8 + WMA 2, …).
//   TV system PAL 0 → 25 fps, NTSC 1 → 30000/1001 fps.
// - Pictures are 25 fps album frames. Keep-duration (-1) retimes them to the output rate, repeating about
//   every sixth picture for NTSC, so the video lasts as long as the album; with 0 each picture is one frame.
// - Pictures are stretched to the output size (MclVideoSetFormat, else the preset's size); the display
//   aspect of the stream keeps the shape of the first picture (1920×1080 into 720×576 is 16:9 anamorphic).
//   The disc presets (VCD, SVCD, DVD) display 4:3 or 16:9 only, whichever is nearer the first picture's
//   shape; pictures of another shape are fitted into it with black borders.
// - Picture entries (kind 8) are asked for one at a time, in order: video source callback (which names the
//   file, hands over a QImage, or says the list is finished), then the video function callback, then the
//   picture is read. So a caller that rewrites one frame file in the video function gets each new frame
//   encoded. The video function comes once per picture, also when retiming shows a picture twice.
// - Audio entries (kind 16) are asked for all before the first frame, decoded (MP3 and whatever FFmpeg
//   reads), resampled to the output rate (any rate, mono or stereo), joined in order with 5 ms ramps at the
//   joins, cut at the video's end with a one-second fade-out, padded with silence when shorter. Their length
//   is derived from the number of frames written, so sound and picture end together at any frame rate.
// - Everything runs in MclConvert: every callback comes on the thread that called it (any thread, not only
//   the GUI thread, so production may render and convert off the window thread). Colour conversion and
//   scaling run on a second thread, the encoders on a third, so the caller can render the next frame
//   meanwhile. Frame files are read with libjpeg-turbo (JPEG) and libyuv (24/32-bit BMP), others with Qt.
// - Progress statuses: 1 preparing, 3 converting (about once a second of video, and about twice a second
//   while the end is written), 4 multiplexing done (percent 100), 0 finished; 2 (reducing colours) never
//   comes. `frame` counts pictures encoded, `sample` counts sound encoded in samples at kMclSampleRate, the
//   units of MclListGetFrameCount and MclListGetSampleCount. `percent` is given with status 4 only.
// - MclAbort (any thread, also from inside a callback) ends the conversion after the pictures already
//   handed over: the file is finished and playable. Aborted before the first picture, no file is written.
// - Errors: the error callback gets the code and an action preset to MclActionStop; MclGetErrorStr says what
//   and which file. MclActionSkip leaves a bad audio file out or repeats the previous picture for a bad
//   one; MclActionRetry reads it again (at most 10 times). Output and encoder failures always stop. The file
//   is written as "<name>.part" and renamed only when complete, so a stopped conversion leaves no file that
//   looks complete, and an older file of that name is kept.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

namespace orvane {

using MclHandle = std::int32_t;
using MclList = std::int32_t;
using MclSource = std::int32_t;

enum : std::int32_t { MclKindPicture = 8, MclKindAudio = 16 };
enum : std::int32_t {
    MclPresetNone = -1,
    MclPresetVcd = 0,
    MclPresetSvcd = 1,
    MclPresetDvd = 2,
    MclPresetAvi = 3
};
enum : std::int32_t { MclTvPal = 0, MclTvNtsc = 1 };
enum : std::int32_t {
    MclStatusFinished = 0,
    MclStatusPreparing = 1,
    MclStatusReducingColors = 2,
    MclStatusConverting = 3,
    MclStatusMultiplexed = 4,
};
enum : std::int32_t { MclActionSkip = 0, MclActionRetry = 1, MclActionStop = 2 };
enum : std::int32_t {
    MclErrorNone = 0,
    MclErrorHandle = 1,   // unknown converter, list or source handle
    MclErrorArgument = 2, // a value the converter cannot use (size, bit rate, preset, kind, no output name)
    MclErrorOutput = 3,   // the output file cannot be written
    MclErrorPicture = 4,  // a picture cannot be read
    MclErrorAudio = 5,    // an audio file cannot be read
    MclErrorEncoder = 6,  // an encoder refused its settings or failed
    MclErrorBusy = 7,     // MclConvert on a converter that is converting
    MclErrorDiskFull = 8, // the output file cannot be written: its disk (or the user's quota) is full
};

constexpr int kMclNameSize = 264;     // name buffer of MclListGetName
constexpr int kMclTimeSize = 16;      // time buffer of MclMakeTimeStr
constexpr int kMclSampleRate = 44100; // unit of the sample counts
constexpr int kMclRetries = 10;       // reads of one picture or audio file answered with MclActionRetry

// Callbacks. Source callbacks answer with MclSourceSetFile, MclSourceSetImage or MclSourceFinished.
using MclSourceCallback = std::function<void(MclSource source, std::int32_t index)>;
using MclVideoFunc = std::function<void(MclHandle converter, std::int32_t picture, std::int32_t frame)>;
using MclAudioFunc = std::function<void(MclHandle converter, std::int32_t file, std::int32_t samples)>;
using MclProgressCallback = std::function<void(MclHandle converter, std::int32_t status, std::int32_t frame,
                                               std::int32_t sample, std::int32_t percent)>;
using MclErrorCallback = std::function<void(MclHandle converter, std::int32_t error, std::int32_t* action)>;

class MediaConversion;

// One converter: settings and callbacks, then convert() as often as wanted (one run at a time).
class MediaConverter {
public:
    MediaConverter();
    ~MediaConverter();
    MediaConverter(const MediaConverter&) = delete;
    MediaConverter& operator=(const MediaConverter&) = delete;

    MclHandle handle() const { return m_handle; }

    void setVideoSource(MclSourceCallback callback) { m_videoSource = std::move(callback); }
    void setVideoFunc(MclVideoFunc callback) { m_videoFunc = std::move(callback); }
    void setAudioSource(MclSourceCallback callback) { m_audioSource = std::move(callback); }
    void setAudioFunc(MclAudioFunc callback) { m_audioFunc = std::move(callback); }
    void setProgress(MclProgressCallback callback) { m_progress = std::move(callback); }
    void setError(MclErrorCallback callback) { m_error = std::move(callback); }

    // Values are checked when the conversion starts, which reports what is wrong through the error callback.
    void setFormatPreset(int preset, int tvSystem);
    void setKeepDuration(bool keep) { m_keepDuration = keep; }
    void setVideoFormat(int width, int height, int bitsPerPixel);
    void setVideoBitRate(int kbps, int mode, int peakKbps);
    void setVideoQuality(int crf, const QByteArray& speed) {
        m_crf = crf;
        m_speed = speed;
    }
    void setVideoFileName(const QString& path) { m_videoFileName = path; }
    void setAudioFileName(const QString& path) { m_audioFileName = path; }

    // Runs a whole conversion on this thread; returns its error code (MclErrorNone when the file is written,
    // also after an abort).
    int convert();
    // Thread-safe; ignored when no conversion runs.
    void abort();
    bool converting() const { return m_converting; }

    // Seconds since the conversion started (its whole length once it has ended).
    double elapsedSeconds() const;
    // Estimate from the share of the totals done; -1 while nothing is known.
    double remainingSeconds(int totalFrames, int totalSamples) const;

    int errorCode() const;
    QString errorText() const;

private:
    friend class MediaConversion;
    void setFailure(int code, const QString& text);

    MclHandle m_handle;
    MclSourceCallback m_videoSource;
    MclVideoFunc m_videoFunc;
    MclSourceCallback m_audioSource;
    MclAudioFunc m_audioFunc;
    MclProgressCallback m_progress;
    MclErrorCallback m_error;

    int m_preset = MclPresetNone;
    int m_tvSystem = MclTvPal;
    bool m_keepDuration = true;
    int m_width = 0;
    int m_height = 0;
    int m_bitsPerPixel = 32;
    int m_kbps = 0;
    int m_bitRateMode = 1;
    int m_peakKbps = 0;
    int m_crf = 0;
    QByteArray m_speed;
    QString m_videoFileName;
    QString m_audioFileName;

    std::atomic<bool> m_converting{false};
    std::atomic<bool> m_abort{false};
    std::atomic<qint64> m_startNs{0};
    std::atomic<qint64> m_endNs{0};
    std::atomic<qint64> m_picturesDone{0};
    std::atomic<qint64> m_samplesDone{0}; // at kMclSampleRate

    mutable std::mutex m_errorMutex;
    int m_errorCode = MclErrorNone;
    QString m_errorText;
};

// ---- The interface production drives ----

MclHandle MclCreate();
void MclFree(MclHandle converter);
void MclAssignVideoSource(MclHandle converter, MclSourceCallback callback);
void MclAssignVideoFunc(MclHandle converter, MclVideoFunc callback);
void MclAssignAudioSource(MclHandle converter, MclSourceCallback callback);
void MclAssignAudioFunc(MclHandle converter, MclAudioFunc callback);
void MclAssignProgress(MclHandle converter, MclProgressCallback callback);
void MclAssignError(MclHandle converter, MclErrorCallback callback);

MclList MclListCreate();
void MclListFree(MclList list);
// Returns the entry's index, or -1 (bad list, no name, a kind other than 8 or 16). `first` and `length` are
// reserved and kept as given (production passes 0, 0).
int MclListAdd(MclList list, const char* name, int kind, int first, int length);
int MclListGetCount(MclList list);
// Picture entries: one frame each.
int MclListGetFrameCount(MclList list);
// Audio entries: their length in samples per channel at kMclSampleRate, from the files' headers. An
// unreadable file counts 0 and leaves its name in MclGetErrorStr.
int MclListGetSampleCount(MclList list);
// Copies the name at `index` into `buffer` (zero-terminated). Returns 0 when there is no such entry, else
// the bytes the name needs with its terminator; a name that does not fit is not copied (buffer gets "").
int MclListGetName(MclList list, int index, char* buffer, int size = kMclNameSize);

void MclSetFormatPreset(MclHandle converter, int preset, int tvSystem);
// -1 (or any non-zero): keep the album's duration; 0: one output frame per picture.
void MclVideoSetKeepDuration(MclHandle converter, int keep);
// Output frame size; bitsPerPixel describes the pictures (24 or 32) and is otherwise unused.
void MclVideoSetFormat(MclHandle converter, int width, int height, int bitsPerPixel);
// kbit/s; mode 0 constant, 1 variable with the given peak (0: 1.5 × average).
void MclVideoSetBitRate(MclHandle converter, int kbps, int mode, int peakKbps);
// Constant quality instead of a bit rate (H.264: CRF 0–51, with the encoder preset `speed`); 0: none.
void MclVideoSetQuality(MclHandle converter, int crf, const char* speed);
void MclVideoSetFileName(MclHandle converter, const char* path);
// The same name as the video (or none) muxes both into one file; another name gets the sound alone, in the
// format its extension says (.mp3, .mp2, .ac3, .m4a, .wav).
void MclAudioSetFileName(MclHandle converter, const char* path);
int MclConvert(MclHandle converter);
void MclAbort(MclHandle converter);

// The last error of a call made on this thread (callbacks come on the converting thread, so the error
// callback and the code after MclConvert see the conversion's error). MclConvert clears it when it starts.
int MclGetError();
const char* MclGetErrorStr();

void MclSourceSetFile(MclSource source, const char* path);
// A picture handed over in memory instead of a file (any QImage format; not for audio sources).
void MclSourceSetImage(MclSource source, const QImage& picture);
void MclSourceFinished(MclSource source);

double MclGetElapsedTime(MclHandle converter);
double MclGetRemainingTime(MclHandle converter, int totalFrames, int totalSamples);
// "hh:mm:ss" (hours carry on past 99 as far as the buffer allows); "--:--:--" for an unknown (negative) time.
void MclMakeTimeStr(double seconds, char* buffer, int size = kMclTimeSize);

} // namespace orvane
