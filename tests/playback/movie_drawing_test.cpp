// How the movie renderer puts pictures on the frame: every path of its picture drawing (drawn as they are,
// scaled, rotated; opaque and translucent pictures; full and partial layer opacity) gives the colour
// source-over compositing gives, and transparent pixels leave what is below untouched.
#include "playback/flash_player.h"

#include "support/movie_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <rlottie.h>

#include <cstring>

namespace orvane {
namespace {

const QSize kDesign(1920, 1080);
const QColor kBackground(0, 0, 255);
const QSize kPicture(1200, 800); // centred on the frame

// Source-over of one colour (the picture's, its alpha times the layer opacity) over an opaque one. The
// renderer multiplies in 8 bits, rounding down, so translucent results may be a little darker (and their
// alpha a little short of opaque, which the album frame makes whole).
QColor over(const QColor& picture, double opacity, const QColor& below) {
    const double alpha = picture.alphaF() * opacity;
    const auto channel = [&](int top, int bottom) { return qRound(top * alpha + bottom * (1 - alpha)); };
    return QColor(channel(picture.red(), below.red()), channel(picture.green(), below.green()),
                  channel(picture.blue(), below.blue()));
}

testing::AssertionResult colourNear(QRgb actual, const QColor& expected, int tolerance) {
    if (qAbs(qRed(actual) - expected.red()) <= tolerance &&
        qAbs(qGreen(actual) - expected.green()) <= tolerance &&
        qAbs(qBlue(actual) - expected.blue()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "pixel argb(" << qAlpha(actual) << "," << qRed(actual) << "," << qGreen(actual) << ","
           << qBlue(actual) << ") expected rgb(" << expected.red() << "," << expected.green() << ","
           << expected.blue() << ")";
}

class MovieDrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "movie_drawing_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
    }

    // A movie of the blue background and one picture layer centred on the frame, turned by `rotation`
    // degrees about its centre, at `opacity` percent.
    QString movie(const QString& picture, double rotation, int opacity, const QString& background = {}) {
        test::MovieSpec spec;
        spec.backgroundPicture = background;
        spec.size = kDesign;
        spec.frameCount = 2;
        spec.backgroundColour = kBackground;
        spec.backgroundBinding.clear();
        spec.images.push_back(test::MovieImageLayer{picture, QString(), kPicture});
        QJsonObject json = QJsonDocument::fromJson(test::makeMovieJson(spec)).object();
        QJsonArray layers = json.value(QStringLiteral("layers")).toArray();
        QJsonObject layer = layers.first().toObject(); // the picture: the top layer comes first
        QJsonObject transform = layer.value(QStringLiteral("ks")).toObject();
        const auto fixed = [](const QJsonValue& value) {
            return QJsonObject{{QStringLiteral("a"), 0}, {QStringLiteral("k"), value}};
        };
        transform.insert(QStringLiteral("a"),
                         fixed(QJsonArray{kPicture.width() / 2, kPicture.height() / 2, 0}));
        transform.insert(QStringLiteral("p"),
                         fixed(QJsonArray{kDesign.width() / 2, kDesign.height() / 2, 0}));
        transform.insert(QStringLiteral("r"), fixed(rotation));
        transform.insert(QStringLiteral("o"), fixed(opacity));
        layer.insert(QStringLiteral("ks"), transform);
        layers.replace(0, layer);
        json.insert(QStringLiteral("layers"), layers);
        const QString path = m_dir.filePath(QStringLiteral("movie-%1.json").arg(m_movies++));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
        return path;
    }

    // A picture of one colour; its left half transparent when `halfClear`.
    QString picture(const QString& name, const QColor& colour, bool halfClear = false) {
        QImage image(kPicture,
                     colour.alpha() == 255 && !halfClear ? QImage::Format_RGB32 : QImage::Format_ARGB32);
        image.fill(colour);
        if (halfClear)
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width() / 2; ++x)
                    image.setPixelColor(x, y, QColor(0, 0, 0, 0));
        EXPECT_TRUE(image.save(m_dir.filePath(name)));
        return name;
    }

