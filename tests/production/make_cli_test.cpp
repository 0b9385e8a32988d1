// orvane-cli make over a small fixture library: two templates of 30 and 40 frames, the ending, photos,
// a song and its lyric.
#include "media_fixtures.h"
#include "playback/album_fixture.h"
#include "production/media_probe.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

// Peak signal-to-noise ratio of two pictures of one size, over R, G and B.
double psnr(const QImage& a, const QImage& b) {
    // Both pictures become RGB32 so each scanline can be read as QRgb values. The second is also
    // stretched to the first one's size, ignoring aspect ratio, so a picture of another size is
    // still compared pixel by pixel.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(x.size());
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const double dr = qRed(p[col]) - qRed(q[col]), dg = qGreen(p[col]) - qGreen(q[col]),
                         db = qBlue(p[col]) - qBlue(q[col]);
            sum += dr * dr + dg * dg + db * db;
        }
    }
    // The mean is taken over every channel of every pixel. For an 800 × 450 picture, the summed
    // squares are divided by 3 × 360000.
    const double mse = sum / (3.0 * x.width() * x.height());
    // Identical pictures give an error of zero, where the logarithm would be infinite, so they
    // return a fixed 99 instead. A mean squared error of 1 gives 10·log10(65025) ≈ 48.1 dB, and
    // 65.025 gives 30 dB.
    return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// The picture's luma as the encoder stores it (BT.601, studio range), as a grayscale picture.
QImage studioLuma(const QImage& picture) {
    // Converting first lets the loop read every source format as QRgb.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage luma(rgb.size(), QImage::Format_Grayscale8);
    for (int row = 0; row < rgb.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(rgb.constScanLine(row));
        uchar* out = luma.scanLine(row);
        // The extra 0.5 over the studio black level of 16 makes the uchar truncation round to the
        // nearest level. Black gives 16; white gives 16.5 + 219 = 235.5, stored as 235.
        for (int col = 0; col < rgb.width(); ++col)
            out[col] = uchar(
                16.5 + (65.481 * qRed(p[col]) + 128.553 * qGreen(p[col]) + 24.966 * qBlue(p[col])) / 255);
    }
    return luma;
}

// Each test gets a fresh program folder, built in SetUp. The fixture album's two templates of 30
// and 40 frames, the 3 s tone as the song and a two-line lyric all live inside that folder.
class MakeCli : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureAlbum album;
        buildFixtureAlbum(album, program.path(), {30, 40});
        photos = album.photos;
        song = program.file(QStringLiteral("歌.mp3"));
        writeToneMp3(song, 3.0, 440);
        lyric = program.file(QStringLiteral("歌.lrc"));
        writeFile(lyric, "[00:01.00]第一句\n[00:02.00]第二句\n");
        // The output folder must exist before any run. The refusal test's "missing folder" case
        // swaps in a path that is never created.
        QDir().mkpath(program.file(QStringLiteral("out")));
    }

    // The fixed options come first, then the test's extras, then the photos last.
    QStringList makeArgs(const QStringList& extra) const {
        return QStringList{QStringLiteral("make"),
                           QStringLiteral("--program-dir"),
                           program.path(),
                           QStringLiteral("--type"),
                           QStringLiteral("VCD"),
                           QStringLiteral("--name"),
                           QStringLiteral("小相册"),
                           QStringLiteral("-o"),
                           program.file(QStringLiteral("out")),
                           QStringLiteral("--size"),
                           QStringLiteral("320x176"),
                           QStringLiteral("--sd"),
                           QStringLiteral("--music"),
                           song,
                           QStringLiteral("--lyrics"),
                           lyric,
                           QStringLiteral("--seed"),
                           QStringLiteral("7")} +
               extra + photos;
    }

    TempProgramFolder program;
    QStringList photos;
    QString song;
    QString lyric;
};

// The settings table is expected to report a render size of 800 × 450, independent of the 320 ×
// 176 output size.
TEST_F(MakeCli, DryRunPrintsSettingsTemplatesAndMusicAndWritesNothing) {
    const CliRun run = runCli(makeArgs({QStringLiteral("--dry-run")}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString output = program.file(QStringLiteral("out/小相册.mpg"));
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("[settings]\n项目\t值\n相册类型\tVCD\n输出尺寸\t320 × 176\n"
                                                  "电视制式\tPAL\n画面质量\t标清\n渲染尺寸\t800 × 450\n"
                                                  "同步效果\t随模板同步\n输出文件\t") +
                                   output + QStringLiteral("\n[templates]\n步\t序号\t模板\t首帧\t帧数\n")))
        << run.out.toStdString();
    // The templates run from frame 0 (30 frames) and frame 30 (40 frames), and the ending starts
    // at frame 70 with 150 frames. That is 30 + 40 + 150 = 220 frames, the total the encoding test
    // checks.
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("\t模板0\t0\t30\n1\t1\t模板1\t30\t40\n-\t-\t结尾\t70\t150\n")))
        << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("[music]\n行\t位置\t音乐名称\t时长毫秒\t帧数\t首帧\n0\t0\t歌\t")));
    // A dry run encodes nothing, so there is no log section and no output file.
    EXPECT_FALSE(run.out.contains(QStringLiteral("[log]")));
    EXPECT_FALSE(QFileInfo::exists(output));
}

