#pragma once

#include "effects/effect_library.h"

#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;
struct EffectRecord;

// A row of ListView_Image_2, the list the effects windows show: derived from the effect rows, never stored.
// The list shows the rows in order of start time (rows starting together in list order), numbered 1 … n.
struct EffectDisplayRow {
    QString xuhao;           // 序号: 1 … n
    QString zhenshu;         // 帧数
    QString kaishishijian;   // 开始时间
    QString texiaomingcheng; // 特效名称
    QString tianjiafangshi;  // 添加方式
    int row = 0;             // the effect row shown
};

// Album frame at which a start time "hh:mm:ss" is first shown, or -1 when the text is no clock text.
qint64 effectStartFrame(const QString& clockText);

// The start time chosen in the three time selectors, each the selector's two-digit value ("" = nothing
// chosen).
struct EffectStartChoice {
    QString hours = QStringLiteral("00");
    QString minutes = QStringLiteral("00");
    QString seconds = QStringLiteral("00");
    QString clockText() const;
};

std::vector<EffectRecord>& effectRows(AlbumSession& session, EffectKind kind);
const std::vector<EffectRecord>& effectRows(const AlbumSession& session, EffectKind kind);
std::vector<EffectDisplayRow> effectDisplayRows(const std::vector<EffectRecord>& rows);

// The two-digit selector values 00 … 59 with their unit ("  时", "  分", "  秒"); a value is an item's
// first two characters.
QStringList timeSelectorItems(const QString& unit);

// "添加特效": appends the effect at `position` of `selector` (the listed library) at `start`, after the
// window's checks. Refusals are messages; the lists stay unchanged. True when a row was added.
bool addPictureEffect(AlbumSession& session, const std::vector<EffectListItem>& selector, int position,
                      const EffectStartChoice& start, Interaction& interaction);
bool addTextEffect(AlbumSession& session, const std::vector<EffectListItem>& selector, int position,
                   const EffectStartChoice& start, Interaction& interaction);

// A text effect row made from its library entry (manual, at the default position, not started).
Result<EffectRecord> makeTextEffectRow(const QString& programFolder, int category, int number,
                                       const QString& startClock);
Result<EffectRecord> makePictureEffectRow(const QString& programFolder, int number,
                                          const QString& startClock);

// "删除特效": deletes the selected rows (with confirmation). For text effects, deleting the last row of a
// group empties the group mark of the frames carrying it; the automatic start times are recomputed
// afterwards. Returns the number of rows deleted.
int deleteSelectedEffects(AlbumSession& session, EffectKind kind, std::vector<int> selectedRows,
                          Interaction& interaction);
// "全部删除": every row of the kind (with confirmation); for text effects every frame loses its group mark.
bool deleteAllEffects(AlbumSession& session, EffectKind kind, Interaction& interaction);

// "保存" and "重置" of the text effects window for row `row` (-1: none selected). Reset returns the
// default position it wrote.
bool saveTextEffectPosition(AlbumSession& session, int row, QPoint position, Interaction& interaction);
std::optional<QPoint> resetTextEffectPosition(AlbumSession& session, int row, Interaction& interaction);

// Folder of a placed effect row.
QString effectRowFolder(const QString& programFolder, EffectKind kind, const EffectRecord& row);

} // namespace orvane
