#include "library/run_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace orvane {

namespace {

const QString kRunPrefix = QStringLiteral("run-");

struct RunState {
    std::mutex mutex;
    QString root;
    std::unique_ptr<QLockFile> lock;

    // Called with the mutex held.
    void remove() {
        if (root.isEmpty())
            return;
        // Let go of the lock first: it lies inside the folder. While this process lives no other run
        // removes the folder anyway (its number is in the name).
        if (lock)
            lock->unlock();
        lock.reset();
        if (!QDir(root).removeRecursively())
            std::fprintf(stderr, "orvane: could not remove everything in %s\n", qPrintable(root));
        root.clear();
    }

    ~RunState() {
        std::lock_guard guard(mutex);
        remove();
    }
};

RunState& state() {
    static RunState run;
    return run;
}

bool processAlive(qint64 pid) {
    if (pid <= 0)
        return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

bool usableFolder(const QString& folder) {
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

// Makes this run's folder and takes its lock; "" when no folder can be made (logged).
QString makeRunFolder(RunState& run) {
    const QString runs = RunFolder::runsFolder();
    QTemporaryDir made(runs + QLatin1Char('/') + kRunPrefix +
                       QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
    if (!made.isValid()) {
        std::fprintf(stderr, "orvane: cannot make a scratch folder in %s: %s\n", qPrintable(runs),
                     qPrintable(made.errorString()));
        return {};
    }
    made.setAutoRemove(false);
    run.lock = std::make_unique<QLockFile>(made.path() + QLatin1Char('/') + RunFolder::lockFileName());
    // Only a dead owner makes a run's lock stale, never its age: a production may run for hours.
    run.lock->setStaleLockTime(0);
    if (!run.lock->tryLock(0))
        std::fprintf(stderr, "orvane: cannot lock the scratch folder %s\n", qPrintable(made.path()));
    return made.path();
}

// The signal handler only wakes the watcher thread. While a stoppable job holds a RunStopRequest the
// watcher records the first signal as that job's stop button; otherwise (or at a second signal) it removes
// the folder and ends the process with the same signal.
int g_signalPipe[2] = {-1, -1};

struct StopRequests {
    std::mutex mutex;
    int holders = 0;
    std::function<void(int)> onStop;
    std::atomic<int> signal{0};
};

StopRequests& stopRequests() {
    static StopRequests requests;
    return requests;
}

extern "C" void onEndSignal(int signalNumber) {
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    const ssize_t written = ::write(g_signalPipe[1], &number, 1);
    static_cast<void>(written);
}

// Ends the process for a signal that found no job to stop. Other threads may still be writing below the
// folder (a library being unpacked), so a removal that left something is repeated for a while.
[[noreturn]] void endRun(int number) {
    RunState& run = state();
    {
        std::lock_guard guard(run.mutex);
        const QString root = run.root;
        run.remove();
        for (int attempt = 0; attempt < 50 && !root.isEmpty() && QFileInfo::exists(root); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            QDir(root).removeRecursively();
        }
        // The mutex stays held: no thread makes a new folder before the process is gone.
        ::signal(number, SIG_DFL);
        ::raise(number);
        ::_exit(128 + number);
    }
}

void watchSignals() {
    for (;;) {
        unsigned char number = 0;
        const ssize_t got = ::read(g_signalPipe[0], &number, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1)
            return;
        StopRequests& requests = stopRequests();
        std::unique_lock guard(requests.mutex);
        // No job to stop, or a second signal while the first one's stop is still under way: end now.
        int none = 0;
        if (requests.holders == 0 || !requests.signal.compare_exchange_strong(none, number))
            endRun(number);
        if (requests.onStop)
            requests.onStop(number);
    }
}

void installSignalCleanup() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (::pipe2(g_signalPipe, O_CLOEXEC) != 0)
            return;
        std::thread(watchSignals).detach();
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            struct sigaction previous {};
            // A signal the caller chose to ignore (nohup) stays ignored.
            if (::sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
                continue;
            ::sigaction(signalNumber, &action, nullptr);
        }
    });
}

} // namespace

QString RunFolder::lockFileName() {
    return QStringLiteral("run.lock");
}

QString RunFolder::runsFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString preferred = cache.isEmpty() ? QString() : cache + QStringLiteral("/orvane");
    if (usableFolder(preferred))
        return preferred;
    // An account without a writable home (a service user, another user's environment) still gets its
    // own place.
    const QString fallback = QDir::tempPath() + QStringLiteral("/orvane-") + QString::number(::getuid());
    usableFolder(fallback);
    QFile::setPermissions(fallback, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return fallback;
}

QString RunFolder::path() {
    RunState& run = state();
    std::lock_guard guard(run.mutex);
    if (run.root.isEmpty())
        run.root = makeRunFolder(run);
    return run.root;
}

void RunFolder::startRun() {
    // The handlers first: from the moment the folder exists, a signal to end the run removes it.
    installSignalCleanup();
    const QString own = path();
    removeFinishedRuns(QFileInfo(own).absolutePath());
}

void RunFolder::finish() {
    RunState& run = state();
    std::lock_guard guard(run.mutex);
    run.remove();
}

int RunFolder::removeFinishedRuns(const QString& runsFolder) {
    int removed = 0;
    const QFileInfoList entries =
        QDir(runsFolder).entryInfoList({kRunPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        bool numbered = false;
        const qint64 pid = entry.fileName().section(QLatin1Char('-'), 1, 1).toLongLong(&numbered);
        // The named process still runs (it may be the run itself, or a process that took over its
        // number): the folder stays until a later run.
        if (!numbered || processAlive(pid))
            continue;
        const QString lockPath = entry.filePath() + QLatin1Char('/') + lockFileName();
        {
            QLockFile lock(lockPath);
            lock.setStaleLockTime(0);
            if (QFileInfo::exists(lockPath) && !lock.tryLock(0))
                continue;
            // Everything but the lock goes while it is held; the lock file goes as it is let go (removing
            // it under the lock made the lock complain on every start).
            const QFileInfoList inside =
                QDir(entry.filePath()).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                     QDir::NoDotAndDotDot);
            for (const QFileInfo& item : inside) {
                if (item.fileName() == lockFileName())
                    continue;
                if (item.isDir() && !item.isSymLink())
                    QDir(item.filePath()).removeRecursively();
                else
                    QFile::remove(item.filePath());
            }
        }
        if (QDir().rmdir(entry.filePath()) || QDir(entry.filePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

RunStopRequest::RunStopRequest(std::function<void(int)> onStop) {
    installSignalCleanup();
    StopRequests& requests = stopRequests();
    std::lock_guard guard(requests.mutex);
    if (requests.holders++ == 0) {
        requests.signal = 0;
        requests.onStop = std::move(onStop);
    }
}

RunStopRequest::~RunStopRequest() {
    StopRequests& requests = stopRequests();
    std::lock_guard guard(requests.mutex);
    if (--requests.holders == 0)
        requests.onStop = nullptr;
}

int RunStopRequest::signal() {
    return stopRequests().signal;
}

} // namespace orvane
