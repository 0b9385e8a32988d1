/*
 * Edits the session's effect lists, TForm32_ListView_Image for picture effects and
 * TForm33_ListView_Image for text effects, whose rows hold text fields. Adding checks the selector
 * and start time, reads the chosen effect's parameter file and appends a manually added row.
 * Deleting asks for confirmation and frees the frame marks of automatically added text groups
 * whose last row goes. Position commands store or recompute a text row's X/Y. Start clock texts
 * are turned into frame numbers to order the display rows.
 */
#include "effects/effect_records.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "effects/automatic_text_effects.h"
#include "effects/effect_texts.h"

#include "library/clock.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace orvane {

namespace {

const QString& noRowsText(EffectKind kind) {
    return kind == EffectKind::Picture ? effect_text::noPictureRows : effect_text::noTextRows;
}

// A non-empty mark puts the row in a group of automatically added text effects; frames carry the
// same mark.
bool hasGroupMark(const EffectRecord& row) {
    return !row.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty();
}

// Refusals shared by the commands that work on one chosen row.
bool rowChosen(const std::vector<EffectRecord>& rows, EffectKind kind, int row, Interaction& interaction) {
    // An empty list and an out-of-range row give different messages.
    if (rows.empty()) {
        interaction.message(noRowsText(kind));
        return false;
    }
    if (row < 0 || row >= int(rows.size())) {
        interaction.message(effect_text::noRowSelected);
        return false;
    }
    return true;
}

// The checks of "添加特效" that come before the library is read.
bool startAndEffectChosen(const std::vector<EffectListItem>& selector, int position,
                          const EffectStartChoice& start, EffectKind kind, Interaction& interaction) {
    // Checks run in this order (library, minutes, seconds, effect), and only the first failure is
    // shown.
    const bool picture = kind == EffectKind::Picture;
    if (selector.empty()) {
        interaction.message(picture ? effect_text::noPictureLibrary : effect_text::noTextLibrary);
        return false;
    }
    if (start.minutes.isEmpty()) {
        interaction.message(effect_text::noMinute);
        return false;
    }
    if (start.seconds.isEmpty()) {
        interaction.message(effect_text::noSecond);
        return false;
    }
    if (position < 0 || position >= int(selector.size())) {
        interaction.message(picture ? effect_text::noPictureEffect : effect_text::noTextEffect);
        return false;
    }
    return true;
}

// Clears the mark of every frame, whatever group it belongs to.
void clearAllFrameMarks(AlbumSession& session) {
    for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        frame.wenzitexiao_shifou_zidongtianjia_biaozhu.clear();
}

} // namespace

QString EffectStartChoice::clockText() const {
    // Missing hours become "00": minutes "05" and seconds "30" give "00:05:30". Minutes and
    // seconds are used as given.
    return (hours.isEmpty() ? QStringLiteral("00") : hours) + QLatin1Char(':') + minutes + QLatin1Char(':') +
           seconds;
}

std::vector<EffectRecord>& effectRows(AlbumSession& session, EffectKind kind) {
    return kind == EffectKind::Picture ? session.TForm32_ListView_Image : session.TForm33_ListView_Image;
}

const std::vector<EffectRecord>& effectRows(const AlbumSession& session, EffectKind kind) {
    return kind == EffectKind::Picture ? session.TForm32_ListView_Image : session.TForm33_ListView_Image;
}

qint64 effectStartFrame(const QString& clockText) {
    // Only three colon-separated, non-negative whole numbers are accepted; "01:02:03" adds up to
    // 3723 seconds.
    const QStringList fields = clockText.split(QLatin1Char(':'));
    if (fields.size() != 3)
        return -1;
    qint64 seconds = 0;
    for (const QString& field : fields) {
        bool ok = false;
        const int value = field.toInt(&ok);
        if (!ok || value < 0)
            return -1;
        seconds = seconds * 60 + value;
    }
    // Text that secondsToClock would not write back exactly gives -1, so only its own clock format
    // counts; the seconds are then turned into frames.
    return secondsToClock(seconds).longText() == clockText ? seconds * kFramesPerSecond : -1;
}

