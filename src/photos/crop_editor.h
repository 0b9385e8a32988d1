#pragma once

#include "album/frame_slot_record.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;
struct PhotoRecord;

// One row of the crop list: a frame that holds a photo.
struct CropRow {
    QString number;   // 序号: 1..n
    QString name;     // 照片名称
    QString useCount; // 使用次数: frames of the album holding the same photo
    QString path;     // 照片位置
    QString frameRow; // 标注: the frame's row in the frame list
    QString photoRow; // 行号: the photo's row in the photo list
};

enum class CropMode {
    FullFrame, // 照片全屏显示: the crop that covers the frame
    Fitted,    // 照片适中显示: the crop that fits inside it
};

// The photo crop editor: the crop list, and the selected frame's photo shown at editing scale in an
// 800 × 450 area, where it is zoomed and dragged and then saved back into the frame. Geometry is in
// editing pixels: the frame box in area coordinates, the picture in frame-box coordinates. Every value is
// an integer and every division truncates.
class CropEditor {
public:
    static constexpr QSize kAreaSize{800, 450};

    CropEditor(AlbumSession& session, Interaction& interaction);

    // Opening: the crop list from the frames holding a photo, nothing selected, the full-frame mode with
    // both mode choices hidden. The saves of an earlier opening can no longer be undone.
    void open();
    const std::vector<CropRow>& rows() const { return m_rows; }
    // The crop-list row showing frame-list row `frameRow`, or -1.
    qsizetype rowOfFrame(qsizetype frameRow) const;

    // A click on crop-list row `row` (out of range: no selection): loads its saved crop.
    bool select(qsizetype row);
    qsizetype selectedRow() const { return m_selected; }
    const PhotoRecord* selectedPhoto() const;

    QRect frameBox() const { return m_box; }
    QRect picture() const { return m_picture; }
    // The editing area grows for a frame box larger than it (a frame taller than 16:9); the window shows
    // it scaled down to fit, so the whole box stays in view.
    QSize areaSize() const;
    bool hasPicture() const { return m_selected >= 0 && !m_picture.isEmpty(); }
    CropMode mode() const { return m_mode; }
    bool modeChoiceVisible() const { return m_modeChoiceVisible; }
    bool zoomEnabled() const { return m_zoomEnabled; }

    // The buttons: false when refused or disabled.
    bool zoomIn();
    bool zoomOut();
    bool defaultSize();
    bool autoCrop();
    bool save();
    // Undoes what is shown but not saved (a move or zoom since the crop was loaded or saved); with nothing
    // unsaved, the last save of this opening.
    bool undo();
    bool chooseMode(CropMode mode);

    // The pointer on the picture (frame-box coordinates) and the keys: false when dragging is disabled or
    // the point misses the picture.
    bool press(QPoint point);
    void move(QPoint point);
    void release();
    bool dragging() const { return m_pressed; }
    bool nudge(int dx, int dy);
    // Wheel notches at a point of the frame box: > 0 zooms in. Each notch is one button step, kept where
    // the pointer is, and the picture is snapped afterwards.
    bool wheel(QPoint point, int notches);

private:
    struct Crop {
        int left = 0, top = 0, width = 0, height = 0;
    };
    struct SavedCrop {
        std::size_t frameRow;
        FrameSlotRecord before;
    };

    bool ready() const;
    FrameSlotRecord* selectedFrame();
    const FrameSlotRecord* selectedFrame() const;
    bool verticalUnknown() const;
    QSize photoSize() const;
    void setModeByKind();
    void sizeBox(bool modeSwitch);
    void placeBox(QSize size);
    void loadCrop(const FrameSlotRecord& frame);
    void reloadSaved();
    bool zoomStep(int direction, QPoint anchor, bool centred);
    void snap();

    AlbumSession& m_session;
    Interaction& m_interaction;
    std::vector<CropRow> m_rows;
    qsizetype m_selected = -1;
    CropMode m_mode = CropMode::FullFrame;
    bool m_modeChoiceVisible = false;
    bool m_zoomEnabled = true;
    QRect m_box;
    QRect m_picture;
    QRect m_loadedPicture; // where the shown crop put the picture, to keep untouched values as they were
    Crop m_loaded;
    bool m_pressed = false;
    QPoint m_down;
    std::vector<SavedCrop> m_saves;
};

} // namespace orvane
