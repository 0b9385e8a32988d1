/*
 * Edits the crop of each matched photo inside its frame. open() lists every frame that holds a
 * photo, and select() picks one and shows its saved crop as a picture rectangle inside a box
 * shaped like the frame within a display area of kAreaSize. Zooms, drags and nudges move the
 * picture, and snap() keeps it covering the box. save() turns the picture back into frame units in
 * the session's crop columns and keeps a copy of the record for undo. open() must run first, and
 * most actions pass ready() before they act.
 */
#include "photos/crop_editor.h"

#include "album/album_session.h"
#include "album/interaction.h"
#include "album/log.h"
#include "album/texts.h"
#include "photos/crop_texts.h"
#include "photos/frame_crops.h"
#include "photos/photo_list.h"
#include "photos/photo_texts.h"

namespace orvane {

namespace {

constexpr int kZoomInBoxFactor = 4;        // zooming in stops at this many box widths
constexpr int kUnknownPortraitLimit = 700; // area width less 100: a vertical box of unknown size stops here

bool isVerticalFrame(const FrameSlotRecord& frame) {
    // A frame counts as vertical only when its henghuoshu column holds the shu_zhaopian token; any
    // other value counts as horizontal.
    return frame.henghuoshu == QLatin1String(token::shu_zhaopian);
}

// a · b / c with truncation; 0 for c == 0.
int scaled(qint64 a, qint64 b, qint64 c) {
    // The product is taken in 64 bits before dividing; for example scaled(600, 1080, 1920) =
    // 648000 / 1920 = 337.
    return c == 0 ? 0 : int(a * b / c);
}

struct CropColumns {
    QString *left, *top, *width, *height;
};

// FullFrame maps to the jiancai columns and Fitted to the shizhong ones. The pointers aim into the
// record passed in, so they stay valid only while that record lives.
CropColumns columnsOf(FrameSlotRecord& frame, CropMode mode) {
    if (mode == CropMode::FullFrame)
        return {&frame.jiancai_left_x, &frame.jiancai_top_y, &frame.jiancai_width, &frame.jiancai_height};
    return {&frame.shizhong_jiancai_left_x, &frame.shizhong_jiancai_top_x, &frame.shizhong_jiancai_width,
            &frame.shizhong_jiancai_height};
}

} // namespace

CropEditor::CropEditor(AlbumSession& session, Interaction& interaction)
    : m_session(session), m_interaction(interaction) {}

void CropEditor::open() {
    m_rows.clear();
    m_saves.clear();
    m_selected = -1;
    m_mode = CropMode::FullFrame;
    m_modeChoiceVisible = false;
    m_zoomEnabled = true;
    m_pressed = false;
    m_box = QRect(QPoint(0, 0), kAreaSize);
    m_picture = {};
    const auto& frames = m_session.ListView_moban_shiyong_canshu;
    const auto& photos = m_session.ListView_daoru_zhaopian;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const FrameSlotRecord& frame = frames[f];
        // Frames without a photo path get no row.
        if (frame.zhaopianweizhi.isEmpty())
            continue;
        bool ok = false;
        const qsizetype photo = frame.zhaopianweizhihanghao.toLongLong(&ok);
        CropRow row;
        // Row numbers run 1, 2, … over the listed frames only; the frame's own index is kept in
        // frameRow.
        row.number = QString::number(m_rows.size() + 1);
        if (ok && photo >= 0 && photo < qsizetype(photos.size()))
            row.name = photos[size_t(photo)].zhaopian;
        // An unparsable photo row gives a use count of 0 and leaves the name empty.
        row.useCount = QString::number(ok ? framesHoldingPhoto(m_session, photo) : 0);
        row.path = frame.zhaopianweizhi;
        row.frameRow = QString::number(f);
        row.photoRow = frame.zhaopianweizhihanghao;
        m_rows.push_back(std::move(row));
    }
}

qsizetype CropEditor::rowOfFrame(qsizetype frameRow) const {
    // Frame indices are stored as text, so the lookup compares decimal strings; it returns -1 when
    // the frame has no row.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].frameRow == QString::number(frameRow))
            return qsizetype(i);
    return -1;
}

