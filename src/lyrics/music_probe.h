#pragma once

#include "album/result.h"

#include <QString>

namespace orvane {

// Length of a music file in milliseconds, read without decoding the song and without the shared player:
// the container's length (the Xing/Info header of an MP3, or its constant bit rate). When FFmpeg only
// guesses the length from the first frame's bit rate (a VBR file without header, where that guess can be
// far off) the packets are read through and their durations summed. Only the first audio frame is decoded,
// to make sure the file plays at all. Fails, naming the file, when it is missing, empty, not audio or has no
// decodable frame.
Result<qint64> musicLengthMs(const QString& path);

// 音乐时长 of a song: secondsToClock(length div 1000).longText(), so 247 s reads 00:04:07 and 3725 s
// reads 01:02:05.
QString musicDurationText(qint64 lengthMs);

} // namespace orvane
