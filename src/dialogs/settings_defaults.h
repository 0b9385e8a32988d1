#pragma once

namespace orvane {

struct SystemSettings;

// "恢复默认设置": the five groups the user can change go back to their defaults; the two hidden groups keep
// their values.
void restoreDefaultSettings(SystemSettings& settings);

} // namespace orvane
