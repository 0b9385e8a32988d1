#include "production/media_frame_converter.h"

#include <QImage>

#include <gtest/gtest.h>

namespace orvane {
namespace {

QImage gradient(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 9) % 256, (y * 17) % 256, (x * y) % 256));
    return image;
}

// A picture placed in an area of the frame: the area holds what converting the picture alone gives, the rest
// is black (bands above and below, and all around).
TEST(MediaFrameConverterTest, APictureInItsAreaIsConvertedAloneOverBlack) {
    const QSize frameSize(64, 40);
    for (const QRect area : {QRect(0, 4, 64, 32), QRect(8, 4, 48, 32)}) {
        SCOPED_TRACE(area.x());
        const QImage picture = gradient(area.size());
        MediaFrameConverter alone(area.size());
        MediaFrameConverter placed(frameSize, area);
        const media::FramePtr expected = alone.convert(picture);
        media::FramePtr frame = placed.convert(picture);
        frame = placed.convert(picture); // a second frame from the same scaler
        ASSERT_TRUE(expected && frame);
        ASSERT_EQ(frame->width, frameSize.width());
        ASSERT_EQ(frame->height, frameSize.height());
        for (int plane = 0; plane < 3; ++plane) {
            const int shift = plane == 0 ? 0 : 1;
            const int black = plane == 0 ? 16 : 128;
            for (int y = 0; y < frameSize.height() >> shift; ++y)
                for (int x = 0; x < frameSize.width() >> shift; ++x) {
                    const int ax = x - (area.x() >> shift);
                    const int ay = y - (area.y() >> shift);
                    const bool inside =
                        ax >= 0 && ay >= 0 && ax < area.width() >> shift && ay < area.height() >> shift;
                    const int want =
                        inside ? expected->data[plane][ay * expected->linesize[plane] + ax] : black;
                    ASSERT_EQ(frame->data[plane][y * frame->linesize[plane] + x], want)
                        << "plane " << plane << " at " << x << "," << y;
                }
        }
    }
}

} // namespace
} // namespace orvane
