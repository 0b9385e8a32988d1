// Several orvane-cli runs at once on one program folder: each gives exactly what it gives alone, none
// writes into the program folder, and no run's scratch folder outlives it.
#include "media_fixtures.h"
#include "playback/album_fixture.h"
#include "support/cli_runner.h"
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace orvane;
using namespace orvane::test;

namespace {

// Every entry below a folder with its bytes' digest ("" for folders).
std::map<QString, QByteArray> snapshot(const QString& folder) {
    // Keys are paths relative to the folder, so two snapshots of the same folder compare by name.
    // The digest stays empty for folders and also for any file that cannot be opened.
    std::map<QString, QByteArray> entries;
    // Hidden and System make dot-files and special entries count as well, so a run that leaves a
    // hidden file in the program folder is still seen.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray digest;
        if (!it.fileInfo().isDir()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        }
        entries[QDir(folder).relativeFilePath(path)] = digest;
    }
    return entries;
}

// The entries added, removed or changed between two snapshots.
QStringList changedEntries(const std::map<QString, QByteArray>& before,
                           const std::map<QString, QByteArray>& after) {
    QStringList changed;
    // The first pass lists names that were added or whose digest changed, in the map's sorted
    // order. The second pass appends the removed names. The two passes never list the same name
    // twice.
    for (const auto& [name, digest] : after)
        if (auto it = before.find(name); it == before.end() || it->second != digest)
            changed.append(name);
    for (const auto& [name, digest] : before)
        if (!after.count(name))
            changed.append(name);
    return changed;
}

// Each test gets a fresh program folder holding the fixture album (templates of 30 and 40 frames).
// A second photo set, the song and the lyric sit in elsewhere, outside the program folder, so any
// change to the program folder can only come from orvane-cli. cache becomes every run's
// XDG_CACHE_HOME, and runs is the orvane folder inside it, where the run-* scratch folders appear.
class ConcurrentRuns : public ::testing::Test {
protected:
    void SetUp() override {
        FixtureAlbum album;
        // ASSERT_NO_FATAL_FAILURE ends SetUp when building the album fails, so no test runs on
        // half a fixture.
        ASSERT_NO_FATAL_FAILURE(buildFixtureAlbum(album, program.path(), {30, 40}));
        photosA = album.photos;
        const QDir other(elsewhere.path());
        photosB = {writePicture(other.filePath(QStringLiteral("b0.jpg")), QSize(400, 300), Qt::blue),
                   writePicture(other.filePath(QStringLiteral("b1.jpg")), QSize(400, 300), Qt::yellow)};
        song = other.filePath(QStringLiteral("歌.mp3"));
        writeToneMp3(song, 3.0, 440);
        lyric = other.filePath(QStringLiteral("歌.lrc"));
        writeFile(lyric, "[00:01.00]第一句\n[00:02.00]第二句\n");
        runs = cache.path() + QStringLiteral("/orvane");
    }

    // args is taken by value, so appending --program-dir leaves the caller's list untouched.
    QStringList withProgram(QStringList args) const {
        return args << QStringLiteral("--program-dir") << program.path();
    }

    // Every album is a VCD at 320x176 with --sd, the song, the lyric and a seed. extra goes before
    // the photos. The comparisons below rely on the same seed and photos giving identical output.
    QStringList makeArgs(const QString& outDir, const QString& seed, const QStringList& photos,
                         const QStringList& extra = {}) const {
        return withProgram({QStringLiteral("make"), QStringLiteral("--type"), QStringLiteral("VCD"),
                            QStringLiteral("--name"), QStringLiteral("相册"), QStringLiteral("-o"), outDir,
                            QStringLiteral("--size"), QStringLiteral("320x176"), QStringLiteral("--sd"),
                            QStringLiteral("--music"), song, QStringLiteral("--lyrics"), lyric,
                            QStringLiteral("--seed"), seed, QStringLiteral("--yes")}) +
               extra + photos;
    }

