#pragma once

#include "flows/photo_import.h"

#include <QStringList>

namespace orvane {

class AlbumSession;
class Interaction;

enum class ComboSelection {
    Import,   // the chosen photos meet the combo template's needs: run the combo import
    AskAgain, // a needed orientation is missing (message shown): open the file dialog again, choices kept
};

// The combo photo selection: each readable file joins ListView_heng_zhao or ListView_shu_zhao (as a row
// holding its path) by the shape it is shown in upright, the shape the import will record; then the needs of
// the chosen combo template are checked. Unreadable files are named in one message and left out.
ComboSelection selectComboPhotos(AlbumSession& session, const QStringList& files, Interaction& interaction);

// The combo import (progress caption "添加照片"): imports the selected photos (no photo limit), then appends
// the combo template's library templates in combination order, again and again, each frame taking the next
// photo of its queue cyclically, until every photo is placed. Ends early, naming the photos left, when no
// template of the combination can take them.
ImportReport runComboImport(AlbumSession& session, Interaction& interaction, const ImportHooks& hooks = {});

} // namespace orvane
