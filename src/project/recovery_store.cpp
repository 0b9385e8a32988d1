/*
 * Writes recovery documents on a pool of one thread, so queued writes run one after another. The
 * store waits for them before it removes the file and when it is destroyed.
 */
#include "project/recovery_store.h"

#include "album/log.h"
#include "project/project_file.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace orvane {

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {
    // An empty folder falls back to the application data location.
    if (m_folder.isEmpty())
        m_folder =
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
    m_worker.setMaxThreadCount(1);
}

RecoveryStore::~RecoveryStore() {
    m_worker.waitForDone();
}

QString RecoveryStore::file() const {
    return m_folder + QStringLiteral("/album.orvane");
}

bool RecoveryStore::exists() const {
    return QFile::exists(file());
}

void RecoveryStore::writeLater(QByteArray bytes) {
    // The task captures its own copies of the folder, file name and bytes, so it reads no member
    // of the store while it runs.
    m_worker.start([folder = m_folder, file = file(), bytes = std::move(bytes)] {
        if (!QDir().mkpath(folder)) {
            logLine(QStringLiteral("autosave: cannot make %1").arg(folder));
            return;
        }
        // A failed write is only logged; writeLater has already returned to its caller.
        if (Status written = writeFileAtomically(file, bytes, false); !written)
            logLine(QStringLiteral("autosave failed: %1").arg(written.error()));
    });
}

void RecoveryStore::waitForWrites() {
    m_worker.waitForDone();
}

void RecoveryStore::remove() {
    // Waiting first keeps a queued write from creating the file again after it is removed.
    waitForWrites();
    QFile::remove(file());
}

} // namespace orvane
