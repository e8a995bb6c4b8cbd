/*
 * Sends an HTTP/1.1 request over a plain or TLS socket and presents the answer as a QNetworkReply.
 * The constructor queues start(), which checks the request, builds its bytes and asks
 * KeptConnections for a socket; attach() wires it up and onReady() writes. Incoming data feeds the
 * parser until onAnswerComplete() gives up the socket and then either succeeds or follows a
 * redirect back into start(). A slot may call abort() during a signal, so handlers test
 * isFinished() again before they go on.
 */
#include "single_send_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

namespace lanmere {

namespace {

constexpr int maxRedirects = 50; // as many as QNetworkAccessManager follows

// The HTTP token rule for methods and header names: an empty text fails, and so does one with a
// space or colon, such as "X Y".
bool isToken(QByteArrayView text)
{
    static constexpr QByteArrayView marks = "!#$%&'*+-.^_`|~";
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || marks.contains(c);
    });
}

// A value with a line break would end its header early and start one of its own.
bool isSafeValue(QByteArrayView text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

// Headers that requestBytes() decides itself. A caller's copy is dropped there, as a second length
// or host could contradict the real one.
bool isOwnHeader(QByteArrayView name)
{
    for (const QByteArrayView own : {"host", "content-length", "connection", "transfer-encoding"}) {
        if (name.compare(own, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QNetworkReply::NetworkError networkError(QAbstractSocket::SocketError error)
{
    using Error = QNetworkReply::NetworkError;
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return Error::ConnectionRefusedError;
    case QAbstractSocket::RemoteHostClosedError:
        return Error::RemoteHostClosedError;
    case QAbstractSocket::HostNotFoundError:
        return Error::HostNotFoundError;
    case QAbstractSocket::SocketTimeoutError:
        return Error::TimeoutError;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        return Error::SslHandshakeFailedError;
    case QAbstractSocket::ProxyAuthenticationRequiredError:
        return Error::ProxyAuthenticationRequiredError;
    case QAbstractSocket::ProxyConnectionRefusedError:
        return Error::ProxyConnectionRefusedError;
    case QAbstractSocket::ProxyConnectionClosedError:
        return Error::ProxyConnectionClosedError;
    case QAbstractSocket::ProxyConnectionTimeoutError:
        return Error::ProxyTimeoutError;
    case QAbstractSocket::ProxyNotFoundError:
        return Error::ProxyNotFoundError;
    case QAbstractSocket::ProxyProtocolError:
        return Error::UnknownProxyError;
    default:
        return Error::UnknownNetworkError;
    }
}

// QNetworkRequest::SameOriginRedirectPolicy's rule: scheme, host and port as written.
bool isSameOrigin(const QUrl &from, const QUrl &to)
{
    return from.scheme() == to.scheme() && from.host() == to.host() && from.port() == to.port();
}

bool isTls(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

} // namespace

SingleSendReply::SingleSendReply(Request request, std::shared_ptr<KeptConnections> connections, QObject *parent)
    : QNetworkReply(parent), m_request(std::move(request)), m_connections(std::move(connections))
{
    // This copy serves those who ask the reply for its request; the bytes sent are built from
    // m_request.
    QNetworkRequest networkRequest(m_request.url);
    for (const auto &[name, value] : m_request.headers)
        networkRequest.setRawHeader(name, value);
    setRequest(networkRequest);
    setUrl(m_request.url);
    setOperation(m_request.method == "POST" ? QNetworkAccessManager::PostOperation : QNetworkAccessManager::CustomOperation);
    open(QIODevice::ReadOnly);
    // The caller connects to the signals once this returns.
    QMetaObject::invokeMethod(this, &SingleSendReply::start, Qt::QueuedConnection);
}

SingleSendReply::~SingleSendReply()
{
    // Also withdraws a pending wait for a connection, whose callback captures this object.
    closeSocket();
}

void SingleSendReply::abort()
{
    // A finished reply ignores abort(), so finished() is not emitted a second time.
    if (!isFinished())
        fail(OperationCanceledError, QStringLiteral("Operation canceled"));
}

qint64 SingleSendReply::bytesAvailable() const
{
    // The base class adds what QIODevice has already moved into its own buffer.
    return m_body.size() - m_readOffset + QNetworkReply::bytesAvailable();
}

qint64 SingleSendReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min<qint64>(maxSize, m_body.size() - m_readOffset);
    // 0 means nothing yet, -1 means the end; only a finished reply may report the end.
    if (count <= 0)
        return isFinished() ? -1 : 0;
    std::copy_n(m_body.constData() + m_readOffset, count, data);
    m_readOffset += count;
    return count;
}

void SingleSendReply::start()
{
    // The reply may have been aborted between construction and this queued call.
    if (isFinished())
        return;
    const QUrl &url = m_request.url;
    const bool tls = isTls(url);
    const bool headersSafe = std::all_of(m_request.headers.begin(), m_request.headers.end(), [](const auto &header) {
        return isToken(header.first) && isSafeValue(header.second);
    });
    if ((!tls && url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0) || url.host().isEmpty()) {
        fail(ProtocolUnknownError, QStringLiteral("Unsupported URL"));
        return;
    }
    if (!isToken(m_request.method) || !headersSafe) {
        fail(ProtocolInvalidOperationError, QStringLiteral("Malformed request header"));
        return;
    }
    // start() runs again for a redirect, so the state of the previous exchange is cleared here.
    m_parser = HttpResponseParser();
    m_written = 0;
    // -1 differs from any real count, so even 0 bytes sent gets reported once.
    m_reported = -1;
    m_headReported = false;
    m_outgoing = requestBytes();
    // The buffered body is the tail of m_outgoing: 200 bytes with a 50-byte body leave a head of
    // 150.
    m_headBytes = m_outgoing.size() - m_request.body.size();
    m_streamed = 0;
    // Rewinds the stream, since a 307 or 308 redirect sends the same body again from its first
    // byte.
    if (m_request.bodyStream && !m_request.bodyStream->reset()) {
        fail(UnknownContentError, QStringLiteral("Request body unreadable"));
        return;
    }

    m_kept = false;
    if (m_request.bodyStream) {
        // A streamed body travels on a connection of its own. m_kept stays false, so closeSocket()
        // destroys that socket instead of handing it to the pool.
        m_connections->connectPrivately(url, this, [this](QTcpSocket *socket, bool) { attach(socket, false); });
        return;
    }
    const quint64 waitingId = m_connections->acquire(url, [this](QTcpSocket *socket, bool standing) {
        m_waitingId = 0;
        m_kept = true;
        attach(socket, standing);
    });
    // The callback may already have run inside acquire(); then m_kept is set and there is no wait
    // left to cancel.
    if (!m_kept)
        m_waitingId = waitingId;
}

void SingleSendReply::attach(QTcpSocket *socket, bool standing)
{
    m_socket = socket;
    connect(socket, &QTcpSocket::bytesWritten, this, &SingleSendReply::onBytesWritten);
    connect(socket, &QTcpSocket::readyRead, this, &SingleSendReply::onReadyRead);
    connect(socket, &QTcpSocket::errorOccurred, this, &SingleSendReply::onSocketError);
    connect(socket, &QTcpSocket::disconnected, this, &SingleSendReply::onSocketError);
    // A standing connection is ready to write at once. A new one waits for connected(), or under
    // TLS for encrypted(), so a slot can still abort before the request is written.
    if (standing) {
        onReady();
    } else if (auto *tls = qobject_cast<QSslSocket *>(socket)) {
        connect(tls, &QSslSocket::encrypted, this, [this] {
            Q_EMIT encrypted();
            if (!isFinished())
                onReady();
        });
    } else {
        connect(socket, &QTcpSocket::connected, this, &SingleSendReply::onReady);
    }
}

QByteArray SingleSendReply::requestBytes() const
{
    const QUrl &url = m_request.url;
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 host comes without brackets; they keep its colons apart from the one before the
    // port.
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());

    QByteArray bytes = m_request.method + ' ' + target + " HTTP/1.1\r\nHost: " + host + "\r\n";
    bool userAgent = false;
    for (const auto &[name, value] : m_request.headers) {
        if (isOwnHeader(name))
            continue;
        userAgent = userAgent || name.compare("user-agent", Qt::CaseInsensitive) == 0;
        bytes += name + ": " + value + "\r\n";
    }
    // A POST with an empty body still states length 0, while a GET without a body leaves the
    // header out.
    if (bodySize() > 0 || (m_request.method != "GET" && m_request.method != "HEAD"))
        bytes += "Content-Length: " + QByteArray::number(bodySize()) + "\r\n";
    if (!userAgent)
        bytes += "User-Agent: Mozilla/5.0\r\n"; // what QNetworkAccessManager sends
    if (m_request.bodyStream)
        bytes += "Connection: close\r\n";
    return bytes + "\r\n" + m_request.body;
}

void SingleSendReply::onReady()
{
    // The exchange empties m_outgoing, so the request's bytes are not held a second time beside
    // the socket's buffer.
    m_socket->write(std::exchange(m_outgoing, {}));
    Q_EMIT requestHandedOver();
    pumpBody();
}

qint64 SingleSendReply::bodySize() const
{
    return m_request.bodyStream ? m_request.bodyStream->size() : m_request.body.size();
}

void SingleSendReply::pumpBody()
{
    static constexpr qint64 kWindow = 256 * 1024;
    static constexpr qint64 kChunk = 64 * 1024;
    QIODevice *stream = m_request.bodyStream.get();
    if (!stream || !m_socket || isFinished())
        return;
    // Keeps about 256 KiB queued at most, plus one chunk, so a large upload stays out of memory.
    // From an empty queue, four full chunks fill the window; bytesWritten then brings the next
    // refill.
    while (m_streamed < stream->size() && m_socket->bytesToWrite() < kWindow) {
        const QByteArray chunk = stream->read(std::min(kChunk, stream->size() - m_streamed));
        // The head has already promised the full length, so a stream that ends early cannot be
        // completed and the request fails.
        if (chunk.isEmpty()) {
            fail(UnknownContentError, QStringLiteral("Request body unreadable"));
            return;
        }
        m_streamed += chunk.size();
        m_socket->write(chunk);
    }
}

void SingleSendReply::onBytesWritten(qint64 count)
{
    pumpBody();
    if (isFinished())
        return;
    const qint64 bodySize = this->bodySize();
    const qint64 before = m_written;
    m_written += count;
    // The head goes out first and is not counted as body: with a head of 150 and a body of 50, 120
    // bytes written report 0 and 180 report 30.
    const qint64 sent = std::clamp<qint64>(m_written - m_headBytes, 0, bodySize);
    if (bodySize > 0 && sent != m_reported) {
        m_reported = sent;
        Q_EMIT uploadProgress(sent, bodySize);
        if (isFinished())
            return;
    }
    // Tests for crossing the total, so requestSent() comes once per exchange, also when there is
    // no body.
    if (before < m_headBytes + bodySize && m_written >= m_headBytes + bodySize)
        Q_EMIT requestSent();
}

void SingleSendReply::onReadyRead()
{
    if (!m_socket || isFinished())
        return;
    const QByteArray data = m_socket->readAll();
    if (data.isEmpty())
        return;
    const qsizetype bodyBefore = m_parser.body().size();
    m_parser.feed(data);
    if (m_parser.hasHead() && !m_headReported) {
        m_headReported = true;
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_parser.status());
        Q_EMIT metaDataChanged();
        if (isFinished())
            return;
    }
    if (m_parser.body().size() > bodyBefore) {
        // The total is given as -1, unknown, until the answer is complete.
        Q_EMIT downloadProgress(m_parser.body().size(), m_parser.isDone() ? m_parser.body().size() : -1);
        if (isFinished())
            return;
    }
    if (m_parser.hasFailed())
        fail(ProtocolFailure, QStringLiteral("Malformed HTTP response"));
    else if (m_parser.isDone())
        onAnswerComplete();
}

void SingleSendReply::onSocketError()
{
    if (!m_socket || isFinished())
        return;
    onReadyRead(); // whatever arrived before the close
    if (!m_socket || isFinished())
        return;
    const QAbstractSocket::SocketError error = m_socket->error();
    // UnknownSocketError is also what a socket holds when no error was set, as on a plain
    // disconnect. Both cases count as the end of the stream, and the parser decides whether the
    // answer may end there.
    if (error != QAbstractSocket::RemoteHostClosedError && error != QAbstractSocket::UnknownSocketError) {
        fail(networkError(error), m_socket->errorString());
        return;
    }
    m_parser.finishAtClose();
    if (m_parser.isDone())
        onAnswerComplete();
    else
        fail(RemoteHostClosedError, QStringLiteral("Connection closed"));
}

void SingleSendReply::onAnswerComplete()
{
    // The socket is given up before any redirect is followed, because start() will attach another
    // and may reuse the one just released.
    if (connectionReusable()) {
        QTcpSocket *socket = std::exchange(m_socket, nullptr);
        // Disconnected before release, or the next user's traffic on this socket would reach this
        // reply too.
        socket->disconnect(this);
        m_kept = false;
        m_connections->release(socket);
    } else {
        closeSocket();
    }
    if (!followRedirect())
        succeed();
}

bool SingleSendReply::connectionReusable() const
{
    // An answer that came before the whole request was out leaves the rest of it unread.
    return m_kept && m_socket && m_parser.leavesConnectionOpen() && m_written >= m_headBytes + bodySize()
           && m_socket->bytesToWrite() == 0;
}

bool SingleSendReply::followRedirect()
{
    const int status = m_parser.status();
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const QByteArray location = m_parser.header("location");
    // A redirect status without a location, or with following turned off, is delivered as an
    // ordinary answer.
    if (!m_request.followRedirects || !redirect || location.isEmpty())
        return false;
    const QUrl target = m_request.url.resolved(QUrl::fromEncoded(location));
    if (!target.isValid() || !isSameOrigin(m_request.url, target)) {
        fail(InsecureRedirectError, QStringLiteral("Redirect to another origin"));
        // True means handled: fail() has already finished the reply, so the caller must not call
        // succeed().
        return true;
    }
    // Counts over the whole chain, as start() does not reset it: the 50th redirect is followed and
    // the 51st fails.
    if (++m_redirects > maxRedirects) {
        fail(TooManyRedirectsError, QStringLiteral("Too many redirects"));
        return true;
    }
    // 303 turns any method into GET; 301 and 302 do so only for POST, so a PUT keeps its method
    // and body. 307 and 308 change nothing. The content type goes with the body it described.
    if (status == 303 || (status != 307 && status != 308 && m_request.method == "POST")) {
        m_request.method = "GET";
        m_request.body.clear();
        m_request.bodyStream.reset();
        m_request.headers.removeIf([](const auto &header) { return header.first.compare("content-type", Qt::CaseInsensitive) == 0; });
    }
    m_request.url = target;
    setUrl(target);
    // Clears the redirect's status so that it is not taken for the final answer's while the next
    // exchange runs.
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, QVariant());
    Q_EMIT redirected(target);
    if (!isFinished())
        start();
    return true;
}

