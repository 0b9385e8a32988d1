#pragma once

#include "album/result.h"

#include <QString>

#include <vector>

namespace orvane::builder {

// Encodes interleaved stereo samples (-1 .. 1) to an MP3 file with FFmpeg's LAME encoder, constant bit
// rate, with the header that tells players the exact length.
Status writeMp3(const QString& path, const std::vector<float>& stereo, int sampleRate, int bitRate,
                const QString& title = QString());

} // namespace orvane::builder
