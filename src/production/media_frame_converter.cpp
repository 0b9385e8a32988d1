#include "production/media_frame_converter.h"

#include <QImageReader>

#include <libyuv/convert_from_argb.h>

#include <cstring>

namespace orvane {
using namespace media;

Result<QImage> readMediaPicture(const QString& path) {
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image))
        return fail(QStringLiteral("cannot read the picture file %1: %2").arg(path, reader.errorString()));
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    return image;
}

MediaFrameConverter::MediaFrameConverter(int width, int height) : m_width(width), m_height(height) {}

FramePtr MediaFrameConverter::newFrame(int width, int height) {
    FramePtr frame(av_frame_alloc());
    if (!frame)
        return nullptr;
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = width;
    frame->height = height;
    if (av_frame_get_buffer(frame.get(), 0) < 0)
        return nullptr;
    return frame;
}

FramePtr MediaFrameConverter::convert(const QImage& source) {
    QImage picture = source;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_RGB32);
    // Qt's 32-bit formats are B, G, R, A in memory on little-endian machines: libyuv's "ARGB".
    FramePtr yuv = newFrame(picture.width(), picture.height());
    if (!yuv)
        return nullptr;
    libyuv::ARGBToI420(picture.constBits(), int(picture.bytesPerLine()), yuv->data[0], yuv->linesize[0], yuv->data[1],
                       yuv->linesize[1], yuv->data[2], yuv->linesize[2], picture.width(), picture.height());
    if (picture.width() == m_width && picture.height() == m_height)
        return yuv;

    if (!m_scaler || m_scalerInput != picture.size()) {
        m_scaler.reset(sws_getContext(picture.width(), picture.height(), AV_PIX_FMT_YUV420P, m_width, m_height,
                                      AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
        m_scalerInput = picture.size();
    }
    FramePtr scaled = newFrame(m_width, m_height);
    if (!scaled || !m_scaler)
        return nullptr;
    sws_scale(m_scaler.get(), yuv->data, yuv->linesize, 0, picture.height(), scaled->data, scaled->linesize);
    return scaled;
}

FramePtr MediaFrameConverter::black() {
    FramePtr frame = newFrame(m_width, m_height);
    if (!frame)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? m_height : (m_height + 1) / 2;
        std::memset(frame->data[plane], plane == 0 ? 16 : 128, size_t(frame->linesize[plane]) * rows);
    }
    return frame;
}

} // namespace orvane