    // Returns once the process has started, without waiting for it; each result must later go
    // through finish. XDG_CACHE_HOME points at the test's own cache, so the scratch folders of all
    // runs land where leftRuns and runFolderOf look.
    std::unique_ptr<QProcess> start(const QStringList& args) const {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), cache.path());
        process->setProcessEnvironment(environment);
        process->start(binaryFolder() + QStringLiteral("/orvane-cli"), args);
        EXPECT_TRUE(process->waitForStarted());
        return process;
    }

    static CliRun finish(QProcess& process) {
        // Waits up to five minutes. A crash or a signal maps the exit code to -1, so such a run
        // never passes a check for exit code 0.
        EXPECT_TRUE(process.waitForFinished(300000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // A serial run: start, then wait. The temporary process lives until the whole expression,
    // including finish, has been evaluated.
    CliRun run(const QStringList& args) const { return finish(*start(args)); }

    QString outDir(const QString& name) const {
        const QString dir = elsewhere.path() + QLatin1Char('/') + name;
        // mkpath also succeeds when the folder already exists, so calling outDir again with the
        // same name gives the same folder. The dry-run check relies on this.
        QDir().mkpath(dir);
        return dir;
    }

    // The run folders left below the cache.
    QStringList leftRuns() const {
        // Only folders matching run-* count. An empty list means every run cleaned up after
        // itself.
        return QDir(runs).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    }

    // Waits until the run of `pid` has made its folder; "" when it never does.
    QString runFolderOf(qint64 pid) const {
        // Polls every 5 ms for up to 30 s for a folder named run-<pid>-*. This lets a test signal
        // a run only once its folder exists.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            const QStringList found = QDir(runs).entryList({QStringLiteral("run-%1-*").arg(pid)},
                                                           QDir::Dirs | QDir::NoDotAndDotDot);
            if (!found.isEmpty())
                return runs + QLatin1Char('/') + found.front();
            QThread::msleep(5);
        }
        return {};
    }

    TempProgramFolder program;
    QTemporaryDir elsewhere;
    QTemporaryDir cache;
    QString runs;
    QStringList photosA;
    QStringList photosB;
    QString song;
    QString lyric;
};

// The album's printed run without the output folder, and its decoded frames.
struct MadeAlbum {
    int exitCode = -1;
    QString out;
    std::vector<QImage> frames;
};

MadeAlbum madeAlbum(const CliRun& run, const QString& outDir) {
    // Each output folder is replaced by OUT, so runs into different folders print the same text.
    // For example, elsewhere/round-2/相册.mpg becomes OUT/相册.mpg.
    QStringList lines = QString(run.out).replace(outDir, QStringLiteral("OUT")).split(QLatin1Char('\n'));
    // Progress lines and how long it took differ from run to run.
    lines.removeIf([](const QString& line) {
        return line.startsWith(QStringLiteral("用时\t")) || line.startsWith(QStringLiteral("Frame: ")) ||
               line.startsWith(QStringLiteral("Processing time: "));
    });
    MadeAlbum made{run.exitCode, lines.join(QLatin1Char('\n')), {}};
    // The file name comes from --name 相册 in makeArgs plus .mpg.
    made.frames = decodeFrames(outDir + QStringLiteral("/相册.mpg"));
    return made;
}

void expectSameAlbum(const MadeAlbum& made, const MadeAlbum& alone, const char* what) {
    EXPECT_EQ(made.exitCode, 0) << what;
    EXPECT_EQ(made.out, alone.out) << what;
    // The counts are asserted first, so indexing alone.frames in the loop stays in range. The
    // assert inside the loop stops at the first differing frame instead of reporting them all.
    ASSERT_EQ(made.frames.size(), alone.frames.size()) << what;
    for (std::size_t i = 0; i < made.frames.size(); ++i)
        ASSERT_TRUE(made.frames[i] == alone.frames[i]) << what << ": frame " << i;
}

