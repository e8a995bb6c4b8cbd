#include "kept_connections.h"

#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace lanmere {

namespace {

bool isTls(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QString sessionKey(const QUrl &url)
{
    return url.host() + u':' + QString::number(url.port(443));
}

// A request goes out in a few small writes (the TLS handshake's last flight, then the request):
// with Nagle's algorithm on, a write waits for the peer's delayed acknowledgement of the one
// before, which cost a new connection tens of milliseconds per request.
void sendWithoutDelay(QTcpSocket *socket)
{
    QObject::connect(socket, &QTcpSocket::connected, socket,
                     [socket] { socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); });
}

QTcpSocket *newSocket(const QUrl &url, const std::shared_ptr<TlsSessionTickets> &sessions, QObject *parent)
{
    if (!isTls(url)) {
        auto *socket = new QTcpSocket(parent);
        sendWithoutDelay(socket);
        return socket;
    }
    auto *socket = new QSslSocket(parent);
    sendWithoutDelay(socket);
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setAllowedNextProtocols({QByteArrayLiteral("http/1.1")});
    // A new connection costs a handshake: resume the last session.
    config.setSslOption(QSsl::SslOptionDisableSessionPersistence, false);
    const QString key = sessionKey(url);
    if (const QByteArray ticket = sessions->value(key); !ticket.isEmpty())
        config.setSessionTicket(ticket);
    socket->setSslConfiguration(config);
    const auto remember = [socket, sessions, key] {
        const QByteArray ticket = socket->sslConfiguration().sessionTicket();
        if (!ticket.isEmpty())
            sessions->insert(key, ticket);
    };
    QObject::connect(socket, &QSslSocket::newSessionTicketReceived, socket, remember);
    QObject::connect(socket, &QSslSocket::encrypted, socket, remember);
    return socket;
}

// Started once the request's user has connected to the socket's signals: a refused
// connection may report itself at once.
void startConnecting(QTcpSocket *socket, const QUrl &url)
{
    const bool tls = isTls(url);
    const quint16 port = quint16(url.port(tls ? 443 : 80));
    if (auto *secure = qobject_cast<QSslSocket *>(socket))
        secure->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
}

// Whether the peer has closed the connection, reported an error on it or sent something
// nobody asked for, as far as the socket's own buffer shows: Qt learns of these only when its
// event loop next reads the socket, which may be after our request went out on it.
bool peerHasSpoken(QTcpSocket &socket)
{
    if (socket.bytesAvailable() > 0)
        return true;
    if (auto *tls = qobject_cast<QSslSocket *>(&socket); tls && (!tls->isEncrypted() || tls->encryptedBytesAvailable() > 0))
        return true;
#ifdef Q_OS_UNIX
    char byte;
    const auto peeked = ::recv(int(socket.socketDescriptor()), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    return peeked >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
#else
    return false;
#endif
}

} // namespace

struct KeptConnections::Connection
{
    Connection(Scheduler &scheduler, QString origin, QTcpSocket *socket)
        : origin(std::move(origin)), socket(socket), idleTimer(scheduler)
    {
    }

