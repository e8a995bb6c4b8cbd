// Small POSTs to a loopback server: the REST transport's path for requests that may change
// data (each written exactly once) against a plain QNetworkAccessManager on kept-alive
// connections. 100 sequential POSTs over plain HTTP and over TLS, then a burst of 20 sends
// started together over TLS, as a user sending several messages in a row. Prints the times
// and the ratios (median of several rounds).

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTcpSocket>

#include <QCoroTask>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>

#include "bench_timing.h"
#include "core/services/api/api_transfer.h"
#include "core/utils/scheduler.h"
#include "support/tls_test_identity.h"

using namespace lanmere;

namespace {

// Runs two loopback servers and times clients that post the same small JSON body to them. main
// warms up each client's connection, then alternates timed rounds of the baseline, the kept-alive
// transport and a transport with reuse turned off, and compares their medians. The plain server
// lives on the main thread's event loop, so a client has to keep that loop turning while it waits;
// the TLS server answers from blocking threads, and main reads its counts through atomics. Both
// servers cut requests out of the byte stream with takeRequests. A failed POST ends the process
// through fail, so its time never reaches a ratio.
constexpr int kPosts = 100;
constexpr int kBurst = 20;
// Both round counts are odd, so median() lands on a true middle value: index 3 of 7 and index 7 of
// 15.
constexpr int kRounds = 7;
constexpr int kBurstRounds = 15;
const QByteArray kBody = R"({"chatId":"c1","content":"hello","type":"text"})";
// The Content-Length must equal the size of the JSON on the next line, 35 bytes. On a kept-alive
// connection a wrong length would leave the client waiting or spill bytes into the next answer.
const QByteArray kAnswer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 35\r\n\r\n"
                           R"({"code":0,"message":"ok","data":{}})";

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "bench_api_post: %s failed\n", what);
    std::exit(1);
}

// Complete requests at the front of `buffer`: removes each and returns whether any asked
// for the connection to close; -1 while none is complete.
int takeRequests(QByteArray &buffer, int *count)
{
    // Stays -1 until one complete request has been removed, so callers can tell "read more" from
    // "answer and keep open" (0) and "answer and close" (1).
    int close = -1;
    for (;;) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return close;
        // Lower-cased because header names are case-insensitive and clients differ in how they
        // write them.
        const QByteArray head = buffer.left(end).toLower();
        const qsizetype at = head.indexOf("content-length:");
        // Skips the 15 characters of "content-length:" and reads up to the end of that header
        // line. A request without the header counts as having no body.
        const qsizetype length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
        // The 4 is the blank line's "\r\n\r\n". With the 47 bytes of kBody, a request is complete
        // once the buffer holds end + 4 + 47 bytes; until then it stays in the buffer for the next
        // read.
        if (buffer.size() < end + 4 + length)
            return close;
        buffer.remove(0, end + 4 + length);
        ++*count;
        // max keeps a 1 from an earlier request in the same buffer, and lifts -1 to 0 for a
        // request that does not ask to close.
        close = std::max(close, head.contains("connection: close") ? 1 : 0);
    }
}

