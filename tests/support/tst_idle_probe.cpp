/*
 * Checks what IdleProbe::busyOutsideTheLoop() reports about this process's TCP connections over
 * the loopback address, using plain kernel sockets. Each test opens a listener, connects a client
 * to it, brings the connection into one state and searches the report's text. Both ends live in
 * one thread, so a step that blocked would hang the test.
 */
#include <QtTest>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "support/idle_probe.h"

using lanmere::testing::IdleProbe;

namespace {

// A socket descriptor closed with its scope.
class Socket
{
public:
    // A failed socket() leaves -1 here, which the destructor skips.
    Socket() : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {}
    // Takes ownership of the descriptor, even a failed accept()'s -1, so callers check fd()
    // afterwards.
    explicit Socket(int fd) : m_fd(fd) {}
    ~Socket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    int fd() const { return m_fd; }

    // Returns 0 on failure. A client has a port only once connectTo() has been called, since
    // nothing binds it earlier.
    quint16 localPort() const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        return ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0 ? ntohs(address.sin_port) : 0;
    }

private:
    int m_fd;
};

sockaddr_in loopback(quint16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Binding to port 0 lets the kernel pick a free port, which the tests read back with localPort().
bool listenOnLoopback(const Socket &socket, int backlog)
{
    const sockaddr_in address = loopback(0);
    return ::bind(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0
           && ::listen(socket.fd(), backlog) == 0;
}

int connectTo(const Socket &socket, quint16 port)
{
    const sockaddr_in address = loopback(port);
    return ::connect(socket.fd(), reinterpret_cast<const sockaddr *>(&address), sizeof address);
}

} // namespace

class TestIdleProbe : public QObject
{
    Q_OBJECT

private slots:
    void quietSocketsAreIdle();
    void bytesThePeerHasNotTakenAreWork();
    void aHandshakeUnderWayIsWork();
};

void TestIdleProbe::quietSocketsAreIdle()
{
    Socket listener;
    QVERIFY(listenOnLoopback(listener, 4));
    Socket client;
    QCOMPARE(connectTo(client, listener.localPort()), 0);
    // Cannot block: the blocking connect returned after the handshake, so the connection is
    // already queued.
    Socket server(::accept(listener.fd(), nullptr, nullptr));
    QVERIFY(server.fd() >= 0);
    // Delivered and acknowledged, though nobody has read them: only their reader can take them in.
    QCOMPARE(::write(client.fd(), "ping", 4), ssize_t(4));
    QTRY_VERIFY(!IdleProbe::busyOutsideTheLoop().contains(QStringLiteral("loopback socket")));
}

void TestIdleProbe::bytesThePeerHasNotTakenAreWork()
{
    Socket listener;
    QVERIFY(listenOnLoopback(listener, 4));
    // Held by pointer so the test can close this end early while the server stays open.
    auto client = std::make_unique<Socket>();
    QCOMPARE(connectTo(*client, listener.localPort()), 0);
    Socket server(::accept(listener.fd(), nullptr, nullptr));
    QVERIFY(server.fd() >= 0);
    // The peer never reads: once its window is full, the rest waits in our send queue.
    QCOMPARE(::fcntl(client->fd(), F_SETFL, O_NONBLOCK), 0);
    const QByteArray chunk(64 * 1024, 'x');
    // Ends when write() returns -1 with the buffers full; a blocking descriptor would wait here
    // for ever.
    while (::write(client->fd(), chunk.constData(), chunk.size()) > 0) {
    }
    const QString expected = QStringLiteral("loopback socket :%1 with ").arg(client->localPort());
    QTRY_VERIFY2(IdleProbe::busyOutsideTheLoop().contains(expected), qPrintable(IdleProbe::busyOutsideTheLoop()));
    QVERIFY(IdleProbe::busyOutsideTheLoop().contains(QStringLiteral("bytes on their way")));

    // Closes the sending end with bytes still unread; the report must then drop the connection.
    client.reset();
    QTRY_VERIFY(!IdleProbe::busyOutsideTheLoop().contains(QStringLiteral("loopback socket")));
}

void TestIdleProbe::aHandshakeUnderWayIsWork()
{
    // A listener whose accept queue is full drops further SYNs: the next client stays connecting.
    Socket listener;
    // With a backlog of 0, Linux still queues one finished connection, so `first`, never accepted,
    // fills the queue.
    QVERIFY(listenOnLoopback(listener, 0));
    Socket first;
    QCOMPARE(connectTo(first, listener.localPort()), 0);
    Socket waiting;
    // Without this, connect would wait through the kernel's SYN retries instead of returning at
    // once.
    QCOMPARE(::fcntl(waiting.fd(), F_SETFL, O_NONBLOCK), 0);
    QCOMPARE(connectTo(waiting, listener.localPort()), -1);
    QCOMPARE(errno, EINPROGRESS);
    // The port is known before the handshake ends, because the kernel assigns it when the connect
    // starts.
    const QString expected = QStringLiteral("loopback socket :%1 connecting").arg(waiting.localPort());
    QTRY_VERIFY2(IdleProbe::busyOutsideTheLoop().contains(expected), qPrintable(IdleProbe::busyOutsideTheLoop()));
}

QTEST_GUILESS_MAIN(TestIdleProbe)
#include "tst_idle_probe.moc"
