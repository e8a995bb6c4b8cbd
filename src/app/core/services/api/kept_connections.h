#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <list>
#include <memory>

#include "core/utils/scheduler.h"

class QTcpSocket;

namespace lanmere {

// TLS sessions to resume, by "host:port".
using TlsSessionTickets = QHash<QString, QByteArray>;

// The connections a transport keeps open for requests that are written exactly once, so that
// such a request costs no new TCP and TLS handshake. Each connection carries one request at a
// time; per origin there are at most kPerOrigin of them, and a request that finds them all busy
// waits for one. An idle connection is taken again only within the reuse window, which must be
// shorter than the server's own idle time-out (ApiConfig::connectionReuseWindow), and only
// while the server has not closed it: before each use the socket is checked for a pending end
// of stream, error or stray data, and a new connection is opened instead.
// Once a request's first byte is written on a connection, the server may act on it, whether
// the connection was new or kept: a failure after that is the caller's to judge, never a
// reason to write the request again.
class KeptConnections final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPerOrigin = 2;

    // The socket for a request: connecting, or standing when `reused`.
    using Ready = std::function<void(QTcpSocket *socket, bool reused)>;

    explicit KeptConnections(Scheduler &scheduler);
    ~KeptConnections() override;

    void setReuseWindow(Scheduler::Duration window) { m_window = window; }
    Scheduler::Duration reuseWindow() const { return m_window; }

    // Calls `ready` with a connection to `url`'s origin, at once or when one is free (a new one
    // starts connecting once `ready` has returned); the socket is the caller's until it gives it
    // back with release() or discard(). Returns an id for cancel().
    quint64 acquire(const QUrl &url, Ready ready);
    // Forgets a request still waiting for a connection.
    void cancel(quint64 id);
    // The request on it was answered completely and the server keeps the connection open.
    void release(QTcpSocket *socket);
    // The connection cannot carry another request: it is closed and its place freed.
    void discard(QTcpSocket *socket);
    // Closes every connection, with the timers it holds on the scheduler: the transport ends,
    // and the replies that keep this object may be deleted after the scheduler is gone.
    void closeAll();

    // A connection outside the pool, for a request that is not to hold a place (an upload that
    // may take minutes); it closes with its request. Connects once `ready` has returned.
    void connectPrivately(const QUrl &url, QObject *parent, const Ready &ready);

private:
    struct Connection;
    struct Waiting
    {
        quint64 id;
        QString origin;
        QUrl url;
        Ready ready;
    };

    static QString originOf(const QUrl &url);
    bool isReusable(const Connection &connection) const;
    Connection *find(const QTcpSocket *socket);
    void close(Connection *connection);
    // Hands `waiting` a kept connection or a new one; false when the origin has no room.
    bool serve(Waiting &waiting);
    void serveWaiting(const QString &origin);

    Scheduler &m_scheduler;
    Scheduler::Duration m_window{15000};
    std::shared_ptr<TlsSessionTickets> m_sessions = std::make_shared<TlsSessionTickets>();
    std::list<Connection> m_connections;
    std::deque<Waiting> m_waiting;
    quint64 m_nextId = 1;
};

} // namespace lanmere
