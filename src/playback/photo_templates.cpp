/*
 * Backs the list of frame slots that hold one photo, decides how that list opens, and checks
 * whether a chosen template may be previewed. photoTemplateRows scans
 * ListView_moban_shiyong_canshu for slots whose zhaopianweizhihanghao equals the photo row as
 * text, and keeps each slot's index in biaozhu. photoTemplatesOpening and checkChosenTemplate turn
 * such an index back into a slot and ask templateComplete about every slot that shares its
 * hanghao.
 */
#include "playback/photo_templates.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/tokens.h"

namespace orvane {

std::vector<PhotoTemplateRow> photoTemplateRows(const AlbumSession& session, int photoRow) {
    std::vector<PhotoTemplateRow> rows;
    // The match is textual: photo row 3 matches "3" only.
    const QString key = QString::number(photoRow);
    const auto& slots = session.ListView_moban_shiyong_canshu;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].zhaopianweizhihanghao != key)
            continue;
        PhotoTemplateRow row;
        // Numbers count matching slots, so they run 1, 2, 3 whatever the slot indexes are.
        row.xuhao = QString::number(rows.size() + 1);
        // A photo row outside the photo list leaves the name empty instead of failing.
        if (photoRow >= 0 && photoRow < int(session.ListView_daoru_zhaopian.size()))
            row.zhaopianmingcheng = session.ListView_daoru_zhaopian[size_t(photoRow)].zhaopian;
        row.shiyongmoban = slots[i].mobanmingcheng;
        row.zhaopianweizhi = slots[i].zhaopianweizhi;
        row.biaozhu = QString::number(i);
        rows.push_back(row);
    }
    return rows;
}

QString photoTemplatesCaption(int count) {
    return QStringLiteral("此张照片用在 ") + QString::number(count) +
           QStringLiteral(" 个模板文件中,选择下面一项后,点确定按钮,开始预览效果");
}

namespace {

// A template is complete when no slot of that hanghao has an empty pipeizhuangtai; a hanghao with
// no slots counts as complete.
bool templateComplete(const AlbumSession& session, const QString& usedRow) {
    for (const FrameSlotRecord& slot : session.ListView_moban_shiyong_canshu)
        if (slot.hanghao == usedRow && slot.pipeizhuangtai.isEmpty())
            return false;
    return true;
}

} // namespace

PhotoTemplatesOpening photoTemplatesOpening(const AlbumSession& session, int photoRow) {
    const std::vector<PhotoTemplateRow> rows = photoTemplateRows(session, photoRow);
    if (rows.empty())
        return PhotoTemplatesOpening::Nothing;
    // Only a single slot can skip the choice; two or more slots always ask, complete or not.
    if (rows.size() == 1) {
        // biaozhu holds the slot index as text, so it is parsed back here.
        const FrameSlotRecord& slot = session.ListView_moban_shiyong_canshu[size_t(rows[0].biaozhu.toInt())];
        if (templateComplete(session, slot.hanghao))
            return PhotoTemplatesOpening::PreviewAtOnce;
    }
    return PhotoTemplatesOpening::Choose;
}

ChosenTemplate checkChosenTemplate(AlbumSession& session, int slotRow, Interaction& interaction) {
    // The -1 of "no selection" ends here with the message.
    if (slotRow < 0 || slotRow >= int(session.ListView_moban_shiyong_canshu.size())) {
        interaction.message(QStringLiteral("没有选中模板文件！"));
        return ChosenTemplate::Refused;
    }
    if (templateComplete(session, session.ListView_moban_shiyong_canshu[size_t(slotRow)].hanghao))
        return ChosenTemplate::Preview;
    if (interaction.confirm(QStringLiteral("补全照片文件"),
                            QStringLiteral("此模板中的照片文件没有补全,是否确定现在去补全照片文件?"))) {
        // Leaves the token in the session for the main window to act on once this window closes.
        session.Edit_zidongkongzhi = QString::fromLatin1(token::dakai_mobanguanli_anniu);
        return ChosenTemplate::CloseForCompletion;
    }
    return ChosenTemplate::Refused;
}

} // namespace orvane