const FrameSlotRecord* CropEditor::selectedFrame() const {
    if (m_selected < 0)
        return nullptr;
    const std::size_t f = m_rows[size_t(m_selected)].frameRow.toULongLong();
    const auto& frames = m_session.ListView_moban_shiyong_canshu;
    // Returns null when the stored index lies past the end of the session's frames.
    return f < frames.size() ? &frames[f] : nullptr;
}

FrameSlotRecord* CropEditor::selectedFrame() {
    return const_cast<FrameSlotRecord*>(std::as_const(*this).selectedFrame());
}

const PhotoRecord* CropEditor::selectedPhoto() const {
    if (m_selected < 0)
        return nullptr;
    bool ok = false;
    const qsizetype row = m_rows[size_t(m_selected)].photoRow.toLongLong(&ok);
    const auto& photos = m_session.ListView_daoru_zhaopian;
    return ok && row >= 0 && row < qsizetype(photos.size()) ? &photos[size_t(row)] : nullptr;
}

bool CropEditor::ready() const {
    // The first failing check picks the message: no photos, then no matched frames, then no usable
    // selection.
    if (m_session.ListView_daoru_zhaopian.empty())
        m_interaction.message(photo_text::noPhotos);
    else if (m_rows.empty())
        m_interaction.message(crop_text::notMatched);
    else if (m_selected < 0 || !selectedFrame())
        m_interaction.message(photo_text::noPhotoSelected);
    else
        return true;
    return false;
}

bool CropEditor::verticalUnknown() const {
    const FrameSlotRecord* frame = selectedFrame();
    return frame && isVerticalFrame(*frame) && !frameSizeKnown(*frame);
}

QSize CropEditor::photoSize() const {
    const PhotoRecord* photo = selectedPhoto();
    const QSize recorded = photo ? recordedSize(*photo) : QSize();
    if (recorded.width() > 0 && recorded.height() > 0)
        return recorded;
    // No usable recorded size: keep the shape on screen rather than divide by zero.
    return m_picture.isEmpty() ? m_box.size() : m_picture.size();
}

QSize CropEditor::areaSize() const {
    // The area is at least kAreaSize on each axis and grows with the box, as happens for a
    // vertical frame of unknown size whose box follows the picture.
    return {qMax(kAreaSize.width(), m_box.width()), qMax(kAreaSize.height(), m_box.height())};
}

void CropEditor::placeBox(QSize size) {
    // The box is centred in the area; on an axis where the box is larger than the area, it starts
    // at 0.
    const int left = qMax(0, kAreaSize.width() / 2 - size.width() / 2);
    const int top = qMax(0, kAreaSize.height() / 2 - size.height() / 2);
    m_box = QRect(QPoint(left, top), size);
}

bool CropEditor::select(qsizetype row) {
    if (row < 0 || row >= qsizetype(m_rows.size())) {
        m_selected = -1;
        m_picture = {};
        m_interaction.message(photo_text::noPhotoSelected);
        return false;
    }
    // The order is mode, then box, then crop, because loadCrop reads the mode's columns and scales
    // them to the box.
    m_selected = row;
    m_pressed = false;
    setModeByKind();
    sizeBox(false);
    loadCrop(*selectedFrame());
    return true;
}

void CropEditor::setModeByKind() {
    const FrameSlotRecord& frame = *selectedFrame();
    m_modeChoiceVisible = false;
    m_zoomEnabled = true;
    // hengzhaomoban templates offer the mode choice, and a frame marked shizhong starts in Fitted
    // mode with zoom off. shuzhaomoban templates are Fitted with no choice, and every other kind
    // is FullFrame.
    if (frame.mobanfenlei == text::hengzhaomoban) {
        m_modeChoiceVisible = true;
        const bool fitted = frame.jiancaibiaoji == QLatin1String(token::shizhong);
        m_mode = fitted ? CropMode::Fitted : CropMode::FullFrame;
        m_zoomEnabled = !fitted;
    } else if (frame.mobanfenlei == text::shuzhaomoban) {
        m_mode = CropMode::Fitted;
    } else {
        m_mode = CropMode::FullFrame;
    }
}

