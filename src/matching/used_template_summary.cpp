/*
 * Rebuilds the session's numbered short list of used templates from the used-template records.
 */
#include "matching/used_template_summary.h"

#include "album/album_session.h"

namespace orvane {

void rebuildUsedTemplateSummary(AlbumSession& session) {
    session.ListView_daoru_moban.clear();
    int number = 0;
    // Numbering starts at 1 because the pre-increment gives "1" for the first used template.
    for (const UsedTemplateRecord& used : session.ListView_moban_shiyong)
        session.ListView_daoru_moban.push_back({QString::number(++number), used.moban, used.shichang});
}

} // namespace orvane
