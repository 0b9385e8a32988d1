#pragma once

#include <QStringList>

namespace orvane {

class AlbumSession;

// Automatic text effects belong to a used template through their group mark (文字特效是否自动添加_标注),
// which the template's frames carry too.

// Removes every text effect of these groups and empties the group mark of every frame that holds one.
// Returns the number of effects removed.
qsizetype removeAutomaticTextEffectGroups(AlbumSession& session, const QStringList& groupMarks);

// True when a text effect carries a group mark.
bool hasAutomaticTextEffects(const AlbumSession& session);

// Start times of the automatic text effects from the album order: the completed templates add their frame
// counts up; an effect starts at its frame position within its template plus the frames before the template.
// Templates that are not "已完成" add nothing; manual effects keep their times.
void recomputeAutomaticTextEffectStartTimes(AlbumSession& session);

} // namespace orvane
