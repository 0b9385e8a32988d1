// Production's failure paths through orvane-cli make, on a short fixture album (two templates of 200
// frames and the ending): stop signals and a kill while the frames are made, inputs changed meanwhile, a
// read-only save folder, a full disk and a damaged photo.
#include "media_fixtures.h"
#include "playback/album_fixture.h"
#include "production/media_probe.h"
#include "production/production_texts.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvane;
using namespace orvane::test;

namespace {

// Runs the orvane-cli binary as a child QProcess against a fixture album that SetUp builds, and
// checks what each failure leaves behind. XDG_CACHE_HOME points at a temporary folder of the
// test's own, so the run's "run-*" scratch folders can be listed afterwards. Most cases follow the
// same path: copy the inputs with copyInputs, build arguments with makeArgs, start the process,
// wait for the first "Frame: " line before interfering (a signal or a changed file), then collect
// the exit code and output with finish. SmallDisk supplies a tmpfs for the read-only and full-disk
// cases, and each has a fallback for when mounting fails. kTotalFrames is the frame count of a
// complete album, used to judge partial files and finished ones.
constexpr int kTotalFrames = 200 + 200 + 150;

// A small file system of its own (tmpfs) while it lives; needs the right to mount (root, as in CI).
class SmallDisk {
public:
    // m_mounted is true only when the temporary folder exists and mount() returns 0, so callers
    // can test mounted() and fall back. `size` goes verbatim into the tmpfs size option, e.g. "4m"
    // gives "size=4m".
    SmallDisk(const char* size, bool readOnly) {
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = m_dir.isValid() && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                                               readOnly ? MS_RDONLY : 0, options.constData()) == 0;
    }
    // MNT_DETACH detaches the mount even if files on it are still open. This body runs before
    // m_dir's destructor removes the folder, so the folder is unmounted first.
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The JPEG's frame header made to claim `size`: the data holds far less than it says.
QByteArray withClaimedSize(QByteArray jpeg, QSize size) {
    // Walks JPEG segments, starting after the 2-byte start-of-image marker. Each segment is a
    // 2-byte marker followed by a big-endian length that counts the length bytes but not the
    // marker, so the next segment starts at at + 2 + length. The bound at + 9 < size keeps indices
    // up to at + 8 inside the data.
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const auto marker = quint8(jpeg[at + 1]);
        const int length = (quint8(jpeg[at + 2]) << 8) | quint8(jpeg[at + 3]);
        // 0xC0, 0xC1 and 0xC2 are the baseline, extended and progressive frame headers. Only the
        // first one found is rewritten.
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // The frame header holds precision at at + 4, then height at at + 5..6 and width at at
            // + 7..8, both big-endian. For 4000 × 3000, height 3000 = 0x0BB8 is written as 0x0B,
            // 0xB8 and width 4000 = 0x0FA0 as 0x0F, 0xA0.
            jpeg[at + 5] = char(size.height() >> 8);
            jpeg[at + 6] = char(size.height() & 0xFF);
            jpeg[at + 7] = char(size.width() >> 8);
            jpeg[at + 8] = char(size.width() & 0xFF);
            return jpeg;
        }
        at += 2 + length;
    }
    // When no frame header is found, the test fails but the bytes are still returned unchanged.
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