void SingleSendReply::succeed()
{
    // Body bytes become readable only here, so the body of a followed redirect never reaches the
    // reader.
    m_body = m_parser.body();
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, m_parser.status());
    // Set before the signals, so a slot that reads to the end gets -1 and one that calls abort()
    // changes nothing.
    setFinished(true);
    if (!m_body.isEmpty())
        Q_EMIT readyRead();
    Q_EMIT finished();
}

void SingleSendReply::fail(NetworkError error, const QString &text)
{
    // Comes first, so the socket can no longer call back while the error is being reported.
    closeSocket();
    setError(error, text);
    setFinished(true);
    Q_EMIT errorOccurred(error);
    Q_EMIT finished();
}

void SingleSendReply::closeSocket()
{
    if (const quint64 waiting = std::exchange(m_waitingId, 0))
        m_connections->cancel(waiting);
    if (!m_socket)
        return;
    QTcpSocket *socket = std::exchange(m_socket, nullptr);
    // abort() below may emit disconnected(), which would otherwise re-enter onSocketError().
    socket->disconnect(this);
    // A kept socket belongs to the pool, which disposes of it; only a private one is destroyed
    // here.
    if (std::exchange(m_kept, false)) {
        m_connections->discard(socket);
        return;
    }
    socket->abort();
    // Deletion is deferred because this may be running inside one of the socket's own signals.
    socket->deleteLater();
}

} // namespace lanmere
