// Albums at the disc-standard sizes, their disc images and the MP4 album, made by orvane-cli make over a
// small fixture library (templates of 30 and 40 frames and the ending: 8.8 s) and looked at with the
// tools a studio would use.
#include "disc_fixtures.h"
#include "media_fixtures.h"
#include "playback/album_fixture.h"
#include "production/disc_image.h"
#include "production/output_rules.h"
#include "production/production_sink.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

using namespace orvane;
using namespace orvane::test;

namespace {

// 220 frames at 25 frames a second give 8.8 s.
constexpr double kAlbumSeconds = 220 / 25.0; // 30 + 40 template frames and the ending

// The program folder, photos, a 6 s song and the lyrics are built once for the whole suite. Each
// make call writes into its own out-N folder, numbered by the static counter across all tests, so
// no test sees another's output.
class DiscStreams : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        program = new TempProgramFolder;
        FixtureAlbum album;
        buildFixtureAlbum(album, program->path(), {30, 40});
        photos = album.photos;
        writeToneMp3(program->file(QStringLiteral("歌.mp3")), 6.0, 440);
        writeFile(program->file(QStringLiteral("歌.lrc")), "[00:01.00]第一句\n[00:02.00]第二句\n");
    }
    static void TearDownTestSuite() {
        // The pointer is reset after deletion, so a later suite setup starts from null.
        delete program;
        program = nullptr;
    }

    // orvane-cli make into a fresh folder; the album file's path, or "" after a failure.
    QString make(const QString& type, const QString& name, const QStringList& extra, CliRun* run = nullptr) {
        // ++folders gives out-1, out-2 and so on. For each call, a fresh folder is created inside
        // the program folder.
        const QString out = program->file(QStringLiteral("out-%1").arg(++folders));
        QDir().mkpath(out);
        // Every album uses seed 3 and allows the run five minutes. extra goes before the photos.
        const CliRun made = runCli(
            QStringList{QStringLiteral("make"), QStringLiteral("--program-dir"), program->path(),
                        QStringLiteral("--type"), type, QStringLiteral("--name"), name, QStringLiteral("-o"),
                        out, QStringLiteral("--music"), program->file(QStringLiteral("歌.mp3")),
                        QStringLiteral("--lyrics"), program->file(QStringLiteral("歌.lrc")),
                        QStringLiteral("--seed"), QStringLiteral("3")} +
                extra + photos,
            300000);
        if (run)
            *run = made;
        EXPECT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
        // The expected file is the name plus outputExtension(type). An empty path after a failed
        // run or a missing file lets callers ASSERT on isEmpty.
        const QString file = QDir(out).filePath(name + outputExtension(type));
        return made.exitCode == 0 && QFileInfo(file).isFile() ? file : QString();
    }

    static TempProgramFolder* program;
    static QStringList photos;
    static inline int folders = 0;
};

TempProgramFolder* DiscStreams::program = nullptr;
QStringList DiscStreams::photos;

// Rows of a luma picture whose mean is black (studio black is 16).
int blackRowsFromTop(const QImage& luma) {
    int rows = 0;
    // Counts rows from the top until the first row whose mean gray exceeds 24, which allows some
    // room above studio black at 16.
    for (; rows < luma.height(); ++rows) {
        double sum = 0;
        for (int x = 0; x < luma.width(); ++x)
            sum += qGray(luma.pixel(x, rows));
        if (sum / luma.width() > 24)
            break;
    }
    return rows;
}

