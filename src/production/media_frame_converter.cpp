#include "production/media_frame_converter.h"

#include "production/frame_colour.h"
#include "production/frame_colour_rows.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <turbojpeg.h>

#include <libyuv/convert_argb.h>
#include <libyuv/convert_from_argb.h>
#include <libyuv/planar_functions.h>
#include <libyuv/scale.h>

#include <cstdlib>
#include <cstring>

namespace orvane {
using namespace media;

namespace {

struct TurboJpegHandle {
    tjhandle handle = tjInitDecompress();
    ~TurboJpegHandle() { tjDestroy(handle); }
};

// JPEG straight into Qt's 32-bit layout with libjpeg-turbo: about half the time of the Qt reader, which
// matters while the converting thread also renders. A null picture lets the Qt reader try (and explain).
QImage readJpeg(const QByteArray& bytes) {
    if (bytes.size() < 4 || quint8(bytes[0]) != 0xff || quint8(bytes[1]) != 0xd8)
        return QImage();
    thread_local TurboJpegHandle decoder;
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData()));
    int width = 0;
    int height = 0;
    int subsampling = 0;
    int colourspace = 0;
    if (!decoder.handle ||
        tjDecompressHeader3(decoder.handle, data, (unsigned long)bytes.size(), &width, &height, &subsampling,
                            &colourspace) != 0 ||
        colourspace == TJCS_CMYK || colourspace == TJCS_YCCK)
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull() || tjDecompress2(decoder.handle, data, (unsigned long)bytes.size(), image.bits(),
                                        width, int(image.bytesPerLine()), height, TJPF_BGRX, 0) != 0)
        return QImage();
    return image;
}

quint32 littleEndian(const QByteArray& bytes, int offset, int size) {
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

// Uncompressed 24- and 32-bit BMP, the frame file's format, with libyuv: Qt's reader takes about ten times
// as long. A null picture lets the Qt reader try the other kinds (and explain what is wrong).
QImage readBmp(const QByteArray& bytes) {
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
        return QImage();
    const quint32 offset = littleEndian(bytes, 10, 4);
    const int width = int(littleEndian(bytes, 18, 4));
    const int height = int(littleEndian(bytes, 22, 4)); // negative: rows top-down
    const quint32 bits = littleEndian(bytes, 28, 2);
    const quint32 compression = littleEndian(bytes, 30, 4);
    if (compression != 0 || (bits != 24 && bits != 32) || width <= 0 || height == 0 || width > 16384 ||
        std::abs(height) > 16384)
        return QImage();
    const qint64 stride = (qint64(width) * bits + 31) / 32 * 4;
    if (qint64(offset) + stride * std::abs(height) > bytes.size())
        return QImage();
    QImage image(width, std::abs(height), QImage::Format_RGB32);
    if (image.isNull())
        return QImage();
    const auto* pixels = reinterpret_cast<const uint8_t*>(bytes.constData() + offset);
    const int rows = height > 0 ? -std::abs(height) : std::abs(height); // libyuv flips on a negative height
    if (bits == 24)
        libyuv::RGB24ToARGB(pixels, int(stride), image.bits(), int(image.bytesPerLine()), width, rows);
    else
        libyuv::ARGBCopy(pixels, int(stride), image.bits(), int(image.bytesPerLine()), width, rows);
    return image;
}

} // namespace

Result<QImage> readMediaPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the picture file %1: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (QImage jpeg = readJpeg(bytes); !jpeg.isNull())
        return jpeg;
    if (QImage bmp = readBmp(bytes); !bmp.isNull())
        return bmp;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image;
    if (!reader.read(&image))
        return fail(QStringLiteral("cannot read the picture file %1: %2").arg(path, reader.errorString()));
    return image;
}

