#include "photos/jpeg_fixture.h"
#include "photos/large_jpeg_fixture.h"
#include "photos/thumbnails.h"

#include "album/log.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <sys/stat.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Colours survive JPEG only approximately.
bool near(QColor a, QColor b) {
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

QColor pixel(const QImage& image, double fx, double fy) {
    return image.pixelColor(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}

} // namespace

TEST(ThumbnailFitting, FramedLayoutTable) {
    struct Case {
        QSize photo, box, thumbnail, panel;
    } cases[] = {
        // A square photo is framed like a horizontal one.
        {{1000, 1000}, {201, 169}, {163, 163}, {169, 169}},
        // Horizontal: full panel width, height by the ratio.
        {{4000, 3000}, {201, 169}, {195, 146}, {201, 152}},
        // Horizontal but too tall at full width: full panel height instead.
        {{1200, 1100}, {201, 169}, {177, 163}, {183, 169}},
        // Vertical: full panel height, width by the ratio.
        {{3000, 4000}, {201, 169}, {122, 163}, {128, 169}},
        // Vertical but too wide at full height: full panel width instead.
        {{1000, 1001}, {106, 206}, {100, 100}, {106, 106}},
        // Tray boxes of the main window's photo pictures.
        {{3000, 4000}, {125, 80}, {55, 74}, {61, 80}},
        {{4000, 3000}, {375, 240}, {312, 234}, {318, 240}},
        // A sliver still gets one pixel.
        {{10000, 1}, {206, 106}, {200, 1}, {206, 7}},
    };
    for (const Case& c : cases) {
        const FramedLayout layout = framedLayout(c.photo, c.box);
        EXPECT_EQ(layout.thumbnail, c.thumbnail) << c.photo.width() << "x" << c.photo.height();
        EXPECT_EQ(layout.panel, c.panel) << c.photo.width() << "x" << c.photo.height();
        EXPECT_EQ(layout.at, QPoint(3, 3));
    }
    EXPECT_EQ(fitIntoBox({4000, 3000}, {117, 72}), QSize(96, 72));
    EXPECT_EQ(listIconSpacing({375, 240}), QSize(395, 280));
    EXPECT_EQ(trayBadgeText(7), QStringLiteral("〔7〕"));
}

TEST(Thumbnails, UprightSizeFollowsTheExifOrientation) {
    TempProgramFolder folder;
    struct Case {
        int orientation; // 0: no EXIF block at all
        QSize upright;
    } cases[] = {{0, {400, 300}}, {1, {400, 300}}, {3, {400, 300}}, {6, {300, 400}}, {8, {300, 400}}};
    for (const Case& c : cases) {
        const QString path = writeQuadrantPhoto(folder.path(), QStringLiteral("o%1.jpg").arg(c.orientation),
                                                {400, 300}, c.orientation);
        const auto facts = probeJpeg(path);
        ASSERT_TRUE(facts) << facts.error().toStdString();
        EXPECT_EQ(facts->stored, QSize(400, 300));
        EXPECT_EQ(facts->orientation, c.orientation == 0 ? 1 : c.orientation);
        const auto size = uprightSize(path);
        ASSERT_TRUE(size);
        EXPECT_EQ(*size, c.upright) << c.orientation;
    }
}

TEST(Thumbnails, PictureIsTurnedUprightAndFitsTheBox) {
    TempProgramFolder folder;
    // Where the stored top-left (red) quadrant ends up once the picture is shown upright.
    struct Case {
        int orientation;
        QSize shown;
        double redX, redY;
    } cases[] = {
        {1, {300, 225}, 0.2, 0.2},
        {3, {300, 225}, 0.8, 0.8},
        {6, {225, 300}, 0.8, 0.2}, // turned a quarter clockwise: red at the top right
        {8, {225, 300}, 0.2, 0.8}, // a quarter anticlockwise: red at the bottom left
    };
    for (const Case& c : cases) {
        const QString path = writeQuadrantPhoto(folder.path(), QStringLiteral("t%1.jpg").arg(c.orientation),
                                                {1600, 1200}, c.orientation);
        const Thumbnail thumbnail = loadThumbnail(path, {300, 300});
        EXPECT_FALSE(thumbnail.isIcon);
        EXPECT_EQ(thumbnail.image.size(), c.shown) << c.orientation;
        EXPECT_TRUE(near(pixel(thumbnail.image, c.redX, c.redY), kTopLeft)) << c.orientation;
        EXPECT_FALSE(near(pixel(thumbnail.image, 1 - c.redX, 1 - c.redY), kTopLeft)) << c.orientation;
    }
    // The box is a limit in both directions, also for a box of another shape.
    const QString wide = writeQuadrantPhoto(folder.path(), QStringLiteral("wide.jpg"), {1600, 400});
    EXPECT_EQ(loadThumbnail(wide, {300, 300}).image.size(), QSize(300, 75));
    EXPECT_EQ(loadThumbnail(wide, {100, 10}).image.size(), QSize(40, 10));
}

TEST(Thumbnails, UnreadableFilesGiveTheIconWithoutWaiting) {
    TempProgramFolder folder;
    writeFile(folder.file(QStringLiteral("notes.jpg")), "this is no picture");
    const QByteArray good = quadrantJpeg({64, 48});
    writeFile(folder.file(QStringLiteral("cut.jpg")), good.left(20));
    ASSERT_EQ(mkfifo(folder.file(QStringLiteral("pipe.jpg")).toLocal8Bit().constData(), 0600), 0);
    QDir(folder.path()).mkdir(QStringLiteral("folder.jpg"));

    const QStringList unreadable = {QStringLiteral("notes.jpg"), QStringLiteral("cut.jpg"),
                                    QStringLiteral("pipe.jpg"), QStringLiteral("folder.jpg"),
                                    QStringLiteral("missing.jpg")};
    const QImage icon = fileTypeIcon({120, 90});
    for (const QString& name : unreadable) {
        QElapsedTimer clock;
        clock.start();
        const Thumbnail thumbnail = loadThumbnail(folder.file(name), {120, 90});
        EXPECT_TRUE(thumbnail.isIcon) << name.toStdString();
        EXPECT_EQ(thumbnail.image, icon) << name.toStdString();
        EXPECT_FALSE(probeJpeg(folder.file(name))) << name.toStdString();
        EXPECT_FALSE(uprightSize(folder.file(name))) << name.toStdString();
        // A list item still gets a picture of the box's size.
        EXPECT_EQ(listThumbnail(folder.file(name), {125, 80}).size(), QSize(125, 80));
    }
    // The icon is a drawing, not an empty picture.
    EXPECT_NE(icon.pixelColor(60, 45), QColor(Qt::white));
    EXPECT_EQ(icon.pixelColor(0, 0), QColor(Qt::white));
}

TEST(Thumbnails, FramedThumbnailHasAWhiteBorderAndTheBadge) {
    int argc = 1;
    char name[] = "thumbnails_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    TempProgramFolder folder;
    const QString path = writeQuadrantPhoto(folder.path(), QStringLiteral("p.jpg"), {800, 600});
    const QImage framed = framedThumbnail(path, {800, 600}, {201, 169});
    ASSERT_EQ(framed.size(), QSize(201, 152));
    for (const QPoint p : {QPoint(0, 0), QPoint(2, 2), QPoint(200, 151), QPoint(100, 1), QPoint(199, 80)})
        EXPECT_EQ(framed.pixelColor(p), QColor(Qt::white)) << p.x() << "," << p.y();
    EXPECT_TRUE(near(framed.pixelColor(10, 10), kTopLeft));
    EXPECT_TRUE(near(framed.pixelColor(190, 140), kBottomRight));

    const QImage badged = framedThumbnail(path, {800, 600}, {201, 169}, trayBadgeText(3));
    EXPECT_EQ(badged.pixelColor(4, 4), QColor(Qt::yellow));
    EXPECT_TRUE(near(badged.pixelColor(190, 140), kBottomRight));

    // The list picture: box-sized, the photo centred.
    const QImage item = listThumbnail(path, {125, 80});
    ASSERT_EQ(item.size(), QSize(125, 80));
    EXPECT_EQ(item.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_TRUE(near(item.pixelColor(40, 20), kTopLeft));
    EXPECT_TRUE(near(item.pixelColor(85, 60), kBottomRight));
}

// Photos of any size the JPEG decoder takes (65500 pixels a side), decoded at the size drawn; a truncated one shows what decodes, the rest
// grey, its warning is logged once and the decode for drawing reports it damaged.
TEST(Thumbnails, AnySizeUpToTheJpegLimitAndTruncatedFilesShow) {
    TempProgramFolder folder;
    QStringList log;
    setLogSink([&log](const QString& line) { log.append(line); });
    const struct {
        const char* name;
        QSize size;
        double kept; // of the coded data
        QSize box;
        QSize expected;
    } cases[] = {
        {"huge.jpg", {20000, 20000}, 1.0, {450, 450}, {450, 450}},
        {"widest.jpg", {65500, 16}, 1.0, {800, 450}, {800, 1}},
        {"tallest.jpg", {16, 65500}, 1.0, {450, 800}, {1, 800}},
        {"truncated.jpg", {4000, 4000}, 0.5, {400, 400}, {400, 400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromLatin1(c.name));
        writeFile(path, whiteJpeg(c.size, c.kept));
        const Result<QSize> upright = uprightSize(path);
        ASSERT_TRUE(upright) << upright.error().toStdString();
        ASSERT_EQ(*upright, c.size);
        for (int time = 0; time < 2; ++time) {
            const Thumbnail thumbnail = loadThumbnail(path, c.box);
            ASSERT_FALSE(thumbnail.isIcon);
            EXPECT_EQ(thumbnail.image.size(), c.expected);
            EXPECT_GT(qGray(pixel(thumbnail.image, 0.5, 0.1).rgb()), 240);
            // Decoded up to the cut, the rest grey.
            EXPECT_NEAR(qGray(pixel(thumbnail.image, 0.5, 0.95).rgb()), c.kept < 1 ? 128 : 255, 8);
        }
        // The decode for drawing tells the caller, every time, that only part of the photo was read.
        bool damaged = c.kept >= 1;
        const Result<QImage> drawn = decodeUprightAtLeast(path, c.box, &damaged);
        ASSERT_TRUE(drawn) << drawn.error().toStdString();
        EXPECT_EQ(damaged, c.kept < 1);
        const qsizetype warnings = log.filter(path).size();
        EXPECT_EQ(warnings, c.kept < 1 ? 1 : 0) << log.join(QLatin1Char('\n')).toStdString();
    }
    setLogSink({});
}