TEST_F(DiscStreams, StandardSizesMakeStreamsWithinTheDiscLimits) {
    // Each case holds the limits one disc type and TV system must keep. A zero muxRate skips the
    // pack check, and an empty packet skips the start-code count.
    struct Case {
        const char* type;
        bool ntsc;
        const char* codec;
        int width, height;
        const char* rate;
        double aspect;
        int gop;
        const char* audio;
        int audioRate;
        int audioBitRate;
        double peakKbps; // video, over any second (the decoder buffer may add what it holds)
        int vbvBits;
        qint64 muxRate;     // of the pack headers, 0: not fixed
        int sector;         // packs fill whole sectors of this size
        const char* packet; // start code of the packets a player needs (DVD navigation), "" none
    };
    const Case cases[] = {
        {"DVD", false, "mpeg2video", 720, 576, "25/1", 16.0 / 9, 15, "ac3", 48000, 192000, 9800, 1835008,
         10080000, 2048, "000001bf"},
        {"DVD", true, "mpeg2video", 720, 480, "30000/1001", 16.0 / 9, 18, "ac3", 48000, 192000, 9800, 1835008,
         10080000, 2048, "000001bf"},
        {"SVCD", false, "mpeg2video", 480, 576, "25/1", 16.0 / 9, 15, "mp2", 44100, 224000, 2500, 917504, 0,
         2324, ""},
        {"SVCD", true, "mpeg2video", 480, 480, "30000/1001", 16.0 / 9, 18, "mp2", 44100, 224000, 2500, 917504,
         0, 2324, ""},
        {"VCD", false, "mpeg1video", 352, 288, "25/1", 4.0 / 3, 15, "mp2", 44100, 224000, 1150, 327680,
         1411200, 2324, ""},
        {"VCD", true, "mpeg1video", 352, 240, "30000/1001", 4.0 / 3, 18, "mp2", 44100, 224000, 1150, 327680,
         1411200, 2324, ""},
    };
    for (const Case& c : cases) {
        const QString type = QString::fromLatin1(c.type);
        SCOPED_TRACE(QStringLiteral("%1 %2")
                         .arg(type, c.ntsc ? QStringLiteral("NTSC") : QStringLiteral("PAL"))
                         .toStdString());
        // --size standard picks the disc-standard size. --ntsc switches to the NTSC height and to
        // 30000/1001 frames a second.
        QStringList extra{QStringLiteral("--size"), QStringLiteral("standard")};
        if (c.ntsc)
            extra.append(QStringLiteral("--ntsc"));
        CliRun run;
        const QString file = make(type, QStringLiteral("标准"), extra, &run);
        ASSERT_FALSE(file.isEmpty());
        // The printed size line must name the standard size and the disc type, for example 720 ×
        // 576 标准DVD光盘.
        EXPECT_TRUE(run.out.contains(
            QStringLiteral("输出尺寸\t%1 × %2 标准%3光盘").arg(c.width).arg(c.height).arg(type)))
            << run.out.toStdString();

        const QJsonObject probe =
            ffprobe(file, {QStringLiteral("-show_streams"), QStringLiteral("-show_format")});
        const QJsonObject video = streamOf(probe, QStringLiteral("video"));
        const QJsonObject audio = streamOf(probe, QStringLiteral("audio"));
        EXPECT_EQ(video.value(QStringLiteral("codec_name")).toString(), QLatin1String(c.codec));
        EXPECT_EQ(video.value(QStringLiteral("width")).toInt(), c.width);
        EXPECT_EQ(video.value(QStringLiteral("height")).toInt(), c.height);
        EXPECT_EQ(video.value(QStringLiteral("r_frame_rate")).toString(), QLatin1String(c.rate));
        EXPECT_NEAR(ratioOf(video.value(QStringLiteral("display_aspect_ratio")).toString()), c.aspect, 0.02);
        // Only MPEG-2 streams have their profile and level checked.
        if (QLatin1String(c.codec) == QLatin1String("mpeg2video")) {
            EXPECT_EQ(video.value(QStringLiteral("profile")).toString(), QStringLiteral("Main"));
            EXPECT_EQ(video.value(QStringLiteral("level")).toInt(), 8); // Main level
        }
        EXPECT_EQ(audio.value(QStringLiteral("codec_name")).toString(), QLatin1String(c.audio));
        EXPECT_EQ(audio.value(QStringLiteral("sample_rate")).toString().toInt(), c.audioRate);
        EXPECT_EQ(audio.value(QStringLiteral("channels")).toInt(), 2);
        EXPECT_EQ(audio.value(QStringLiteral("bit_rate")).toString().toInt(), c.audioBitRate);
        EXPECT_NEAR(probe.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("duration"))
                        .toString()
                        .toDouble(),
                    kAlbumSeconds, 0.3);

        EXPECT_LE(longestGop(file), c.gop);
        const VideoRates rates = videoRates(file);
        // The average video rate must stay at or below the peak rate. A single second may exceed
        // it by the buffer size. For example, a VCD may carry 1150000 + 327680 = 1477680 bits in
        // any second.
        EXPECT_LE(rates.averageBitsPerSecond, c.peakKbps * 1000);
        EXPECT_LE(rates.peakBitsPerSecond, c.peakKbps * 1000 + c.vbvBits);
        if (c.muxRate > 0) {
            EXPECT_EQ(packMuxRate(file), c.muxRate);
        }
        // A whole number of sectors: 2048 bytes for DVD and 2324 for VCD and SVCD.
        EXPECT_EQ(QFileInfo(file).size() % c.sector, 0);
        if (*c.packet) {
            // Expects close to two navigation packets for each GOP. For a PAL DVD, 220 / 15
            // truncates to 14, so at least 26.
            EXPECT_GE(countStartCodes(file, c.packet), 2 * int(kAlbumSeconds * 25 / c.gop) - 2);
        }

        // Every stream decodes.
        const ToolOutput decoded =
            runProgram(QStringLiteral("ffmpeg"),
                       {QStringLiteral("-v"), QStringLiteral("warning"), QStringLiteral("-i"), file,
                        QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
        // Decoding into ffmpeg's null output must end with exit code 0.
        EXPECT_EQ(decoded.exitCode, 0);
        // A disc-standard DVD keeps the stamps DVD authoring wants, which FFmpeg may read twice where an AC-3
        // header is split over two packets (see dvd_audio_stamps_test); the other discs have no such packets.
        if (type != QLatin1String("DVD")) {
            EXPECT_FALSE(decoded.err.contains(QStringLiteral("monotonic"))) << decoded.err.toStdString();
        }

        // VCD shows 4:3 only: the 16:9 album keeps its shape between black bands.
        const std::vector<QImage> frames = decodeFrames(file);
        // Frame 40 must exist, since it is the frame measured for the band.
        ASSERT_GT(frames.size(), size_t(40));
        const int band = blackRowsFromTop(frames[40]);
        if (type == QLatin1String("VCD"))
            EXPECT_NEAR(band, c.height / 8, 3);
        else
            EXPECT_LE(band, 2);
    }
}

// A disc image made with the album: what a player reads from it.
TEST_F(DiscStreams, DiscImagesHoldOneTitleOfTheAlbum) {
    CliRun run;
    // The DVD is made with --disc-image, so the VIDEO_TS folder and the ISO sit next to the album
    // file.
    const QString dvd = make(QStringLiteral("DVD"), QStringLiteral("光盘"),
                             {QStringLiteral("--size"), QStringLiteral("standard"),
                              QStringLiteral("--disc-image"), QStringLiteral("--sd")},
                             &run);
    ASSERT_FALSE(dvd.isEmpty());
    const QDir folder = QFileInfo(dvd).dir();
    const QString iso = folder.filePath(QStringLiteral("光盘.iso"));
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("光盘_DVD/VIDEO_TS/VIDEO_TS.IFO"))).isFile());
    EXPECT_TRUE(QFileInfo(folder.filePath(QStringLiteral("光盘_DVD/VIDEO_TS/VTS_01_1.VOB"))).isFile());
    EXPECT_TRUE(run.out.contains(QStringLiteral("光盘镜像\t") + iso)) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("dvdauthor: "))) << run.out.toStdString();
    // The dvdauthor lines appear in the printed output, and none of them may be a warning.
    EXPECT_FALSE(run.out.contains(QStringLiteral("dvdauthor: WARN"))) << run.out.toStdString();
    const ToolOutput listed =
        runProgram(QStringLiteral("lsdvd"), {QStringLiteral("-c"), QStringLiteral("-v"), iso});
    ASSERT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    // Captures hours, minutes, seconds and the chapter count from lsdvd's line for the first
    // title. Title 02 must not exist.
    const QRegularExpressionMatch title =
        QRegularExpression(QStringLiteral("Title: 01, Length: (\\d+):(\\d+):([\\d.]+) Chapters: (\\d+)"))
            .match(listed.out);
    ASSERT_TRUE(title.hasMatch()) << listed.out.toStdString();
    EXPECT_FALSE(listed.out.contains(QStringLiteral("Title: 02")));
    const double length = title.captured(1).toDouble() * 3600 + title.captured(2).toDouble() * 60 +
                          title.captured(3).toDouble();
    EXPECT_NEAR(length, kAlbumSeconds, 0.2) << listed.out.toStdString();
    EXPECT_EQ(title.captured(4).toInt(), 2); // one a template
    EXPECT_TRUE(listed.out.contains(QStringLiteral("Aspect ratio: 16/9"))) << listed.out.toStdString();
    // No hidden .orvane-disc-* scratch entry is left in the output folder.
    EXPECT_TRUE(QDir(folder)
                    .entryList({QStringLiteral(".orvane-disc-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());

    for (const char* type : {"VCD", "SVCD"}) {
        SCOPED_TRACE(type);
        const QString stream = make(QString::fromLatin1(type), QStringLiteral("光盘"),
                                    {QStringLiteral("--size"), QStringLiteral("standard"),
                                     QStringLiteral("--disc-image"), QStringLiteral("--sd")});
        ASSERT_FALSE(stream.isEmpty());
        const QDir out = QFileInfo(stream).dir();
        const QString cue = out.filePath(QStringLiteral("光盘.cue"));
        // The cue must name the bin file after the album, as raw UTF-8 bytes inside quotes.
        EXPECT_TRUE(readFile(cue).contains("FILE \"\xe5\x85\x89\xe7\x9b\x98.bin\" BINARY"))
            << readFile(cue).toStdString();
        const ToolOutput info =
            runProgram(QStringLiteral("vcd-info"),
                       {QStringLiteral("--no-banner"), QStringLiteral("--cue-file"), cue}, 60000);
        ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
        const bool vcd = QLatin1String(type) == QLatin1String("VCD");
        EXPECT_TRUE(
            info.out.contains(vcd ? QStringLiteral("VCD 2.0 detected") : QStringLiteral("SVCD detected")))
            << info.out.toStdString();
        EXPECT_TRUE(info.out.contains(QStringLiteral(" entries: 1\n"))) << info.out.toStdString();
        // The one sequence track, ripped back out of the image, is the album.
        const QString rip = out.filePath(QStringLiteral("rip"));
        QDir().mkpath(rip);
        // vcdxrip runs inside the rip folder with --nofiles, so only the sequence track
        // avseq01.mpg is expected there.
        const ToolOutput ripped =
            runProgram(QStringLiteral("vcdxrip"),
                       {QStringLiteral("--cue-file"), cue, QStringLiteral("--nofiles")}, 60000, rip);
        ASSERT_EQ(ripped.exitCode, 0) << ripped.err.toStdString();
        EXPECT_EQ(QDir(rip).entryList({QStringLiteral("*.mpg")}), QStringList{QStringLiteral("avseq01.mpg")});
        const QJsonObject track =
            ffprobe(QDir(rip).filePath(QStringLiteral("avseq01.mpg")), {QStringLiteral("-show_format")});
        EXPECT_NEAR(track.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("duration"))
                        .toString()
                        .toDouble(),
                    kAlbumSeconds, 0.2);
    }
}

// A stop during the image, or a failing tool, leaves no image under its final name; the album file stays.
TEST_F(DiscStreams, AStoppedImageLeavesNoImage) {
    for (const char* type : {"DVD", "VCD"}) {
        SCOPED_TRACE(type);
        // The album is made without --disc-image. makeDiscImage is then called directly on it, so
        // stop and failure can be driven from the test.
        const QString stream =
            make(QString::fromLatin1(type), QStringLiteral("停"),
                 {QStringLiteral("--size"), QStringLiteral("standard"), QStringLiteral("--sd")});
        ASSERT_FALSE(stream.isEmpty());
        const QDir out = QFileInfo(stream).dir();
        // Stopped as soon as the first tool reports anything.
        struct StopSink : ProductionSink {
            RecordingInteraction* interaction = nullptr;
            QStringList lines;
            void log(const QString& line) override { lines.append(line); }
            void smallBar(int, int) override { interaction->stop = lines.size() > 0; }
        } sink;
        RecordingInteraction interaction;
        sink.interaction = &interaction;
        DiscImageRequest request;
        request.albumType = QString::fromLatin1(type);
        request.stream = stream;
        request.folder = out.path();
        request.name = QStringLiteral("停");
        // Two chapters, starting at 0 s and at 1.2 s.
        request.chapterSeconds = {0.0, 1.2};
        const Result<DiscImageResult> stopped = makeDiscImage(request, sink, interaction);
        // A stop is not an error: the result is ok and carries stopped.
        ASSERT_TRUE(stopped.ok()) << stopped.error().toStdString();
        EXPECT_TRUE(stopped->stopped);
        // Only the album file remains, with no image and no hidden scratch entry.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QStringLiteral("停.mpg")});

        // A stream the tools refuse: the error names the tool, nothing is left.
        const QString broken = out.filePath(QStringLiteral("坏.mpg"));
        // 4096 'x' bytes, which the tools reject as a stream.
        writeFile(broken, QByteArray(4096, 'x'));
        request.stream = broken;
        request.name = QStringLiteral("坏");
        interaction.stop = false;
        sink.interaction = nullptr;
        // QuietSink overrides only log and keeps ProductionSink's smallBar, so nothing here sets
        // stop.
        struct QuietSink : ProductionSink {
            void log(const QString&) override {}
        } quiet;
        const Result<DiscImageResult> failed = makeDiscImage(request, quiet, interaction);
        ASSERT_FALSE(failed.ok());
        // For DVD the error names dvdauthor, for VCD vcdimager.
        EXPECT_TRUE(failed.error().contains(
            QString::fromLatin1(QLatin1String(type) == QLatin1String("DVD") ? "dvdauthor" : "vcdimager")))
            << failed.error().toStdString();
        // The extra parentheses keep the brace list's comma from being read as a separator between
        // the macro's arguments.
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  (QStringList{QStringLiteral("停.mpg"), QStringLiteral("坏.mpg")}));
    }
}

TEST_F(DiscStreams, DiscImageNeedsAStandardSizeAndItsTools) {
    CliRun run;
    const QString out = program->file(QStringLiteral("refused"));
    QDir().mkpath(out);
    // 320x176 is not a disc-standard size, so --disc-image is refused with exit 1 before anything
    // is written into out.
    run = runCli(QStringList{QStringLiteral("make"), QStringLiteral("--program-dir"), program->path(),
                             QStringLiteral("--type"), QStringLiteral("DVD"), QStringLiteral("--name"),
                             QStringLiteral("x"), QStringLiteral("-o"), out, QStringLiteral("--size"),
                             QStringLiteral("320x176"), QStringLiteral("--disc-image")} +
                 photos);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("同时制作光盘镜像: 仅适用于标准VCD、SVCD、DVD光盘尺寸")))
        << run.err.toStdString();
    EXPECT_TRUE(QDir(out).isEmpty());

    // The help lists each type's sizes with the disc-standard ones marked; types without one refuse it.
    const CliRun help = runCli({QStringLiteral("make"), QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("[standard] 720 × 576 标准DVD光盘 (NTSC 720 × 480)")))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("[standard] 352 × 288 标准VCD光盘 (NTSC 352 × 240)")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("1920 × 1080 (default)")));
    const CliRun mp4 = runCli(QStringList{QStringLiteral("make"), QStringLiteral("--program-dir"),
                                          program->path(), QStringLiteral("--type"), QStringLiteral("MP4"),
                                          QStringLiteral("--name"), QStringLiteral("x"), QStringLiteral("-o"),
                                          out, QStringLiteral("--size"), QStringLiteral("standard")} +
                              photos);
    // An option not offered for the type exits with 2, unlike the refusal above, which exits with
    // 1.
    EXPECT_EQ(mp4.exitCode, 2);
    EXPECT_TRUE(mp4.err.contains(QStringLiteral("--size standard is not offered for MP4")))
        << mp4.err.toStdString();

    // Without the programs on PATH the reason names the packages to install.
    OutputSettings settings;
    prepareForType(settings, QStringLiteral("DVD"));
    ASSERT_TRUE(applySizeSelection(settings, standardDiscSizeIndex(QStringLiteral("DVD"))));
    EXPECT_EQ(discImageUnavailable(settings), QString());
    const QByteArray path = qgetenv("PATH");
    // PATH now points only at the program folder, so the disc tools are not found.
    qputenv("PATH", program->path().toUtf8());
    EXPECT_EQ(discImageUnavailable(settings), QStringLiteral("需要安装软件包 dvdauthor、genisoimage"));
    prepareForType(settings, QStringLiteral("VCD"));
    applySizeSelection(settings, standardDiscSizeIndex(QStringLiteral("VCD")));
    EXPECT_EQ(discImageUnavailable(settings), QStringLiteral("需要安装软件包 vcdimager"));
    qputenv("PATH", path);
}