void CropEditor::sizeBox(bool modeSwitch) {
    const FrameSlotRecord& frame = *selectedFrame();
    const int areaW = kAreaSize.width(), areaH = kAreaSize.height();
    QSize frameSz = frameSize(frame);
    if (!isVerticalFrame(frame)) {
        // For a horizontal frame the box takes the full area width and the frame's aspect, so a
        // 1920 × 1080 frame in an 800-wide area gives 800 × 450.
        placeBox({areaW, scaled(areaW, frameSz.height(), frameSz.width())});
        return;
    }
    if (!frameSizeKnown(frame)) {
        const int fw = frame.shizhong_jiancai_width.toInt(), fh = frame.shizhong_jiancai_height.toInt();
        // For an unknown size the stored fitted crop size stands in; on a mode switch, or when
        // that size is not positive, 1080 × 1920 is used instead.
        frameSz = !modeSwitch && fw > 0 && fh > 0 ? QSize(fw, fh) : QSize(1080, 1920);
    }
    // For a vertical frame the box takes the full area height; with 1080 × 1920 and a 600-high
    // area the width is scaled(600, 1080, 1920) = 337.
    placeBox({scaled(areaH, frameSz.width(), frameSz.height()), areaH});
}

void CropEditor::loadCrop(const FrameSlotRecord& source) {
    // The method works on a copy, so an automatic crop filled in below is shown without being
    // written to the session.
    FrameSlotRecord frame = source;
    CropColumns columns = columnsOf(frame, m_mode);
    bool ok[4] = {};
    Crop crop{columns.left->toInt(&ok[0]), columns.top->toInt(&ok[1]), columns.width->toInt(&ok[2]),
              columns.height->toInt(&ok[3])};
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || crop.width <= 0 || crop.height <= 0) {
        logLine(QStringLiteral("frame %1: unusable crop columns, showing the automatic crop")
                    .arg(m_rows[size_t(m_selected)].frameRow));
        computeCrops(frame, photoSize(), m_session.systemSettings);
        columns = columnsOf(frame, m_mode);
        crop = {columns.left->toInt(), columns.top->toInt(), columns.width->toInt(), columns.height->toInt()};
    }
    const QSize frameSz = frameSize(frame);
    const int tw = frameSz.width(), th = frameSz.height();
    int bw = m_box.width();
    const int bh = m_box.height();
    // Crop units map to box pixels by the box-to-frame ratio: with an 800 × 450 box for a 1920 ×
    // 1080 frame, a crop left of 960 becomes 800 · 960 / 1920 = 400.
    const int ph = scaled(bh, crop.height, th);
    int pw = scaled(bw, crop.width, tw);
    // For a vertical frame of unknown size, the picture width comes from the crop's own aspect and
    // the box is refitted to that width.
    if (verticalUnknown()) {
        pw = scaled(ph, crop.width, crop.height);
        placeBox({pw, bh});
        bw = pw;
    }
    m_picture = QRect(scaled(bw, crop.left, tw), scaled(bh, crop.top, th), pw, ph);
    // The loaded crop and picture form the baseline that save compares against and undo returns
    // to.
    m_loaded = crop;
    m_loadedPicture = m_picture;
}

void CropEditor::reloadSaved() {
    sizeBox(false);
    loadCrop(*selectedFrame());
}

bool CropEditor::defaultSize() {
    if (!ready() || !m_zoomEnabled)
        return false;
    // Selecting the same row again resets the mode, box and picture to the saved crop; the reset
    // is refused in a mode where zoom is off.
    return select(m_selected);
}

bool CropEditor::autoCrop() {
    if (!ready())
        return false;
    FrameSlotRecord frame = *selectedFrame();
    const PhotoRecord* photo = selectedPhoto();
    // The automatic crop goes into a copy and is only shown; it reaches the session only on save.
    computeCrops(frame, photo ? recordedSize(*photo) : photoSize(), m_session.systemSettings);
    sizeBox(false);
    loadCrop(frame);
    return true;
}

