#pragma once

#include "album/result.h"
#include "production/media_ffmpeg.h"
#include "production/plane_scaler.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <optional>

namespace orvane {

// A picture file (BMP, JPEG, PNG, whatever Qt reads); a failure names the file and the reason.
Result<QImage> readMediaPicture(const QString& path);

// Turns pictures into 4:2:0 frames of the output size (BT.601, studio range, as MPEG expects), the colour
// planes filtered from full-resolution colour: pictures of even sizes with argbToSitedI420 and libyuv's
// scaling, others in one swscale pass with bicubic scaling. A picture is stretched to its area of the frame
// (placePicture), the rest of the frame is black.
class MediaFrameConverter {
public:
    // picture: the area pictures fill, with even edges; empty: the whole frame.
    MediaFrameConverter(QSize frame, QRect picture = {});

    // A new frame from a picture of any format, transparency shown over black; nullptr only when memory
    // runs out.
    media::FramePtr convert(const QImage& picture);
    // A black frame, for a video that must go on without a picture.
    media::FramePtr black();

private:
    media::FramePtr newFrame(int width, int height);
    media::FramePtr convertWithLibyuv(const QImage& picture);
    // Rows in a plane of an output frame (the colour planes have half as many).
    int planeRows(int plane) const;
    // Rows [from, to) of a plane made black.
    static void blackenRows(AVFrame& frame, int plane, int from, int to);

    int m_width;
    int m_height;
    QRect m_area;
    media::ScalerPtr m_scaler;
    media::FramePtr m_unscaled;              // a picture converted at its own size, before scaling
    std::optional<PlaneScaler> m_lumaScaler;   // its planes into the area, made for one picture size;
    std::optional<PlaneScaler> m_colourScaler; // both colour planes share one
    QSize m_scaledFrom;
    QSize m_scalerInput;
};

} // namespace orvane
