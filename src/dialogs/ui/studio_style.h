#pragma once

class QApplication;

namespace orvane {

// The dark studio look for every window: Fusion style, palette, a CJK-capable font and one style sheet.
void applyStudioStyle(QApplication& app);

} // namespace orvane