    QString origin;
    QPointer<QTcpSocket> socket;
    bool busy = true;
    Scheduler::TimePoint idleSince;
    SingleTimer idleTimer;
};

KeptConnections::KeptConnections(Scheduler &scheduler) : m_scheduler(scheduler) {}

KeptConnections::~KeptConnections()
{
    closeAll();
}

void KeptConnections::closeAll()
{
    m_waiting.clear();
    while (!m_connections.empty())
        close(&m_connections.front());
}

QString KeptConnections::originOf(const QUrl &url)
{
    const bool tls = isTls(url);
    return (tls ? QStringLiteral("https://") : QStringLiteral("http://")) + url.host(QUrl::FullyEncoded) + u':'
           + QString::number(url.port(tls ? 443 : 80));
}

quint64 KeptConnections::acquire(const QUrl &url, Ready ready)
{
    Waiting waiting{m_nextId++, originOf(url), url, std::move(ready)};
    const quint64 id = waiting.id;
    if (!serve(waiting))
        m_waiting.push_back(std::move(waiting));
    return id;
}

void KeptConnections::cancel(quint64 id)
{
    std::erase_if(m_waiting, [id](const Waiting &waiting) { return waiting.id == id; });
}

bool KeptConnections::isReusable(const Connection &connection) const
{
    return connection.socket && connection.socket->state() == QAbstractSocket::ConnectedState
           && m_scheduler.now() - connection.idleSince < m_window && !peerHasSpoken(*connection.socket);
}

bool KeptConnections::serve(Waiting &waiting)
{
    // The connection used last: the others may then reach the end of their window unused.
    Connection *latest = nullptr;
    for (auto it = m_connections.begin(); it != m_connections.end();) {
        Connection &connection = *it++;
        if (connection.busy || connection.origin != waiting.origin)
            continue;
        if (!isReusable(connection))
            close(&connection);
        else if (!latest || connection.idleSince > latest->idleSince)
            latest = &connection;
    }
    if (latest) {
        latest->busy = true;
        latest->idleTimer.cancel();
        waiting.ready(latest->socket, true);
        return true;
    }
    const auto used = std::count_if(m_connections.begin(), m_connections.end(),
                                    [&](const Connection &connection) { return connection.origin == waiting.origin; });
    if (used >= kPerOrigin)
        return false;
    QTcpSocket *socket = newSocket(waiting.url, m_sessions, this);
    m_connections.emplace_back(m_scheduler, waiting.origin, socket);
    // A connection the server ends while it waits for its next request leaves at once; one
    // under way is its request's to end.
    const auto closedWhileIdle = [this, socket = QPointer<QTcpSocket>(socket)] {
        Connection *connection = socket ? find(socket) : nullptr;
        if (!connection || connection->busy)
            return;
        const QString origin = connection->origin;
        close(connection);
        serveWaiting(origin);
    };
    connect(socket, &QTcpSocket::disconnected, this, closedWhileIdle);
    connect(socket, &QTcpSocket::errorOccurred, this, closedWhileIdle);
    const QPointer<QTcpSocket> guard(socket);
    waiting.ready(socket, false);
    if (guard && find(guard)) // not given back meanwhile
        startConnecting(socket, waiting.url);
    return true;
}

void KeptConnections::serveWaiting(const QString &origin)
{
    // Looked up afresh each time: a request served here may end at once and come back in.
    for (;;) {
        const auto it = std::find_if(m_waiting.begin(), m_waiting.end(),
                                     [&origin](const Waiting &waiting) { return waiting.origin == origin; });
        if (it == m_waiting.end())
            return;
        Waiting waiting = std::move(*it);
        m_waiting.erase(it);
        if (!serve(waiting)) {
            m_waiting.push_front(std::move(waiting)); // still the first of its origin
            return;
        }
    }
}

void KeptConnections::release(QTcpSocket *socket)
{
    Connection *connection = find(socket);
    if (!connection)
        return;
    connection->busy = false;
    connection->idleSince = m_scheduler.now();
    connection->idleTimer.start(m_window, [this, connection] {
        // The timer goes with its connection, so the connection is still here.
        if (!connection->busy)
            close(connection);
    });
    const QString origin = connection->origin; // serving may close the connection
    serveWaiting(origin);
}

void KeptConnections::discard(QTcpSocket *socket)
{
    Connection *connection = find(socket);
    if (!connection)
        return;
    const QString origin = connection->origin;
    close(connection);
    serveWaiting(origin);
}

void KeptConnections::connectPrivately(const QUrl &url, QObject *parent, const Ready &ready)
{
    QTcpSocket *socket = newSocket(url, m_sessions, parent);
    ready(socket, false);
    startConnecting(socket, url);
}

KeptConnections::Connection *KeptConnections::find(const QTcpSocket *socket)
{
    const auto it = std::find_if(m_connections.begin(), m_connections.end(),
                                 [socket](const Connection &connection) { return connection.socket == socket; });
    return it == m_connections.end() ? nullptr : &*it;
}

void KeptConnections::close(Connection *connection)
{
    if (QTcpSocket *socket = connection->socket) {
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    }
    m_connections.remove_if([connection](const Connection &candidate) { return &candidate == connection; });
}

} // namespace lanmere
