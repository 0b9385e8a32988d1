/*
 * Drives ProductionJob in-process, with NumberedFrames as the frame source and RecordingSink as
 * the output for log lines and bars. NumberedFrames draws each frame's number into its picture and
 * records which frames were asked; its onFrame hook lets a test set the stop flag or make a frame
 * fail. smallSettings prepares OutputSettings for a type and quality at the first size choice,
 * saving into a temporary folder under the name 相册. Results are checked by decoding the numbers
 * back out of the written file, probing it, and comparing the sink's records. Runs that stop or
 * fail are judged by which of the final, partial and ".part" files exist afterwards.
 */
#include "production/production_job.h"

#include "album/tokens.h"
#include "media_fixtures.h"
#include "production/album_frame_source.h"
#include "production/media_probe.h"
#include "production/output_rules.h"
#include "production/production_sink.h"
#include "production/production_texts.h"
#include "support/test_support.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace orvane {
namespace {

using test::RecordingInteraction;
using test::TempProgramFolder;

// Numbered frames; `onFrame` lets a test stop or fail the run at a given frame.
class NumberedFrames : public AlbumFrameSource {
public:
    explicit NumberedFrames(int count) : m_count(count) {}
    int frameCount() const override { return m_count; }
    // Records the request before consulting onFrame. When onFrame returns false, an empty QImage
    // is returned, and the failure test expects the job to report error() as its result.
    QImage renderFrame(int frame) override {
        asked.push_back(frame);
        if (onFrame && !onFrame(frame))
            return {};
        return test::numberedPicture(frame, QSize(320, 180));
    }
    QString error() const override {
        return QStringLiteral("movie wj_y_l_2.rar of template 2 cannot be loaded");
    }

    std::function<bool(int)> onFrame;
    std::vector<int> asked;

private:
    int m_count;
};

// Only the main bar's last state is kept, while every small-bar position and every stop-button
// state is recorded in order.
struct RecordingSink : ProductionSink {
    void clearLog() override { lines.clear(); }
    void log(const QString& line) override { lines.append(line); }
    void smallBar(int maximum, int position) override {
        smallMaximum = maximum;
        smallPositions.push_back(position);
    }
    void mainBar(int maximum, int position) override {
        mainMaximum = maximum;
        mainPosition = position;
    }
    void stopEnabled(bool enabled) override { stopStates.push_back(enabled); }

