#pragma once

#include "album/result.h"

#include <QString>

#include <vector>

namespace orvane::builder {

// Synthesises a tune from a small text score into interleaved stereo samples (-1 .. 1): a bell-piano
// melody, a soft chord pad, bass, a quiet arpeggio and light percussion, with some room reverb.
//
// Score lines (# starts a comment):
//   tempo 96                      beats per minute
//   drums 3 22                    percussion from bar 3 to bar 22 (1-based, inclusive)
//   chords | C 4 | Am 2 F 2 | ... chord names (C, Am, G7, Fmaj7, Dm7, Gsus4, Cadd9, ...) and beats
//   melody | E5 1 G5 0.5 R 0.5 ...| note names (C4, F#5, Bb4) or R for a rest, and beats
// Bars are separated by "|" and must hold four beats; chord and melody lines must be equally long.
Result<std::vector<float>> synthesiseTune(const QString& score, int sampleRate);

} // namespace orvane::builder
