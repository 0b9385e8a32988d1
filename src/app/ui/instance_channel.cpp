/*
 * Passes a single request line between copies of the program over a local socket named
 * Orvane.socket in the given folder. The running copy calls listen, answers each "raise" line by
 * calling bringToFront and writing "ok", then disconnects; a refused copy calls askRunningCopy,
 * which sends the request on connecting and reports true only when it reads exactly the answer
 * line.
 */
#include "app/ui/instance_channel.h"

#include "album/log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace orvane {

namespace {

// Both sides compare whole lines including the newline, since readLine keeps it.
const QByteArray kRequest = QByteArrayLiteral("raise\n");
const QByteArray kAnswer = QByteArrayLiteral("ok\n");

} // namespace

InstanceChannel::InstanceChannel(const QString& folder, QObject* parent)
    : QObject(parent), m_path(QDir(folder).filePath(QStringLiteral("Orvane.socket"))) {}

bool InstanceChannel::listen(std::function<void()> bringToFront) {
    // Only the holder of the single-instance lock gets here: a socket file left by a crashed copy is stale.
    QLocalServer::removeServer(m_path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_path)) {
        logLine(QStringLiteral("other copies cannot reach this one through %1: %2")
                    .arg(m_path, m_server->errorString()));
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this, bringToFront = std::move(bringToFront)] {
        // One signal may stand for several waiting connections, so the loop takes them all.
        while (QLocalSocket* socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [socket, bringToFront] {
                // A partly arrived line waits for the next readyRead.
                if (!socket->canReadLine())
                    return;
                if (socket->readLine() == kRequest) {
                    bringToFront();
                    socket->write(kAnswer);
                    socket->flush();
                }
                // The socket is disconnected even after a wrong request, and its disconnected
                // signal deletes it later.
                socket->disconnectFromServer();
            });
        }
    });
    return true;
}

void InstanceChannel::askRunningCopy(std::function<void(bool answered)> done, int timeoutMs) {
    auto* socket = new QLocalSocket(this);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Answered once, whichever comes first: the answer, an error or the time running out.
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(done));
    // The callback sits in a shared slot that the first of the answer, an error or the timeout
    // empties, so later calls return at once and done runs at most once; the timer is the socket's
    // child and goes with it.
    const auto finish = [socket, pending](bool answered) {
        if (!*pending)
            return;
        const std::function<void(bool)> report = std::move(*pending);
        *pending = nullptr;
        socket->abort();
        socket->deleteLater();
        report(answered);
    };
    connect(socket, &QLocalSocket::connected, socket, [socket] { socket->write(kRequest); });
    connect(socket, &QLocalSocket::readyRead, socket, [socket, finish] {
        if (socket->canReadLine())
            finish(socket->readLine() == kAnswer);
    });
    connect(socket, &QLocalSocket::errorOccurred, socket, [finish] { finish(false); });
    connect(timer, &QTimer::timeout, socket, [finish] { finish(false); });
    timer->start(timeoutMs);
    socket->connectToServer(m_path);
}

} // namespace orvane
