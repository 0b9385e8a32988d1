#pragma once

#include "effects/effect_library.h"

#include <QString>

#include <optional>
#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// Which used templates get text effects in a placement run.
enum class TextPlacementRule { EveryTemplate, Interval, Random };

struct TextPlacementOptions {
    TextPlacementRule rule = TextPlacementRule::EveryTemplate;
    int interval = 1;          // ComboBox_wenzitexiao_jiangeshu, 1 … 9
    int categoryItem = 0;      // item of the category selector: its effects form the candidate pool
    bool dropOverlaps = false; // "删除重叠的文字特效": skip a choice overlapping an effect already placed
    QString timeOfDay;         // hhmmss of the group marks; empty: the current time
    QString startClock = QStringLiteral("00:00:00"); // provisional start of new rows, before the recompute
    // The effects the window lists (its candidate pool); unset: the category's effects listed now.
    std::optional<std::vector<EffectListItem>> pool;
};

// "自动添加组合特效" of the text effects window: true when the placement window may open (messages
// otherwise).
bool textPlacementAllowed(const AlbumSession& session, Interaction& interaction);

// "自动加入" of TForm34: the window's checks (category, used templates, unmatched templates), then the run.
// True when the run placed its choices.
bool placeTextEffectsFromWindow(AlbumSession& session, const TextPlacementOptions& options,
                                Interaction& interaction);

// The run without window after photo matching: every template, category item 0, no messages before the
// run; the done flag is raised whatever happens.
void placeTextEffectsAfterMatching(AlbumSession& session, Interaction& interaction);

// The placement run itself. Every chosen effect's parameter file is read before any row is made; a missing
// one stops the run with a message and places nothing. Raises the done flag at its end, also on failure.
bool runTextPlacement(AlbumSession& session, const TextPlacementOptions& options, Interaction& interaction);

} // namespace orvane