bool CropEditor::zoomStep(int direction, QPoint anchor, bool centred) {
    const QSize photo = photoSize();
    // Each step changes the picture width by a tenth of the box width, and the height follows the
    // photo's aspect; with an 800-wide box, a 900-wide picture becomes 980 on a zoom in.
    const int step = m_box.width() / 10;
    const int width = m_picture.width() + direction * step;
    const int height = scaled(photo.height(), width, photo.width());
    const bool unknown = verticalUnknown();
    if (direction > 0) {
        // For an unknown-size vertical frame the zoom-in limit applies to the box width, which
        // grows with the picture.
        const bool limit =
            unknown ? m_box.width() > kUnknownPortraitLimit : width > kZoomInBoxFactor * m_box.width();
        if (limit) {
            m_interaction.message(crop_text::zoomInLimit);
            reloadSaved();
            return false;
        }
    } else if (width < (unknown ? 1 : m_box.width()) || height < m_box.height()) {
        // Zooming out is refused before the picture would stop covering the box; for an
        // unknown-size vertical frame the width only has to stay positive. Any refused step, in or
        // out, also puts the picture back where the saved crop has it.
        m_interaction.message(crop_text::zoomOutLimit);
        reloadSaved();
        return false;
    }
    if (unknown) {
        // The box of a vertical frame of unknown size follows the picture's width.
        placeBox({width, m_box.height()});
        m_picture =
            QRect(0,
                  centred ? m_box.height() / 2 - height / 2
                          : anchor.y() - scaled(anchor.y() - m_picture.top(), height, m_picture.height()),
                  width, height);
        return true;
    }
    if (centred) {
        m_picture = QRect(m_box.width() / 2 - width / 2, m_box.height() / 2 - height / 2, width, height);
    } else {
        // The anchor point stays fixed on screen: anchor 400, left 0 and width 800 zoomed to 880
        // give a left of 400 − 400 · 880 / 800 = −40.
        const int left = anchor.x() - scaled(anchor.x() - m_picture.left(), width, m_picture.width());
        const int top = anchor.y() - scaled(anchor.y() - m_picture.top(), height, m_picture.height());
        m_picture = QRect(left, top, width, height);
    }
    return true;
}

bool CropEditor::zoomIn() {
    return ready() && m_zoomEnabled && zoomStep(1, {}, true);
}

bool CropEditor::zoomOut() {
    return ready() && m_zoomEnabled && zoomStep(-1, {}, true);
}

bool CropEditor::wheel(QPoint point, int notches) {
    if (!ready() || !m_zoomEnabled || notches == 0)
        return false;
    // One step is taken per notch, stopping at the first refused step; snap runs only after every
    // step succeeds.
    for (int i = 0; i < qAbs(notches); ++i)
        if (!zoomStep(notches > 0 ? 1 : -1, point, false))
            return false;
    snap();
    return true;
}

bool CropEditor::chooseMode(CropMode mode) {
    if (!m_modeChoiceVisible || !ready())
        return false;
    m_mode = mode;
    // Only FullFrame lets the user zoom and drag. The box is sized as a mode switch, so an
    // unknown-size vertical frame uses the 1080 × 1920 default.
    m_zoomEnabled = mode == CropMode::FullFrame;
    m_pressed = false;
    sizeBox(true);
    loadCrop(*selectedFrame());
    return true;
}

bool CropEditor::press(QPoint point) {
    if (m_selected < 0 || !m_zoomEnabled || !m_picture.contains(point))
        return false;
    m_pressed = true;
    // The offset from the picture's corner keeps the grabbed point under the pointer while it
    // moves.
    m_down = point - m_picture.topLeft();
    return true;
}

void CropEditor::move(QPoint point) {
    if (m_pressed)
        m_picture.moveTopLeft(point - m_down);
}

void CropEditor::release() {
    if (!m_pressed)
        return;
    m_pressed = false;
    snap();
}

bool CropEditor::nudge(int dx, int dy) {
    if (m_selected < 0 || !m_zoomEnabled || m_picture.isEmpty())
        return false;
    m_picture.translate(dx, dy);
    snap();
    return true;
}

// The picture covers the box where it can; a picture smaller than the box on an axis stays inside it.
void CropEditor::snap() {
    // With an 800-wide box, a 1000-wide picture at 50 moves to 0, and one at −300 (right edge at
    // 700) moves to −200; a 600-wide picture at 300 is held at 200.
    const auto axis = [](int position, int picture, int box) {
        if (picture < box)
            return qBound(0, position, box - picture);
        if (position > 0)
            return 0;
        return position + picture < box ? box - picture : position;
    };
    m_picture.moveTo(axis(m_picture.left(), m_picture.width(), m_box.width()),
                     axis(m_picture.top(), m_picture.height(), m_box.height()));
}