TEST_F(MakeCli, MakesThePlayableAlbumAndTheChosenFrames) {
    const QString frames = program.file(QStringLiteral("frames"));
    const CliRun run = runCli(makeArgs(
        {QStringLiteral("--frames"), QStringLiteral("10,50"), QStringLiteral("--frames-dir"), frames}));
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    const QString output = program.file(QStringLiteral("out/小相册.mpg"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("[log]\n记录\nTotal frames:  220\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[result]\n项目\t值\n文件\t") + output + QLatin1Char('\n')));
    const Result<MediaProbe> probe = probeMediaFile(output);
    ASSERT_TRUE(probe.ok()) << probe.error().toStdString();
    EXPECT_EQ(probe->video->codec, QStringLiteral("mpeg1video"));
    EXPECT_EQ(probe->video->frames, 220);
    EXPECT_EQ(probe->video->fpsNum, 25);
    ASSERT_TRUE(probe->audio.has_value());
    // The sound lasts as long as the pictures, 220 / 25 = 8.8 s, although the song is only 3 s.
    EXPECT_NEAR(probe->audio->endSeconds - probe->audio->startSeconds, 220 / 25.0, 0.15);

    const std::vector<QImage> decoded = decodeFrames(output); // luma
    // Frame 10 lies in the first template (frames 0–29) and frame 50 in the second (30–69), so
    // each chosen frame has a frame from the other template to compare against.
    for (const int n : {10, 50}) {
        SCOPED_TRACE(n);
        const QImage render(QDir(frames).filePath(QStringLiteral("render-%1.png").arg(n)));
        const QImage preview(QDir(frames).filePath(QStringLiteral("preview-%1.png").arg(n)));
        // The saved render and preview pictures keep the 800 × 450 render size, not the 320 × 176
        // output size.
        ASSERT_EQ(render.size(), QSize(800, 450));
        ASSERT_EQ(preview.size(), QSize(800, 450));
        EXPECT_GE(psnr(render, preview), 25);
        // The encoded frame N is the picture handed over as frame N, and not another template's.
        const QImage renderLuma = studioLuma(render);
        const QImage encoded = decoded[size_t(n)].convertToFormat(QImage::Format_Grayscale8);
        // For frame 10 the other frame is 50, and for frame 50 it is 10.
        const QImage other = decoded[size_t(n < 30 ? 50 : 10)].convertToFormat(QImage::Format_Grayscale8);
        // psnr scales the decoded 320 × 176 frame up to 800 × 450. Grey pictures give three equal
        // channels, so this is the luma PSNR.
        const double same = psnr(renderLuma, encoded);
        EXPECT_GE(same, 25);
        // The encoded frame must be at least 5 dB closer to its own render than to the other
        // template's frame.
        EXPECT_GE(same, psnr(renderLuma, other) + 5);
    }
}

// Refusals by the command itself exit with 1; usage errors such as a bad size or a missing --type
// exit with 2.
TEST_F(MakeCli, RefusalsAndUsage) {
    const QString output = program.file(QStringLiteral("out/小相册.mpg"));
    writeFile(output, "older");
    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
        QString err;
    };
    // The base arguments carry no --yes, and "bad size" keeps the same name and folder. Its
    // expected exit code of 2 therefore means the size is rejected before the existing file is
    // considered.
    const QStringList base = makeArgs({});
    const Case cases[] = {
        {"existing file without --yes", base, 1, QStringLiteral("已经存在")},
        {"bad size",
         QStringList(base).replaceInStrings(QStringLiteral("320x176"), QStringLiteral("1920x1088")), 2,
         QStringLiteral("--size")},
        {"no type",
         {QStringLiteral("make"), QStringLiteral("--name"), QStringLiteral("x")},
         2,
         QStringLiteral("--type")},
        {"bad name", QStringList(base).replaceInStrings(QStringLiteral("小相册"), QStringLiteral("a|b")), 1,
         QStringLiteral("相册名称不能包含")},
        {"name of dots", QStringList(base).replaceInStrings(QStringLiteral("小相册"), QStringLiteral("..")), 1,
         QStringLiteral("相册名称不能只由空格或点组成")},
        {"name of blanks", QStringList(base).replaceInStrings(QStringLiteral("小相册"), QStringLiteral(" ")), 1,
         QStringLiteral("相册名称不能只由空格或点组成")},
        {"missing folder",
         QStringList(base).replaceInStrings(program.file(QStringLiteral("out")),
                                            program.file(QStringLiteral("nowhere"))),
         1, QStringLiteral("无法写入保存位置")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
    }
    // None of the refused runs overwrote the older file.
    EXPECT_EQ(readFile(output), QByteArray("older"));
    EXPECT_EQ(runCli({QStringLiteral("make"), QStringLiteral("--help")}).exitCode, 0);
}

} // namespace
