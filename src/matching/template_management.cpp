/*
 * Carries out the hand edits of an album session's used-template list: showing one used template,
 * placing and swapping photos in its frames, appending a library template, deleting one or all
 * used templates, and building preview requests. All data lives in the shared AlbumSession; the
 * class keeps only m_shown, the used row whose frames the window shows, or -1 when none is. A
 * frame belongs to a used template through its hanghao column, which holds that template's 0-based
 * row as decimal text, so deleting a row must renumber the frames and automatic text effects of
 * later rows. Refusals go out as Interaction messages, and a change in a template's match state
 * triggers a recount of the automatic text effect start times.
 */
#include "matching/template_management.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "effects/automatic_text_effects.h"
#include "matching/album_templates.h"
#include "matching/template_texts.h"
#include "photos/frame_crops.h"
#include "photos/photo_list.h"
#include "photos/thumbnails.h"

#include <QFileInfo>

namespace orvane {

namespace {

// An effect counts as automatic when it carries either automatic mark or was added the
// text::zidongtianjia way; deleteUsed and deleteAll select the effects they erase through this
// test.
bool isAutomatic(const EffectRecord& effect) {
    return !effect.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty() ||
           !effect.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao.isEmpty() ||
           effect.tianjiafangshi == text::zidongtianjia;
}

// Orientation comes only from henghuoshu: any other value than token::heng_zhaopian, an empty one
// included, counts as portrait.
bool isHorizontalFrame(const FrameSlotRecord& frame) {
    return frame.henghuoshu == QLatin1String(token::heng_zhaopian);
}

} // namespace

// Columns are the area width divided by the control width, at least 1 even for a narrow area, and
// the divisor is clamped so a zero-width control cannot divide by zero. Example: areaWidth 400
// with a 131×96 control gives 3 columns, so i = 4 lands in column 1, row 1, at (10 + 146, 10 +
// 116) = (156, 126).
std::vector<QRect> gridPlacement(int areaWidth, QSize control, qsizetype count) {
    std::vector<QRect> placed;
    const int columns = qMax(1, areaWidth / qMax(1, control.width()));
    for (qsizetype i = 0; i < count; ++i) {
        const int column = int(i % columns);
        const int row = int(i / columns);
        placed.emplace_back(10 + column * (control.width() + 15), 10 + row * (control.height() + 20),
                            control.width(), control.height());
    }
    return placed;
}

TemplateManagement::TemplateManagement(AlbumSession& session, Interaction& interaction, PoolPicker pick)
    : m_session(session), m_interaction(interaction), m_pick(std::move(pick)) {
    // The default picker captures the session by reference, so it relies on the session outliving
    // this object, as m_session already does.
    if (!m_pick)
        m_pick = [&session](qsizetype count) { return session.random.index(count); };
}

QString TemplateManagement::trayHint(qsizetype row, bool unreadable) const {
    const auto& photos = m_session.ListView_daoru_zhaopian;
    // An out-of-range row gives an empty hint instead of an indexing error.
    if (row < 0 || row >= qsizetype(photos.size()))
        return {};
    const PhotoRecord& photo = photos[size_t(row)];
    if (unreadable)
        return template_text::unreadablePhoto + photo.weizhi;
    // The number shown is 1-based: row 0 reads as the first photo.
    return QStringLiteral("第") + QString::number(row + 1) + QStringLiteral("张, 照片名称: ") +
           photo.zhaopian;
}

TrayItem TemplateManagement::trayItem(qsizetype row) const {
    // Unlike trayHint, this indexes without a range check, so the caller must pass a row inside
    // ListView_daoru_zhaopian.
    const PhotoRecord& photo = m_session.ListView_daoru_zhaopian[size_t(row)];
    TrayItem item;
    // The JPEG probe decides readability; an unreadable photo makes the hint show the unreadable
    // text with the file's path, and the badge carries the 1-based row.
    item.unreadable = !probeJpeg(photo.weizhi);
    item.picture =
        framedThumbnail(photo.weizhi, recordedSize(photo), kTrayPictureBox, trayBadgeText(int(row) + 1));
    item.name = photo.zhaopian;
    item.hint = trayHint(row, item.unreadable);
    return item;
}

QString TemplateManagement::reportTrayLoaded() const {
    // Without imported photos the user is told, and the empty return leaves the status line blank.
    if (m_session.ListView_daoru_zhaopian.empty()) {
        m_interaction.message(template_text::noPhotosForTray);
        return {};
    }
    return template_text::trayLoaded;
}

std::optional<std::size_t> TemplateManagement::appendByHand(qsizetype libraryRow) {
    const auto& library = m_session.ListView_moban;
    // An empty library returns nothing silently, while a bad row in a non-empty library is
    // reported as no selection.
    if (library.empty())
        return std::nullopt;
    if (libraryRow < 0 || libraryRow >= qsizetype(library.size())) {
        m_interaction.message(template_text::noTemplateSelected);
        return std::nullopt;
    }
    // The session's picker chooses background pictures; afterwards the frames of every used
    // template are filled again, not only those of the new row.
    const std::size_t row = appendUsedTemplateByHand(m_session, library[size_t(libraryRow)], m_pick);
    fillAllFrameData(m_session);
    // A failed default background is only logged: the template stays appended and its row is still
    // returned.
    if (Status applied = applyDefaultBackground(m_session, m_interaction); !applied)
        logLine(QStringLiteral("default background not applied: %1").arg(applied.error()));
    return row;
}

// Shared guard of show, deleteUsed and usedPreview: an empty used list and an out-of-range row
// give different messages, and both give false.
bool TemplateManagement::usedRowValid(qsizetype usedRow) const {
    if (m_session.ListView_moban_shiyong.empty()) {
        m_interaction.message(template_text::noUsedTemplates);
        return false;
    }
    if (usedRow < 0 || usedRow >= qsizetype(m_session.ListView_moban_shiyong.size())) {
        m_interaction.message(template_text::noTemplateSelected);
        return false;
    }
    return true;
}

bool TemplateManagement::show(qsizetype usedRow) {
    if (!usedRowValid(usedRow))
        return false;
    // Only a valid row replaces m_shown, so a refused click keeps the previously shown template.
    m_shown = usedRow;
    return true;
}

std::vector<std::size_t> TemplateManagement::framesOfShown() const {
    std::vector<std::size_t> rows;
    // Nothing shown gives no frames, which leaves frameBoxes empty and makes shownFrame return
    // null.
    if (m_shown < 0)
        return rows;
    const QString key = QString::number(m_shown);
    const auto& frames = m_session.ListView_moban_shiyong_canshu;
    // Frames match by comparing hanghao with the decimal text of m_shown, so hanghao must hold the
    // row in exactly that form; the result keeps list order.
    for (std::size_t f = 0; f < frames.size(); ++f)
        if (frames[f].hanghao == key)
            rows.push_back(f);
    return rows;
}

UsedTemplateDetails TemplateManagement::details() const {
    UsedTemplateDetails d;
    // An m_shown outside the used list returns default-constructed details.
    if (m_shown < 0 || m_shown >= qsizetype(m_session.ListView_moban_shiyong.size()))
        return d;
    const UsedTemplateRecord& used = m_session.ListView_moban_shiyong[size_t(m_shown)];
    d.xuhao = used.xuhao;
    d.name = used.moban;
    d.kind = used.leixing;
    d.duration = used.shichang;
    d.landscapeFrames = used.hengzhaopian;
    d.portraitFrames = used.shuzhaopian;
    d.rowNumber = QString::number(m_shown + 1);
    int landscape = 0;
    int portrait = 0;
    // Only frames with a non-empty pipeizhuangtai count as filled; e.g. 3 landscape frames of
    // which 2 hold photos, plus 1 empty portrait frame, give filledLandscape "2" and
    // filledPortrait "0".
    for (std::size_t f : framesOfShown()) {
        const FrameSlotRecord& frame = m_session.ListView_moban_shiyong_canshu[f];
        if (frame.pipeizhuangtai.isEmpty())
            continue;
        ++(isHorizontalFrame(frame) ? landscape : portrait);
    }
    d.filledLandscape = QString::number(landscape);
    d.filledPortrait = QString::number(portrait);
    return d;
}

std::vector<FrameBox> TemplateManagement::frameBoxes() const {
    std::vector<FrameBox> boxes;
    const auto& photos = m_session.ListView_daoru_zhaopian;
    for (std::size_t f : framesOfShown()) {
        const FrameSlotRecord& frame = m_session.ListView_moban_shiyong_canshu[f];
        FrameBox box;
        // A non-numeric duiyingkongjian gives frame number 0.
        box.number = frame.duiyingkongjian.toInt();
        box.horizontal = isHorizontalFrame(frame);
        bool ok = false;
        const qsizetype row = frame.zhaopianweizhihanghao.toLongLong(&ok);
        // A box shows a photo only when the frame is matched and its photo row parses and lies
        // inside the photo list; otherwise photoRow stays -1 and the label empty.
        if (!frame.pipeizhuangtai.isEmpty() && ok && row >= 0 && row < qsizetype(photos.size())) {
            box.photoRow = row;
            box.label = photos[size_t(row)].zhaopian;
        }
        boxes.push_back(box);
    }
    return boxes;
}

bool TemplateManagement::beginDrag(qsizetype photoRow) const {
    // A photo row out of range is refused silently; only a missing shown template is reported.
    if (photoRow < 0 || photoRow >= qsizetype(m_session.ListView_daoru_zhaopian.size()))
        return false;
    if (m_shown < 0) {
        m_interaction.message(template_text::noTemplateShown);
        return false;
    }
    return true;
}

// The returned pointer points into ListView_moban_shiyong_canshu and stays valid only until that
// vector changes; when two frames of the shown template share a number, the first wins.
FrameSlotRecord* TemplateManagement::shownFrame(int frameNumber) {
    const QString key = QString::number(frameNumber);
    for (std::size_t f : framesOfShown())
        if (m_session.ListView_moban_shiyong_canshu[f].duiyingkongjian == key)
            return &m_session.ListView_moban_shiyong_canshu[f];
    return nullptr;
}

bool TemplateManagement::orientationFits(qsizetype photoRow, const FrameSlotRecord& frame, bool say) const {
    // The recorded size decides, as it did for the matching engine, not the shape of a picture on screen.
    const bool horizontalPhoto = isHorizontal(m_session.ListView_daoru_zhaopian[size_t(photoRow)]);
    // A mismatch is reported only when say is true, naming the orientation the frame needs.
    if (horizontalPhoto == isHorizontalFrame(frame))
        return true;
    if (say)
        m_interaction.message(template_text::needsOrientation(isHorizontalFrame(frame)));
    return false;
}

// Marks the frame matched, records the photo's row and path, recomputes the crops from the photo's
// recorded size and the system settings, and marks the photo placed with text::wancheng. The row
// is indexed unchecked, so callers must range-check it first.
void TemplateManagement::putPhoto(FrameSlotRecord& frame, qsizetype photoRow) {
    PhotoRecord& photo = m_session.ListView_daoru_zhaopian[size_t(photoRow)];
    frame.pipeizhuangtai = QLatin1String(token::yi_pipei);
    frame.zhaopianweizhihanghao = QString::number(photoRow);
    frame.zhaopianweizhi = photo.weizhi;
    computeCrops(frame, recordedSize(photo), m_session.systemSettings);
    photo.taoban = text::wancheng;
}

// A photo no frame holds any more is unplaced again, so the automatic matching can take it.
void TemplateManagement::releasePhotos(const std::vector<qsizetype>& rows) {
    auto& photos = m_session.ListView_daoru_zhaopian;
    // A row is cleared only when framesHoldingPhoto finds no frame left, so a photo still placed
    // elsewhere keeps its taoban mark; rows out of range, such as -1, are skipped.
    for (qsizetype row : rows)
        if (row >= 0 && row < qsizetype(photos.size()) && framesHoldingPhoto(m_session, row) == 0)
            photos[size_t(row)].taoban.clear();
}

void TemplateManagement::updateShownMatchState() {
    // Requires m_shown inside the used list, which is indexed directly; a template with no frames
    // counts as complete.
    bool complete = true;
    for (std::size_t f : framesOfShown())
        complete = complete && !m_session.ListView_moban_shiyong_canshu[f].pipeizhuangtai.isEmpty();
    QString& state = m_session.ListView_moban_shiyong[size_t(m_shown)].zhaopianpipei;
    const QString next = complete ? text::yiwancheng : text::weiwancheng;
    // The start times are recomputed only when the state actually flips between text::yiwancheng
    // and text::weiwancheng.
    if (state == next)
        return;
    state = next;
    // Completed templates count towards the start times of the automatic text effects.
    recomputeAutomaticTextEffectStartTimes(m_session);
}

DropOutcome TemplateManagement::drop(qsizetype photoRow, int frameNumber) {
    if (m_shown < 0) {
        m_interaction.message(template_text::noTemplateShown);
        return DropOutcome::Refused;
    }
    FrameSlotRecord* frame = shownFrame(frameNumber);
    if (!frame || photoRow < 0 || photoRow >= qsizetype(m_session.ListView_daoru_zhaopian.size()))
        return DropOutcome::Ignored;
    if (!orientationFits(photoRow, *frame, true))
        return DropOutcome::Refused;
    bool held = false;
    // The previous row is read before putPhoto overwrites zhaopianweizhihanghao; a value that does
    // not parse leaves held false and nothing is released.
    const qsizetype previous = frame->zhaopianweizhihanghao.toLongLong(&held);
    putPhoto(*frame, photoRow);
    // Dropping the same photo on its own frame again must not release it, or the photo would lose
    // its placed mark while still in the frame.
    if (held && previous != photoRow)
        releasePhotos({previous});
    updateShownMatchState();
    return DropOutcome::Placed;
}

// Example: frame 1 holds photo 4 and frame 2 holds photo 7; swap(1, 2) checks photo 4 against
// frame 2 and photo 7 against frame 1, and only when both fit puts 4 in frame 2 and 7 in frame 1.
DropOutcome TemplateManagement::swap(int from, int to) {
    if (m_shown < 0) {
        m_interaction.message(template_text::noTemplateShown);
        return DropOutcome::Refused;
    }
    FrameSlotRecord* source = shownFrame(from);
    FrameSlotRecord* target = shownFrame(to);
    // Dragging from an empty frame, or onto the same frame, does nothing.
    if (!source || !target || source == target || source->pipeizhuangtai.isEmpty())
        return DropOutcome::Ignored;
    const qsizetype moving = source->zhaopianweizhihanghao.toLongLong();
    bool targetHeld = !target->pipeizhuangtai.isEmpty();
    const qsizetype other = targetHeld ? target->zhaopianweizhihanghao.toLongLong() : -1;
    const auto& photos = m_session.ListView_daoru_zhaopian;
    if (moving < 0 || moving >= qsizetype(photos.size()) || other >= qsizetype(photos.size()))
        return DropOutcome::Ignored;
    // A target whose photo row is negative is treated as empty, so the source photo just moves and
    // the source frame is cleared.
    targetHeld = targetHeld && other >= 0;
    if (!orientationFits(moving, *target, true) || (targetHeld && !orientationFits(other, *source, true)))
        return DropOutcome::Refused;
    // No photo is released here: each photo involved still sits in a frame afterwards.
    putPhoto(*target, moving);
    if (targetHeld)
        putPhoto(*source, other);
    else
        clearFramePhoto(*source);
    updateShownMatchState();
    return DropOutcome::Placed;
}

bool TemplateManagement::deleteUsed(qsizetype usedRow) {
    if (!usedRowValid(usedRow))
        return false;
    if (!m_interaction.confirm(template_text::deleteCaption, template_text::deleteOneQuestion))
        return false;
    // The shown template is forgotten in every case, since its row may vanish or shift.
    m_shown = -1;
    const QString key = QString::number(usedRow);
    std::vector<qsizetype> held;
    QStringList marks;
    auto& frames = m_session.ListView_moban_shiyong_canshu;
    // Held photo rows and automatic marks are gathered before the frames are erased, because
    // afterwards nothing links them to the deleted row.
    for (const FrameSlotRecord& frame : frames) {
        if (frame.hanghao != key)
            continue;
        bool ok = false;
        const qsizetype row = frame.zhaopianweizhihanghao.toLongLong(&ok);
        if (ok)
            held.push_back(row);
        if (!frame.wenzitexiao_shifou_zidongtianjia_biaozhu.isEmpty())
            marks.append(frame.wenzitexiao_shifou_zidongtianjia_biaozhu);
    }
    std::erase_if(frames, [&](const FrameSlotRecord& frame) { return frame.hanghao == key; });
    // Example: deleting row 1 of rows 0, 1 and 2 turns the frames of row 2 into row 1; a hanghao
    // that does not parse reads as 0 and is never shifted.
    for (FrameSlotRecord& frame : frames)
        if (const int owner = frame.hanghao.toInt(); owner > usedRow)
            frame.hanghao = QString::number(owner - 1);

    // The automatic text effects of the template go with it; those of later templates follow their row.
    removeAutomaticTextEffectGroups(m_session, marks);
    auto& effects = m_session.TForm33_ListView_Image;
    // Effects tied to the deleted row are erased, then those tied to later rows shift down by one,
    // in the same way as the frames.
    std::erase_if(effects, [&](const EffectRecord& e) {
        return isAutomatic(e) && e.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao == key;
    });
    for (EffectRecord& effect : effects) {
        QString& owner = effect.wenzitexiao_zidongtianjia_biaozhu_duiying_mobanhanghao;
        bool ok = false;
        const int row = owner.toInt(&ok);
        if (ok && row > usedRow)
            owner = QString::number(row - 1);
    }

    // The background row goes by the same index, before the used row itself is erased.
    removeBackgroundRow(m_session, std::size_t(usedRow));
    auto& used = m_session.ListView_moban_shiyong;
    used.erase(used.begin() + usedRow);
    // bianhao is rewritten 1-based in list order for every remaining row.
    for (std::size_t i = 0; i < used.size(); ++i)
        used[i].bianhao = QString::number(i + 1);
    // Photos are released only after the frames are gone, so framesHoldingPhoto no longer counts
    // the deleted template's frames.
    releasePhotos(held);
    recomputeAutomaticTextEffectStartTimes(m_session);
    m_interaction.message(template_text::deletedOne);
    return true;
}

// Clears every used template with its frames and background rows, unplaces every photo and erases
// the effects that pass isAutomatic; all other effects stay.
bool TemplateManagement::deleteAll() {
    if (m_session.ListView_moban_shiyong.empty()) {
        m_interaction.message(template_text::noUsedTemplates);
        return false;
    }
    if (!m_interaction.confirm(template_text::deleteCaption, template_text::deleteAllQuestion))
        return false;
    m_shown = -1;
    m_session.ListView_moban_shiyong.clear();
    m_session.ListView_moban_shiyong_canshu.clear();
    m_session.ListView_moban_beijing.clear();
    for (PhotoRecord& photo : m_session.ListView_daoru_zhaopian)
        photo.taoban.clear();
    std::erase_if(m_session.TForm33_ListView_Image, isAutomatic);
    m_interaction.message(template_text::deletedAll);
    return true;
}

std::optional<TemplatePreviewRequest> TemplateManagement::libraryPreview(qsizetype libraryRow) const {
    const auto& library = m_session.ListView_moban;
    if (library.empty()) {
        m_interaction.message(template_text::noLibraryTemplates);
        return std::nullopt;
    }
    if (libraryRow < 0 || libraryRow >= qsizetype(library.size())) {
        m_interaction.message(template_text::noTemplateSelected);
        return std::nullopt;
    }
    TemplatePreviewRequest request;
    request.token = QLatin1String(preview_token::yulan_yuanmoban);
    // The request carries the library row and its columns; withMovie then finds the movie through
    // the xuhao column.
    request.row = int(libraryRow);
    request.columns = library[size_t(libraryRow)];
    return withMovie(std::move(request));
}

std::optional<TemplatePreviewRequest> TemplateManagement::usedPreview(qsizetype usedRow) const {
    // The previewed row is usedRow; m_shown only has to be set.
    if (!usedRowValid(usedRow) || m_shown < 0)
        return std::nullopt;
    TemplatePreviewRequest request;
    request.token = QLatin1String(preview_token::yulan_shiyongmoban);
    request.row = int(usedRow);
    request.columns = m_session.ListView_moban_shiyong[size_t(usedRow)];
    const QString key = QString::number(usedRow);
    qsizetype empty = 0;
    const auto& frames = m_session.ListView_moban_shiyong_canshu;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (frames[f].hanghao != key)
            continue;
        // frameRows lists the frame-list index of every frame of the row, matched or not; the
        // refusal afterwards depends only on the count of empty ones.
        request.frameRows.push_back(int(f));
        if (frames[f].pipeizhuangtai.isEmpty())
            ++empty;
    }
    if (empty != 0) {
        m_interaction.message(template_text::unmatchedFrames(empty));
        return std::nullopt;
    }
    return withMovie(std::move(request));
}

// The packed movie of the request's template; a preview that could not start is refused here.
std::optional<TemplatePreviewRequest> TemplateManagement::withMovie(TemplatePreviewRequest request) const {
    bool ok = false;
    // xuhao is read as an index into ListView_mobancanshu; a non-numeric or out-of-range xuhao
    // leaves weizhi empty, and the file check below then refuses it.
    const int index = request.columns.xuhao.toInt(&ok);
    if (ok && index >= 0 && index < int(m_session.ListView_mobancanshu.size()))
        request.weizhi = m_session.ListView_mobancanshu[size_t(index)].weizhi;
    const QFileInfo movie(request.weizhi);
    // The path must name an existing readable file; the message appends the path, which is empty
    // when no movie was found.
    if (request.weizhi.isEmpty() || !movie.isFile() || !movie.isReadable()) {
        m_interaction.message(template_text::unreadableTemplate + request.weizhi);
        return std::nullopt;
    }
    return request;
}

} // namespace orvane
