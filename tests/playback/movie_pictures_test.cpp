/*
 * Checks how picture files become base64 data URIs for movies. pictureDataUri passes a file
 * through byte for byte when it already has the declared size. Otherwise it gives a picture of
 * exactly that size, keeping PNG with its alpha. Missing, junk, device and folder paths fail with
 * the path in the error text. embedPictures rewrites a movie's "assets" array in place. It
 * resolves each file reference against a folder, turns unusable references into
 * blankPictureDataUri, and leaves other assets as they were. The local decode helper splits a URI
 * back into its mime type and image, so each result can be checked by its pixels.
 */
#include "playback/movie_pictures.h"

#include "photos/large_jpeg_fixture.h"
#include "support/movie_fixture.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Reads the mime type from after the five characters of "data:" up to the first ';', and decodes
// the base64 text after the first comma. For example, "data:image/png;base64,AAAA" gives the mime
// "image/png" and the payload "AAAA".
QImage decode(const QByteArray& uri, QByteArray* mime = nullptr) {
    const qsizetype comma = uri.indexOf(',');
    if (mime)
        *mime = uri.mid(5, uri.indexOf(';') - 5);
    return QImage::fromData(QByteArray::fromBase64(uri.mid(comma + 1)));
}

class MoviePicturesTest : public testing::Test {
protected:
    // Files live in a fresh QTemporaryDir for each test, which removes itself and its contents
    // when the fixture is destroyed.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

// Comparing against the file's own bytes, read back after the call, shows that a picture already
// at the declared size is not decoded and re-encoded.
TEST_F(MoviePicturesTest, PictureOfTheDeclaredSizeIsPassedOnUntouched) {
    const QString file = test::writePicture(path(QStringLiteral("same.jpg")), QSize(40, 20), Qt::red);
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const Result<QByteArray> uri = pictureDataUri(file, QSize(40, 20));
    ASSERT_TRUE(uri.ok()) << uri.error().toStdString();
    EXPECT_EQ(*uri, QByteArrayLiteral("data:image/jpeg;base64,") + in.readAll().toBase64());
}

TEST_F(MoviePicturesTest, OtherSizesAreScaledToExactlyTheDeclaredSize) {
    // The left five columns are opaque green and the right five are fully transparent. Scaled to
    // 40x40, x = 2 falls in the green half and x = 35 in the transparent half.
    QImage withAlpha(10, 10, QImage::Format_ARGB32);
    withAlpha.fill(QColor(0, 255, 0, 0));
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 10; ++y)
            withAlpha.setPixelColor(x, y, Qt::green);
    ASSERT_TRUE(withAlpha.save(path(QStringLiteral("half.png"))));
    test::writePicture(path(QStringLiteral("small.jpg")), QSize(8, 4), Qt::blue);
    test::writePicture(path(QStringLiteral("big.png")), QSize(300, 200), Qt::yellow);

    const struct {
        const char* file;
        QSize declared;
        const char* mime;
        QPoint spot;
        QColor colour;
    } cases[] = {
        {"small.jpg", QSize(64, 36), "image/jpeg", QPoint(63, 35), Qt::blue},
        {"big.png", QSize(30, 20), "image/jpeg", QPoint(29, 0), Qt::yellow},
        // Alpha survives: the transparent half stays transparent.
        {"half.png", QSize(40, 40), "image/png", QPoint(35, 20), QColor(0, 0, 0, 0)},
        {"half.png", QSize(40, 40), "image/png", QPoint(2, 20), Qt::green},
        // No declared size: the file's own.
        {"small.jpg", QSize(), "image/jpeg", QPoint(7, 3), Qt::blue},
    };
    // SCOPED_TRACE labels failures with the file name. half.png appears twice, so a failure there
    // also needs the spot to tell the two cases apart.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Result<QByteArray> uri = pictureDataUri(path(QString::fromUtf8(c.file)), c.declared);
        ASSERT_TRUE(uri.ok()) << uri.error().toStdString();
        QByteArray mime;
        const QImage image = decode(*uri, &mime);
        EXPECT_EQ(mime, QByteArray(c.mime));
        // An invalid (default) QSize means no declared size, so the expected size is small.jpg's
        // own 8x4.
        EXPECT_EQ(image.size(), c.declared.isValid() ? c.declared : QSize(8, 4));
        const QColor shown = image.pixelColor(c.spot);
        // Alpha must match exactly. Colour channels may differ by up to 6 to allow for JPEG and
        // scaling noise, and they are skipped for transparent pixels, whose colour carries no
        // meaning.
        EXPECT_EQ(shown.alpha(), c.colour.alpha());
        if (c.colour.alpha() > 0) {
            EXPECT_NEAR(shown.red(), c.colour.red(), 6);
            EXPECT_NEAR(shown.green(), c.colour.green(), 6);
            EXPECT_NEAR(shown.blue(), c.colour.blue(), 6);
        }
    }
}