MediaFrameConverter::MediaFrameConverter(QSize frame, QRect picture)
    : m_width(frame.width()), m_height(frame.height()),
      m_area(picture.isEmpty() ? QRect(QPoint(0, 0), frame) : picture) {}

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
    // Premultiplied colour is colour over black, which is what a frame without alpha shows, so a picture
    // painted with QPainter goes through without a conversion pass.
    QImage picture = source;
    if (picture.format() != QImage::Format_RGB32 && picture.format() != QImage::Format_ARGB32_Premultiplied)
        picture = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                    : QImage::Format_RGB32);
    // Colour conversion and scaling in one swscale pass, as the ffmpeg command line does: the colour
    // planes are filtered down from full-resolution colour (which swscale also does quicker than its default
    // of halving the colour on input). libyuv's ARGBToI420 (2 × 2 box average of the pixels, then 8-bit
    // coefficients) measured 1.7 to 2.3 dB less chroma PSNR; argbToSitedI420 filters full-resolution colour
    // instead. Qt's 32-bit formats are B, G, R, A in memory on little-endian machines; premultiplied colour
    // is colour over black, so alpha is ignored.
    const bool wholeFrame = m_area == QRect(0, 0, m_width, m_height);
    if (picture.width() % 2 == 0 && picture.height() % 2 == 0 && m_area.width() % 2 == 0 &&
        m_area.height() % 2 == 0)
        return convertWithLibyuv(picture);
    if (!m_scaler || m_scalerInput != picture.size()) {
        m_scaler.reset(sws_getContext(picture.width(), picture.height(), AV_PIX_FMT_BGR0, m_area.width(),
                                      m_area.height(), AV_PIX_FMT_YUV420P,
                                      SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP, nullptr, nullptr,
                                      nullptr));
        m_scalerInput = picture.size();
    }
    if (!m_scaler)
        return nullptr;
    const uint8_t* planes[4] = {picture.constBits(), nullptr, nullptr, nullptr};
    const int sourceStride[4] = {int(picture.bytesPerLine()), 0, 0, 0};
    if (!wholeFrame && m_area.x() == 0 && m_area.width() == m_width) {
        // Bands above and below only (1080 lines in a 1088-line frame): straight into the frame's rows,
        // whose padding takes swscale's aligned writes; only the bands are made black.
        FramePtr framed = newFrame(m_width, m_height);
        if (!framed)
            return nullptr;
        uint8_t* rows[4] = {nullptr, nullptr, nullptr, nullptr};
        for (int plane = 0; plane < 3; ++plane) {
            const int shift = plane == 0 ? 0 : 1;
            const int top = m_area.y() >> shift;
            blackenRows(*framed, plane, 0, top);
            blackenRows(*framed, plane, (m_area.y() + m_area.height()) >> shift, planeRows(plane));
            rows[plane] = framed->data[plane] + top * framed->linesize[plane];
        }
        sws_scale(m_scaler.get(), planes, sourceStride, 0, picture.height(), rows, framed->linesize);
        return framed;
    }
    FramePtr yuv = newFrame(m_area.width(), m_area.height());
    if (!yuv)
        return nullptr;
    sws_scale(m_scaler.get(), planes, sourceStride, 0, picture.height(), yuv->data, yuv->linesize);
    if (wholeFrame)
        return yuv;
    // Into its area of a black frame. swscale writes whole aligned blocks, so it never writes there itself.
    FramePtr framed = black();
    if (!framed)
        return nullptr;
    uint8_t* area[3];
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1; // the area's edges are even: whole colour samples
        area[plane] =
            framed->data[plane] + (m_area.y() >> shift) * framed->linesize[plane] + (m_area.x() >> shift);
    }
    libyuv::I420Copy(yuv->data[0], yuv->linesize[0], yuv->data[1], yuv->linesize[1], yuv->data[2],
                     yuv->linesize[2], area[0], framed->linesize[0], area[1], framed->linesize[1], area[2],
                     framed->linesize[2], m_area.width(), m_area.height());
    return framed;
}

