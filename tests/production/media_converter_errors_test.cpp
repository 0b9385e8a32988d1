// What goes wrong in a conversion: unwritable output, unreadable pictures and audio files, bad settings and
// handles, and abort, from inside a callback or when nothing runs.
#include "media_fixtures.h"

#include "production/media_probe.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Each test gets 40 numbered 320 × 180 pictures and a 2 s, 44.1 kHz stereo 440 Hz tone in a fresh
// folder.
class MediaConverterErrors : public ::testing::Test {
protected:
    void SetUp() override {
        m_pictures = writeNumberedPictures(m_folder.path(), 40, QSize(320, 180));
        m_music = m_folder.file(QStringLiteral("music.wav"));
        writeToneWav(m_music, 2.0, 44100, 2, 440.0);
    }

    // The output name is relative to the test folder. Tests pass an empty name when they assign
    // run.output themselves.
    MclRun vcdRun(const QString& output) const {
        MclRun run;
        run.pictures = m_pictures;
        run.audio = {m_music};
        run.preset = MclPresetVcd;
        run.output = m_folder.file(output);
        return run;
    }

    // No file of that name, complete or partial.
    static void expectNoOutput(const QString& path) {
        EXPECT_FALSE(QFile::exists(path)) << path.toStdString();
        // The video is written under a name ending in ".part", and neither that file nor the final
        // one may remain after a failure.
        EXPECT_FALSE(QFile::exists(path + QStringLiteral(".part"))) << path.toStdString();
    }

    TempProgramFolder m_folder;
    QStringList m_pictures;
    QString m_music;
};

TEST_F(MediaConverterErrors, AnUnwritableOutputIsReportedByNameAndLeavesNothing) {
    const QString notAFolder = m_folder.file(QStringLiteral("notes.txt"));
    writeFile(notAFolder, "a file, not a folder"); // unwritable below it even for root
    // The first output lacks two levels of parent folders; the second lies below a regular file.
    const QString outputs[] = {m_folder.file(QStringLiteral("missing/folder/album.mpg")),
                               notAFolder + QStringLiteral("/album.mpg")};
    for (const QString& output : outputs) {
        SCOPED_TRACE(output.toStdString());
        MclRun run = vcdRun(QString());
        run.output = output;
        run.run();
        EXPECT_EQ(run.result, MclErrorOutput);
        EXPECT_EQ(run.lastError, MclErrorOutput);
        // Exactly one error is reported, with no follow-on errors from the failed output.
        EXPECT_EQ(run.errorCodes, std::vector<int>{MclErrorOutput});
        ASSERT_EQ(run.errorTexts.size(), 1);
        EXPECT_TRUE(run.errorTexts[0].contains(output)) << run.errorTexts[0].toStdString();
        EXPECT_EQ(run.lastErrorText, run.errorTexts[0]);
        // Even a run that fails at the output still ends with the finished status.
        EXPECT_EQ(run.statuses.back(), MclStatusFinished);
        expectNoOutput(output);
    }
}

