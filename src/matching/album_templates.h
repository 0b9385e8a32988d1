#pragma once

#include "effects/background_rows.h"

#include <cstddef>

namespace orvane {

class AlbumSession;
struct FrameSlotRecord;
struct TemplateManagerRow;

// The used-template list (album order) and its frame list. A used template is a library template placed
// into the album; its frames follow it in the frame list, horizontal frames first.

// Appends library template `libraryRow` (a row of ListView_moban) with its background row and its frames,
// names and sizes the frames, and puts queued photos into them as Edit_mobanfashi says:
// shiyong_suijimoban: the k-th horizontal frame takes the k-th unplaced row of ListView_heng_zhao (vertical
// frames likewise); shiyong_zuhemoban: each frame takes the next row of its queue, cyclically. A frame for
// which no photo is left stays empty and its template "未完成"; with neither mode no photo is put in.
// Returns the new template's row.
std::size_t appendUsedTemplate(AlbumSession& session, const TemplateManagerRow& libraryRow,
                               const PoolPicker& pick);

// The same for the template management window: "未完成", no photos.
std::size_t appendUsedTemplateByHand(AlbumSession& session, const TemplateManagerRow& libraryRow,
                                     const PoolPicker& pick);

// Gives each frame of used template `usedRow` that has no placeholder yet the placeholder name and size of
// a photo picture of its template; a frame left without one gets size "0" (the 1920 × 1080 default).
// Frames with a placeholder are untouched, so filling can be repeated.
void fillFrameData(AlbumSession& session, std::size_t usedRow);
void fillAllFrameData(AlbumSession& session);

// Empties what a frame holds of its photo: state, photo, crops and mark. The placeholder, the size and the
// text-effect mark stay.
void clearFramePhoto(FrameSlotRecord& frame);

// Photo pictures of a template: names with exactly one "_" are photo frames.
bool isPhotoPlaceholder(const QString& pictureName);

} // namespace orvane
