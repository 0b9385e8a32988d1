#pragma once

#include "album/result.h"

#include <QString>

#include <cstddef>
#include <functional>

namespace orvane {

class AlbumSession;
class Interaction;
struct UsedTemplateRecord;

// Picks an index below count (count > 0): which photo of the landscape pool becomes a background. An
// empty picker draws from the album's one generator (session.random).
using PoolPicker = std::function<qsizetype(qsizetype count)>;

// Uniform picks from the album's generator, seeded once (not re-seeded from the clock before every pick,
// which would hand the same photo to every row appended within one clock tick; --seed makes runs repeat).
PoolPicker randomPoolPicker();

// Appends the background row of a used template that has just been appended: 编号 = number of used
// templates, the template's name, type and kind, a photo of the landscape pool (nothing when the pool is
// empty) and transparency "0".
void appendBackgroundRow(AlbumSession& session, const UsedTemplateRecord& usedTemplate,
                         const PoolPicker& pick);

// Every background row without a picture name gets a photo of the landscape pool; nothing when the pool or
// the background list is empty.
void fillEmptyBackgroundRows(AlbumSession& session, const PoolPicker& pick);

// True when a background row has no picture path.
bool hasBackgroundWithoutPicture(const AlbumSession& session);

// The default background: when a row has no picture, unpacks vevevev/wj_0_or_6_6/wj_0_or_6_6.rar (three
// layers, intermediates in the work folder) into wj_0_or_6_6.jpg beside it and gives that picture to every
// row without one. Rows that show a picture keep it. A library without the packed picture is no failure.
Status applyDefaultBackground(AlbumSession& session, Interaction& interaction);

// Removes the background row of used template `row` (nothing when there is none) and rewrites the captions
// "编号" of the rows left as 1..n, so row i keeps belonging to used template i.
void removeBackgroundRow(AlbumSession& session, std::size_t row);

} // namespace orvane
