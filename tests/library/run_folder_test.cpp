#include "library/library_paths.h"
#include "library/run_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace orvane {
namespace {

// A child process that exists (or existed) while the test looks at folders.
struct Child {
    pid_t pid = -1;
    int toParent = -1; // the child writes one line when ready
    int toChild = -1;  // closing it ends a waiting child
};

// Forks a child that runs `work` with a pipe to report a line, then waits until the parent lets go.
template <typename Work> Child forkChild(Work work) {
    int up[2];
    int down[2];
    EXPECT_EQ(::pipe(up), 0);
    EXPECT_EQ(::pipe(down), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(up[0]);
        ::close(down[1]);
        const QByteArray line = work().toUtf8() + '\n';
        if (::write(up[1], line.constData(), size_t(line.size())) < 0)
            ::_exit(3);
        char byte = 0;
        while (::read(down[0], &byte, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(up[1]);
    ::close(down[0]);
    return {pid, up[0], down[1]};
}

QString readLine(const Child& child) {
    QByteArray line;
    char byte = 0;
    while (::read(child.toParent, &byte, 1) == 1 && byte != '\n')
        line += byte;
    return QString::fromUtf8(line);
}

// Ends a child: by the signal when one is given (waiting up to ten seconds for it to take effect), else by
// letting it go on from its wait. The result is its wait status.
int endChild(Child& child, int signalNumber = 0) {
    int status = 0;
    bool reaped = false;
    if (signalNumber) {
        ::kill(child.pid, signalNumber);
        for (int i = 0; i < 1000 && !reaped; ++i) {
            reaped = ::waitpid(child.pid, &status, WNOHANG) == child.pid;
            if (!reaped)
                ::usleep(10000);
        }
    }
    ::close(child.toChild);
    ::close(child.toParent);
    if (!reaped)
        ::waitpid(child.pid, &status, 0);
    return status;
}

// A process number that belonged to a process which has ended.
qint64 endedPid() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

QString makeRunFolder(const QString& runs, qint64 pid, const char* suffix) {
    const QString folder = runs + QStringLiteral("/run-%1-%2").arg(pid).arg(QLatin1String(suffix));
    EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/vevevev/wj_y_l/wj_y_l")));
    return folder;
}

TEST(RunFolder, IsOneLockedFolderPerRunBelowTheUsersCache) {
    const QString first = RunFolder::path();
    EXPECT_EQ(QFileInfo(first).absolutePath(), RunFolder::runsFolder());
    if (qEnvironmentVariableIsSet("XDG_CACHE_HOME")) {
        EXPECT_EQ(RunFolder::runsFolder(),
                  qEnvironmentVariable("XDG_CACHE_HOME") + QStringLiteral("/orvane"));
    }
    EXPECT_TRUE(QFileInfo(first).fileName().startsWith(QStringLiteral("run-%1-").arg(::getpid())));
    EXPECT_TRUE(QFileInfo::exists(first + QLatin1Char('/') + RunFolder::lockFileName()));
    EXPECT_EQ(RunFolder::path(), first);

    // The scratch folders keep their names below the run's folder; the library stays where it is.
    const LibraryPaths paths(QStringLiteral("/opt/studio"));
    EXPECT_EQ(paths.workFolder(), first + QStringLiteral("/vevevev/wj_0_or_2/wjj_00_j_y"));
    EXPECT_EQ(paths.previewTree(), first + QStringLiteral("/vevevev/wj_y_l"));
    EXPECT_EQ(paths.transparencyMovieCopy(2),
              first + QStringLiteral("/vevevev/wj_0_or_5_5/wj_0_or_5_5_d_2.rar"));
    EXPECT_EQ(paths.templateMovieFolder(), QStringLiteral("/opt/studio/vevevev/wj_0_or_2/wjj_02"));
    for (const QString& file : paths.leftoverFiles())
        EXPECT_TRUE(file.startsWith(first)) << file.toStdString();

    // The end of a run removes everything in it; a later use makes a new folder.
    ASSERT_TRUE(QDir().mkpath(paths.previewTree() + QStringLiteral("/wj_y_l/pic")));
    RunFolder::finish();
    EXPECT_FALSE(QFileInfo::exists(first));
    const QString second = RunFolder::path();
    EXPECT_NE(second, first);
    EXPECT_TRUE(QFileInfo::exists(second));
    RunFolder::finish();
}

TEST(RunFolder, RemovesTheFoldersOfRunsThatAreGoneAndNeverALiveOne) {
    QTemporaryDir runs;
    ASSERT_TRUE(runs.isValid());
    const QString runsPath = runs.path();

    // A run that ended without cleaning up: its lock file is left, its process is gone.
    Child crashed = forkChild([&] {
        const QString folder = makeRunFolder(runsPath, ::getpid(), "crashed");
        auto* lock = new QLockFile(folder + QLatin1Char('/') + RunFolder::lockFileName());
        return QString::number(lock->tryLock(0));
    });
    EXPECT_EQ(readLine(crashed), QStringLiteral("1"));
    const QString crashedFolder = runsPath + QStringLiteral("/run-%1-crashed").arg(crashed.pid);
    endChild(crashed, SIGKILL);

    // A live run holds its lock.
    Child live = forkChild([&] {
        const QString folder = makeRunFolder(runsPath, ::getpid(), "live");
        auto* lock = new QLockFile(folder + QLatin1Char('/') + RunFolder::lockFileName());
        lock->setStaleLockTime(0);
        return QString::number(lock->tryLock(0));
    });
    EXPECT_EQ(readLine(live), QStringLiteral("1"));
    const QString liveFolder = runsPath + QStringLiteral("/run-%1-live").arg(live.pid);

    // A live process holding the lock of a folder whose named process is gone (another pid namespace).
    const QString lentFolder = makeRunFolder(runsPath, endedPid(), "lent");
    Child lender = forkChild([&] {
        auto* lock = new QLockFile(lentFolder + QLatin1Char('/') + RunFolder::lockFileName());
        lock->setStaleLockTime(0);
        return QString::number(lock->tryLock(0));
    });
    EXPECT_EQ(readLine(lender), QStringLiteral("1"));

    const struct {
        const char* what;
        QString folder;
        bool removed;
    } cases[] = {
        {"killed run with its lock left", crashedFolder, true},
        {"gone run that never took its lock", makeRunFolder(runsPath, endedPid(), "unlocked"), true},
        {"live run", liveFolder, false},
        {"live process without its lock yet", makeRunFolder(runsPath, ::getpid(), "starting"), false},
        {"lock held by another live process", lentFolder, false},
        {"name without a process number", runsPath + QStringLiteral("/run-x-y"), false},
    };
    ASSERT_TRUE(QDir().mkpath(runsPath + QStringLiteral("/run-x-y")));
    ASSERT_TRUE(QDir().mkpath(runsPath + QStringLiteral("/other")));

    // The sweep removes quietly: no complaint about lock files it let go.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings.append(text); });
    EXPECT_EQ(RunFolder::removeFinishedRuns(runsPath), 2);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    for (const auto& c : cases)
        EXPECT_EQ(QFileInfo::exists(c.folder), !c.removed) << c.what;
    EXPECT_TRUE(QFileInfo::exists(runsPath + QStringLiteral("/other")));

    // Once the live run ends (killed, so nothing of its own cleans up), the next sweep takes its folder.
    endChild(live, SIGKILL);
    endChild(lender);
    EXPECT_EQ(RunFolder::removeFinishedRuns(runsPath), 2);
    EXPECT_FALSE(QFileInfo::exists(liveFolder));
    EXPECT_FALSE(QFileInfo::exists(lentFolder));
}

TEST(RunFolder, ASignalToEndTheRunRemovesItsFolder) {
    for (const int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        Child run = forkChild([] {
            RunFolder::startRun();
            const QString folder = RunFolder::path();
            QDir().mkpath(folder + QStringLiteral("/vevevev/wj_0_or_2/wjj_00_j_y"));
            return folder;
        });
        const QString folder = readLine(run);
        ASSERT_TRUE(QFileInfo::exists(folder)) << signalNumber;
        const int status = endChild(run, signalNumber);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << signalNumber;
        EXPECT_FALSE(QFileInfo::exists(folder)) << signalNumber;
    }
}

} // namespace
} // namespace orvane
