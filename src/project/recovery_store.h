#pragma once

#include <QByteArray>
#include <QString>
#include <QThreadPool>

namespace orvane {

// The recovery file of the running album, in the user's data folder. Autosave writes it on a worker
// thread (one write at a time, in order); a clean exit removes it; a file found at start-up was left by a
// run that did not end cleanly.
class RecoveryStore {
public:
    // `folder` empty: QStandardPaths::AppDataLocation + "/recovery".
    explicit RecoveryStore(QString folder = {});
    ~RecoveryStore();

    QString file() const;
    bool exists() const;
    // Queues an atomic write of `bytes`; returns at once.
    void writeLater(QByteArray bytes);
    void waitForWrites();
    // Waits for queued writes, then removes the file.
    void remove();

private:
    QString m_folder;
    QThreadPool m_worker;
};

} // namespace orvane
