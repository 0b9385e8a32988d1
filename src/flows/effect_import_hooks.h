#pragma once

#include "flows/photo_import.h"

#include <QString>

namespace orvane {

// Fills the import's automatic-effect steps with the placement runs without window. `timeOfDay` (hhmmss)
// fixes the group marks' time; empty: the time of the run.
void setEffectImportHooks(ImportHooks& hooks, const QString& timeOfDay = {});

} // namespace orvane
