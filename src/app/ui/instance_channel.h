#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace orvane {

// The line between copies of the program: the running copy listens on a local socket beside its
// single-instance lock; a copy that is refused asks it to bring its window to the front.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    explicit InstanceChannel(const QString& folder, QObject* parent = nullptr);

    // The running copy: `bringToFront` runs whenever another copy asks. False when the socket cannot be made
    // (the copy runs on; later copies then say that it runs).
    bool listen(std::function<void()> bringToFront);
    // A refused copy: asks the running copy and answers `done` with whether it took the request (within
    // `timeoutMs`). Never blocks the event loop, so both copies may even share one.
    void askRunningCopy(std::function<void(bool answered)> done, int timeoutMs = 2000);

    QString socketPath() const { return m_path; }

private:
    QString m_path;
    QLocalServer* m_server = nullptr;
};

} // namespace orvane
