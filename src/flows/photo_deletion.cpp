/*
 * Deletes imported photos and keeps the album consistent with them. deletePhoto empties each frame
 * slot holding the photo, marks its owning used template as not matched, shifts later photo
 * references down by one, removes the automatic text-effect groups those slots carried and
 * recomputes text effect start times. deleteAllPhotos clears the photo list, the queues, the used
 * templates with their slots and backgrounds, and the automatically added text and picture
 * effects. carryOutDeletionRequests runs whichever deletion the pending requests name and clears
 * the main window's request.
 */
#include "flows/photo_deletion.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/texts.h"
#include "effects/automatic_text_effects.h"
#include "flows/photo_import.h"
#include "matching/album_templates.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

namespace orvane {

PhotoDeletion deletePhoto(AlbumSession& session, qsizetype row, Interaction& interaction,
                          const PoolPicker& pick) {
    PhotoDeletion result;
    auto& photos = session.ListView_daoru_zhaopian;
    if (photos.empty()) {
        interaction.message(photo_text::noPhotos);
        return result;
    }
    const qsizetype held = framesHoldingPhoto(session, row);
    const QString question =
        held == 0 ? QStringLiteral("是否确定要删除当前选中的照片文件?")
                  : QStringLiteral("此张照片文件在 %1 个模板文件中使用,删除后,模板文件中的照片文件也会被删除,"
                                   "是否确定要删除当前选中的照片文件?")
                        .arg(held);
    // The question comes before the row check, so an out-of-range row is reported only after the
    // user confirms.
    if (!interaction.confirm(photo_text::deleteCaption, question))
        return result;
    if (row < 0 || row >= qsizetype(photos.size())) {
        interaction.message(photo_text::noPhotoSelected);
        return result;
    }

    QStringList lostGroups;
    // Frame slots refer to photos by row number as text, so row 3 matches "3".
    const QString key = QString::number(row);
    for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu) {
        if (frame.zhaopianweizhihanghao == key) {
            clearFramePhoto(frame);
            const QString& mark = frame.wenzitexiao_shifou_zidongtianjia_biaozhu;
            if (!mark.isEmpty() && !lostGroups.contains(mark))
                lostGroups.append(mark);
            const int owner = frame.hanghao.toInt();
            // The used template owning the slot is marked not matched; an owner index outside the
            // list is skipped.
            if (owner >= 0 && owner < int(session.ListView_moban_shiyong.size()))
                session.ListView_moban_shiyong[size_t(owner)].zhaopianpipei = text::weiwancheng;
        } else if (!frame.zhaopianweizhihanghao.isEmpty()) {
            // Later photos move up by one: deleting row 2 turns a reference of "5" into "4" while
            // "1" stays.
            const qsizetype held = frame.zhaopianweizhihanghao.toLongLong();
            if (held > row)
                frame.zhaopianweizhihanghao = QString::number(held - 1);
        }
    }

    photos.erase(photos.begin() + row);
    refreshBackgroundPool(session, pick);
    result.deleted = true;
    interaction.message(QStringLiteral("选中的照片文件已经删除！"));

    // Each group mark was collected once, so a mark shared by several slots is removed in one
    // call.
    if (!lostGroups.isEmpty()) {
        removeAutomaticTextEffectGroups(session, lostGroups);
        result.textEffectsRemoved = true;
        interaction.message(QStringLiteral("此张照片文件删除后,自动匹配到相关模板中的文字特效也已经删除!！"));
    }
    // Renumbering and start-time recomputing come after the erase and the reference shift, so they
    // see the final list.
    renumberPhotos(session);
    result.listEmptied = photos.empty();
    recomputeAutomaticTextEffectStartTimes(session);
    return result;
}

bool deleteAllPhotos(AlbumSession& session, Interaction& interaction) {
    if (session.ListView_daoru_zhaopian.empty()) {
        interaction.message(photo_text::noPhotos);
        return false;
    }
    const QString question =
        hasAutomaticTextEffects(session)
            ? QStringLiteral("是否确定要删除全部照片文件?删除后,自动添加到模板中的文字特效也会被全部删除!")
            : QStringLiteral("是否确定要删除全部照片文件?");
    if (!interaction.confirm(photo_text::deleteCaption, question))
        return false;
    session.ListView_daoru_zhaopian.clear();
    session.ListView_heng_zhao.clear();
    session.ListView_shu_zhao.clear();
    session.ListView_qubu_hengzhao.clear();
    session.ListView_moban_shiyong.clear();
    session.ListView_moban_shiyong_canshu.clear();
    session.ListView_moban_beijing.clear();
    // Text effects carrying a group mark were placed automatically; hand-placed ones, with an
    // empty mark, stay.
    std::erase_if(session.TForm33_ListView_Image, [](const EffectRecord& e) {
        return !e.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty();
    });
    // The automatically placed picture effects covered the album that is gone now.
    std::erase_if(session.TForm32_ListView_Image,
                  [](const EffectRecord& e) { return e.tianjiafangshi == text::zidongtianjia; });
    interaction.message(QStringLiteral("照片文件已经全部删除！"));
    return true;
}

DeletionRequestRun carryOutDeletionRequests(AlbumSession& session, qsizetype selectedRow,
                                            Interaction& interaction, const PoolPicker& pick) {
    DeletionRequestRun run;
    // A single deletion may be asked for by either the photo files window or the main window.
    const bool one = session.photoFilesRequest == QLatin1String(token::shanchu_dange) ||
                     session.mainWindowRequest == QLatin1String(token::shanchu_dange_Form2);
    const bool all = session.photoFilesRequest == QLatin1String(token::shanchu_quanbu) ||
                     session.mainWindowRequest == QLatin1String(token::shanchu_quanbu_Form2);
    // Both requests may be set, in which case the single deletion runs first, then the full one.
    if (one)
        run.deletedOne = deletePhoto(session, selectedRow, interaction, pick).deleted;
    if (all)
        run.deletedAll = deleteAllPhotos(session, interaction);
    // Only the main window's request is cleared; photoFilesRequest is left as it is.
    session.mainWindowRequest.clear();
    return run;
}

} // namespace orvane