    QStringList lines;
    int smallMaximum = 0;
    std::vector<int> smallPositions;
    int mainMaximum = 0;
    int mainPosition = 0;
    std::vector<bool> stopStates;
};

// The type is prepared first, then size choice 0 is applied. The folder goes in through
// saveFolderFrom, and the name is fixed so the output paths end in 相册 with the type's extension.
OutputSettings smallSettings(const QString& folder, const char* type, const char* quality) {
    OutputSettings settings;
    prepareForType(settings, QString::fromLatin1(type));
    applySizeSelection(settings, 0); // 320 × 176: quick to encode
    settings.Edit_huamianzhiliang_xuanzhong = QString::fromLatin1(quality);
    settings.Edit_xiangce_baocun_weizhi = saveFolderFrom(folder);
    settings.Edit_xiangce_mingcheng = QStringLiteral("相册");
    return settings;
}

TEST(ProductionJob, FinishedRunWritesTheAlbumUnderItsNameWithLogAndBars) {
    TempProgramFolder program;
    const QString song = program.file(QStringLiteral("song.mp3"));
    test::writeToneMp3(song, 2.0, 440);
    const OutputSettings settings = smallSettings(program.path(), token::DVD, token::gaoqing);
    test::writeFile(outputFilePath(settings), "older album");
    NumberedFrames frames(120);
    RecordingSink sink;
    RecordingInteraction interaction;
    ProductionJob job(settings, {song}, frames, sink, interaction);
    const ProductionResult result = job.run();

    ASSERT_EQ(result.end, LaunchOutcome::Finished) << result.error.toStdString();
    EXPECT_EQ(result.file, outputFilePath(settings));
    EXPECT_EQ(result.framesRendered, 120);
    EXPECT_FALSE(QFileInfo::exists(partialFilePath(settings)));
    std::vector<int> expected(120); // the bars count to 127
    std::iota(expected.begin(), expected.end(), 0);
    // Frames 0 to 119 decoded back in order show that none was dropped, repeated or reordered.
    EXPECT_EQ(test::decodedNumbers(result.file), expected);
    const Result<MediaProbe> probe = probeMediaFile(result.file);
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe->video->codec, QStringLiteral("mpeg2video"));
    EXPECT_EQ(probe->video->size, QSize(320, 176));
    ASSERT_TRUE(probe->audio.has_value());
    // 120 frames at 25 per second last 4.8 s. The audio must end within 0.1 s of the video,
    // although the tone lasts only 2 s.
    EXPECT_NEAR(probe->video->endSeconds - probe->video->startSeconds, 120 / 25.0, 0.01);
    EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, 0.1);
    // 高清 asks for 20000 kbit/s at a 100000 peak.
    EXPECT_EQ(test::mpegHeaderBitRate(result.file), 100000 * 1000);

    ASSERT_GE(sink.lines.size(), 6);
    EXPECT_EQ(sink.lines[0], QStringLiteral("Total frames:  120"));
    ASSERT_TRUE(sink.lines[1].startsWith(QStringLiteral("Total samples: "))) << sink.lines[1].toStdString();
    // mid(15) skips the 15 characters of "Total samples: ". Two seconds at 44.1 kHz is 88 200
    // samples.
    EXPECT_GE(sink.lines[1].mid(15).toInt(), 2 * 44100); // the song's length, in samples at 44.1 kHz
    EXPECT_EQ(sink.lines[2], QStringLiteral("Starting conversion..."));
    EXPECT_EQ(sink.lines[3], QStringLiteral("Preparing conversion..."));
    EXPECT_TRUE(sink.lines.contains(QStringLiteral("Multiplexing done: 100%")));
    EXPECT_TRUE(sink.lines.at(sink.lines.size() - 3).startsWith(QStringLiteral("Processing time: 00:00:")));
    EXPECT_EQ(sink.lines.at(sink.lines.size() - 2), QStringLiteral("Conversion ended."));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("相册制作完成：") + outputFilePath(settings));
    EXPECT_TRUE(std::any_of(sink.lines.begin(), sink.lines.end(), [](const QString& line) {
        return line.startsWith(QStringLiteral("Frame: ")) && line.contains(QStringLiteral(", Time Left: "));
    }));
    // The main bar counts frames, up to 120. The small bar counts up to 100, so after 120 frames
    // it stands at 120 − 100 = 20.
    EXPECT_EQ(sink.mainMaximum, 120);
    EXPECT_EQ(sink.mainPosition, 120);
    EXPECT_EQ(sink.smallMaximum, 100);
    EXPECT_EQ(sink.smallPositions.back(), 20); // the small bar went round once
    // The stop button is disabled, then enabled while frames are made, then disabled at the end.
    EXPECT_EQ(sink.stopStates, (std::vector<bool>{false, true, false}));
}

TEST(ProductionJob, StandardQualitySetsNoBitRateAndMovHasNoPreset) {
    TempProgramFolder program;
    const OutputSettings dvd = smallSettings(program.path(), token::DVD, token::biaoqing);
    NumberedFrames frames(10);
    RecordingSink sink;
    RecordingInteraction interaction;
    // An empty song list still finishes.
    ASSERT_EQ(ProductionJob(dvd, {}, frames, sink, interaction).run().end, LaunchOutcome::Finished);
    // The header rate is in bit/s, so the 100 000 kbit/s peak that 高清 writes would read as 100 000
    // 000; 标清 must stay above 0 and below it.
    const qint64 standard = test::mpegHeaderBitRate(outputFilePath(dvd));
    EXPECT_GT(standard, 0);
    EXPECT_LT(standard, 100000 * 1000);

    const OutputSettings mov = smallSettings(program.path(), token::MOV, token::gaoqing);
    NumberedFrames movFrames(10);
    // The same sink and interaction serve this second job as well.
    const ProductionResult result = ProductionJob(mov, {}, movFrames, sink, interaction).run();
    ASSERT_EQ(result.end, LaunchOutcome::Finished) << result.error.toStdString();
    EXPECT_TRUE(result.file.endsWith(QStringLiteral("相册.mov")));
    const Result<MediaProbe> probe = probeMediaFile(result.file);
    ASSERT_TRUE(probe.ok());
    EXPECT_EQ(probe->video->codec, QStringLiteral("h264"));
}