    QTemporaryDir m_dir;
    int m_movies = 0;
};

TEST_F(MovieDrawingTest, PicturesComposeAsSourceOverAtEverySizeAndTurn) {
    const QColor opaque(200, 120, 40);
    const QColor translucent(40, 220, 90, 128);
    const QString opaqueFile = picture(QStringLiteral("opaque.png"), opaque);
    const QString translucentFile = picture(QStringLiteral("translucent.png"), translucent);
    const struct {
        const char* what;
        const QString& file;
        QColor colour;
        double rotation;
        int opacity;
        int tolerance;
    } cases[] = {
        // An opaque picture at full opacity is its own colour, exactly, however it is drawn.
        {"opaque", opaqueFile, opaque, 0, 100, 0},
        {"opaque turned", opaqueFile, opaque, 30, 100, 0},
        {"opaque, half opacity", opaqueFile, opaque, 0, 50, 3},
        {"opaque turned, half opacity", opaqueFile, opaque, 30, 50, 3},
        {"translucent", translucentFile, translucent, 0, 100, 3},
        {"translucent turned", translucentFile, translucent, 30, 100, 3},
        {"translucent, 70 % opacity", translucentFile, translucent, 0, 70, 3},
    };
    for (const auto& c : cases) {
        FlashPlayer player;
        ASSERT_TRUE(player.setMovie(movie(c.file, c.rotation, c.opacity)).ok()) << c.what;
        const QColor expected = over(c.colour, c.opacity / 100.0, kBackground);
        // As designed (pictures drawn as they are), scaled down, scaled up.
        for (const QSize size : {kDesign, QSize(800, 450), QSize(2560, 1440)}) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << size.width() << "x" << size.height());
            const QImage frame = player.renderFrame(size);
            const QPoint centre(size.width() / 2, size.height() / 2);
            for (const QPoint offset : {QPoint(0, 0), QPoint(-size.width() / 8, size.height() / 10),
                                        QPoint(size.width() / 9, -size.height() / 9)})
                EXPECT_TRUE(colourNear(frame.pixel(centre + offset), expected, c.tolerance));
            // Outside the picture: the background as it was.
            EXPECT_TRUE(colourNear(frame.pixel(4, 4), kBackground, 0));
        }
    }
}

TEST_F(MovieDrawingTest, TransparentPixelsLeaveTheFrameUntouched) {
    const QColor colour(250, 250, 250);
    const QString file = picture(QStringLiteral("half.png"), colour, true);
    for (const int opacity : {100, 60}) {
        for (const double rotation : {0.0, 12.0}) {
            FlashPlayer player;
            ASSERT_TRUE(player.setMovie(movie(file, rotation, opacity)).ok());
            for (const QSize size : {kDesign, QSize(800, 450)}) {
                SCOPED_TRACE(testing::Message() << "opacity " << opacity << ", turned " << rotation << " at "
                                                << size.width() << "x" << size.height());
                const QImage frame = player.renderFrame(size);
                const QPoint centre(size.width() / 2, size.height() / 2);
                // The clear half: the background exactly; the other half: the picture over it.
                EXPECT_TRUE(colourNear(frame.pixel(centre - QPoint(size.width() / 6, 0)), kBackground, 0));
                EXPECT_TRUE(colourNear(frame.pixel(centre + QPoint(size.width() / 6, 0)),
                                       over(colour, opacity / 100.0, kBackground), 3));
            }
        }
    }
}

// A frame is drawn band by band when it fills the whole surface; drawn into part of a surface, it is drawn
// in one pass. Both give the same pixels.
TEST_F(MovieDrawingTest, AFrameDrawnInBandsEqualsOneDrawnInOnePass) {
    QImage background(kDesign, QImage::Format_RGB32);
    for (int y = 0; y < background.height(); ++y)
        for (int x = 0; x < background.width(); ++x)
            background.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    ASSERT_TRUE(background.save(m_dir.filePath(QStringLiteral("background.png"))));
    QImage striped(kPicture, QImage::Format_ARGB32);
    for (int y = 0; y < striped.height(); ++y)
        for (int x = 0; x < striped.width(); ++x)
            striped.setPixelColor(
                x, y, QColor((x * 7) % 256, 200, (y * 3) % 256, (x / 40 + y / 40) % 2 ? 255 : 90));
    ASSERT_TRUE(striped.save(m_dir.filePath(QStringLiteral("striped.png"))));
    const QString path = movie(QStringLiteral("striped.png"), 17, 80, QStringLiteral("background.png"));
    std::unique_ptr<rlottie::Animation> animation = rlottie::Animation::loadFromFile(path.toStdString());
    ASSERT_TRUE(animation);
    for (const QSize size : {kDesign, QSize(800, 450), QSize(333, 187)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QImage banded(size, QImage::Format_ARGB32_Premultiplied);
        rlottie::Surface whole(reinterpret_cast<uint32_t*>(banded.bits()), size_t(size.width()),
                               size_t(size.height()), size_t(banded.bytesPerLine()));
        animation->renderSync(1, whole);
        QImage onePass(size.width(), size.height() + 1, QImage::Format_ARGB32_Premultiplied);
        rlottie::Surface part(reinterpret_cast<uint32_t*>(onePass.bits()), size_t(size.width()),
                              size_t(size.height() + 1), size_t(onePass.bytesPerLine()));
        part.setDrawRegion(0, 0, size_t(size.width()), size_t(size.height()));
        animation->renderSync(1, part);
        for (int y = 0; y < size.height(); ++y)
            ASSERT_EQ(
                std::memcmp(banded.constScanLine(y), onePass.constScanLine(y), size_t(size.width()) * 4), 0)
                << "row " << y;
        // The picture is there: the frame is not just the background.
        EXPECT_NE(banded.pixel(size.width() / 2, size.height() / 2),
                  background.scaled(size).pixel(size.width() / 2, size.height() / 2));
    }
}

} // namespace
} // namespace orvane
