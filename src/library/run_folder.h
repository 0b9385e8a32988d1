#pragma once

#include <QString>

#include <functional>

namespace orvane {

// One scratch folder per process: every work folder, prepared picture and production scratch of this run
// lives below "<user cache>/orvane/run-<pid>-<random>/", so runs on one machine and one library never
// touch each other's files and the library beside the program is only read. A lock file inside the
// folder is held while the run lives; a run that is gone leaves a folder the next run removes.
class RunFolder {
public:
    // This run's folder; made and locked on first use (from any thread).
    static QString path();

    // For the programs' start: makes this run's folder, removes the folders of runs that are gone, and
    // removes this run's folder when the process is ended by SIGINT, SIGTERM or SIGHUP.
    static void startRun();

    // For the programs' end: removes this run's folder with everything in it and lets go of the lock.
    // A later path() makes a new folder.
    static void finish();

    // The folder holding the runs' folders: "<user cache>/orvane" (the temporary folder when the cache
    // cannot be written).
    static QString runsFolder();

    // Removes the folders "run-*" below `runsFolder` whose runs are gone: their lock can be taken and
    // the process named in the folder's name no longer exists. Never a live run's folder. The result is
    // the number removed.
    static int removeFinishedRuns(const QString& runsFolder);

    // The name of the lock file inside a run's folder.
    static QString lockFileName();
};

// Held by a program's main(): starts the run and removes its folder when main() ends.
struct RunFolderScope {
    RunFolderScope() { RunFolder::startRun(); }
    ~RunFolderScope() { RunFolder::finish(); }
    RunFolderScope(const RunFolderScope&) = delete;
    RunFolderScope& operator=(const RunFolderScope&) = delete;
};

// Held while a job that can be stopped runs (a production from the command line, the windows): a signal to
// end the run (SIGINT, SIGTERM, SIGHUP) is then that job's stop button instead of ending the process at once.
// signal() turns non-zero, `onStop` is called (from another thread) and the program ends the usual way, which
// removes the folder. While none is held, or when a second signal comes before the program ended, the signal
// removes the folder and ends the process with it.
class RunStopRequest {
public:
    explicit RunStopRequest(std::function<void(int)> onStop = {});
    ~RunStopRequest();
    RunStopRequest(const RunStopRequest&) = delete;
    RunStopRequest& operator=(const RunStopRequest&) = delete;

    // The signal that asked to stop since the first request was taken, 0 while none did.
    static int signal();
};

} // namespace orvane
