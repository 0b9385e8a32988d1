/*
 * Builds the session's used-template list and its frame list, then fills those frames.
 * appendWithFrames pushes one used template and one frame row per horizontal and vertical photo it
 * declares, each frame tagged in hanghao with the template's row. fillRange gives those frames
 * placeholder names and sizes from the template index, and putPhotos draws photos from the
 * landscape and portrait queues into them. framesOf finds a template's frames again by hanghao, so
 * each template's frames must stay contiguous in the frame list. Photos and queue rows that are
 * placed are marked wancheng, and the non-cyclic cursor skips those rows.
 */
#include "matching/album_templates.h"

#include "album/album_session.h"
#include "album/log.h"
#include "album/texts.h"
#include "library/template_index.h"
#include "photos/frame_crops.h"
#include "photos/photo_list.h"

namespace orvane {

namespace {

// A half-open range [first, end) of rows in ListView_moban_shiyong_canshu.
struct FrameRange {
    std::size_t first = 0;
    std::size_t end = 0;
};

// The frames of one used template are contiguous (its first run of rows with its 行号).
FrameRange framesOf(const AlbumSession& session, std::size_t usedRow) {
    const auto& frames = session.ListView_moban_shiyong_canshu;
    const QString key = QString::number(usedRow);
    std::size_t first = 0;
    while (first < frames.size() && frames[first].hanghao != key)
        ++first;
    std::size_t end = first;
    while (end < frames.size() && frames[end].hanghao == key)
        ++end;
    return {first, end};
}

// The used template's xuhao is read as a row number of ListView_mobancanshu. Text that is not a
// number, or a number out of range, gives null, and fillRange then logs it and only sets default
// sizes.
const TemplateIndexRecord* indexRowOf(const AlbumSession& session, const QString& number) {
    bool ok = false;
    const int row = number.toInt(&ok);
    if (!ok || row < 0 || row >= int(session.ListView_mobancanshu.size()))
        return nullptr;
    return &session.ListView_mobancanshu[size_t(row)];
}

// The frame orientation a placeholder token fills in a template of the given kind; empty: none.
QString frameTargetOf(const QString& token, const QString& kind) {
    if (token == QLatin1String(token::heng))
        return QLatin1String(token::heng_zhaopian);
    if (token == QLatin1String(token::shu))
        return QLatin1String(token::shu_zhaopian);
    if (token == QLatin1String(token::shuheng)) {
        if (kind == text::hengzhaomoban)
            return QLatin1String(token::heng_zhaopian);
        if (kind == text::shuzhaomoban)
            return QLatin1String(token::shu_zhaopian);
    }
    return {};
}

void fillRange(AlbumSession& session, const UsedTemplateRecord& used, FrameRange range) {
    auto& frames = session.ListView_moban_shiyong_canshu;
    const TemplateIndexRecord* index = indexRowOf(session, used.xuhao);
    if (!index) {
        logLine(QStringLiteral("used template %1 (%2) has no row in the template index")
                    .arg(used.xuhao, used.moban));
    } else {
        // These four bar-separated lists run in parallel under one index. value(i) on a shorter
        // list gives an empty string, so a missing orientation matches no pass and a missing size
        // becomes 0.
        const QStringList names = splitBarList(index->xpjpgmc);
        const QStringList orientations = splitBarList(index->szhz);
        const QStringList widths = splitBarList(index->xpkd);
        const QStringList heights = splitBarList(index->xpgd);
        // A placeholder a frame already shows is not handed out again: a frame left without one would
        // otherwise take it at the next fill, and two photos would be written under one picture name.
        QStringList taken;
        for (std::size_t f = range.first; f < range.end; ++f)
            if (!frames[f].picture.isEmpty())
                taken.append(frames[f].picture);
        // The passes run heng, then shu, then shuheng, so placeholders with a fixed orientation
        // claim frames before the either-way ones. Within a pass, placeholders are taken in index
        // order.
        for (const char* pass : {token::heng, token::shu, token::shuheng}) {
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (!isPhotoPlaceholder(names[i]) || orientations.value(i) != QLatin1String(pass) ||
                    taken.contains(names[i]))
                    continue;
                const QString target = frameTargetOf(QLatin1String(pass), used.fenlei);
                if (target.isEmpty())
                    continue;
                // Each placeholder takes only the first empty frame of its target orientation and
                // then stops. A placeholder with no free frame stays unused.
                for (std::size_t f = range.first; f < range.end; ++f) {
                    FrameSlotRecord& frame = frames[f];
                    if (frame.henghuoshu != target || !frame.picture.isEmpty())
                        continue;
                    frame.picture = names[i];
                    taken.append(names[i]);
                    // Width and height are set only as a pair. If either one is missing, not a
                    // number or not positive, both become "0". For example, "1280" with "" gives 0
                    // × 0.
                    const int width = widths.value(i).trimmed().toInt();
                    const int height = heights.value(i).trimmed().toInt();
                    const bool known = width > 0 && height > 0;
                    frame.mobanchicun_width = known ? QString::number(width) : QStringLiteral("0");
                    frame.mobanchicun_height = known ? QString::number(height) : QStringLiteral("0");
                    break;
                }
            }
        }
    }
    // The index names fewer photo pictures than the template has frames: crop in the default frame.
    for (std::size_t f = range.first; f < range.end; ++f) {
        FrameSlotRecord& frame = frames[f];
        // Only frames that have neither a placeholder nor a size yet get "0". Frames already sized
        // keep their size, so repeating the fill changes nothing.
        if (frame.picture.isEmpty() && frame.mobanchicun_width.isEmpty()) {
            frame.mobanchicun_width = QStringLiteral("0");
            frame.mobanchicun_height = QStringLiteral("0");
        }
    }
}

// The row of the appended used template and the range its new frames occupy.
struct Appended {
    std::size_t row;
    FrameRange frames;
};

// The library row's fields are copied into the used record through its TemplateManagerRow base.
// bianhao is the new template's 1-based position in the list, and its background row is appended
// right after it.
Appended appendWithFrames(AlbumSession& session, const TemplateManagerRow& libraryRow,
                          const QString& matchState, const PoolPicker& pick) {
    UsedTemplateRecord used;
    static_cast<TemplateManagerRow&>(used) = libraryRow;
    used.zhaopianpipei = matchState;
    used.bianhao = QString::number(session.ListView_moban_shiyong.size() + 1);
    session.ListView_moban_shiyong.push_back(used);
    appendBackgroundRow(session, used, pick);

    // The row is taken after the push, so it is the index of the template just appended.
    const std::size_t row = session.ListView_moban_shiyong.size() - 1;
    // Counts that are negative or not numbers become 0. For example, with hengzhaopian "2" and
    // shuzhaopian "1", frames k = 0 and 1 are horizontal and k = 2 is vertical, with
    // duiyingkongjian "0", "1" and "2".
    const int landscape = qMax(0, libraryRow.hengzhaopian.toInt());
    const int portrait = qMax(0, libraryRow.shuzhaopian.toInt());
    // The frame list's size is recorded before any frame is appended, so the range returned covers
    // only this template's frames.
    const std::size_t first = session.ListView_moban_shiyong_canshu.size();
    for (int k = 0; k < landscape + portrait; ++k) {
        FrameSlotRecord frame;
        frame.xuhao = used.xuhao;
        frame.mobanmingcheng = used.moban;
        frame.mobanleixing = used.leixing;
        frame.hengzhaopian = used.hengzhaopian;
        frame.shuzhaopian = used.shuzhaopian;
        frame.mobanshichang = used.shichang;
        frame.mobanfenlei = used.fenlei;
        frame.hanghao = QString::number(row);
        frame.henghuoshu = QLatin1String(k < landscape ? token::heng_zhaopian : token::shu_zhaopian);
        frame.duiyingkongjian = QString::number(k);
        session.ListView_moban_shiyong_canshu.push_back(std::move(frame));
    }
    return {row, {first, session.ListView_moban_shiyong_canshu.size()}};
}

// The queue row the next frame of one orientation takes, or null when none is left.
class QueueCursor {
public:
    // The counter is a reference to a session field. The cyclic position therefore carries over to
    // later templates and later calls, while m_position starts again at 0 for each cursor.
    QueueCursor(std::vector<PhotoQueueEntry>& queue, bool cyclic, int& counter)
        : m_queue(queue), m_cyclic(cyclic), m_counter(counter) {}

