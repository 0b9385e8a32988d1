#pragma once

#include "album/result.h"
#include "album/template_records.h"
#include "effects/effect_stepper.h"
#include "playback/picture_preparation.h"

#include <QImage>
#include <QString>

#include <memory>

namespace orvane {

class AlbumSession;
class FlashPlayer;
struct TemplatePreviewRequest;

// Edit_caozuo_xuanze of the template preview: what it shows.
inline constexpr char kPreviewLibraryTemplate[] = "yulan_yuanmoban";
inline constexpr char kPreviewUsedTemplate[] = "yulan_shiyongmoban";
inline constexpr char kPreviewPhotoTemplate[] = "yulan_zhujiemian_duiying_shiyongmoban";

// One template playing on its own (TForm19): a library template with placeholder pictures from 00:00:00
// without album effects, or a used template with the user's photos and the effects placed at its album
// time. The unpacked movie stays until close, so a display-mode change reloads it with new pictures.
class TemplatePreview {
public:
    struct Setup {
        QString token;              // one of the three tokens above
        int row = -1;               // library row (ListView_moban) or used-template row
        TemplateManagerRow columns; // 序号, 模板, 类型, 横照片, 竖照片, 时长, 分类 of that row
        QString weizhi;             // the packed movie
    };

    explicit TemplatePreview(AlbumSession& session);
    ~TemplatePreview();

    // Unpacks the movie, makes the pictures, loads the movie at frame -1 (nothing shown yet).
    Status open(const Setup& setup, PhotoDisplayMode mode);
    // Makes the pictures again for another display mode and reloads the movie from its first frame.
    Status setDisplayMode(PhotoDisplayMode mode);
    PhotoDisplayMode displayMode() const { return m_mode; }
    // Library landscape templates offer the two display modes.
    bool offersDisplayModes() const;
    // From frame 0 again, effects reset.
    void replay();
    // The next frame drawn (movie over black, then the effect overlays); false once the last has been shown.
    bool step();
    const QImage& frame() const { return m_frame; }
    // Edit_dangqian_zhenshuo_leijia: the frame shown, -1 before the first.
    int templateFrame() const { return m_templateFrame; }
    int totalFrames() const;
    // Edit_moban_shiyong_zongzhen_leijia: the album frame at which the template starts.
    qint64 startFrame() const { return m_startFrame; }
    // Edit_danqian_shijian: the album time reached at the end of the frame shown (the start before the
    // first).
    QString clockText() const;
    // Removes the preview tree.
    void close();

    QString previewFolder() const;
    // The prepared movie (kept until close).
    QString movieFile() const;

private:
    Status makePictures();
    Status load();

    AlbumSession& m_session;
    Setup m_setup;
    PhotoDisplayMode m_mode = PhotoDisplayMode::FullScreen;
    std::unique_ptr<FlashPlayer> m_player;
    std::unique_ptr<EffectStepper> m_effects;
    qint64 m_startFrame = 0;
    int m_templateFrame = -1;
    QImage m_frame;
};

// The setup for a request of template management.
TemplatePreview::Setup templatePreviewSetup(const TemplatePreviewRequest& request);

// The used template a photo's double-click previews (token yulan_zhujiemian_duiying_shiyongmoban) for the
// frame slot row `slotRow`; its display mode follows the slot's crop mark.
TemplatePreview::Setup photoTemplateSetup(const AlbumSession& session, int slotRow, PhotoDisplayMode* mode);

// A placeholder picture of `design` pixels on the 1920 × 1080 movie frame, drawn at preview scale: grey with
// the word "picture" centred.
QImage placeholderPicture(QSize design);

} // namespace orvane