// A photo far beyond what Qt's reader allocates still becomes a picture of the declared size.
TEST_F(MoviePicturesTest, APhotoOfAnySizeIsScaledToTheDeclaredSize) {
    const QString file = path(QStringLiteral("huge.jpg"));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The 20000x20000 JPEG is written as raw bytes, so the test never has to hold that image in
    // memory as a QImage.
    out.write(test::whiteJpeg(QSize(20000, 20000)));
    out.close();
    const Result<QByteArray> uri = pictureDataUri(file, QSize(640, 360));
    ASSERT_TRUE(uri.ok()) << uri.error().toStdString();
    const QImage picture = decode(*uri);
    EXPECT_EQ(picture.size(), QSize(640, 360));
    // A grey level above 240 at the centre shows that the white content survived the downscale to
    // 640x360.
    EXPECT_GT(qGray(picture.pixel(320, 180)), 240);
}

TEST_F(MoviePicturesTest, MissingOrUnreadablePicturesFailNamingTheFile) {
    QFile junk(path(QStringLiteral("junk.jpg")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no picture");
    junk.close();
    // A device or a folder is no picture file: it is refused without reading (a device would never end).
    for (const QString& file :
         {path(QStringLiteral("none.jpg")), junk.fileName(), QStringLiteral("/dev/zero"), m_dir.path()}) {
        // The four paths are a missing file, a file of plain text, a character device and a
        // folder. Each must fail, and the error must contain the exact path that was passed in.
        const Result<QByteArray> uri = pictureDataUri(file, QSize(10, 10));
        ASSERT_FALSE(uri.ok());
        EXPECT_TRUE(uri.error().contains(file)) << uri.error().toStdString();
    }
    // The blank picture's top-left pixel has alpha 0, so a blank asset draws nothing.
    EXPECT_EQ(decode(blankPictureDataUri()).pixelColor(0, 0).alpha(), 0);
}

// The first asset names "pic\\" with a backslash and a 4x4 file, but declares w and h as 8.
// Embedding must resolve that path under the folder and yield an 8x8 picture.
TEST_F(MoviePicturesTest, EmbedsOnlyFileReferences) {
    test::writePicture(path(QStringLiteral("pic/a.jpg")), QSize(4, 4), Qt::red);
    const QJsonObject fromFolder{{QStringLiteral("id"), QStringLiteral("a")},
                                 {QStringLiteral("w"), 8},
                                 {QStringLiteral("h"), 8},
                                 {QStringLiteral("u"), QStringLiteral("pic\\")},
                                 {QStringLiteral("p"), QStringLiteral("a.jpg")}};
    const QJsonObject missing{{QStringLiteral("id"), QStringLiteral("m")},
                              {QStringLiteral("w"), 8},
                              {QStringLiteral("h"), 8},
                              {QStringLiteral("u"), QString()},
                              {QStringLiteral("p"), QStringLiteral("gone.jpg")}};
    const QJsonObject embedded{{QStringLiteral("id"), QStringLiteral("e")},
                               {QStringLiteral("e"), 1},
                               {QStringLiteral("p"), QStringLiteral("data:image/png;base64,AAAA")}};
    const QJsonObject precomp{{QStringLiteral("id"), QStringLiteral("c")},
                              {QStringLiteral("layers"), QJsonArray()}};
    // Marked embedded but naming a file: the renderer would open that file itself, so it is drawn blank.
    const QJsonObject embeddedByName{{QStringLiteral("id"), QStringLiteral("n")},
                                     {QStringLiteral("e"), 1},
                                     {QStringLiteral("u"), QStringLiteral("pic/")},
                                     {QStringLiteral("p"), QStringLiteral("a.jpg")}};
    QJsonObject movie{
        {QStringLiteral("assets"), QJsonArray{fromFolder, missing, embedded, precomp, embeddedByName}}};

    // embedPictures changes movie in place, so the assets are read back from the same object.
    embedPictures(movie, m_dir.path());
    const QJsonArray assets = movie.value(QStringLiteral("assets")).toArray();
    // All five assets remain, in their original order, so each one can be checked by its index.
    ASSERT_EQ(assets.size(), 5);
    const QJsonObject a = assets.at(0).toObject();
    // After embedding, the asset is marked with "e" = 1 and its "u" folder is emptied, so "p"
    // alone holds the picture.
    EXPECT_EQ(a.value(QStringLiteral("e")).toInt(), 1);
    EXPECT_EQ(a.value(QStringLiteral("u")).toString(), QString());
    const QImage picture = decode(a.value(QStringLiteral("p")).toString().toLatin1());
    EXPECT_EQ(picture.size(), QSize(8, 8));
    EXPECT_EQ(assets.at(1).toObject().value(QStringLiteral("p")).toString().toLatin1(),
              blankPictureDataUri());
    // An asset whose "p" is already a data URI, and a precomposition with no "p", come back
    // unchanged.
    EXPECT_EQ(assets.at(2).toObject(), embedded);
    EXPECT_EQ(assets.at(3).toObject(), precomp);
    EXPECT_EQ(assets.at(4).toObject().value(QStringLiteral("p")).toString().toLatin1(), blankPictureDataUri());
}

} // namespace
} // namespace orvane
