#pragma once

#include "dialogs/ui/progress_window.h"

#include <functional>

namespace orvane {

class Interaction;

// Runs long work in the progress window TForm13 under `caption`; without one (a window used on its own)
// the work reports straight to `interaction`.
inline void runInProgressWindow(ProgressWindow* progress, Interaction& interaction, const QString& caption,
                                const std::function<void(Interaction&)>& work) {
    if (progress)
        progress->run(caption, work);
    else
        work(interaction);
}

} // namespace orvane