    PhotoQueueEntry* next() {
        if (m_queue.empty())
            return nullptr;
        if (m_cyclic) {
            // Wraps also when an earlier run left the counter past a queue that has since become shorter.
            m_counter = m_counter + 1 >= int(m_queue.size()) || m_counter < -1 ? 0 : m_counter + 1;
            return &m_queue[size_t(m_counter)];
        }
        // In the non-cyclic case, rows already marked wancheng are skipped. Within one cursor,
        // each row is handed out at most once.
        while (m_position < m_queue.size() && m_queue[m_position].taoban == text::wancheng)
            ++m_position;
        return m_position < m_queue.size() ? &m_queue[m_position++] : nullptr;
    }

private:
    std::vector<PhotoQueueEntry>& m_queue;
    bool m_cyclic;
    int& m_counter;
    std::size_t m_position = 0;
};

// Puts queued photos into the frames; false when a frame stayed empty.
bool putPhotos(AlbumSession& session, FrameRange range, bool cyclic) {
    QueueCursor landscape(session.ListView_heng_zhao, cyclic, session.comboLandscapeCounter);
    QueueCursor portrait(session.ListView_shu_zhao, cyclic, session.comboPortraitCounter);
    auto& photos = session.ListView_daoru_zhaopian;
    bool complete = true;
    for (std::size_t f = range.first; f < range.end; ++f) {
        FrameSlotRecord& frame = session.ListView_moban_shiyong_canshu[f];
        const bool horizontal = frame.henghuoshu == QLatin1String(token::heng_zhaopian);
        PhotoQueueEntry* entry = horizontal ? landscape.next() : portrait.next();
        // xuhao is the photo's 1-based number in ListView_daoru_zhaopian, so "5" gives row 4. No
        // entry, or a number out of range, leaves the frame empty and makes the result false; such
        // an entry is not marked.
        const qsizetype row = entry ? entry->xuhao.toLongLong() - 1 : -1;
        if (row < 0 || row >= qsizetype(photos.size())) {
            complete = false;
            continue;
        }
        PhotoRecord& photo = photos[size_t(row)];
        // The frame records the matched state, the photo's row and its location, and then gets
        // crops computed from the photo's recorded size and the system settings. Both the photo
        // and its queue entry are then marked wancheng, so no cursor hands them out again.
        frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
        frame.zhaopianweizhihanghao = QString::number(row);
        frame.zhaopianweizhi = photo.weizhi;
        computeCrops(frame, recordedSize(photo), session.systemSettings);
        photo.taoban = text::wancheng;
        entry->taoban = text::wancheng;
    }
    return complete;
}

} // namespace

