/*
 * Keeps the automatic text effects of an album session in step with their group mark: it removes
 * whole groups, tests whether any marked effect exists, and re-derives start times. Effects in
 * TForm33_ListView_Image and frame rows in ListView_moban_shiyong_canshu share the same mark
 * string, so removal clears both sides. The start-time recompute walks the used templates in their
 * current order, so the times it writes follow the present order and matching state of
 * ListView_moban_shiyong.
 */
#include "effects/automatic_text_effects.h"

#include "album/album_session.h"
#include "album/texts.h"
#include "library/clock.h"

#include <QHash>

namespace orvane {

qsizetype removeAutomaticTextEffectGroups(AlbumSession& session, const QStringList& groupMarks) {
    if (groupMarks.isEmpty())
        return 0;
    // An empty mark never counts as a group, so manual effects, which carry no mark, survive even
    // when groupMarks holds an empty string.
    const auto inGroups = [&](const QString& mark) { return !mark.isEmpty() && groupMarks.contains(mark); };
    // std::erase_if returns how many effects it removed, and that count is the result; frame rows
    // are only cleared, never removed.
    const qsizetype removed =
        qsizetype(std::erase_if(session.TForm33_ListView_Image, [&](const EffectRecord& e) {
            return inGroups(e.wenzitexiao_shifou_zidongtianjia_biaozhu);
        }));
    for (FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        if (inGroups(frame.wenzitexiao_shifou_zidongtianjia_biaozhu))
            frame.wenzitexiao_shifou_zidongtianjia_biaozhu.clear();
    return removed;
}

bool hasAutomaticTextEffects(const AlbumSession& session) {
    for (const EffectRecord& e : session.TForm33_ListView_Image)
        if (!e.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty())
            return true;
    return false;
}

void recomputeAutomaticTextEffectStartTimes(AlbumSession& session) {
    // The group mark of each template is the mark of its last frame row.
    QHash<QString, QString> lastMarkOfTemplate;
    // hanghao holds the used-template index as a decimal string; a later row with the same hanghao
    // overwrites an earlier one, so the last frame row of each template wins.
    for (const FrameSlotRecord& frame : session.ListView_moban_shiyong_canshu)
        lastMarkOfTemplate.insert(frame.hanghao, frame.wenzitexiao_shifou_zidongtianjia_biaozhu);

    QHash<QString, qint64> offsetOfGroup; // frames before the template, by group mark
    qint64 sum = 0;
    // Example: completed templates 0 and 2 with mbdx 100 and 50, and template 1 not completed; the
    // group of template 0 gets offset 0, the group of 2 gets 100, and template 1 adds nothing.
    for (std::size_t t = 0; t < session.ListView_moban_shiyong.size(); ++t) {
        const UsedTemplateRecord& used = session.ListView_moban_shiyong[t];
        if (used.zhaopianpipei != text::yiwancheng)
            continue;
        const QString mark = lastMarkOfTemplate.value(QString::number(t));
        // The offset is stored before the template's own frames are added, so it counts only the
        // frames before it.
        if (!mark.isEmpty())
            offsetOfGroup.insert(mark, sum);
        const int index = used.xuhao.toInt();
        // An out-of-range xuhao adds no frames, but the template's group still keeps the offset
        // recorded above.
        if (index >= 0 && index < int(session.ListView_mobancanshu.size()))
            sum += session.ListView_mobancanshu[size_t(index)].mbdx.toLongLong();
    }
    for (EffectRecord& effect : session.TForm33_ListView_Image) {
        const auto offset = offsetOfGroup.constFind(effect.wenzitexiao_shifou_zidongtianjia_biaozhu);
        if (effect.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty() || offset == offsetOfGroup.constEnd())
            continue;
        // An effect at frame 30 of a group with offset 100 starts at frame 130, which
        // framesToClock turns into the clock text.
        const qint64 frame = effect.wenzitexiao_zidongtianjia_biaozhu_zhenweizhishu.toLongLong() + *offset;
        effect.kaishishijian = framesToClock(frame).longText();
    }
}

} // namespace orvane
