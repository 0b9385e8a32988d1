#pragma once

#include "album/template_records.h"
#include "effects/background_rows.h"
#include "matching/template_preview_request.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

namespace orvane {

class AlbumSession;
class Interaction;
struct FrameSlotRecord;

// The picture a tray thumbnail is rendered into (the main window's first photo picture), and a tray control
// or frame box, 10 pixels larger.
inline constexpr QSize kTrayPictureBox{121, 86};
inline constexpr QSize kTrayControlSize{131, 96};
inline constexpr int kTrayLabelHeight = 25;

// Grid of the tray and the frame area: as many controls in a row as fit the area's width; the k-th control
// of a row at left 10 + k × (width + 15), rows 20 pixels apart below top 10. The labels go under them.
std::vector<QRect> gridPlacement(int areaWidth, QSize control, qsizetype count);

// The details panel of a shown used template.
struct UsedTemplateDetails {
    QString xuhao, name, kind, duration;
    QString landscapeFrames, portraitFrames; // 横照片, 竖照片
    QString rowNumber;                       // 模板行数: 1-based
    QString filledLandscape, filledPortrait; // 已添加横照片, 已添加竖照片: frames holding a photo
};

// One frame box of the shown template.
struct FrameBox {
    int number = 0;          // 对应控件
    bool horizontal = true;  // hint heng / shu
    qsizetype photoRow = -1; // the photo it holds, or -1
    QString label;           // the photo's name; empty for an empty frame
};

// One photo of the tray: its framed thumbnail with the number badge, its name and its hint.
struct TrayItem {
    QImage picture;
    QString name;
    QString hint;
    bool unreadable = false; // the file icon stands in for the photo
};

enum class DropOutcome {
    Placed,
    Refused, // a message said why; nothing changed
    Ignored, // no such frame or photo: nothing happened and nothing was said
};

// Template management: the hand edits of the used-template list. Every refusal goes through the
// interaction with the window's texts; the window and the command line only pick rows and frames.
class TemplateManagement {
public:
    // Background pictures of appended templates are drawn with `pick`, by default from the album's generator.
    TemplateManagement(AlbumSession& session, Interaction& interaction, PoolPicker pick = {});

    // The tray's hint for photo row `row`: "第n张, 照片名称: name", or the unreadable-file text.
    QString trayHint(qsizetype row, bool unreadable) const;
    // The tray item of photo row `row` (in range), rendered at kTrayPictureBox.
    TrayItem trayItem(qsizetype row) const;
    // The end of the tray load: the status line "加载照片文件完成！", or without photos the message that they
    // cannot be matched (and an empty status).
    QString reportTrayLoaded() const;

    // "使用选中模板": appends library row `libraryRow` of ListView_moban by hand (no photos, "未完成"), names
    // and sizes the frames of every used template, and gives a background row without picture the default
    // background. Returns the new used row.
    std::optional<std::size_t> appendByHand(qsizetype libraryRow);

    // A click on the used list: shows used template `usedRow` (its details and frame boxes).
    bool show(qsizetype usedRow);
    qsizetype shownRow() const { return m_shown; }
    // No template shown (the window opens or its frame boxes were destroyed).
    void clearShown() { m_shown = -1; }
    UsedTemplateDetails details() const;
    std::vector<FrameBox> frameBoxes() const;

    // A press on tray photo `photoRow`: refused while no template is shown.
    bool beginDrag(qsizetype photoRow) const;
    // Drops photo `photoRow` on frame `frameNumber` (对应控件) of the shown template.
    DropOutcome drop(qsizetype photoRow, int frameNumber);
    // A drag from frame `from` to frame `to` of the shown template: the two photos change places (a photo
    // dragged onto an empty frame moves). Refused as a whole when either drop is.
    DropOutcome swap(int from, int to);

    // "删除" and "全删", after the confirmation.
    bool deleteUsed(qsizetype usedRow);
    bool deleteAll();

    // The preview requests; nothing when refused (the message is shown) or when no template is shown for
    // a used preview.
    std::optional<TemplatePreviewRequest> libraryPreview(qsizetype libraryRow) const;
    std::optional<TemplatePreviewRequest> usedPreview(qsizetype usedRow) const;

private:
    bool usedRowValid(qsizetype usedRow) const;
    std::vector<std::size_t> framesOfShown() const;
    FrameSlotRecord* shownFrame(int frameNumber);
    bool orientationFits(qsizetype photoRow, const FrameSlotRecord& frame, bool say) const;
    void putPhoto(FrameSlotRecord& frame, qsizetype photoRow);
    void releasePhotos(const std::vector<qsizetype>& rows);
    void updateShownMatchState();
    std::optional<TemplatePreviewRequest> withMovie(TemplatePreviewRequest request) const;

    AlbumSession& m_session;
    Interaction& m_interaction;
    PoolPicker m_pick;
    qsizetype m_shown = -1;
};

} // namespace orvane
