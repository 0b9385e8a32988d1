#pragma once

#include "album/result.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QRect>
#include <QSize>
#include <QString>

namespace orvane {

// What the caller asked for; zero means "the default".
struct MediaFormatRequest {
    int preset = -1;  // MclPresetVcd … MclPresetAvi, or -1: by the output file's extension
    int tvSystem = 0; // 0 PAL (25 fps), 1 NTSC (30000/1001 fps)
    int width = 0;    // output frame size; 0 × 0: the preset's size, without preset the first picture's size
    int height = 0;
    int bitRateKbps = 0; // average video bit rate; 0: the default rule (see chooseMediaFormat)
    int bitRateMode = 1; // 0 constant, 1 variable
    int peakKbps = 0;    // peak of a variable bit rate; 0: 1.5 × the average
    int crf = 0;         // constant quality (H.264 only) instead of a bit rate; 0: none
    QByteArray speed;    // with crf: the H.264 encoder's preset ("medium", "veryfast")
    QString outputPath;
    QSize firstPicture; // size of the first picture, when there is one
    bool withVideo = true;
};

// Everything the writer needs to set up its codecs and container.
struct MediaOutputFormat {
    QString container;  // FFmpeg muxer name
    QString videoCodec; // FFmpeg encoder names
    QString audioCodec;
    QByteArray videoTag; // FourCC written into the container, empty for its default
    QList<QPair<QByteArray, QByteArray>> videoOptions;     // encoder options
    QList<QPair<QByteArray, QByteArray>> containerOptions; // muxer options
    int width = 0;
    int height = 0;
    int fpsNum = 25;
    int fpsDen = 1;
    int gopSize = 15;
    int maxBFrames = 2;
    int videoKbps = 0;
    int videoPeakKbps = 0; // 0: no peak (the encoder's own rate control)
    int videoMinKbps = 0;  // equal to the average for a constant bit rate
    int vbvBits = 0;       // decoder buffer size signalled in the stream, 0: none
    int audioRate = 44100;
    int audioKbps = 224;
    bool discAspect = false; // VCD, SVCD, DVD: the display is 4:3 or 16:9, nothing else
    bool narrowOnly = false; // a standard VCD: the display is 4:3 only
    // A DVD stream for computers: no audio time stamp where FFmpeg-based players would read it twice (see
    // mendSplitAudioStamps). A disc-standard DVD keeps every stamp, as DVD authoring wants.
    bool mendAudioStamps = false;
    QString description; // one line for the log
};

// Where the pictures go in a frame and the pixel shape the stream signals.
struct PicturePlacement {
    QRect picture;  // the picture's area in the frame; the rest is black
    int sarNum = 1; // sample (pixel) aspect ratio
    int sarDen = 1;
    QSize displayAspect; // 4:3 or 16:9 on a disc, else the picture's own shape (empty: square pixels)
};

// Off a disc, pictures are stretched to the frame and the display aspect keeps their shape. On a disc the
// display aspect is whichever of 4:3 and 16:9 is nearer the pictures' shape (a standard VCD: 4:3 always);
// pictures of another shape are fitted into it, centred, with black borders (edges on even pixels, whole
// 4:2:0 colour samples). MPEG-1 knows only a table of pixel shapes: there it is the table's entry for that
// display on the TV system.
PicturePlacement placePicture(const MediaOutputFormat& format, QSize pictureShape);

// The output format for a request:
// - VCD: MPEG-1 video + MP2 44.1 kHz stereo 224 kbit/s in an MPEG-1 system stream ("vcd" packets when the
//   stream keeps to VCD limits, else a plain MPEG-1 system stream); 352×288 PAL, 352×240 NTSC; 1150 kbit/s
//   constant. At the standard size the stream is a White Book one: 4:3 (16:9 pictures letterboxed), sectors
//   of 2324 bytes, mux rate 1411.2 kbit/s.
// - SVCD: MPEG-2 video + MP2 44.1 kHz in an MPEG-2 program stream (SVCD packets of 2324 bytes); 480×576 /
//   480×480; 2040 kbit/s, peak 2500, decoder buffer 917504 bits.
// - DVD: MPEG-2 video + AC-3 48 kHz stereo 192 kbit/s in a DVD program stream (2048-byte packs, mux rate
//   10.08 Mbit/s, navigation packs); 720×576 / 720×480; 6000 kbit/s, peak 9000, buffer 1835008 bits. AC-3
//   rather than MP2 because NTSC discs do not allow MPEG audio.
//   VCD, SVCD and DVD code closed GOPs of at most 15 (PAL) or 18 (NTSC) frames, so a disc can start anywhere.
// - AVI: MPEG-4 part 2 (tagged XVID) + MP3 44.1 kHz 192 kbit/s; 720×576 / 720×480; 3000 kbit/s, peak 4500.
// - no preset, by extension: .mp4/.m4v/.mov → H.264 High + AAC-LC 48 kHz 192 kbit/s, the index at the front;
// .wmv/.asf → WMV 8 + WMA 2;
//   .avi → as AVI; .mpg/.mpeg/.vob → MPEG-2 + MP2 48 kHz in a program stream; audio only (withVideo false):
//   .mp3 (MP3 44.1 kHz), .mp2 (MP2 44.1 kHz), .ac3 (AC-3 48 kHz), .m4a (AAC 48 kHz), .wav (16-bit PCM 44.1
//   kHz).
// Default bit rate: the standard rate scaled by the frame area, rate × (w × h) / (standard w × h) of the TV
// system, so the standard sizes get exactly the standard rates and a 1920×1088 DVD gets ≈ 30 Mbit/s; the
// peak scales alike. Without preset: 0.12 bit per pixel and frame for H.264, 0.29 for WMV 8, 0.58 for MPEG-2,
// peak 1.5 × average. A given rate (MclVideoSetBitRate) replaces the rule: (20000, 1, 100000) is 20 Mbit/s
// average, variable, 100 Mbit/s peak; mode 0 is constant. A constant quality (H.264 only) replaces both. The
// decoder buffer holds as many seconds at the peak rate as the standard's buffer does, capped at what the
// codec can signal (MPEG-2: 9781248 bits).
Result<MediaOutputFormat> chooseMediaFormat(const MediaFormatRequest& request);

} // namespace orvane
