#pragma once

#include "album/result.h"

#include <QString>

namespace orvane {

// A DVD program stream carries AC-3 in 2048-byte packs, so an AC-3 frame (768 bytes at 192 kbit/s) often
// starts near the end of one packet and goes on in the next. A packet's time stamp belongs to the first frame
// that starts in it; but when only the first bytes of a frame (less than its 8-byte header) fall at the end
// of the packet before, readers such as FFmpeg's only see that frame begin in the next packet, give it that
// packet's stamp, and the frame after it gets the same stamp again: duplicate times, "non monotonically
// increasing dts". Such a packet needs no stamp (the stream's frames are evenly spaced, and stamps still
// come every few hundredths of a second), so its stamp becomes stuffing bytes in place; the file keeps its
// size and layout.
//
// DVD authoring wants the opposite (every packet where a frame starts carries its stamp), so only DVD files
// meant for computers are mended; the disc-standard ones go to the disc as the muxer wrote them.
//
// Returns how many stamps were taken out; fails when the file cannot be read or written.
Result<int> mendSplitAudioStamps(const QString& path);

} // namespace orvane