TEST_F(ConcurrentRuns, RunsAtOnceGiveWhatEachGivesAloneAndLeaveTheProgramFolderAsItWas) {
    // Taken before any run, so the final comparison covers every run in the test.
    const std::map<QString, QByteArray> before = snapshot(program.path());
    const QStringList templates = withProgram({QStringLiteral("templates")});
    const QStringList plan = withProgram(
        QStringList{QStringLiteral("plan"), QStringLiteral("--seed"), QStringLiteral("5")} + photosA);
    // Uses the same seed 11 and the same photos as album A, so its printed plan matches what the
    // real run makes.
    const QStringList dryRun =
        makeArgs(outDir(QStringLiteral("dry")), QStringLiteral("11"), photosA, {QStringLiteral("--dry-run")});

    // Alone, one after the other.
    const CliRun templatesAlone = run(templates);
    ASSERT_EQ(templatesAlone.exitCode, 0) << templatesAlone.err.toStdString();
    const CliRun planAlone = run(plan);
    ASSERT_EQ(planAlone.exitCode, 0) << planAlone.err.toStdString();
    const CliRun dryRunAlone = run(dryRun);
    ASSERT_EQ(dryRunAlone.exitCode, 0) << dryRunAlone.err.toStdString();
    // Neither the listing nor the dry run writes anything into the program folder.
    EXPECT_EQ(changedEntries(before, snapshot(program.path())), QStringList());
    // outDir recreates nothing new here: it returns the same dry folder, which must still be empty
    // after the dry run.
    EXPECT_TRUE(QDir(outDir(QStringLiteral("dry"))).isEmpty());
    const QString aloneA = outDir(QStringLiteral("alone-a"));
    const MadeAlbum albumA = madeAlbum(run(makeArgs(aloneA, QStringLiteral("11"), photosA)), aloneA);
    ASSERT_EQ(albumA.exitCode, 0);
    // 220 frames: the 30 and 40 template frames plus the ending, at 25 frames a second.
    ASSERT_EQ(albumA.frames.size(), 220u);
    const QString aloneB = outDir(QStringLiteral("alone-b"));
    const MadeAlbum albumB = madeAlbum(run(makeArgs(aloneB, QStringLiteral("12"), photosB)), aloneB);
    ASSERT_EQ(albumB.exitCode, 0);
    ASSERT_EQ(albumB.frames.size(), 220u);
    // The two albums differ, so a photo of one inside the other shows.
    ASSERT_FALSE(albumA.frames[10] == albumB.frames[10]);

    // Four kinds of run at once, five times over.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        // Each round gets its own output folder, so an album is never compared against another
        // round's file.
        const QString out = outDir(QStringLiteral("round-%1").arg(round));
        auto listing = start(templates);
        auto planning = start(plan);
        auto dry = start(dryRun);
        auto making = start(makeArgs(out, QStringLiteral("11"), photosA));
        const CliRun listed = finish(*listing);
        EXPECT_EQ(listed.exitCode, 0);
        EXPECT_EQ(listed.out, templatesAlone.out);
        const CliRun planned = finish(*planning);
        EXPECT_EQ(planned.exitCode, 0);
        EXPECT_EQ(planned.out, planAlone.out);
        const CliRun dried = finish(*dry);
        EXPECT_EQ(dried.exitCode, 0);
        EXPECT_EQ(dried.out, dryRunAlone.out);
        expectSameAlbum(madeAlbum(finish(*making), out), albumA, "album A beside the other runs");
    }

    // Two albums of different photos at once.
    const QString outA = outDir(QStringLiteral("both-a"));
    const QString outB = outDir(QStringLiteral("both-b"));
    // Different seeds and photos make the two albums differ, so output mixed from the other album
    // would show in the frame comparison.
    auto makingA = start(makeArgs(outA, QStringLiteral("11"), photosA));
    auto makingB = start(makeArgs(outB, QStringLiteral("12"), photosB));
    const CliRun madeA = finish(*makingA);
    const CliRun madeB = finish(*makingB);
    expectSameAlbum(madeAlbum(madeA, outA), albumA, "album A beside album B");
    expectSameAlbum(madeAlbum(madeB, outB), albumB, "album B beside album A");

    // Checked after every concurrent run: the program folder is byte for byte as it was, and no
    // run-* folder is left.
    EXPECT_EQ(changedEntries(before, snapshot(program.path())), QStringList());
    EXPECT_EQ(leftRuns(), QStringList());
}

TEST_F(ConcurrentRuns, AnEndedRunsFolderGoesWithItOrWithTheNextRun) {
    const QString out = outDir(QStringLiteral("out"));
    // Ended by SIGTERM (or Ctrl+C): the run removes its own folder on the way out.
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "SIGKILL" : "SIGTERM");
        // Both iterations write into the same out folder, since neither run is expected to finish.
        auto making = start(makeArgs(out, QStringLiteral("11"), photosA));
        // Waits until the run has made its folder, so the signal always arrives after the folder
        // exists.
        const QString folder = runFolderOf(making->processId());
        ASSERT_FALSE(folder.isEmpty());
        // On Unix, QProcess::kill sends SIGKILL and terminate sends SIGTERM.
        if (kill)
            making->kill();
        else
            making->terminate();
        ASSERT_TRUE(making->waitForFinished(30000));
        // SIGTERM while the album is made is its stop button (exit 143); before that it ends the run.
        if (kill)
            EXPECT_EQ(making->exitStatus(), QProcess::CrashExit);
        else
            EXPECT_TRUE(making->exitStatus() == QProcess::CrashExit || making->exitCode() == 143);
        // A killed run cannot clean up; the next run removes what it left.
        EXPECT_EQ(QFileInfo::exists(folder), kill);
        // Any command serves as the next run; here the templates listing is enough to remove a
        // folder left by a killed run.
        const CliRun next = run(withProgram({QStringLiteral("templates")}));
        EXPECT_EQ(next.exitCode, 0);
        EXPECT_FALSE(QFileInfo::exists(folder));
    }
    // A production that fails ends its run as cleanly: no folder is left.
    const CliRun failed =
        run(makeArgs(elsewhere.path() + QStringLiteral("/missing/folder"), QStringLiteral("11"), photosA));
    EXPECT_EQ(failed.exitCode, 1) << failed.err.toStdString();
    EXPECT_EQ(leftRuns(), QStringList());
}

} // namespace