// What stands at the output's name is left as it is unless it is a regular file: the finished video is never
// renamed over a folder, a device, a pipe or a socket. A link to a file is written through.
TEST_F(MediaConverterErrors, AnOutputThatIsNoRegularFileIsRefusedAndLeftAlone) {
    const bool root = ::geteuid() == 0;
    // lstat reports a symbolic link as a link rather than as its target, and a missing path gives
    // type 0. This lets the link case prove that the link itself was kept.
    const auto typeOf = [](const QString& path) {
        struct stat st {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : mode_t(0);
    };
    const QString folder = m_folder.file(QStringLiteral("folder.mpg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = m_folder.file(QStringLiteral("fifo.mpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString socketPath = m_folder.file(QStringLiteral("socket.mpg"));
    // Binding creates the socket file at the path. The listening descriptor stays open until every
    // case has run.
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(socketPath).constData(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const QString full = m_folder.file(QStringLiteral("full.mpg")); // the "always full" device
    if (root) {
        // Device nodes can only be made by root, so this case exists only then.
        ASSERT_EQ(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)), 0);
    }
    const struct {
        QString path;
        mode_t type;
        const char* says;
    } cases[] = {
        {folder, S_IFDIR, "it is a folder"},
        {fifo, S_IFIFO, "not a regular file"},
        {socketPath, S_IFSOCK, "not a regular file"},
        {full, S_IFCHR, "not a regular file"},
    };
    for (const auto& c : cases) {
        if (c.type == S_IFCHR && !root)
            continue; // making a device node needs root
        SCOPED_TRACE(c.path.toStdString());
        MclRun run = vcdRun(QString());
        run.output = c.path;
        run.run();
        EXPECT_EQ(run.result, MclErrorOutput);
        ASSERT_EQ(run.errorTexts.size(), 1);
        // The whole message is checked: the path and the reason for that file type.
        EXPECT_EQ(
            run.errorTexts[0],
            QStringLiteral("cannot write the output file %1: %2").arg(c.path, QString::fromUtf8(c.says)));
        // Whatever stood at the path keeps its type: the folder is still a folder, the pipe still
        // a pipe.
        EXPECT_EQ(typeOf(c.path), c.type);
        EXPECT_FALSE(QFile::exists(c.path + QStringLiteral(".part")));
    }
    ::close(listening);

    // When the output is a link to a regular file, the video is written through the link.
    // Afterwards the link is still a link, and its target holds all 40 pictures.
    const QString real = m_folder.file(QStringLiteral("real.mpg"));
    const QString link = m_folder.file(QStringLiteral("link.mpg"));
    writeFile(real, "the album of last week");
    ASSERT_TRUE(QFile::link(real, link));
    MclRun run = vcdRun(QString());
    run.output = link;
    run.run();
    EXPECT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    EXPECT_EQ(typeOf(link), mode_t(S_IFLNK));
    EXPECT_EQ(decodedNumbers(real).size(), 40u);
}

TEST_F(MediaConverterErrors, AnUnreadablePictureStopsWithoutTouchingAnOlderFile) {
    QFile::remove(m_pictures[10]);                                            // missing
    // The picture starts with a PNG signature followed by junk, 18 bytes in all.
    writeFile(m_pictures[20], QByteArray("\x89PNG\r\n\x1a\nnot really", 18)); // damaged
    for (const int broken : {10, 20}) {
        SCOPED_TRACE(broken);
        MclRun run = vcdRun(QStringLiteral("album.mpg"));
        if (broken == 20)
            run.pictures[10] = m_pictures[9];
        writeFile(run.output, "the album of last week");
        run.run();
        EXPECT_EQ(run.result, MclErrorPicture);
        EXPECT_EQ(run.lastError, MclErrorPicture);
        ASSERT_EQ(run.errorTexts.size(), 1);
        EXPECT_TRUE(run.errorTexts[0].contains(m_pictures[broken])) << run.errorTexts[0].toStdString();
        EXPECT_TRUE(run.errorTexts[0].contains(QStringLiteral("picture %1").arg(broken)))
            << run.errorTexts[0].toStdString();
        // Pictures 0 to broken are each asked for once, and none after the failing one.
        EXPECT_EQ(run.videoFuncCalls, broken + 1); // nothing asked after the failure
        // The older file at the output name is unchanged.
        EXPECT_EQ(readFile(run.output), QByteArray("the album of last week"));
        EXPECT_FALSE(QFile::exists(run.output + QStringLiteral(".part")));
    }
}

TEST_F(MediaConverterErrors, SkipRepeatsThePreviousPictureAndRetryReadsAgain) {
    const QString late = m_pictures[10];
    const QByteArray picture = readFile(late);
    QFile::remove(late);
    struct ActionCase {
        const char* name;
        int action;
        int frameTen; // what frame 10 shows
    };
    for (const ActionCase& c :
         {ActionCase{"skip", MclActionSkip, 9}, ActionCase{"retry", MclActionRetry, 10}}) {
        SCOPED_TRACE(c.name);
        // The previous case's callback restored the picture, so it is removed again before each
        // run.
        QFile::remove(late);
        MclRun run = vcdRun(QStringLiteral("%1.mpg").arg(QLatin1String(c.name)));
        run.errorAction = c.action;
        // The error callback puts the picture back. Skip still shows picture 9 at frame 10, while
        // retry reads picture 10 again and now finds it.
        run.onError = [&](MclHandle, int, std::int32_t*) { writeFile(late, picture); }; // it turns up
        run.run();
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
        // Only one picture error appears, so a single retry was enough.
        EXPECT_EQ(run.errorCodes, std::vector<int>{MclErrorPicture});
        const std::vector<int> numbers = decodedNumbers(run.output);
        ASSERT_EQ(numbers.size(), 40u);
        EXPECT_EQ(numbers[9], 9);
        EXPECT_EQ(numbers[10], c.frameTen);
        EXPECT_EQ(numbers[11], 11);
    }
}

TEST_F(MediaConverterErrors, AnUnreadableAudioFileIsNamedAndStopsOrIsLeftOut) {
    const QString missing = m_folder.file(QStringLiteral("gone.mp3"));
    const QString notSound = m_folder.file(QStringLiteral("notes.mp3"));
    // A file of 4000 bytes of 'x' stands where an MP3 is expected, so it cannot be read as sound.
    writeFile(notSound, QByteArray(4000, 'x'));
    for (const QString& bad : {missing, notSound}) {
        SCOPED_TRACE(bad.toStdString());
        MclRun stopped = vcdRun(QStringLiteral("stopped.mpg"));
        // Here the bad file comes after a good one, and the run stops.
        stopped.audio = {m_music, bad};
        stopped.run();
        EXPECT_EQ(stopped.result, MclErrorAudio);
        ASSERT_EQ(stopped.errorTexts.size(), 1);
        EXPECT_TRUE(stopped.errorTexts[0].contains(bad)) << stopped.errorTexts[0].toStdString();
        EXPECT_EQ(stopped.videoFuncCalls, 1); // audio files are opened before encoding starts
        expectNoOutput(stopped.output);

        MclRun skipped = vcdRun(QStringLiteral("skipped.mpg"));
        // Here the bad file comes first and is skipped, so the good file must start at time zero.
        skipped.audio = {bad, m_music};
        skipped.errorAction = MclActionSkip;
        skipped.run();
        ASSERT_EQ(skipped.result, MclErrorNone) << skipped.lastErrorText.toStdString();
        const std::vector<float> sound = decodeSound(skipped.output, 44100);
        EXPECT_NEAR(frequency(sound, 44100, 0.1, 1.4), 440, 3); // the good file, from the start
    }
}

TEST_F(MediaConverterErrors, AbortFromACallbackFinishesAPlayableFileOfWhatWasHandedOver) {
    struct AbortCase {
        const char* name;
        int atPicture;   // abort in the video function of this picture, or
        bool inProgress; // in the first progress report of status 3
    };
    // Aborting in the video function of picture 30 keeps pictures 0–29, so the picture whose
    // callback aborted is not encoded.
    for (const AbortCase& c : {AbortCase{"video function", 30, false}, AbortCase{"progress", -1, true}}) {
        SCOPED_TRACE(c.name);
        MclRun run = vcdRun(QStringLiteral("aborted.mpg"));
        run.onVideoFunc = [&](MclHandle h, int picture) {
            if (picture == c.atPicture)
                MclAbort(h);
        };
        run.onProgress = [&](MclHandle h, int status) {
            if (c.inProgress && status == MclStatusConverting)
                MclAbort(h);
        };
        run.run();
        ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
        EXPECT_EQ(run.lastError, MclErrorNone);
        EXPECT_TRUE(run.errorCodes.empty());
        EXPECT_EQ(run.statuses.back(), MclStatusFinished);
        const std::vector<int> numbers = decodedNumbers(run.output);
        const int expected = c.inProgress ? 25 : 30; // the first report comes after 25 frames
        ASSERT_EQ(int(numbers.size()), expected);
        for (int i = 0; i < expected; ++i)
            EXPECT_EQ(numbers[size_t(i)], i);
        const Result<MediaProbe> probe = probeMediaFile(run.output);
        ASSERT_TRUE(probe.ok() && probe->audio && probe->video);
        // The sound ends within one 1152-sample audio frame (about 26 ms at 44.1 kHz), plus 2 ms,
        // of the last picture.
        EXPECT_NEAR(probe->audio->endSeconds, probe->video->endSeconds, 1152.0 / 44100 + 0.002);
        EXPECT_FALSE(QFile::exists(run.output + QStringLiteral(".part")));
    }
}

// The stop button of a production that converts off the window thread: MclAbort from another thread.
TEST_F(MediaConverterErrors, AbortFromAnotherThreadEndsTheRunWithAPlayableFile) {
    MclRun run = vcdRun(QStringLiteral("stopped_elsewhere.mpg"));
    std::promise<MclHandle> reached;
    std::promise<void> aborted;
    // The stopper thread waits for the handle and then aborts from its own thread.
    std::thread stopper([&] {
        MclAbort(reached.get_future().get());
        aborted.set_value();
    });
    // The callback for picture 12 hands over the handle and blocks until the abort has returned.
    // The abort therefore always lands during picture 12, and the file holds pictures 0–11. Each
    // future is fetched exactly once, which std::promise requires.
    run.onVideoFunc = [&](MclHandle h, int picture) {
        if (picture == 12) {
            reached.set_value(h);
            aborted.get_future().wait();
        }
    };
    run.run();
    stopper.join();
    ASSERT_EQ(run.result, MclErrorNone) << run.lastErrorText.toStdString();
    EXPECT_EQ(decodedNumbers(run.output), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(MediaConverterErrors, AbortBeforeTheFirstPictureWritesNothingAndAnIdleAbortDoesNotStick) {
    MclRun early = vcdRun(QStringLiteral("early.mpg"));
    // The abort comes in the very first video callback, so not one picture is handed over and no
    // file is written.
    early.onVideoFunc = [](MclHandle h, int) { MclAbort(h); };
    early.run();
    EXPECT_EQ(early.result, MclErrorNone);
    EXPECT_TRUE(early.errorCodes.empty());
    expectNoOutput(early.output);

    // A fresh converter that was aborted while idle must still convert all 10 pictures afterwards,
    // proving the abort did not carry over.
    MediaConverter converter;
    converter.abort(); // nothing running: ignored
    MclAbort(987654);  // no such converter: ignored, no error left behind
    EXPECT_EQ(MclGetError(), MclErrorNone);
    converter.setFormatPreset(MclPresetVcd, MclTvPal);
    converter.setVideoFileName(m_folder.file(QStringLiteral("later.mpg")));
    const QStringList pictures = m_pictures;
    // The source gives a file for indexes 0–9 and then reports that the list is finished.
    converter.setVideoSource([&](MclSource source, std::int32_t index) {
        if (index < 10)
            MclSourceSetFile(source, pictures[index].toUtf8().constData());
        else
            MclSourceFinished(source);
    });
    ASSERT_EQ(converter.convert(), MclErrorNone);
    EXPECT_EQ(decodedNumbers(m_folder.file(QStringLiteral("later.mpg"))).size(), 10u);
}

TEST_F(MediaConverterErrors, SettingsThatCannotWorkAreRefusedWithTheReason) {
    struct SettingsCase {
        const char* name;
        std::function<void(MediaConverter&)> set;
        const char* says;
    };
    const SettingsCase cases[] = {
        {"odd size", [](MediaConverter& c) { c.setVideoFormat(721, 576, 32); }, "721×576"},
        {"tiny size", [](MediaConverter& c) { c.setVideoFormat(8, 8, 32); }, "8×8"},
        {"unknown preset", [](MediaConverter& c) { c.setFormatPreset(7, MclTvPal); }, "preset 7"},
        {"unknown TV system", [](MediaConverter& c) { c.setFormatPreset(MclPresetDvd, 3); }, "TV system 3"},
        {"peak below average", [](MediaConverter& c) { c.setVideoBitRate(8000, 1, 4000); }, "4000"},
        {"unknown rate mode", [](MediaConverter& c) { c.setVideoBitRate(8000, 5, 0); }, "mode 5"},
        {"no output name", [](MediaConverter& c) { c.setVideoFileName(QString()); }, "no output file name"},
        {"unknown extension", [](MediaConverter& c) { c.setFormatPreset(MclPresetNone, MclTvPal); },
         "album.xyz"},
        {"sound-only extension for pictures",
         [](MediaConverter& c) {
             c.setFormatPreset(MclPresetNone, MclTvPal);
             c.setVideoFileName(QStringLiteral("/tmp/album.mp3"));
         },
         "sound only"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        MediaConverter converter;
        // Every case starts from working DVD PAL settings. With a preset set, the .xyz extension
        // causes no error of its own; only the "unknown extension" case, which clears the preset,
        // is expected to name it.
        converter.setFormatPreset(MclPresetDvd, MclTvPal);
        converter.setVideoFileName(m_folder.file(QStringLiteral("album.xyz")));
        const QString picture = m_pictures[0];
        converter.setVideoSource([&](MclSource source, std::int32_t index) {
            if (index < 3)
                MclSourceSetFile(source, picture.toUtf8().constData());
            else
                MclSourceFinished(source);
        });
        QStringList reported;
        // The message is read inside the error callback, while it still belongs to this failure.
        converter.setError([&](MclHandle, std::int32_t, std::int32_t*) {
            reported.append(QString::fromUtf8(MclGetErrorStr()));
        });
        c.set(converter);
        EXPECT_EQ(converter.convert(), MclErrorArgument);
        EXPECT_EQ(converter.errorCode(), MclErrorArgument);
        ASSERT_EQ(reported.size(), 1);
        EXPECT_TRUE(reported[0].contains(QString::fromUtf8(c.says))) << reported[0].toStdString();
        // Refused settings stop the run before any album file is created.
        EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("album.*")}).isEmpty());
    }
}

TEST(MclInterface, HandlesListsNamesAndTimeTexts) {
    // An unknown handle is refused, and the message names the number.
    EXPECT_EQ(MclConvert(424242), MclErrorHandle);
    EXPECT_EQ(MclGetError(), MclErrorHandle);
    EXPECT_TRUE(QString::fromUtf8(MclGetErrorStr()).contains(QStringLiteral("424242")));

    const MclList list = MclListCreate();
    // Each successful add returns the new entry's index.
    EXPECT_EQ(MclListAdd(list, "/photos/a.bmp", MclKindPicture, 0, 0), 0);
    EXPECT_EQ(MclListAdd(list, "/photos/b.bmp", MclKindPicture, 0, 0), 1);
    EXPECT_EQ(MclListAdd(list, "/music/x.mp3", 12, 0, 0), -1); // no such kind
    EXPECT_EQ(MclGetError(), MclErrorArgument);
    EXPECT_EQ(MclListAdd(list, "", MclKindPicture, 0, 0), -1);
    EXPECT_EQ(MclListGetCount(list), 2);
    EXPECT_EQ(MclListGetFrameCount(list), 2);
    EXPECT_EQ(MclListGetSampleCount(list), 0);

    char name[kMclNameSize];
    // The returned 14 is the length of "/photos/b.bmp" (13) plus its terminator.
    EXPECT_EQ(MclListGetName(list, 1, name), 14);
    EXPECT_STREQ(name, "/photos/b.bmp");
    // Index 2 is past the end, so it returns 0 and writes an empty name.
    EXPECT_EQ(MclListGetName(list, 2, name), 0);
    EXPECT_STREQ(name, "");
    char small[8] = "xxxxxxx";
    // An 8-byte buffer cannot hold 14 bytes. The call returns the size needed and writes an empty
    // string instead of a truncated name.
    EXPECT_EQ(MclListGetName(list, 0, small, int(sizeof small)), 14); // needs 14 bytes: not cut short
    EXPECT_STREQ(small, "");
    MclListFree(list);
    // After freeing, the handle is unknown: the count reads 0 and a handle error is set.
    EXPECT_EQ(MclListGetCount(list), 0);
    EXPECT_EQ(MclGetError(), MclErrorHandle);

    MclSourceSetFile(list, "/photos/a.bmp"); // no source callback runs
    EXPECT_EQ(MclGetError(), MclErrorHandle);

    const struct {
        double seconds;
        const char* text;
    } times[] = {
        {0, "00:00:00"}, {59.6, "00:01:00"}, {3661.4, "01:01:01"}, {360000, "100:00:00"}, {-1, "--:--:--"}};
    for (const auto& t : times) {
        char text[kMclTimeSize];
        MclMakeTimeStr(t.seconds, text);
        EXPECT_STREQ(text, t.text) << t.seconds;
    }
    char tiny[4];
    // Unlike names, a time text is cut to fit: a 4-byte buffer holds "01:" and the terminator.
    MclMakeTimeStr(3661, tiny, int(sizeof tiny));
    EXPECT_STREQ(tiny, "01:");
}

TEST_F(MediaConverterErrors, ConvertInsideItsOwnCallbackIsRefusedAndFreeInsideEndsTheRun) {
    MclRun run = vcdRun(QStringLiteral("nested.mpg"));
    int nested = -1;
    // At picture 5 a nested convert on the running handle is refused as busy. At picture 20
    // freeing the handle ends the run with pictures 0–19.
    run.onVideoFunc = [&](MclHandle h, int picture) {
        if (picture == 5)
            nested = MclConvert(h);
        if (picture == 20)
            MclFree(h); // the run ends as if aborted; the handle is gone afterwards
    };
    run.run();
    EXPECT_EQ(nested, MclErrorBusy);
    EXPECT_EQ(run.result, MclErrorNone);
    EXPECT_EQ(run.lastError, MclErrorNone); // the refused call does not stand for the run's own outcome
    EXPECT_EQ(decodedNumbers(run.output).size(), 20u);
}

} // namespace
