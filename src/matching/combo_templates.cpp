/*
 * Reads combo template files and keeps the session's combo list and its chosen row. readComboFile
 * unpacks one packed file through kComboLayers nested layers into a scratch INI in the work
 * folder, reads that INI, deletes it, and splits the entries of its zuhemoban_canshu section.
 * buildComboList calls it once per file found and sums each file's frame counts into a list row.
 * setChosen copies the chosen row's counts into comboNeededLandscape and comboNeededPortrait.
 * applyAllocationChoice sets Edit_mobanfashi, which selects how album_templates puts photos into
 * frames.
 */
#include "matching/combo_templates.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "library/folder_helpers.h"
#include "library/ini_file.h"
#include "library/library_paths.h"
#include "library/packed_file.h"

#include <QFile>
#include <QFileInfo>

namespace orvane {

namespace {

// The number of nested packed layers each combo file is unpacked through. It is also part of the
// scratch INI's name.
constexpr int kComboLayers = 3;
// More templates than any album plays (at about 7 seconds each, this is a day): a larger count is damage, and
// taking it as it stands would list entries without end.
constexpr int kMaxComboEntries = 10000;
const QString kComboSection = QStringLiteral("zuhemoban_canshu");

// Scratch names in the work folder, numbered apart from the template parameter files'.
QString scratchStem(const LibraryPaths& paths, int number) {
    // For example, number 1 gives the stem ".../wjj_00_j_y901", and the INI read is
    // ".../wjj_00_j_y901-3.ini".
    return paths.workFolder() + QStringLiteral("/wjj_00_j_y") + QString::number(900 + number);
}

// The caller must pass a row in range. Counts that are not numbers become 0.
void setChosen(AlbumSession& session, int row) {
    const ComboTemplateRow& combo = session.ListView_zuhemoban[size_t(row)];
    session.Edit_zuhemoban_xuanhao = QString::number(row);
    session.comboNeededLandscape = combo.hengzhaopian_zhang.toInt();
    session.comboNeededPortrait = combo.shuzhaopian_zhang.toInt();
}

} // namespace

ComboEntry parseComboEntry(const QString& value) {
    // Missing parts come back empty. "a~2~1~" gives the name "a" with counts "2" and "1", while
    // "a" alone gives empty counts.
    const QStringList parts = value.split(QLatin1Char('~'));
    return {parts.value(0), parts.value(1), parts.value(2)};
}

Result<std::vector<ComboEntry>> readComboFile(const AlbumSession& session, int number,
                                              Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    const QString packed = paths.comboFile(number);
    if (!QFileInfo::exists(packed))
        return fail(QStringLiteral("no combo template file %1").arg(packed));
    if (auto made = ensureFolder(paths.workFolder(), &interaction); !made)
        return fail(made.error());
    const QString stem = scratchStem(paths, number);
    const QString ini = stem + QLatin1Char('-') + QString::number(kComboLayers) + QStringLiteral(".ini");
    // The intermediate names carry the layer number and a time stamp, so each unpacking writes
    // fresh intermediate files.
    const auto intermediate = [&](int layer) {
        return stem + QLatin1Char('-') + QString::number(layer) + timeStamp() + QStringLiteral(".rar");
    };
    if (Status unpacked = unpackNested(packed, kComboLayers, intermediate, {ini}); !unpacked)
        return fail(unpacked.error());
    auto bytes = readWholeFile(ini);
    // The scratch INI is removed before the read result is checked, so it is deleted whether or
    // not the read succeeded.
    QFile::remove(ini);
    if (!bytes)
        return fail(bytes.error());
    const IniFile file = IniFile::parseBytes(*bytes);
    bool ok = false;
    const int count = file.value(kComboSection, QStringLiteral("shuliang")).toInt(&ok);
    // A count that is missing, not a number or negative fails. A count of 0 gives an empty list.
    if (!ok || count < 0)
        return fail(QStringLiteral("%1: no number of templates (shuliang)").arg(packed));
    if (count > kMaxComboEntries)
        return fail(QStringLiteral("%1: %2 templates (shuliang), more than the %3 a combo can hold")
                        .arg(packed)
                        .arg(count)
                        .arg(kMaxComboEntries));
    std::vector<ComboEntry> entries;
    // The entries are read under the keys canshu_1 to canshu_<count>, in that order.
    for (int i = 1; i <= count; ++i)
        entries.push_back(
            parseComboEntry(file.value(kComboSection, QStringLiteral("canshu_") + QString::number(i))));
    return entries;
}

void buildComboList(AlbumSession& session, Interaction& interaction) {
    const LibraryPaths paths(session.programFolder);
    QStringList files;
    // Only the number of files found is used. File k is then read through comboFile(k), so row k -
    // 1 always belongs to number k.
    findPackedFiles(paths.root() + QStringLiteral("/wj_0_or_9_9"), files);
    session.ListView_zuhemoban.clear();
    for (int k = 1; k <= int(files.size()); ++k) {
        // Counts are summed over all entries. For example, entries with 2 horizontal and 1
        // vertical plus 0 and 3 give 2 horizontal, 4 vertical and 6 in total.
        int landscape = 0, portrait = 0;
        if (auto entries = readComboFile(session, k, interaction)) {
            for (const ComboEntry& entry : *entries) {
                landscape += entry.landscape.toInt();
                portrait += entry.portrait.toInt();
            }
        } else {
            logLine(QStringLiteral("combo template %1 left empty: %2").arg(k).arg(entries.error()));
        }
        session.ListView_zuhemoban.push_back({QStringLiteral("模板组合 - %1").arg(k),
                                              QString::number(landscape), QString::number(portrait),
                                              QString::number(landscape + portrait)});
    }
    // The chosen number is "0" even when the list is empty, in which case the needed counts are
    // reset to 0 instead.
    session.Edit_zuhemoban_xuanhao = QStringLiteral("0");
    if (session.ListView_zuhemoban.empty()) {
        session.comboNeededLandscape = 0;
        session.comboNeededPortrait = 0;
    } else {
        setChosen(session, 0);
    }
}

QString comboExplanation(int landscape, int portrait) {
    if (landscape > 0 && portrait == 0)
        return QStringLiteral("说明：选中的组合模板至少需要 1 张横照片");
    if (landscape == 0 && portrait > 0)
        return QStringLiteral("说明：选中的组合模板至少需要 1 张竖照片");
    if (landscape > 0 && portrait > 0)
        return QStringLiteral("说明：选中的组合模板至少需要 1 张横照片和 1 张竖照片");
    return {};
}

// The empty-list check comes first, so with no combos even a row of -1 reports "not found".
QString chooseComboRow(AlbumSession& session, int row, Interaction& interaction) {
    if (session.ListView_zuhemoban.empty()) {
        interaction.message(QStringLiteral("没有找到组合模板！"));
        return {};
    }
    if (row < 0 || row >= int(session.ListView_zuhemoban.size())) {
        interaction.message(QStringLiteral("没有选中组合模板！"));
        return {};
    }
    setChosen(session, row);
    return comboExplanation(session.comboNeededLandscape, session.comboNeededPortrait);
}

// ComboTemplate also clears both queues. Closed leaves Edit_mobanfashi unchanged and returns
// false.
bool applyAllocationChoice(AlbumSession& session, AllocationChoice choice) {
    switch (choice) {
    case AllocationChoice::ComboTemplate:
        session.Edit_mobanfashi = QLatin1String(token::shiyong_zuhemoban);
        session.ListView_heng_zhao.clear();
        session.ListView_shu_zhao.clear();
        return true;
    case AllocationChoice::LibraryTemplates:
        session.Edit_mobanfashi = QLatin1String(token::shiyong_suijimoban);
        return true;
    case AllocationChoice::Closed:
        break;
    }
    return false;
}

} // namespace orvane