// HTTP/1.1 on the event loop: answers each request, keeps connections alive unless asked
// to close, as a real server does.
class PlainServer
{
public:
    PlainServer()
    {
        if (!m_server.listen(QHostAddress::LocalHost))
            fail("listen");
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // drained.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                // Each connection has its own buffer, since a request may arrive over several
                // readyRead signals. The lambda's shared pointer keeps it alive until the socket,
                // and the connection with it, is destroyed.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    const int close = takeRequests(*buffer, &requests);
                    if (close < 0)
                        return;
                    socket->write(kAnswer);
                    // disconnectFromHost lets the answer just written go out before the socket
                    // closes.
                    if (close == 1)
                        socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/v1/message/send").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
};

// HTTPS on a thread of its own with plain blocking OpenSSL: one context for every
// connection, so the session tickets it issues can be used to resume.
class TlsServer
{
public:
    TlsServer() : m_identity(testing::TlsTestIdentity::generate())
    {
        const QByteArray certificatePem = m_identity.certificate.toPem();
        const QByteArray keyPem = m_identity.key.toPem();
        // The memory BIOs read straight from the PEM byte arrays without copying them, so both
        // arrays have to live until parsing is done.
        BIO *certificateBio = BIO_new_mem_buf(certificatePem.constData(), int(certificatePem.size()));
        BIO *keyBio = BIO_new_mem_buf(keyPem.constData(), int(keyPem.size()));
        X509 *cert = PEM_read_bio_X509(certificateBio, nullptr, nullptr, nullptr);
        EVP_PKEY *key = PEM_read_bio_PrivateKey(keyBio, nullptr, nullptr, nullptr);
        BIO_free(certificateBio);
        BIO_free(keyBio);
        if (!cert || !key)
            fail("test identity");

        m_context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(m_context, cert);
        SSL_CTX_use_PrivateKey(m_context, key);
        // The context holds its own references to the certificate and key, so the local ones can
        // be released here.
        X509_free(cert);
        EVP_PKEY_free(key);

        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // Zero-initialised, so the port is 0 and the system picks a free one; getsockname then
        // reads back which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(m_listener, 16) != 0
            || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            fail("TLS listen");
        m_port = ntohs(address.sin_port);
        // Started last: the thread uses the context and the listener, which have to be ready by
        // now.
        m_thread = std::thread([this] { run(); });
    }
    ~TlsServer()
    {
        // Set before the shutdown, so that when the blocked accept returns with an error, run()
        // sees the flag and leaves its loop.
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        // run() joins the connection threads before it ends, and each of those sits in SSL_read
        // until its client goes away. The clients must therefore be destroyed before this server,
        // or the join waits for them. The context is freed after the join because those threads
        // use it.
        m_thread.join();
        ::close(m_listener);
        SSL_CTX_free(m_context);
    }
    QString url() const { return QStringLiteral("https://127.0.0.1:%1/api/v1/message/send").arg(m_port); }
    const QSslCertificate &certificate() const { return m_identity.certificate; }
    int resumed() const { return m_resumed; }
    int handshakes() const { return m_handshakes; }
    void resetCounts() { m_resumed = m_handshakes = 0; }

private:
    void run()
    {
        while (!m_stopping) {
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            // The kept-alive connection stays open: each connection gets a thread.
            m_connections.emplace_back([this, fd] {
                // Runs on the connection's own thread. The vector of threads is touched only by
                // the accepting thread, so it needs no lock; what the connection threads share
                // with main are the atomic counters.
                SSL *ssl = SSL_new(m_context);
                SSL_set_fd(ssl, fd);
                if (SSL_accept(ssl) == 1) {
                    ++m_handshakes;
                    // A resumed session skips the certificate exchange, so this count tells cheap
                    // handshakes from full ones.
                    m_resumed += SSL_session_reused(ssl) ? 1 : 0;
                    serve(ssl);
                }
                SSL_free(ssl);
                ::close(fd);
            });
        }
        for (std::thread &connection : m_connections)
            connection.join();
    }
    void serve(SSL *ssl)
    {
        QByteArray buffer;
        char chunk[16384];
        int requests = 0;
        for (;;) {
            // Blocks until data comes. Zero or less means the client closed or the connection
            // failed, and either ends the thread.
            const int read = SSL_read(ssl, chunk, sizeof chunk);
            if (read <= 0)
                return;
            buffer.append(chunk, read);
            const int close = takeRequests(buffer, &requests);
            // Only part of a request so far, for example the headers without the body: keep the
            // bytes and read on.
            if (close < 0)
                continue;
            SSL_write(ssl, kAnswer.constData(), int(kAnswer.size()));
            if (close == 1) {
                SSL_shutdown(ssl);
                return;
            }
        }
    }

    testing::TlsTestIdentity m_identity;
    SSL_CTX *m_context = nullptr;
    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
    std::vector<std::thread> m_connections;
    // Written by main or by connection threads and read by others while the server runs, hence
    // atomic, like the two counters below.
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_handshakes{0};
    std::atomic<int> m_resumed{0};
};

// Microseconds per POST.
double timed(const std::function<void()> &post)
{
    // Total milliseconds times 1000, divided by the number of POSTs: a round of 250 ms gives 250 *
    // 1000 / 100 = 2500 microseconds each.
    return bench::millisecondsOf([&] {
        for (int i = 0; i < kPosts; ++i)
            post();
    }) * 1000.0 / kPosts;
}

void postPlain(QNetworkAccessManager &manager, const QString &url)
{
    QNetworkRequest request{QUrl(url)};
    request.setRawHeader("Content-Type", "application/json");
    QNetworkReply *reply = manager.post(request, kBody);
    // A nested loop turns the asynchronous reply into a blocking call, and also lets PlainServer,
    // on this same thread, receive and answer the request.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    if (reply->error() != QNetworkReply::NoError)
        fail("plain POST");
    // The loop has returned, so no signal of the reply is still being handled and a direct delete
    // is enough.
    delete reply;
}

ApiTransferRequest ourRequest(const QString &url);

void postOurs(ApiTransport &transport, const QString &url)
{
    // waitFor runs an event loop until the task finishes, which PlainServer needs here as much as
    // in postPlain.
    const ApiTransferResult result = QCoro::waitFor(transport.send(ourRequest(url)));
    if (!result.ok())
        fail("our POST");
}

ApiTransferRequest ourRequest(const QString &url)
{
    ApiTransferRequest request;
    request.method = "POST";
    request.url = QUrl(url);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = kBody;
    request.timeouts = ApiTimeouts{std::chrono::seconds(30), std::chrono::seconds(60), std::chrono::seconds(30)};
    return request;
}

// The URL is taken by value because a coroutine outlives its first suspension, when a caller's
// temporary could be gone. The transport is a reference, so it has to outlive the task.
QCoro::Task<bool> burstOurs(ApiTransport &transport, QString url)
{
    // QCoro tasks start when they are created, so the whole burst is under way before the first
    // co_await below.
    std::vector<QCoro::Task<ApiTransferResult>> sends;
    for (int i = 0; i < kBurst; ++i)
        sends.push_back(transport.send(ourRequest(url)));
    bool ok = true;
    // The co_await stands left of && so that each send is awaited even after one has failed; the
    // other way round, a failure would skip the rest.
    for (auto &send : sends)
        ok = (co_await send).ok() && ok;
    co_return ok;
}

// Milliseconds for the whole burst.
double burstPlain(QNetworkAccessManager &manager, const QString &url)
{
    return bench::millisecondsOf([&] {
        QNetworkRequest request{QUrl(url)};
        request.setRawHeader("Content-Type", "application/json");
        // Counted down by the finished handlers. They run on this thread inside loop.exec(), so a
        // plain int captured by reference is enough.
        int left = kBurst;
        QEventLoop loop;
        for (int i = 0; i < kBurst; ++i) {
            // By default QNetworkAccessManager opens at most six HTTP/1.1 connections to one host,
            // so the later requests of the burst queue behind the first ones.
            QNetworkReply *reply = manager.post(request, kBody);
            QObject::connect(reply, &QNetworkReply::finished, &loop, [reply, &left, &loop] {
                if (reply->error() != QNetworkReply::NoError)
                    fail("plain burst");
                // The reply is emitting this very signal, so it must not be deleted until control
                // is back in the event loop.
                reply->deleteLater();
                if (--left == 0)
                    loop.quit();
            });
        }
        loop.exec();
    });
}

// Takes a copy, because sorting would otherwise reorder the caller's samples. The list must not be
// empty.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    PlainServer plain;
    TlsServer tls;
    // Makes Qt's default TLS configuration accept the generated certificate. It has to be in place
    // before the clients below are made, or their handshakes would fail verification.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificate(tls.certificate());
    QSslConfiguration::setDefaultConfiguration(config);