TEST_F(DiscStreams, Mp4PlaysOnPhonesWithTheIndexInFront) {
    CliRun run;
    // No --size is given, so the MP4 default of 1920 × 1080 applies.
    const QString file = make(QStringLiteral("MP4"), QStringLiteral("手机"), {QStringLiteral("--sd")}, &run);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(run.out.contains(QStringLiteral("输出尺寸\t1920 × 1080\n"))) << run.out.toStdString();
    const QJsonObject probe =
        ffprobe(file, {QStringLiteral("-show_streams"), QStringLiteral("-show_format")});
    const QJsonObject video = streamOf(probe, QStringLiteral("video"));
    const QJsonObject audio = streamOf(probe, QStringLiteral("audio"));
    EXPECT_EQ(video.value(QStringLiteral("codec_name")).toString(), QStringLiteral("h264"));
    EXPECT_EQ(video.value(QStringLiteral("profile")).toString(), QStringLiteral("High"));
    EXPECT_EQ(video.value(QStringLiteral("pix_fmt")).toString(), QStringLiteral("yuv420p"));
    EXPECT_EQ(video.value(QStringLiteral("width")).toInt(), 1920);
    EXPECT_EQ(video.value(QStringLiteral("height")).toInt(), 1080);
    EXPECT_EQ(video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("25/1"));
    EXPECT_EQ(audio.value(QStringLiteral("codec_name")).toString(), QStringLiteral("aac"));
    EXPECT_EQ(audio.value(QStringLiteral("profile")).toString(), QStringLiteral("LC"));
    EXPECT_EQ(audio.value(QStringLiteral("sample_rate")).toString(), QStringLiteral("48000"));
    EXPECT_NEAR(video.value(QStringLiteral("duration")).toString().toDouble(), kAlbumSeconds, 0.1);
    const QStringList boxes = topLevelBoxes(file);
    ASSERT_TRUE(boxes.contains(QStringLiteral("moov")) && boxes.contains(QStringLiteral("mdat")))
        << boxes.join(QLatin1Char(' ')).toStdString();
    // moov must come before mdat, so a player can read the index before the media data.
    EXPECT_LT(boxes.indexOf(QStringLiteral("moov")), boxes.indexOf(QStringLiteral("mdat")));
}

