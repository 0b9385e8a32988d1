#pragma once

#include "album/result.h"

#include <QString>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;

// A combo template: a parameter file vevevev/wj_0_or_9_9/wj_0_or_9_9_<k>.rar (three packed layers, an INI
// inside) naming library templates by name and frame counts, played through in order.
struct ComboEntry {
    QString name;
    QString landscape; // horizontal frames, as text (compared as text with the library list)
    QString portrait;  // vertical frames
};

// The entries of combo file `number` (1-based), in order. Fails, naming the file, when it cannot be read.
Result<std::vector<ComboEntry>> readComboFile(const AlbumSession& session, int number,
                                              Interaction& interaction);

// Splits a combo entry "name~h~s~": name before the first "~", counts between the next ones.
ComboEntry parseComboEntry(const QString& value);

// ListView_zuhemoban, one row per combo file found under wj_0_or_9_9, then row 0 chosen. A file that cannot
// be read keeps its row, with zero counts, so that row k stays file k + 1.
void buildComboList(AlbumSession& session, Interaction& interaction);

// The explanation shown for the needed counts; empty when both are 0 (the label keeps its text).
QString comboExplanation(int landscape, int portrait);

// A click on combo row `row` (-1: none): messages "没有找到组合模板！" / "没有选中组合模板！", else the row
// becomes the chosen one. Returns the explanation to show, or an empty text.
QString chooseComboRow(AlbumSession& session, int row, Interaction& interaction);

// How the allocation window was left.
enum class AllocationChoice {
    ComboTemplate,    // "使用模板组合添加照片   ← 推荐使用"
    LibraryTemplates, // "使用随机模板添加照片"
    Closed,           // closed without a choice: the add is cancelled
};

// Sets Edit_mobanfashi from the choice (a combo add also empties both queues for the selection). False when
// the add is cancelled; the mode then keeps its previous value.
bool applyAllocationChoice(AlbumSession& session, AllocationChoice choice);

} // namespace orvane
