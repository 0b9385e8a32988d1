#pragma once

#include <QLockFile>
#include <QString>

namespace orvane {

// The single-instance test: a lock named "Orvane" in the user's runtime folder, held for the life of the
// process and released by the system when it ends (a crashed copy's lock is recognised as stale).
class SingleInstance {
public:
    // `folder` holds the lock; the default is the runtime folder (or the temporary folder without one).
    explicit SingleInstance(const QString& folder = defaultFolder());

    // True when this process is the only copy; false when another copy holds the lock.
    bool acquire();
    QString lockPath() const { return m_path; }

    static QString defaultFolder();

private:
    QString m_path;
    QLockFile m_lock;
};

} // namespace orvane