std::vector<EffectDisplayRow> effectDisplayRows(const std::vector<EffectRecord>& rows) {
    std::vector<int> order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    // A row whose start text does not parse sorts after all rows that do.
    const auto startOf = [&rows](int row) {
        const qint64 frame = effectStartFrame(rows[size_t(row)].kaishishijian);
        return frame < 0 ? std::numeric_limits<qint64>::max() : frame; // no clock text: at the end
    };
    // stable_sort keeps list order among rows with the same start.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return startOf(a) < startOf(b); });
    std::vector<EffectDisplayRow> display;
    display.reserve(rows.size());
    for (const int index : order) {
        const EffectRecord& row = rows[size_t(index)];
        // Numbers follow display order from 1, while index keeps the row's place in the list so a
        // selection can be mapped back.
        display.push_back({QString::number(display.size() + 1), row.zhenshu, row.kaishishijian,
                           row.tupianzhuangshitexiao, row.tianjiafangshi, index});
    }
    return display;
}

QStringList timeSelectorItems(const QString& unit) {
    QStringList items;
    // Sixty items from "00" to "59": 7 gives "07  " followed by the unit.
    for (int value = 0; value < 60; ++value)
        items << QStringLiteral("%1  ").arg(value, 2, 10, QLatin1Char('0')) + unit;
    return items;
}

QString effectRowFolder(const QString& programFolder, EffectKind kind, const EffectRecord& row) {
    // shunxuhao is stored zero-based, so 1 is added to get the folder number; picture rows have no
    // fenleihao, which reads as 0 and is ignored for pictures.
    return effectFolder(programFolder, kind, row.fenleihao.toInt(), row.shunxuhao.toInt() + 1);
}

Result<EffectRecord> makePictureEffectRow(const QString& programFolder, int number,
                                          const QString& startClock) {
    const Result<EffectParameters> parameters =
        readEffectParameters(pictureEffectFolder(programFolder, number), programFolder);
    if (!parameters)
        return fail(effect_text::pictureFileMissing + QLatin1Char('\n') + parameters.error());
    EffectRecord row;
    row.zhenshu = QString::number(parameters->frameCount);
    row.kaishishijian = startClock;
    row.tupianzhuangshitexiao = parameters->name;
    // Stored zero-based; effectRowFolder adds 1 back.
    row.shunxuhao = QString::number(number - 1);
    row.tianjiafangshi = text::shoudongtianjia;
    return row;
}

Result<EffectRecord> makeTextEffectRow(const QString& programFolder, int category, int number,
                                       const QString& startClock) {
    const QString folder = textEffectFolder(programFolder, category, number);
    const Result<EffectParameters> parameters = readEffectParameters(folder, programFolder);
    if (!parameters)
        return fail(effect_text::textFileMissing + QLatin1Char('\n') + parameters.error());
    // The default position is computed once, when the row is made, and stored as text.
    const QPoint position = defaultTextPosition(*parameters, folder);
    EffectRecord row;
    row.zhenshu = QString::number(parameters->frameCount);
    row.kaishishijian = startClock;
    row.tupianzhuangshitexiao = parameters->name;
    row.shunxuhao = QString::number(number - 1);
    row.X_weizhi = QString::number(position.x());
    row.Y_weizhi = QString::number(position.y());
    row.fenleihao = QString::number(category);
    row.tianjiafangshi = text::shoudongtianjia;
    return row;
}

bool addPictureEffect(AlbumSession& session, const std::vector<EffectListItem>& selector, int position,
                      const EffectStartChoice& start, Interaction& interaction) {
    if (!startAndEffectChosen(selector, position, start, EffectKind::Picture, interaction))
        return false;
    // Uses the item's folder number, not the selector position, so skipped folders do not pick the
    // wrong effect.
    Result<EffectRecord> row =
        makePictureEffectRow(session.programFolder, selector[size_t(position)].number, start.clockText());
    if (!row) {
        interaction.message(row.error());
        return false;
    }
    session.TForm32_ListView_Image.push_back(std::move(row).value());
    return true;
}

bool addTextEffect(AlbumSession& session, const std::vector<EffectListItem>& selector, int position,
                   const EffectStartChoice& start, Interaction& interaction) {
    if (!startAndEffectChosen(selector, position, start, EffectKind::Text, interaction))
        return false;
    const EffectListItem& item = selector[size_t(position)];
    Result<EffectRecord> row =
        makeTextEffectRow(session.programFolder, item.category, item.number, start.clockText());
    if (!row) {
        interaction.message(row.error());
        return false;
    }
    session.TForm33_ListView_Image.push_back(std::move(row).value());
    return true;
}