TEST(ProductionJob, StopKeepsWhatWasEncodedAndNeverReplacesTheAlbum) {
    TempProgramFolder program;
    const OutputSettings settings = smallSettings(program.path(), token::VCD, token::gaoqing);
    test::writeFile(outputFilePath(settings), "older album");
    NumberedFrames frames(2000);
    RecordingInteraction interaction;
    // 2000 frames keep the run going long enough for the stop at frame 20 to end it early.
    frames.onFrame = [&](int frame) {
        if (frame == 20)
            interaction.stop = true; // the stop button, seen by the driver's thread
        return true;
    };
    RecordingSink sink;
    const ProductionResult result = ProductionJob(settings, {}, frames, sink, interaction).run();
    ASSERT_EQ(result.end, LaunchOutcome::Stopped);
    EXPECT_EQ(result.file, partialFilePath(settings));
    EXPECT_TRUE(result.file.endsWith(QStringLiteral("相册-未完成.mpg")));
    const std::vector<int> numbers = test::decodedNumbers(result.file);
    // At least the 20 frames made before the stop were kept, starting from frame 0, and fewer than
    // all 2000.
    ASSERT_GE(numbers.size(), 20u);
    EXPECT_LT(numbers.size(), 2000u);
    EXPECT_EQ(numbers.front(), 0);
    // The older album at the final path is untouched by a stopped run.
    EXPECT_EQ(test::readFile(outputFilePath(settings)), QByteArray("older album"));
    EXPECT_EQ(sink.lines.at(sink.lines.size() - 2), QStringLiteral("Conversion ended."));
    EXPECT_EQ(sink.lines.last(), QStringLiteral("制作已停止,保留了未完成的文件：") + result.file);
}

TEST(ProductionJob, StopBeforeTheStartMakesNothing) {
    TempProgramFolder program;
    const OutputSettings settings = smallSettings(program.path(), token::DVD, token::gaoqing);
    NumberedFrames frames(50);
    RecordingSink sink;
    RecordingInteraction interaction;
    ProductionJob job(settings, {}, frames, sink, interaction);
    // stop() before run() means no frame is asked and no file is made; the only log line is the
    // message that nothing was kept.
    job.stop();
    const ProductionResult result = job.run();
    EXPECT_EQ(result.end, LaunchOutcome::Stopped);
    EXPECT_TRUE(result.file.isEmpty());
    EXPECT_TRUE(frames.asked.empty());
    EXPECT_FALSE(QFileInfo::exists(outputFilePath(settings)));
    EXPECT_FALSE(QFileInfo::exists(partialFilePath(settings)));
    EXPECT_EQ(sink.lines, QStringList{QStringLiteral("制作已停止,没有保留未完成的文件。")});
}

TEST(ProductionJob, FailuresLeaveNoFileAndEndTheLogWithTheError) {
    TempProgramFolder program;
    struct Case {
        const char* what;
        QString folder;
        int failAt; // -1: the frames never fail
        QString error;
    };
    const Case cases[] = {
        {"a movie fails", program.path(), 12,
         QStringLiteral("movie wj_y_l_2.rar of template 2 cannot be loaded")},
        {"the folder went away", program.file(QStringLiteral("gone")), -1, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OutputSettings settings = smallSettings(c.folder, token::DVD, token::gaoqing);
        NumberedFrames frames(60);
        // failAt −1 never matches, because frames start at 0. c is captured by reference and stays
        // valid for the whole run.
        frames.onFrame = [&](int frame) { return frame != c.failAt; };
        RecordingSink sink;
        RecordingInteraction interaction;
        const ProductionResult result = ProductionJob(settings, {}, frames, sink, interaction).run();
        ASSERT_EQ(result.end, LaunchOutcome::Failed);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(result.error, c.error);
        }
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(sink.lines.last(), QStringLiteral("制作失败: ") + result.error);
        // A failure leaves none of the final file, the partial file or its ".part".
        EXPECT_FALSE(QFileInfo::exists(outputFilePath(settings)));
        EXPECT_FALSE(QFileInfo::exists(partialFilePath(settings)));
        EXPECT_FALSE(QFileInfo::exists(partialFilePath(settings) + QStringLiteral(".part")));
    }
}

} // namespace
} // namespace orvane
