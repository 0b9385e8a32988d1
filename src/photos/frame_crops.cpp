#include "photos/frame_crops.h"

#include "album/frame_slot_record.h"
#include "album/log.h"
#include "album/system_settings.h"
#include "album/tokens.h"

namespace orvane {

FrameCrops computeFrameCrops(bool verticalFrame, bool sizeKnown, QSize frame, QSize photo,
                             bool portraitFitted) {
    // Products such as w * th are taken in 64 bits so large sizes cannot overflow int.
    const qint64 tw = frame.width(), th = frame.height();
    if (photo.width() <= 0 || photo.height() <= 0) {
        // A photo without a size cannot be scaled: let it fill the frame rather than divide by zero.
        logLine(QStringLiteral("photo without a usable size; its crops fill the frame"));
        photo = frame;
    }
    const qint64 w = photo.width(), h = photo.height();

    // Cover: scale to the frame's height, or to its width if that leaves it narrower; e.g. a 3000
    // × 4000 photo in 1920 × 1080 gives 810, so 1920 × 2560.
    qint64 cw = w * th / h, ch = th;
    if (cw < tw) {
        cw = tw;
        ch = h * tw / w;
    }
    qint64 fw, fh;
    if (verticalFrame) {
        fw = w * th / h;
        fh = th;
    } else {
        fw = tw;
        fh = h * tw / w;
        if (fh > th) {
            fh = th;
            fw = w * th / h;
        }
    }
    // With an unknown frame size a horizontal frame scales the full crop to the width even when it
    // then falls short of the height.
    if (!sizeKnown) {
        if (!verticalFrame) {
            cw = tw;
            ch = h * tw / w;
        } else if (portraitFitted) {
            cw = fw = w * th / h;
            ch = fh = th;
        }
    }

    FrameCrops crops;
    // The full crop is centred across but kept at the top: in the example fullLeft is 960 − 960 =
    // 0, and the 810 × 1080 fit crop sits at 555, 0.
    crops.fullLeft = int(tw / 2 - cw / 2);
    crops.fullTop = 0;
    crops.fullWidth = int(cw);
    crops.fullHeight = int(ch);
    crops.mark = QLatin1String(token::quanping_or_jubuquanping);
    crops.fitLeft = int(tw / 2 - fw / 2);
    crops.fitTop = int(th / 2 - fh / 2);
    crops.fitWidth = int(fw);
    crops.fitHeight = int(fh);
    if (verticalFrame && !sizeKnown) {
        crops.fullLeft = 0;
        crops.fitLeft = 0;
        crops.mark = QLatin1String(token::shizhong);
    }
    return crops;
}

bool frameSizeKnown(const FrameSlotRecord& frame) {
    // toInt() gives 0 for text that is no number, so such a size counts as unknown.
    return frame.mobanchicun_width.toInt() > 0 && frame.mobanchicun_height.toInt() > 0;
}

QSize frameSize(const FrameSlotRecord& frame) {
    return frameSizeKnown(frame) ? QSize(frame.mobanchicun_width.toInt(), frame.mobanchicun_height.toInt())
                                 : kUnknownFrameSize;
}

void computeCrops(FrameSlotRecord& frame, QSize photo, const SystemSettings& settings) {
    const bool vertical = frame.henghuoshu == QLatin1String(token::shu_zhaopian);
    const bool portraitFitted = settings.shuzhaopian_jiancai == QLatin1String(token::shuzhaopian_moren);
    const FrameCrops c =
        computeFrameCrops(vertical, frameSizeKnown(frame), frameSize(frame), photo, portraitFitted);
    frame.jiancai_left_x = QString::number(c.fullLeft);
    frame.jiancai_top_y = QString::number(c.fullTop);
    frame.jiancai_width = QString::number(c.fullWidth);
    frame.jiancai_height = QString::number(c.fullHeight);
    frame.jiancaibiaoji = c.mark;
    frame.shizhong_jiancai_left_x = QString::number(c.fitLeft);
    frame.shizhong_jiancai_top_x = QString::number(c.fitTop);
    frame.shizhong_jiancai_width = QString::number(c.fitWidth);
    frame.shizhong_jiancai_height = QString::number(c.fitHeight);
}

} // namespace orvane
