/*
 * Bulk removal of effects by the way they were added. bulkDeletionAllowed refuses to open the
 * window when the kind has no rows. deleteEffectsInBulk erases the matching rows of one list and
 * reports the result in a message built from the chosen kind and way.
 */
#include "effects/bulk_deletion.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "effects/effect_records.h"
#include "effects/effect_texts.h"

namespace orvane {

bool bulkDeletionAllowed(const AlbumSession& session, EffectKind kind, Interaction& interaction) {
    if (!effectRows(session, kind).empty())
        return true;
    // The refusal names the kind that is empty.
    interaction.message(kind == EffectKind::Picture ? effect_text::noPictureEffectsFound
                                                    : effect_text::noTextEffectsFound);
    return false;
}

bool deleteEffectsInBulk(AlbumSession& session, BulkDeletion which, Interaction& interaction) {
    // The four choices split into two flags. Example: AutomaticPicture gives text false and
    // automatic true, so picture rows whose tianjiafangshi equals text::zidongtianjia are erased.
    const bool text = which == BulkDeletion::ManualText || which == BulkDeletion::AutomaticText;
    const bool automatic = which == BulkDeletion::AutomaticText || which == BulkDeletion::AutomaticPicture;
    const QString& way = automatic ? text::zidongtianjia : text::shoudongtianjia;
    const QString what = QString(automatic ? QStringLiteral("自动添加的") : QStringLiteral("手动添加的")) +
                         (text ? QStringLiteral("文字特效") : QStringLiteral("画面特效"));
    auto& rows = effectRows(session, text ? EffectKind::Text : EffectKind::Picture);
    const auto deleted =
        std::erase_if(rows, [&](const EffectRecord& row) { return row.tianjiafangshi == way; });
    // No row matched: the list is unchanged and the message names the group, e.g.
    // "没有找到自动添加的画面特效！".
    if (deleted == 0) {
        interaction.message(QStringLiteral("没有找到") + what + QStringLiteral("！"));
        return false;
    }
    // Only automatic text deletion clears marks, and it clears the mark of every frame, not only
    // those of deleted groups.
    if (text && automatic)
        for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
            frame.wenzitexiao_shifou_zidongtianjia_biaozhu.clear();
    interaction.message(QStringLiteral("已经全部删除") + what + QStringLiteral(",单击[确定]按钮返回到") +
                        (text ? QStringLiteral("文字特效") : QStringLiteral("画面特效")) +
                        QStringLiteral("窗口！"));
    return true;
}

} // namespace orvane