bool CropEditor::save() {
    if (!ready())
        return false;
    FrameSlotRecord& frame = *selectedFrame();
    const QSize frameSz = frameSize(frame);
    const qint64 tw = frameSz.width(), th = frameSz.height();
    const qint64 bw = m_box.width(), bh = m_box.height();
    const QRect& p = m_picture;
    const QRect& was = m_loadedPicture;
    // Values the user left alone are written back as they were loaded, so saving never drifts.
    Crop crop;
    // Box pixels convert back to frame units: a left of −40 in an 800-wide box for a 1920-wide
    // frame becomes −96.
    crop.left = p.left() == was.left() ? m_loaded.left : scaled(p.left(), tw, bw);
    crop.top = p.top() == was.top() ? m_loaded.top : scaled(p.top(), th, bh);
    crop.width = p.width() == was.width() ? m_loaded.width : scaled(p.width(), tw, bw);
    crop.height = p.height() == was.height() ? m_loaded.height : scaled(p.height(), th, bh);
    // The frame record is copied before any column changes, so undo can restore exactly this
    // state.
    m_saves.push_back({std::size_t(m_rows[size_t(m_selected)].frameRow.toULongLong()), frame});

    const auto write = [&frame](CropMode mode, const Crop& c) {
        const CropColumns columns = columnsOf(frame, mode);
        *columns.left = QString::number(c.left);
        *columns.top = QString::number(c.top);
        *columns.width = QString::number(c.width);
        *columns.height = QString::number(c.height);
    };
    // For shuzhaomoban templates, a resized picture takes its width from the new height and the
    // picture's aspect, and both column sets receive the same crop.
    if (frame.mobanfenlei == text::shuzhaomoban) {
        if (p.size() != was.size())
            crop.width = scaled(crop.height, p.width(), p.height());
        // The horizontal position counts for a frame of known size; one of unknown size stays at the left.
        if (!frameSizeKnown(frame))
            crop.left = 0;
        write(CropMode::FullFrame, crop);
        write(CropMode::Fitted, crop);
        frame.jiancaibiaoji = QLatin1String(token::shizhong);
    } else if (frame.mobanfenlei == text::hengzhaomoban && m_mode == CropMode::Fitted) {
        write(CropMode::Fitted, crop);
        frame.jiancaibiaoji = QLatin1String(token::shizhong);
    } else {
        // Otherwise only the FullFrame columns are written, and the frame gets the
        // quanping_or_jubuquanping mark.
        write(CropMode::FullFrame, crop);
        frame.jiancaibiaoji = QLatin1String(token::quanping_or_jubuquanping);
    }
    // The saved values become the new baseline, so a second save with nothing moved writes the
    // same numbers.
    m_loaded = crop;
    m_loadedPicture = m_picture;
    m_interaction.message(crop_text::saved);
    return true;
}

bool CropEditor::undo() {
    // What is shown but not saved goes first: the picture back where the saved crop puts it.
    if (m_selected >= 0 && selectedFrame() && m_picture != m_loadedPicture) {
        m_pressed = false;
        reloadSaved();
        m_interaction.message(crop_text::unsavedUndone);
        return true;
    }
    if (m_saves.empty()) {
        m_interaction.message(crop_text::nothingToUndo);
        return false;
    }
    // The most recent save is undone first; its copy restores both column sets and the mark,
    // whichever mode saved it.
    const SavedCrop last = m_saves.back();
    m_saves.pop_back();
    auto& frames = m_session.ListView_moban_shiyong_canshu;
    // If the frame list no longer reaches that index, only the save entry is dropped.
    if (last.frameRow < frames.size()) {
        FrameSlotRecord& frame = frames[last.frameRow];
        for (CropMode mode : {CropMode::FullFrame, CropMode::Fitted}) {
            const CropColumns to = columnsOf(frame, mode);
            // A fresh copy is made per mode because columnsOf needs a non-const record.
            FrameSlotRecord before = last.before;
            const CropColumns from = columnsOf(before, mode);
            *to.left = *from.left;
            *to.top = *from.top;
            *to.width = *from.width;
            *to.height = *from.height;
        }
        frame.jiancaibiaoji = last.before.jiancaibiaoji;
    }
    m_interaction.message(crop_text::undone);
    // The display is reloaded only when the undone frame is the one currently selected.
    if (m_selected >= 0 && m_rows[size_t(m_selected)].frameRow == QString::number(last.frameRow)) {
        setModeByKind();
        sizeBox(false);
        loadCrop(*selectedFrame());
    }
    return true;
}

} // namespace orvane
