#pragma once

namespace orvane {

class AlbumSession;

// ListView_daoru_moban, the main window's short list of the used templates: running number, name and
// duration of every used template in album order. Rebuilt whenever the photo list or the album changed.
void rebuildUsedTemplateSummary(AlbumSession& session);

} // namespace orvane
