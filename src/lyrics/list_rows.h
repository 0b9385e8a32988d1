#pragma once

#include "album/interaction.h"
#include "album/log.h"
#include "album/result.h"
#include "lyrics/music_list.h"

#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

// Row editing shared by the music list and the lyric list: they differ only in their records and texts.
namespace orvane::list_rows {

struct DeletionTexts {
    const QString& empty;
    const QString& caption;
    const QString& question;
    const QString& noneSelected;
    const QString& deleted;
};

struct RowDeletion {
    bool deleted = false;
    std::vector<int> stillSelected; // the rows selected after the command, as they are numbered then
};

// Deletes the first selected row after the confirmation, checks and messages in their fixed order.
template <typename Record>
RowDeletion deleteFirstSelected(std::vector<Record>& rows, std::vector<int> selected,
                                Interaction& interaction, const DeletionTexts& texts) {
    RowDeletion result;
    std::sort(selected.begin(), selected.end());
    selected.erase(std::remove_if(selected.begin(), selected.end(),
                                  [&rows](int row) { return row < 0 || row >= int(rows.size()); }),
                   selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    result.stillSelected = selected;
    if (rows.empty()) {
        interaction.message(texts.empty);
        return result;
    }
    if (!interaction.confirm(texts.caption, texts.question))
        return result;
    if (selected.empty()) {
        interaction.message(texts.noneSelected);
        return result;
    }
    const int row = selected.front();
    rows.erase(rows.begin() + row);
    result.deleted = true;
    result.stillSelected.clear();
    for (size_t i = 1; i < selected.size(); ++i)
        result.stillSelected.push_back(selected[i] - 1);
    if (result.stillSelected.empty())
        interaction.message(texts.deleted);
    return result;
}

// The import loop of both lists: one progress step per file; `addOne(file)` appends its row or returns the
// reason it cannot; a stop keeps the rows made. The files left out are named in one message at the end.
template <typename AddOne>
ListImportReport importFiles(const QStringList& files, Interaction& interaction, AddOne addOne,
                             QString (*unreadableMessage)(const QStringList&)) {
    ListImportReport report;
    interaction.setRange(0, int(files.size()));
    for (const QString& file : files) {
        if (interaction.stopRequested()) {
            report.stopped = true;
            break;
        }
        interaction.pump();
        const Status added = addOne(file);
        if (added) {
            ++report.added;
        } else {
            logLine(QStringLiteral("not added: %1").arg(added.error()));
            report.unreadable.append(file);
        }
        interaction.advance();
    }
    if (!report.unreadable.isEmpty())
        interaction.message(unreadableMessage(report.unreadable));
    return report;
}

// Clears the list after the confirmation; true when cleared.
template <typename Record>
bool deleteAll(std::vector<Record>& rows, Interaction& interaction, const QString& empty,
               const QString& caption, const QString& question, const QString& done) {
    if (rows.empty()) {
        interaction.message(empty);
        return false;
    }
    if (!interaction.confirm(caption, question))
        return false;
    rows.clear();
    interaction.message(done);
    return true;
}

// Moves a row `offset` places (-1 up, +1 down), the rows between shifting over; the row's new position, or
// the row itself when it cannot move (first row up, last row down, no row).
template <typename Record> int moveRow(std::vector<Record>& rows, int row, int offset) {
    const int target = row + offset;
    if (row < 0 || row >= int(rows.size()) || target < 0 || target >= int(rows.size()) || offset == 0)
        return row;
    Record moved = std::move(rows[size_t(row)]);
    rows.erase(rows.begin() + row);
    rows.insert(rows.begin() + target, std::move(moved));
    return target;
}

// The file a first-use dialog opens on: `demoFile` while `openedOnce` is "0" and the file exists; the flag
// becomes "1" on the first call, whether the file exists or not.
inline QString firstUsePreset(QString& openedOnce, const QString& demoFile) {
    const bool first = openedOnce == QLatin1String("0");
    openedOnce = QStringLiteral("1");
    return first && QFileInfo(demoFile).isFile() ? demoFile : QString();
}

} // namespace orvane::list_rows