// Pictures of even sizes (every album frame): converted at their own size with argbToSitedI420 (about a
// fifth of swscale's time), then scaled plane by plane with libyuv when the area has another size (a
// 1024-wide picture into 720): box filtering when shrinking, bilinear when enlarging. A picture only taller
// than its area (1080 lines into 1088) is stretched in the conversion's own pass, one larger both ways or
// only narrower with PlaneScaler, all to the byte as libyuv would.
FramePtr MediaFrameConverter::convertWithLibyuv(const QImage& picture) {
    FramePtr framed = newFrame(m_width, m_height);
    if (!framed)
        return nullptr;
    uint8_t* area[3];
    for (int plane = 0; plane < 3; ++plane) {
        const int shift = plane == 0 ? 0 : 1;
        const int left = m_area.x() >> shift;
        const int right = (m_area.x() + m_area.width()) >> shift;
        const int top = m_area.y() >> shift;
        const int bottom = (m_area.y() + m_area.height()) >> shift;
        blackenRows(*framed, plane, 0, top);
        blackenRows(*framed, plane, bottom, planeRows(plane));
        const int value = plane == 0 ? 16 : 128;
        const int width = plane == 0 ? m_width : (m_width + 1) / 2;
        for (int row = top; row < bottom && (left > 0 || right < width); ++row) {
            uint8_t* line = framed->data[plane] + size_t(row) * size_t(framed->linesize[plane]);
            std::memset(line, value, size_t(left));
            std::memset(line + right, value, size_t(width - right));
        }
        area[plane] = framed->data[plane] + size_t(top) * size_t(framed->linesize[plane]) + left;
    }
    const int* stride = framed->linesize;
    if (picture.size() == m_area.size()) {
        argbToSitedI420(picture.constBits(), int(picture.bytesPerLine()), m_area.width(), m_area.height(),
                        area[0], stride[0], area[1], stride[1], area[2], stride[2]);
        return framed;
    }
    if (picture.width() == m_area.width() && picture.height() < m_area.height()) {
        // Only taller (1080 lines into 1088): stretched row by row while converting, one pass over the frame.
        argbToSitedI420Stretched(
            picture.constBits(), int(picture.bytesPerLine()), picture.width(), picture.height(),
            {area[0], stride[0], area[1], stride[1], area[2], stride[2]}, m_area.height());
        return framed;
    }
    if (!m_unscaled || m_unscaled->width != picture.width() || m_unscaled->height != picture.height())
        m_unscaled = newFrame(picture.width(), picture.height());
    if (!m_unscaled)
        return nullptr;
    const AVFrame& own = *m_unscaled;
    argbToSitedI420(picture.constBits(), int(picture.bytesPerLine()), picture.width(), picture.height(),
                    own.data[0], own.linesize[0], own.data[1], own.linesize[1], own.data[2], own.linesize[2]);
    const int halfWidth = (picture.width() + 1) / 2, halfHeight = (picture.height() + 1) / 2;
    const int areaHalfWidth = (m_area.width() + 1) / 2, areaHalfHeight = (m_area.height() + 1) / 2;
    const auto kind = PlaneScaler::kindOf(picture.width(), picture.height(), m_area.width(), m_area.height());
    if (kind != PlaneScaler::Kind::Other &&
        PlaneScaler::kindOf(halfWidth, halfHeight, areaHalfWidth, areaHalfHeight) == kind) {
        // Larger both ways (800 × 450 into 1920 × 1088) or only narrower (1024 × 576 into 720 × 576): as
        // libyuv would, with a faster column filter.
        if (m_scaledFrom != picture.size()) {
            m_lumaScaler.emplace(picture.width(), picture.height(), m_area.width(), m_area.height(),
                                 colour::hasAvx2());
            m_colourScaler.emplace(halfWidth, halfHeight, areaHalfWidth, areaHalfHeight, colour::hasAvx2());
            m_scaledFrom = picture.size();
        }
        for (int plane = 0; plane < 3; ++plane)
            (plane == 0 ? *m_lumaScaler : *m_colourScaler)
                .scale(own.data[plane], own.linesize[plane], area[plane], stride[plane]);
        return framed;
    }
    const bool shrinking = m_area.width() <= picture.width() && m_area.height() <= picture.height();
    libyuv::I420Scale(own.data[0], own.linesize[0], own.data[1], own.linesize[1], own.data[2],
                      own.linesize[2], picture.width(), picture.height(), area[0], stride[0], area[1],
                      stride[1], area[2], stride[2], m_area.width(), m_area.height(),
                      shrinking ? libyuv::kFilterBox : libyuv::kFilterBilinear);
    return framed;
}

FramePtr MediaFrameConverter::black() {
    FramePtr frame = newFrame(m_width, m_height);
    if (!frame)
        return nullptr;
    for (int plane = 0; plane < 3; ++plane)
        blackenRows(*frame, plane, 0, planeRows(plane));
    return frame;
}

int MediaFrameConverter::planeRows(int plane) const {
    return plane == 0 ? m_height : (m_height + 1) / 2;
}

void MediaFrameConverter::blackenRows(AVFrame& frame, int plane, int from, int to) {
    if (to > from)
        std::memset(frame.data[plane] + size_t(from) * size_t(frame.linesize[plane]), plane == 0 ? 16 : 128,
                    size_t(to - from) * size_t(frame.linesize[plane]));
}

} // namespace orvane
