#include "app/single_instance.h"

#include "album/log.h"

#include <QDir>
#include <QStandardPaths>

namespace orvane {

SingleInstance::SingleInstance(const QString& folder)
    : m_path(QDir(folder).filePath(QStringLiteral("Orvane.lock"))), m_lock(m_path) {
    // Only a dead owner makes a lock stale, never its age: a copy may run for days.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    if (m_lock.isLocked())
        return true;
    if (m_lock.tryLock(0))
        return true;
    if (m_lock.error() != QLockFile::LockFailedError)
        logLine(QStringLiteral("the single-instance lock %1 cannot be written; running anyway").arg(m_path));
    return m_lock.error() != QLockFile::LockFailedError;
}

QString SingleInstance::defaultFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace orvane
