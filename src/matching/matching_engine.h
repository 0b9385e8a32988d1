#pragma once

#include "effects/background_rows.h"

namespace orvane {

class AlbumSession;
class Interaction;

// The five kinds of template the matching loop chooses from, in the order of one pass.
enum class TemplateKind {
    AdvancedMixed,     // advanced templates with horizontal and vertical frames
    AdvancedLandscape, // advanced, horizontal frames only
    AdvancedPortrait,  // advanced, vertical frames only
    SingleLandscape,   // single-photo templates for a horizontal photo
    SinglePortrait,    // single-photo templates for a vertical photo
};

struct MatchingRun {
    int passes = 0;
    int templatesAppended = 0;
    bool stopped = false; // the user stopped the run
    bool stalled = false; // photos are left that no template of the library can take
};

// Places the photos of the queues ListView_heng_zhao and ListView_shu_zhao: pass after pass, one template of
// each kind (advanced mixed first, single vertical last) is appended, chosen in rotation within its kind, and
// takes the next photos of the queues; used rows leave the queues after every choice. Advances the progress
// by one per pass. Ends when both queues are empty, when a pass places nothing (stalled; the photos stay
// queued and unplaced), when no allocation mode is set (stalled), or when the user stops it.
MatchingRun runMatchingLoop(AlbumSession& session, Interaction& interaction, const PoolPicker& pick);

} // namespace orvane