// --ntsc is the TV system for every type: 30000/1001 frames a second, the album's length kept.
TEST_F(DiscStreams, NtscHoldsForTypesWithoutDiscPreset) {
    // Each type is made at 320x176 with --ntsc. The rate must be 30000/1001 while the length stays
    // at 8.8 s.
    for (const char* type : {"MP4", "MOV", "WMV", "AVI"}) {
        SCOPED_TRACE(type);
        const QString file = make(QString::fromLatin1(type), QStringLiteral("制式"),
                                  {QStringLiteral("--ntsc"), QStringLiteral("--sd"), QStringLiteral("--size"),
                                   QStringLiteral("320x176")});
        ASSERT_FALSE(file.isEmpty());
        const QJsonObject probe =
            ffprobe(file, {QStringLiteral("-show_streams"), QStringLiteral("-show_format")});
        const QJsonObject video = streamOf(probe, QStringLiteral("video"));
        EXPECT_EQ(video.value(QStringLiteral("r_frame_rate")).toString(), QStringLiteral("30000/1001"));
        EXPECT_NEAR(probe.value(QStringLiteral("format"))
                        .toObject()
                        .value(QStringLiteral("duration"))
                        .toString()
                        .toDouble(),
                    kAlbumSeconds, 0.2);
    }
}

} // namespace