void clearFramePhoto(FrameSlotRecord& frame) {
    frame.pipeizhuangtai.clear();
    frame.zhaopianweizhihanghao.clear();
    frame.zhaopianweizhi.clear();
    frame.jiancai_left_x.clear();
    frame.jiancai_top_y.clear();
    frame.jiancai_width.clear();
    frame.jiancai_height.clear();
    frame.jiancaibiaoji.clear();
    frame.shizhong_jiancai_left_x.clear();
    frame.shizhong_jiancai_top_x.clear();
    frame.shizhong_jiancai_width.clear();
    frame.shizhong_jiancai_height.clear();
    frame.jiancha_zhaopian_shiyong_shuliang_biaoshi.clear();
}

bool isPhotoPlaceholder(const QString& pictureName) {
    return pictureName.count(QLatin1Char('_')) == 1;
}

std::size_t appendUsedTemplate(AlbumSession& session, const TemplateManagerRow& libraryRow,
                               const PoolPicker& pick) {
    // The template is appended as yiwancheng and demoted to weiwancheng below if a frame stays
    // empty.
    const auto [row, range] = appendWithFrames(session, libraryRow, text::yiwancheng, pick);
    const QString& mode = session.Edit_mobanfashi;
    const bool library = mode == QLatin1String(token::shiyong_suijimoban);
    const bool combo = mode == QLatin1String(token::shiyong_zuhemoban);
    // A template with no frames counts as complete, even when neither mode is set.
    bool complete = range.first == range.end;
    if (library || combo) {
        // Filling is idempotent and the index never changes, so the templates appended before keep what
        // a refill would give them: only the new one needs it.
        fillRange(session, session.ListView_moban_shiyong[row], range);
        // The cursors are cyclic only in combo mode; library mode takes the first unplaced rows of
        // each queue.
        complete = putPhotos(session, range, combo);
    } else {
        logLine(QStringLiteral("no allocation mode chosen: template %1 appended without photos")
                    .arg(libraryRow.moban));
    }
    if (!complete)
        session.ListView_moban_shiyong[row].zhaopianpipei = text::weiwancheng;
    return row;
}

// Used from template management: the template stays weiwancheng and its frames get placeholders
// only. No queue is read or changed.
std::size_t appendUsedTemplateByHand(AlbumSession& session, const TemplateManagerRow& libraryRow,
                                     const PoolPicker& pick) {
    const auto [row, range] = appendWithFrames(session, libraryRow, text::weiwancheng, pick);
    fillRange(session, session.ListView_moban_shiyong[row], range);
    return row;
}

void fillFrameData(AlbumSession& session, std::size_t usedRow) {
    // A row past the end is ignored. The template's frames are found again through their hanghao.
    if (usedRow >= session.ListView_moban_shiyong.size())
        return;
    fillRange(session, session.ListView_moban_shiyong[usedRow], framesOf(session, usedRow));
}

void fillAllFrameData(AlbumSession& session) {
    for (std::size_t row = 0; row < session.ListView_moban_shiyong.size(); ++row)
        fillFrameData(session, row);
}

} // namespace orvane
