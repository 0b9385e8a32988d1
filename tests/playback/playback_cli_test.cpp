/*
 * Runs the command-line tool in a child process on a fixture library, using the "timeline" and
 * "preview-frames" commands. Each command prints sections headed "[name]" with tab-separated rows.
 * section() cuts out one section so its rows can be compared. The tests expect exit code 0 on
 * success, 2 for a bad option value, and 1 when the album is refused or a frame is out of range.
 */
#include "library/library_paths.h"
#include "lyrics/tone_files.h"
#include "playback/album_fixture.h"
#include "support/cli_runner.h"

#include <QDir>
#include <QImage>

namespace orvane {
namespace {

using test::runCli;

// The fixture library with its photos, but no album: the command line builds it.
struct CliAlbum {
    // Builds the fixture library with one template for each entry in lengths, holding that many
    // frames. The album itself is built by the command from its arguments.
    CliAlbum(const std::vector<int>& lengths) { test::buildFixtureAlbum(album, folder.path(), lengths, 20); }
    QStringList args(const QString& command, const QStringList& more) const {
        // Every command gets --program-dir set to the temporary folder, ahead of its own options
        // and photos.
        return QStringList{command, QStringLiteral("--program-dir"), folder.path()} + more;
    }
    test::TempProgramFolder folder;
    test::FixtureAlbum album;
};

// Returns the text from "[name]" up to the next '[' or the end of the output. Rows that contain
// '[' would therefore cut a section short.
QString section(const QString& out, const QString& name) {
    const qsizetype start = out.indexOf(QLatin1Char('[') + name + QLatin1Char(']'));
    const qsizetype end = out.indexOf(QLatin1Char('['), start + 1);
    return out.mid(start, end < 0 ? -1 : end - start);
}

// The templates' 30 and 40 frames put the ending at frame 70, which is 2.8 s shown as 00:00:02.
// The total is 70 + 150 = 220 frames, 8.8 s shown as 00:00:08.
TEST(PlaybackCli, TimelineOfTemplatesAddedByHand) {
    CliAlbum a({30, 40});
    // Two landscape photos for two templates, listed as the template list lists them.
    const test::CliRun run = runCli(a.args(
        QStringLiteral("timeline"),
        {QStringLiteral("--template"), QStringLiteral("1"), QStringLiteral("--template"), QStringLiteral("0"),
         QStringLiteral("--template"), QStringLiteral("0"), a.album.photos[0], a.album.photos[1]}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString timeline = section(run.out, QStringLiteral("timeline"));
    const QStringList rows = timeline.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The third template found no photo left: 未完成, not played.
    ASSERT_EQ(rows.size(), 5) << timeline.toStdString();
    EXPECT_EQ(rows[1], QStringLiteral("步\t行号\t序号\t模板\t开始帧\t帧数\t开始时间"));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("0\t0\t"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("1\t1\t"))) << rows[3].toStdString();
    EXPECT_EQ(rows[4], QStringLiteral("结尾\t-\t-\t-\t70\t150\t00:00:02"));
    EXPECT_EQ(section(run.out, QStringLiteral("clocks")),
              QStringLiteral("[clocks]\n同步\t总帧数\tLabel_zongshijian\nmoban_tongbu\t220\t00:00:08\n"));

    // An unknown --sync value and a template index outside the list both exit with code 2.
    EXPECT_EQ(runCli(a.args(QStringLiteral("timeline"),
                            {QStringLiteral("--sync"), QStringLiteral("x"), a.album.photos[0]}))
                  .exitCode,
              2);
    EXPECT_EQ(runCli(a.args(QStringLiteral("timeline"),
                            {QStringLiteral("--template"), QStringLiteral("9"), a.album.photos[0]}))
                  .exitCode,
              2);
    // --help needs no program folder and exits with code 0.
    const test::CliRun help = runCli({QStringLiteral("timeline"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("--template K")));
}

// Under music sync, the 3200 ms tone sets the album's length to 75 frames. There is no ending row.
// Step 2 fills the 5 frames left after the 30 + 40 template frames, starting at frame 70.
TEST(PlaybackCli, MusicSyncTimelineRepeatsTemplatesUnderTheSongs) {
    CliAlbum a({30, 40});
    const QString song = a.folder.file(QStringLiteral("tone.mp3"));
    ASSERT_TRUE(test::writeToneMp3(song, 3200));
    const test::CliRun run = runCli(a.args(
        QStringLiteral("timeline"), {QStringLiteral("--sync"), QStringLiteral("yinyue_tongbu"),
                                     QStringLiteral("--music"), song, a.album.photos[0], a.album.photos[1]}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows =
        section(run.out, QStringLiteral("timeline")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5); // 30 + 40 + 5 frames: 75 = 3 s
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("2\t"))) << rows[4].toStdString();
    EXPECT_TRUE(rows[4].endsWith(QStringLiteral("\t70\t5\t00:00:02"))) << rows[4].toStdString();
    EXPECT_TRUE(
        section(run.out, QStringLiteral("clocks")).contains(QStringLiteral("yinyue_tongbu\t75\t00:00:03")));
    // The music section has a row whose last two columns are 75 and 0.
    EXPECT_TRUE(section(run.out, QStringLiteral("music")).contains(QStringLiteral("\t75\t0\n")));
}

// --at takes both frame numbers and clock times: 00:00:02 is frame 50. Each row gives the step and
// the frame within it, such as 31 - 30 = 1 and 50 - 30 = 20. Frame 75 lies 5 frames into the
// ending, which starts at 70.
TEST(PlaybackCli, PreviewFramesWritesTheChosenFrames) {
    CliAlbum a({30, 40});
    const QString out = a.folder.file(QStringLiteral("frames"));
    const test::CliRun run =
        runCli(a.args(QStringLiteral("preview-frames"),
                      {QStringLiteral("--at"), QStringLiteral("31"), QStringLiteral("--at"),
                       QStringLiteral("00:00:02"), QStringLiteral("--at"), QStringLiteral("75"),
                       QStringLiteral("--out"), out, a.album.photos[0], a.album.photos[1]}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList rows =
        section(run.out, QStringLiteral("frames")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[1], QStringLiteral("帧\t时间\t步\t行号\t模板帧\t歌词\tfile"));
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("31\t00:00:01\t1\t1\t1\t\t"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("50\t00:00:02\t1\t1\t20\t\t"))) << rows[3].toStdString();
    EXPECT_TRUE(rows[4].startsWith(QStringLiteral("75\t00:00:03\t结尾\t-\t5\t\t"))) << rows[4].toStdString();
    // One PNG is written for each chosen frame, named by the frame number in six digits, at the
    // 800x450 render size.
    EXPECT_EQ(QImage(out + QStringLiteral("/frame-000031.png")).size(), QSize(800, 450));
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
    // Writing preview frames leaves no preview tree in the library.
    EXPECT_FALSE(QDir(LibraryPaths(a.folder.path()).previewTree()).exists());
}

TEST(PlaybackCli, PreviewFramesRefusalsWriteNothing) {
    CliAlbum a({30});
    const QString out = a.folder.file(QStringLiteral("frames"));
    // Frame 500 lies past the end of a 30-frame album plus its ending, so the command exits with
    // code 1 and writes no frames.
    const test::CliRun past =
        runCli(a.args(QStringLiteral("preview-frames"), {QStringLiteral("--at"), QStringLiteral("500"),
                                                         QStringLiteral("--out"), out, a.album.photos[0]}));
    EXPECT_EQ(past.exitCode, 1);
    EXPECT_TRUE(past.err.contains(QStringLiteral("past the end"))) << past.err.toStdString();
    // Music sync without any music is refused with code 1, and its message goes to standard
    // output, not to the error stream.
    const test::CliRun music = runCli(
        a.args(QStringLiteral("preview-frames"), {QStringLiteral("--sync"), QStringLiteral("yinyue_tongbu"),
                                                  QStringLiteral("--out"), out, a.album.photos[0]}));
    EXPECT_EQ(music.exitCode, 1);
    EXPECT_TRUE(music.out.contains(QStringLiteral("没有找到音乐文件！"))) << music.out.toStdString();
    // The out folder may be missing or empty, but it must hold no files.
    EXPECT_FALSE(QDir(out).exists() && !QDir(out).isEmpty());
}

} // namespace
} // namespace orvane