    std::printf("%d sequential POSTs, median of %d rounds, microseconds per POST\n", kPosts, kRounds);
    for (const bool overTls : {false, true}) {
        const QString url = overTls ? tls.url() : plain.url();
        std::vector<double> baseline, ours, oursNew;
        QNetworkAccessManager manager;
        ApiTransport transport(Scheduler::global());
        // Reuse turned off: a new connection per POST (TLS sessions resumed), as before kept
        // connections.
        ApiTransport unkept(Scheduler::global());
        unkept.setConnectionReuseWindow(Scheduler::Duration::zero());
        postPlain(manager, url); // the kept-alive connection and the TLS session are ready
        postOurs(transport, url);
        postOurs(unkept, url);
        // Drops the warm-up handshakes, so the count printed below covers the timed rounds only.
        tls.resetCounts();
        // The three clients take turns within a round, so a slow spell of the machine falls on all
        // of them and not on one.
        for (int round = 0; round < kRounds; ++round) {
            baseline.push_back(timed([&] { postPlain(manager, url); }));
            ours.push_back(timed([&] { postOurs(transport, url); }));
            oursNew.push_back(timed([&] { postOurs(unkept, url); }));
        }
        const double base = median(baseline);
        const double own = median(ours);
        const double fresh = median(oursNew);
        std::printf("%s  QNetworkAccessManager kept-alive: %8.1f   ours: %8.1f   ratio %.2fx   "
                    "ours with a new connection per POST: %8.1f   ratio %.2fx\n",
                    overTls ? "https" : "http ", base, own, own / base, fresh, fresh / base);
        // The counter covers all three clients. If the kept-alive ones hold their connections,
        // what remains are the POSTs without reuse: 7 rounds of 100, about 700.
        if (overTls)
            std::printf("https  handshakes in the timed rounds: %d (%d resumed)\n", tls.handshakes(), tls.resumed());
    }

    // The burst, over TLS. The warm-up bursts leave both sides with their connections open.
    {
        const QString url = tls.url();
        QNetworkAccessManager manager;
        ApiTransport transport(Scheduler::global());
        std::vector<double> baseline, ours;
        // Round -1 is the warm-up: it runs both bursts in full and its times are thrown away,
        // leaving 15 samples.
        for (int round = -1; round < kBurstRounds; ++round) {
            const double plainMs = burstPlain(manager, url);
            // Reset after the plain burst and before ours, so when the loop ends the counter holds
            // the connections of our last burst alone.
            tls.resetCounts();
            const double ownMs = bench::millisecondsOf([&] {
                if (!QCoro::waitFor(burstOurs(transport, url)))
                    fail("our burst");
            });
            if (round < 0)
                continue;
            baseline.push_back(plainMs);
            ours.push_back(ownMs);
        }
        const double base = median(baseline);
        const double own = median(ours);
        std::printf("https  burst of %d sends, ms (median of %d): QNetworkAccessManager kept-alive %.2f   ours %.2f   "
                    "ratio %.2fx   (our last burst opened %d connections)\n",
                    kBurst, kBurstRounds, base, own, own / base, tls.handshakes());
    }
    return 0;
}
