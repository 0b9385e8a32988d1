#pragma once

#include "album/result.h"

#include <QStringList>

#include <vector>

namespace orvane {
class AlbumSession;
class Interaction;
} // namespace orvane

namespace orvane::cli {

// One hand edit of `plan --edit`: its words, the first naming it (append, delete, place, crop …).
struct PlanEdit {
    QStringList words;
};

// The edits of the --edits files (line by line, "#" lines and blank lines skipped) followed by the --edit
// options. Fails, naming the edit, on an unreadable file or a malformed edit.
Result<std::vector<PlanEdit>> parsePlanEdits(const QStringList& files, const QStringList& edits);

// Applies the edits in order through template management and the crop editor, as the windows would.
// Refusals are the windows' messages; an unknown frame or photo and a disabled control write one line on
// stderr and change nothing; accepted previews write "preview TOKEN ROW NAME" on stderr.
void applyPlanEdits(AlbumSession& session, Interaction& interaction, const std::vector<PlanEdit>& edits);

} // namespace orvane::cli