// Returns how many rows went, 0 on refusal or cancel. Out-of-range selections are dropped first;
// if none remain, -1 is passed on so rowChosen shows its refusal.
int deleteSelectedEffects(AlbumSession& session, EffectKind kind, std::vector<int> selectedRows,
                          Interaction& interaction) {
    std::vector<EffectRecord>& rows = effectRows(session, kind);
    std::erase_if(selectedRows, [&](int row) { return row < 0 || row >= int(rows.size()); });
    if (!rowChosen(rows, kind, selectedRows.empty() ? -1 : selectedRows.front(), interaction))
        return 0;
    // Sorting and deduplicating lets the loop erase from the highest index down, so earlier
    // indices stay valid and no row is erased twice.
    std::sort(selectedRows.begin(), selectedRows.end());
    selectedRows.erase(std::unique(selectedRows.begin(), selectedRows.end()), selectedRows.end());
    const bool picture = kind == EffectKind::Picture;
    // Only the lowest selected row decides whether the group question is asked.
    const bool grouped = !picture && hasGroupMark(rows[size_t(selectedRows.front())]);
    if (!interaction.confirm(
            picture ? effect_text::pictureCaption : effect_text::textCaption,
            picture ? effect_text::deletePictureQuestion
                    : (grouped ? effect_text::deleteGroupTextQuestion : effect_text::deleteTextQuestion)))
        return 0;
    for (auto it = selectedRows.rbegin(); it != selectedRows.rend(); ++it) {
        const EffectRecord& row = rows[size_t(*it)];
        const QString mark = row.wenzitexiao_shifou_zidongtianjia_biaozhu;
        // The count includes this row, which is not yet erased, so 1 means it is the last
        // remaining row with this mark.
        if (!mark.isEmpty() && std::count_if(rows.begin(), rows.end(), [&](const EffectRecord& other) {
                                   return other.wenzitexiao_shifou_zidongtianjia_biaozhu == mark;
                               }) == 1) {
            // The group's last effect: the frames carrying its mark are free for placement again.
            for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
                if (frame.wenzitexiao_shifou_zidongtianjia_biaozhu == mark)
                    frame.wenzitexiao_shifou_zidongtianjia_biaozhu.clear();
        }
        rows.erase(rows.begin() + *it);
    }
    // Only text deletions recompute the automatic start times.
    if (!picture)
        recomputeAutomaticTextEffectStartTimes(session);
    return int(selectedRows.size());
}

bool deleteAllEffects(AlbumSession& session, EffectKind kind, Interaction& interaction) {
    std::vector<EffectRecord>& rows = effectRows(session, kind);
    if (rows.empty()) {
        interaction.message(noRowsText(kind));
        return false;
    }
    const bool picture = kind == EffectKind::Picture;
    // The group question is asked when any text row carries a mark.
    const bool grouped = std::any_of(rows.begin(), rows.end(), hasGroupMark);
    if (!interaction.confirm(picture ? effect_text::pictureCaption : effect_text::textCaption,
                             picture ? effect_text::deleteAllPicturesQuestion
                                     : (grouped ? effect_text::deleteAllGroupTextsQuestion
                                                : effect_text::deleteAllTextsQuestion)))
        return false;
    // Picture deletions leave frame marks alone; text deletions clear every frame's mark.
    rows.clear();
    if (!picture)
        clearAllFrameMarks(session);
    return true;
}

// Stores the given point as text without bounds checks, then confirms by message.
bool saveTextEffectPosition(AlbumSession& session, int row, QPoint position, Interaction& interaction) {
    auto& rows = session.TForm33_ListView_Image;
    if (!rowChosen(rows, EffectKind::Text, row, interaction))
        return false;
    rows[size_t(row)].X_weizhi = QString::number(position.x());
    rows[size_t(row)].Y_weizhi = QString::number(position.y());
    interaction.message(effect_text::positionSaved);
    return true;
}

// Rereads the row's parameter file, so a library change since adding is picked up. On failure the
// row is unchanged and nothing is returned.
std::optional<QPoint> resetTextEffectPosition(AlbumSession& session, int row, Interaction& interaction) {
    auto& rows = session.TForm33_ListView_Image;
    if (!rowChosen(rows, EffectKind::Text, row, interaction))
        return std::nullopt;
    EffectRecord& effect = rows[size_t(row)];
    const QString folder = effectRowFolder(session.programFolder, EffectKind::Text, effect);
    const Result<EffectParameters> parameters = readEffectParameters(folder, session.programFolder);
    if (!parameters) {
        interaction.message(effect_text::textFileMissing + QLatin1Char('\n') + parameters.error());
        return std::nullopt;
    }
    const QPoint position = defaultTextPosition(*parameters, folder);
    effect.X_weizhi = QString::number(position.x());
    effect.Y_weizhi = QString::number(position.y());
    interaction.message(effect_text::positionReset);
    // The new point goes back so the caller can move the effect on screen.
    return position;
}

} // namespace orvane