QStringList entries(const QString& folder) {
    // Hidden entries are included, so a leftover dot-file also makes a comparison fail. The sort
    // by name keeps comparisons with fixed lists stable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

class ProductionFailures : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureAlbum album;
        // A fatal failure here stops SetUp and the test body does not run.
        ASSERT_NO_FATAL_FAILURE(buildFixtureAlbum(album, program.path(), {200, 200}));
        photos = album.photos;
        song = program.file(QStringLiteral("歌.mp3"));
        writeToneMp3(song, 3.0, 440);
        // This is where the run's scratch folders are looked for, given the XDG_CACHE_HOME that
        // start() sets.
        runs = cache.path() + QStringLiteral("/orvane");
    }

    // The photos and the song copied into a folder of their own, for a run that may change them.
    struct Inputs {
        QStringList photos;
        QString song;
    };
    // Each case needs its own name, because QFile::copy does not overwrite an existing file:
    // reusing a name would keep whatever an earlier case changed.
    Inputs copyInputs(const QString& name) const {
        const QString folder = elsewhere.path() + QStringLiteral("/in-") + name;
        QDir().mkpath(folder);
        Inputs inputs;
        for (const QString& photo : photos) {
            inputs.photos.append(folder + QLatin1Char('/') + QFileInfo(photo).fileName());
            QFile::copy(photo, inputs.photos.back());
        }
        inputs.song = folder + QStringLiteral("/歌.mp3");
        QFile::copy(song, inputs.song);
        return inputs;
    }

    // A separate output folder per case lets entries() see only that run's files.
    QString outDir(const QString& name) const {
        const QString dir = elsewhere.path() + QStringLiteral("/out-") + name;
        QDir().mkpath(dir);
        return dir;
    }

    // The fixed seed and --yes keep runs repeatable without prompts. The photos go last as
    // positional arguments, and the name 相册 is why outputs are expected as 相册.mpg.
    QStringList makeArgs(const QString& out, const Inputs& inputs) const {
        return QStringList{QStringLiteral("make"),   QStringLiteral("--program-dir"), program.path(),
                           QStringLiteral("--type"), QStringLiteral("VCD"),           QStringLiteral("--name"),
                           QStringLiteral("相册"),   QStringLiteral("-o"),            out,
                           QStringLiteral("--size"), QStringLiteral("320x176"),       QStringLiteral("--sd"),
                           QStringLiteral("--music"), inputs.song,                    QStringLiteral("--seed"),
                           QStringLiteral("3"),      QStringLiteral("--yes")} +
               inputs.photos;
    }

    std::unique_ptr<QProcess> start(const QStringList& args,
                                    const QProcessEnvironment& extra = QProcessEnvironment()) const {
        auto process = std::make_unique<QProcess>();
        // Starts from the system environment and adds the cache folder. The keys in `extra` are
        // inserted last, so they override both.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        process->setProcessEnvironment(environment);
        process->start(binaryFolder() + QStringLiteral("/orvane-cli"), args);
        // An EXPECT, not an ASSERT, because the function returns a value; a failed start still
        // hands back the process, and later waits on it fail.
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    // Reads the run's output into `out` until `text` shows (true) or the run ends.
    static bool waitForOutput(QProcess& process, QString& out, const QString& text) {
        QElapsedTimer clock;
        clock.start();
        // Polls in 50 ms steps for up to 120 s and stops early once the process has ended. Text
        // may arrive split across reads, so the whole accumulated string is searched. What this
        // reads is consumed, so callers pass it to finish as printedBefore.
        while (!out.contains(text) && clock.elapsed() < 120000) {
            if (process.state() == QProcess::NotRunning)
                break;
            process.waitForReadyRead(50);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        return out.contains(text);
    }

    // The run's end: exit code (-1 when a signal ended it), everything it printed.
    static CliRun finish(QProcess& process, const QString& printedBefore = QString()) {
        // Waits up to 300 s. A run ended by a signal has a CrashExit status, so it reports -1
        // instead of an exit code. stderr is read only here, all at once.
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                printedBefore + QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    QStringList leftRuns() const {
        return QDir(runs).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    TempProgramFolder program;
    QTemporaryDir elsewhere;
    QTemporaryDir cache;
    QString runs;
    QStringList photos;
    QString song;
};

// The message stands as a line of the [log] section and again in [messages].
void expectInLogAndMessages(const CliRun& run, const QString& message) {
    // Both section headers must be present, with [messages] after [log]. The message, followed by
    // a newline, is searched from the [log] header onward and again in the text from the
    // [messages] header.
    const qsizetype log = run.out.indexOf(QStringLiteral("[log]\n"));
    const qsizetype messages = run.out.indexOf(QStringLiteral("[messages]\n"));
    ASSERT_GE(log, 0) << run.out.toStdString();
    ASSERT_GT(messages, log) << run.out.toStdString();
    EXPECT_GT(run.out.indexOf(message + QLatin1Char('\n'), log), log) << run.out.toStdString();
    EXPECT_TRUE(run.out.mid(messages).contains(message + QLatin1Char('\n'))) << run.out.toStdString();
}

TEST_F(ProductionFailures, StopSignalsKeepAPlayablePartialFileAndAKillLeavesOnlyThePartFile) {
    struct Case {
        const char* what;
        int signal;
        int exitCode; // -1: ended by the signal
    };
    // The expected codes are 128 plus the signal number: SIGINT 2 gives 130, SIGTERM 15 gives 143
    // and SIGHUP 1 gives 129. SIGKILL cannot be caught, so that run ends by the signal.
    const Case cases[] = {{"ctrl-c", SIGINT, 130}, {"sigterm", SIGTERM, 143}, {"hangup", SIGHUP, 129},
                          {"sigkill", SIGKILL, -1}};
    // One copy of the inputs serves all four cases, since none of them changes it.
    const Inputs inputs = copyInputs(QStringLiteral("signals"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString out = outDir(QString::fromLatin1(c.what));
        auto making = start(makeArgs(out, inputs));
        QString printed;
        // Waiting for the first frame line makes the signal arrive while frames are being made.
        ASSERT_TRUE(waitForOutput(*making, printed, QStringLiteral("Frame: "))) << printed.toStdString();
        ::kill(pid_t(making->processId()), c.signal);
        const CliRun run = finish(*making, printed);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const QString partial = out + QStringLiteral("/相册-未完成.mpg");
        // After a kill only the ".part" file is left. The following run into the same folder under
        // the same name must finish and leave just 相册.mpg.
        if (c.signal == SIGKILL) {
            EXPECT_EQ(entries(out), QStringList{QStringLiteral("相册-未完成.mpg.part")});
            // The next run of that name writes over it and leaves the album alone.
            const CliRun next = finish(*start(makeArgs(out, inputs)));
            EXPECT_EQ(next.exitCode, 0) << next.err.toStdString();
            EXPECT_EQ(entries(out), QStringList{QStringLiteral("相册.mpg")});
        } else {
            // A caught stop signal prints baoliuWeiwancheng with the partial file's path.
            EXPECT_TRUE(run.out.contains(production_text::baoliuWeiwancheng.arg(partial)))
                << run.out.toStdString();
            EXPECT_EQ(entries(out), QStringList{QStringLiteral("相册-未完成.mpg")});
            // The partial file must probe as video holding between 1 and kTotalFrames − 1 frames,
            // and every frame the probe counts must decode.
            const Result<MediaProbe> probe = probeMediaFile(partial);
            ASSERT_TRUE(probe.ok()) << probe.error().toStdString();
            ASSERT_TRUE(probe->video.has_value());
            EXPECT_GT(probe->video->frames, 0);
            EXPECT_LT(probe->video->frames, kTotalFrames);
            EXPECT_EQ(decodeFrames(partial).size(), size_t(probe->video->frames));
        }
        // The run's scratch folder went with it (or with the next run, after a kill).
        EXPECT_EQ(leftRuns(), QStringList());
    }
}

TEST_F(ProductionFailures, PhotosAndSongsChangedWhileTheFramesAreMadeDoNotSpoilTheAlbum) {
    struct Case {
        const char* what;
        std::function<void(const Inputs&)> change;
    };
    // Each change acts on the case's own copy, made by copyInputs with the case name.
    const Case cases[] = {
        {"photo-deleted", [](const Inputs& in) { EXPECT_TRUE(QFile::remove(in.photos[0])); }},
        {"photo-truncated", [](const Inputs& in) { EXPECT_TRUE(QFile::resize(in.photos[1], 100)); }},
        {"song-deleted", [](const Inputs& in) { EXPECT_TRUE(QFile::remove(in.song)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Inputs inputs = copyInputs(QString::fromLatin1(c.what));
        const QString out = outDir(QString::fromLatin1(c.what));
        auto making = start(makeArgs(out, inputs));
        QString printed;
        ASSERT_TRUE(waitForOutput(*making, printed, QStringLiteral("Frame: "))) << printed.toStdString();
        // The change happens after the first frame line, so the run has already started reading
        // its inputs.
        c.change(inputs);
        const CliRun run = finish(*making, printed);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(entries(out), QStringList{QStringLiteral("相册.mpg")});
        const Result<MediaProbe> probe = probeMediaFile(out + QStringLiteral("/相册.mpg"));
        ASSERT_TRUE(probe.ok()) << probe.error().toStdString();
        ASSERT_TRUE(probe->video.has_value() && probe->audio.has_value());
        // The album still holds every frame. The audio must span kTotalFrames / 25 = 550 / 25 = 22
        // s within 0.15 s.
        EXPECT_EQ(probe->video->frames, kTotalFrames);
        EXPECT_NEAR(probe->audio->endSeconds - probe->audio->startSeconds, kTotalFrames / 25.0, 0.15);
    }
}

TEST_F(ProductionFailures, AReadOnlySaveFolderIsRefusedBeforeAnythingIsMade) {
    // The tmpfs is mounted with MS_RDONLY, so even root cannot write into it.
    SmallDisk disk("1m", true);
    QTemporaryDir locked;
    QString folder = disk.path();
    // Without a mount, a chmod to 0555 stands in. That does not stop root, so root skips the test
    // instead.
    if (!disk.mounted()) {
        if (::geteuid() == 0)
            GTEST_SKIP() << "no tmpfs can be mounted here, and root writes into any folder";
        folder = locked.path();
        ::chmod(QFile::encodeName(folder).constData(), 0555);
    }
    const CliRun run = finish(*start(makeArgs(folder, copyInputs(QStringLiteral("read-only")))));
    EXPECT_EQ(run.exitCode, 1);
    // The refusal names the folder with a trailing slash, and no [log] section means nothing was
    // produced.
    EXPECT_TRUE(run.err.contains(production_text::wufaXieru.arg(folder + QLatin1Char('/'))))
        << run.err.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("[log]"))) << run.out.toStdString();
    EXPECT_EQ(entries(folder), QStringList());
    ::chmod(QFile::encodeName(locked.path()).constData(), 0700);
}

TEST_F(ProductionFailures, AFullDiskIsNamedInTheUsersWordsAndLeavesNothingThatLooksComplete) {
    // A 4 MB disk holding another file already: the album's first second fits, the rest does not. Where
    // nothing can be mounted, write() itself runs out of room below the folder.
    constexpr int kRoomLeft = 160 * 1024;
    SmallDisk disk("4m", false);
    QTemporaryDir fallback;
    QProcessEnvironment environment;
    QString folder = disk.path();
    QStringList others;
    if (disk.mounted()) {
        writeFile(folder + QStringLiteral("/其他文件"), QByteArray(4 * 1024 * 1024 - kRoomLeft, 'x'));
        // The filler is expected to survive, so the final listing is compared against it.
        others.append(QStringLiteral("其他文件"));
    } else {
        folder = fallback.path();
        // The preload library is looked for in the folder of the running test executable. It gets
        // the folder and the byte limit through environment variables that start() passes on.
        const QString preload = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                                QStringLiteral("/orvane_full_disk.so");
        ASSERT_TRUE(QFileInfo::exists(preload)) << preload.toStdString();
        environment.insert(QStringLiteral("LD_PRELOAD"), preload);
        environment.insert(QStringLiteral("ORVANE_FULL_DISK_FOLDER"), folder);
        environment.insert(QStringLiteral("ORVANE_FULL_DISK_BYTES"), QString::number(kRoomLeft));
    }
    const CliRun run = finish(*start(makeArgs(folder, copyInputs(QStringLiteral("full"))), environment));
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString message = production_text::cipanBuzu.arg(folder);
    expectInLogAndMessages(run, message);
    // The message appears exactly once on stderr.
    EXPECT_EQ(run.err.count(message), 1) << run.err.toStdString();
    // Neither the album nor a partial file of it is left.
    EXPECT_EQ(entries(folder), others);
}

TEST_F(ProductionFailures, ADamagedPhotoIsNamedInTheLogAndTheMessagesAndDrawnAsFarAsItReads) {
    const Inputs inputs = copyInputs(QStringLiteral("damaged"));
    // The header claims ten times the size its data holds: the decoder runs out of data early.
    writeFile(inputs.photos[0], withClaimedSize(readFile(inputs.photos[0]), QSize(4000, 3000)));
    const QString out = outDir(QStringLiteral("damaged"));
    const CliRun run = finish(*start(makeArgs(out, inputs)));
    // A damaged photo does not fail the run: it exits 0 and names that photo by its
    // zhaopianSunhuai message.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString message = production_text::zhaopianSunhuai.arg(inputs.photos[0]);
    expectInLogAndMessages(run, message);
    // Only the damaged photo is named; the album is made whole.
    EXPECT_FALSE(run.out.contains(inputs.photos[1])) << run.out.toStdString();
    EXPECT_EQ(entries(out), QStringList{QStringLiteral("相册.mpg")});
}

} // namespace
