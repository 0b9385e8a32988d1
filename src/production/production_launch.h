#pragma once

#include "album/result.h"

#include <QString>

#include <functional>

namespace orvane {

class AlbumSession;
class Interaction;
struct OutputSettings;

// How a launch asks for the output: windows show the album-type window and the folder browser, the
// command line answers from its options.
class LaunchChoices {
public:
    virtual ~LaunchChoices() = default;
    // The album-type window over prepared settings (size list at the type's default, empty name); true when
    // the user started production (result zhizuo_kaishi).
    virtual bool chooseOutput(OutputSettings& settings) = 0;
    // The folder browser: the chosen folder, empty when cancelled.
    virtual QString chooseFolder() = 0;
};

// How a production launch ended.
enum class LaunchOutcome {
    Refused,   // a check said no; its message was shown
    Cancelled, // the user cancelled a window, the browser or the overwrite question: nothing was made
    Finished,  // the album file is written
    Stopped,   // the user stopped; what was encoded is kept under the partial name
    Failed,    // production failed; the error was reported
};

// The checks a production command makes before it asks anything; the first refusal's message.
Status checkProductionLaunch(const AlbumSession& session);

// A folder the album can be written into, else "无法写入保存位置: <folder>".
Status checkSaveFolder(const QString& folder);

// The whole launch of one album type: checks, album-type window (offering the last album's name again), name,
// folder, overwrite question, then
// `produce` (the production window, or the job headless), which reports how it ended. Overlays that
// production left created are released at the end, whatever happened after the checks.
LaunchOutcome launchProduction(AlbumSession& session, const QString& albumType, LaunchChoices& choices,
                               Interaction& interaction, const std::function<LaunchOutcome()>& produce);

// Every effect row whose overlay is still marked chuangjian becomes wu.
void releaseEffectOverlays(AlbumSession& session);

} // namespace orvane
