/*
 * Runs an HTTP and WebSocket server on the loopback that answers from scripted routes and records
 * what clients sent. A request enters through Private::handle(), which logs it; an ordinary one
 * then gets a reply from the routes, and answer() writes that at once, parks it in `pending`
 * behind a timer, or holds it until releaseHung(). An upgrade request takes its own path: it is
 * refused by a scripted route or left to Qt, and the accepted socket's index in `webSockets` is
 * its id from then on. Everything is served from the event loop, so a test has to let it run, as
 * the waitFor functions do. Stopping keeps the port, routes and records, so restart() carries on
 * at the same address.
 */
#include "fake_backend.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>
#include <QtHttpServer/QAbstractHttpServer>

#include <boost/json.hpp>

#include <deque>
#include <map>
#include <optional>

#include "core/utils/scheduler.h"
#include "support/idle_probe.h"

namespace lanmere::testing {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------------------
// RecordedRequest, FakeReply

QByteArray RecordedRequest::header(QByteArrayView name) const
{
    // The first match wins when a header is repeated. A missing header and one with an empty value
    // both come back as an empty array.
    for (const auto &[key, value] : headers) {
        if (QByteArrayView(key).compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString RecordedRequest::queryValue(const QString &key) const
{
    // Percent escapes are decoded in full, so "a%20b" reads "a b"; a "+" stays a plus, as
    // QUrlQuery does not take it for a space.
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

FakeReply FakeReply::jsonText(std::string_view text, int status)
{
    // The bytes are copied, so the text need not outlive the call.
    return raw(QByteArray(text.data(), qsizetype(text.size())), "application/json", status);
}

FakeReply FakeReply::json(const boost::json::value &value, int status)
{
    return jsonText(boost::json::serialize(value), status);
}

// `code` goes into the JSON body and `status` into the HTTP status line; they are independent, so
// a 200 response can carry an application error.
FakeReply FakeReply::envelope(std::int64_t code, std::string_view message,
                              const boost::json::value &data, int status)
{
    boost::json::object object;
    object["code"] = code;
    object["message"] = message;
    object["data"] = data;
    return json(object, status);
}

FakeReply FakeReply::envelope(std::int64_t code, std::string_view message, int status)
{
    // Sends "data": null rather than leaving the key out.
    return envelope(code, message, boost::json::value(nullptr), status);
}

FakeReply FakeReply::raw(QByteArray body, QByteArray contentType, int status)
{
    FakeReply reply;
    reply.status = status;
    reply.body = std::move(body);
    reply.contentType = std::move(contentType);
    return reply;
}

// Nothing is written for such a reply: answer() parks the request until releaseHung() asks the
// routes again.
FakeReply FakeReply::hung()
{
    FakeReply reply;
    reply.fault = Fault::Hang;
    return reply;
}

FakeReply FakeReply::dropped()
{
    FakeReply reply;
    reply.fault = Fault::Drop;
    return reply;
}

// Works on a copy, as the other modifiers do, so calls can be chained and one base reply can serve
// several routes.
FakeReply FakeReply::after(std::chrono::milliseconds delay) const
{
    FakeReply reply = *this;
    reply.delay = delay;
    return reply;
}

FakeReply FakeReply::withHeader(QByteArray name, QByteArray value) const
{
    FakeReply reply = *this;
    reply.headers.append({std::move(name), std::move(value)});
    return reply;
}

FakeReply FakeReply::droppedAfter(qsizetype bodyBytes) const
{
    FakeReply reply = *this;
    reply.fault = Fault::Drop;
    // A negative count makes writeReply() abort before the status line, so it is raised to 0 here:
    // droppedAfter(0) still sends the status and headers, then cuts the connection.
    reply.dropAfterBodyBytes = std::max<qsizetype>(0, bodyBytes);
    return reply;
}

// Without Content-Length the client learns the end of the body from the closing connection, so
// writeReply() disconnects after such a reply.
FakeReply FakeReply::withoutLength() const
{
    FakeReply reply = *this;
    reply.announceLength = false;
    return reply;
}

// ---------------------------------------------------------------------------------------
// The server

namespace {

// QHttpServer's router answers unmatched paths itself and cannot hold a reply back across
// the event loop; one entry point for every request gives the backend full control.
class HttpServer final : public QAbstractHttpServer
{
public:
    // Has to be set before the server listens, since handleRequest() calls it without a check.
    std::function<void(const QHttpServerRequest &, QTcpSocket *)> onRequest;

    // makeResponder() is protected in the Qt base class; this opens it to the backend, which
    // creates responders outside the class.
    static QHttpServerResponder responderFor(const QHttpServerRequest &request, QTcpSocket *socket)
    {
        return makeResponder(request, socket);
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        onRequest(request, socket);
        // True tells Qt that the request is taken care of, even when its reply comes much later or
        // not at all.
        return true;
    }
    void missingHandler(const QHttpServerRequest &, QTcpSocket *) override {}
};

QByteArray methodName(QHttpServerRequest::Method method)
{
    // The enum key is "Get" or "Post"; upper case makes it match the route keys, which setRoute()
    // also puts in upper case. A value without a key gives null.
    const char *key = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(method));
    return key ? QByteArray(key).toUpper() : QByteArray("UNKNOWN");
}

RecordedRequest record(const QHttpServerRequest &request)
{
    RecordedRequest recorded;
    recorded.method = methodName(request.method());
    // The path keeps its percent escapes, so a route for a name with a space must be written
    // "/a%20b". The query is kept apart and plays no part in route matching.
    recorded.path = request.url().path(QUrl::FullyEncoded);
    recorded.query = QUrlQuery(request.url());
    recorded.headers = request.headers();
    recorded.body = request.body();

    // With an error code the parser does not throw: an empty or non-JSON body just leaves `json`
    // unset.
    boost::json::error_code error;
    boost::json::value parsed = boost::json::parse(
        std::string_view(recorded.body.constData(), size_t(recorded.body.size())), error);
    if (!error)
        recorded.json = std::make_shared<const boost::json::value>(std::move(parsed));

    // Reads the recorded headers, so they must be filled in before this. A multipart body that
    // cannot be parsed yields an empty list of parts.
    const QByteArray contentType = recorded.header("content-type");
    if (contentType.trimmed().toLower().startsWith("multipart/form-data"))
        recorded.parts = parseMultipartFormData(contentType, recorded.body).value_or(QList<MultipartPart>());
    return recorded;
}

FakeReply notFound(const RecordedRequest &request)
{
    const QByteArray message = "no route for " + request.method + ' ' + request.path.toUtf8();
    return FakeReply::envelope(404, message.toStdString(), 404);
}

// Content-Length announces the whole body (unless told not to), so a drop mid-body reads as truncated.
void writeReply(QHttpServerResponder &responder, QTcpSocket *socket, const FakeReply &reply)
{
    // The check comes first because the responder writes to the raw socket, which may be gone by
    // the time a delayed or held reply is due.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return; // the client went away, or the backend stopped meanwhile
    const bool drop = reply.fault == FakeReply::Fault::Drop;
    // A drop without a byte count closes the connection before any byte of the response.
    if (drop && reply.dropAfterBodyBytes < 0) {
        socket->abort();
        return;
    }
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader("Content-Type", reply.contentType);
    if (reply.announceLength)
        responder.writeHeader("Content-Length", QByteArray::number(reply.body.size()));
    else
        responder.writeHeader("Connection", "close");
    for (const auto &[name, value] : reply.headers)
        responder.writeHeader(name, value);
    // The flush pushes the body out, and disconnectFromHost() still sends what is left in the
    // buffer before it closes; the close marks the end of the body.
    if (!reply.announceLength && !drop) {
        responder.writeBody(reply.body);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (!drop) {
        responder.writeBody(reply.body);
        return;
    }
    // With a 10-byte body and a drop after 4, the header announces 10 and 4 are sent. A drop after
    // 50 is capped at 10, so the read stays inside the body, and the connection is still aborted.
    responder.writeBody(reply.body.constData(), std::min(reply.dropAfterBodyBytes, reply.body.size()));
    // abort() throws away unsent data, so the partial body must be flushed before it.
    socket->flush();
    socket->abort();
}

// A request not answered yet: delayed or held. The responder keeps a raw socket pointer
// and must not be used once the client is gone, hence the QPointer beside it.
struct Pending
{
    std::unique_ptr<QHttpServerResponder> responder;
    QPointer<QTcpSocket> socket;
    RecordedRequest request;
    FakeReply reply; // a delayed one
    // True for a hung request, which waits for releaseHung(); false for a delayed one, which waits
    // for its timer.
    bool held = false;
    // The scheduler that `timer` belongs to; null for a held request, which has no timer.
    Scheduler *scheduler = nullptr;
    Scheduler::TimerId timer = 0;
};

// A set handler takes precedence. Without one, `replies` must hold at least one entry, because
// scriptedReply() reads the front unchecked.
struct Route
{
    std::deque<FakeReply> replies;
    FakeBackend::Handler handler;
};

} // namespace

struct FakeBackend::Private
{
    FakeBackend *q;
    IdleProbe::LoopbackInUse loopback;
    std::unique_ptr<HttpServer> server = std::make_unique<HttpServer>();
    // Outlives stop(), so that restart() can ask for the same port and the URLs handed out stay
    // valid.
    quint16 port = 0;
    bool listening = false;
    bool tls = false;
    std::map<std::pair<QByteArray, QString>, Route> routes;
    bool hangAll = false;
    // Ordered by id, hence by arrival: releaseHung() answers the longest-waiting request first.
    std::map<quint64, Pending> pending;
    // Ids are not reused, so a late timer cannot hit the entry of a newer request.
    quint64 nextPendingId = 1;
    QList<RecordedRequest> log;
    int connections = 0;
    // Client ports whose upgrade we refused: Qt hands their socket to the WebSocket server
    // anyway, so the connection it makes of them is dropped on arrival.
    QSet<quint16> refusedUpgradePorts;

    struct WebSocket
    {
        RecordedWebSocket record;
        QPointer<QWebSocket> socket;
    };
    // Entries stay after a socket closes: the ids are indexes into this list, and removing one
    // would shift those after it.
    QList<WebSocket> webSockets;

    explicit Private(FakeBackend *owner) : q(owner) {}

    // Port 0 lets the system choose a free one. If listening fails, the wanted port is kept, so a
    // later restart() tries it again.
    bool listen(quint16 wanted)
    {
        port = server->listen(QHostAddress::LocalHost, wanted);
        listening = port != 0;
        if (!listening)
            port = wanted;
        return listening;
    }

    void handle(const QHttpServerRequest &request, QTcpSocket *socket)
    {
        // The mark sits on the socket, so a kept-alive connection carrying three requests counts
        // once. A connection that sends no request is not counted.
        if (!socket->property("fakeBackendCounted").toBool()) {
            socket->setProperty("fakeBackendCounted", true);
            ++connections;
        }
        RecordedRequest recorded = record(request);
        // Logged before the signal, so a slot already finds the request in requests().
        log.append(recorded);
        Q_EMIT q->requestReceived(recorded.method, recorded.path);

        if (request.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
            handleUpgrade(request, socket, recorded);
            return;
        }
        Pending waiting;
        waiting.responder = std::make_unique<QHttpServerResponder>(HttpServer::responderFor(request, socket));
        waiting.socket = socket;
        waiting.request = std::move(recorded);
        // While everything hangs, the routes are not consulted, so a scripted sequence loses no
        // reply; the request gets its turn in releaseHung().
        const FakeReply reply = hangAll ? FakeReply::hung() : replyFor(waiting.request);
        answer(std::move(waiting), reply);
    }

    void handleUpgrade(const QHttpServerRequest &request, QTcpSocket *socket,
                       const RecordedRequest &recorded)
    {
        // A route for GET on the WebSocket path turns the upgrade away with its reply; removing
        // the route lets upgrades through again.
        std::optional<FakeReply> refusal = scriptedReply(recorded);
        if (!refusal && recorded.path == QLatin1String(webSocketPath))
            return; // left unanswered: the WebSocket server takes the socket over
        refusedUpgradePorts.insert(socket->peerPort());
        FakeReply reply = refusal.value_or(notFound(recorded));
        // A refusal is written at once: its fault is cleared here, and its delay is not looked at
        // because answer() is bypassed.
        reply.fault = FakeReply::Fault::None;
        QHttpServerResponder responder = HttpServer::responderFor(request, socket);
        writeReply(responder, socket, reply);
    }

    std::optional<FakeReply> scriptedReply(const RecordedRequest &request)
    {
        auto it = routes.find({request.method, request.path});
        if (it == routes.end())
            return std::nullopt;
        Route &route = it->second;
        if (route.handler) {
            // The handler may script routes itself; call a copy.
            const Handler handler = route.handler;
            // The handler runs inside the handling of the request, so the reply waits for it to
            // return.
            return handler(request);
        }
        // Copied before the pop. With replies A and B, the first request gets A, the second B and
        // so does each later one, as the last reply stays in the queue.
        FakeReply reply = route.replies.front();
        if (route.replies.size() > 1)
            route.replies.pop_front();
        return reply;
    }

    FakeReply replyFor(const RecordedRequest &request)
    {
        return scriptedReply(request).value_or(notFound(request));
    }

    // Takes over the pending request: it moves into `pending` for a hung or delayed reply and ends
    // here once an immediate one is written. A hang is tested first, so a delay on a hung reply
    // has no effect.
    void answer(Pending waiting, const FakeReply &reply)
    {
        if (reply.fault == FakeReply::Fault::Hang) {
            waiting.held = true;
            pending.emplace(nextPendingId++, std::move(waiting));
            return;
        }
        if (reply.delay > 0ms) {
            const quint64 id = nextPendingId++;
            waiting.reply = reply;
            waiting.scheduler = &Scheduler::global();
            // The callback holds an id and a guarded pointer rather than the entry, so it can run
            // after the request is forgotten or the backend destroyed.
            waiting.timer = waiting.scheduler->schedule(reply.delay, [self = QPointer<FakeBackend>(q), id] {
                if (self)
                    self->d->answerDelayed(id);
            });
            pending.emplace(id, std::move(waiting));
            return;
        }
        writeReply(*waiting.responder, waiting.socket, reply);
    }

    void answerDelayed(quint64 id)
    {
        // Taking the entry out of the map first means it is answered at most once and no longer
        // counts as busy in closeIdleConnections().
        auto node = pending.extract(id);
        if (!node.empty())
            writeReply(*node.mapped().responder, node.mapped().socket, node.mapped().reply);
    }

    void releaseHung()
    {
        // Collected first, because answer() may put a request back into `pending` when its route
        // hangs again; walking the map meanwhile could meet that request over and over.
        std::vector<Pending> held;
        for (auto it = pending.begin(); it != pending.end();) {
            if (it->second.held) {
                held.push_back(std::move(it->second));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending &waiting : held) {
            // A client that has gone is skipped before the routes are asked, so it uses up no
            // scripted reply.
            if (!waiting.socket)
                continue;
            waiting.held = false;
            // The routes as they are now decide, not those at arrival. hangAll is not consulted,
            // so held requests can be released while new ones still hang.
            const FakeReply reply = replyFor(waiting.request);
            answer(std::move(waiting), reply);
        }
    }

    // Timers are cancelled only on the scheduler they were set on, should a test have
    // replaced it since; a timer left behind finds its entry gone and does nothing.
    void forgetPending()
    {
        for (auto &[id, waiting] : pending) {
            if (waiting.timer != 0 && waiting.scheduler == &Scheduler::global())
                waiting.scheduler->cancel(waiting.timer);
        }
        pending.clear();
    }

    void acceptWebSockets()
    {
        while (server->hasPendingWebSocketConnections()) {
            // release() takes the socket out of Qt's unique_ptr; the setParent() below makes the
            // backend its owner, and the destructor finds it as a child.
            QWebSocket *socket = server->nextPendingWebSocketConnection().release();
            if (!socket)
                continue;
            socket->setParent(q);
            // The port is removed as it is matched, so a later connection that happens to use the
            // same client port is accepted.
            if (refusedUpgradePorts.remove(socket->peerPort())) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            // Read before the append, so it is the index the new entry gets.
            const int id = int(webSockets.size());
            RecordedWebSocket recorded;
            recorded.requestUrl = socket->requestUrl();
            recorded.query = QUrlQuery(recorded.requestUrl);
            webSockets.append({recorded, socket});
            // Captures the id, not a reference to the entry, since the list may move its entries
            // when it grows.
            QObject::connect(socket, &QWebSocket::textMessageReceived, q, [this, id](const QString &text) {
                webSockets[id].record.framesReceived.append(text);
                Q_EMIT q->webSocketTextReceived(id, text);
            });
            QObject::connect(socket, &QWebSocket::disconnected, q, [this, id] {
                WebSocket &entry = webSockets[id];
                entry.record.open = false;
                if (entry.socket) {
                    // The close code has to be read before the socket is deleted; the record keeps
                    // it for later checks.
                    entry.record.closeCode = int(entry.socket->closeCode());
                    entry.socket->deleteLater();
                }
                Q_EMIT q->webSocketDisconnected(id);
            });
            // Emitted last, once the entry and its connections exist, so a slot can send to this
            // id straight away.
            Q_EMIT q->webSocketConnected(id);
        }
    }

    // Null for an id out of range and for a closed socket, which lets the callers turn either into
    // a plain false.
    QWebSocket *openWebSocket(int id) const
    {
        if (id < 0 || id >= webSockets.size() || !webSockets[id].record.open)
            return nullptr;
        return webSockets[id].socket;
    }

    void closeIdleConnections()
    {
        // Connections with a delayed or held request are spared, as their client still waits for
        // the reply.
        QSet<QTcpSocket *> busy;
        for (const auto &[id, waiting] : pending)
            busy.insert(waiting.socket);
        // QWebSocket does not expose its TCP socket, so the two are matched by the client's port.
        QSet<quint16> webSocketPorts;
        for (const WebSocket &entry : webSockets) {
            if (entry.socket && entry.record.open)
                webSocketPorts.insert(entry.socket->peerPort());
        }
        for (QTcpServer *listener : server->servers()) {
            for (QTcpSocket *socket : listener->findChildren<QTcpSocket *>()) {
                if (!busy.contains(socket) && !webSocketPorts.contains(socket->peerPort())
                    && socket->state() == QAbstractSocket::ConnectedState)
                    socket->disconnectFromHost();
            }
        }
    }

    void stop()
    {
        // Pending replies go first, so no timer is left to answer for the stopped server.
        forgetPending();
        for (WebSocket &entry : webSockets) {
            if (entry.socket && entry.record.open)
                entry.socket->abort();
        }
        // Kept-alive connections too: a stopped server must not answer on an old one.
        for (QTcpServer *listener : server->servers()) {
            // Closed before its sockets are aborted, so no new connection comes in meanwhile.
            listener->close();
            for (QTcpSocket *socket : listener->findChildren<QTcpSocket *>())
                socket->abort();
        }
        refusedUpgradePorts.clear();
        listening = false;
    }
};

// ---------------------------------------------------------------------------------------
// FakeBackend

FakeBackend::FakeBackend(QObject *parent) : QObject(parent), d(std::make_unique<Private>(this))
{
    // Set before listen() below, so the first request already finds its handler.
    d->server->onRequest = [this](const QHttpServerRequest &request, QTcpSocket *socket) {
        d->handle(request, socket);
    };
    // Must be connected before the first upgrade, or Qt turns upgrades away.
    connect(d->server.get(), &QAbstractHttpServer::newWebSocketConnection, this,
            [this] { d->acceptWebSockets(); });
    d->listen(0);
}

FakeBackend::~FakeBackend()
{
    // The waiting responders hold raw pointers to sockets of the server, so they are dropped while
    // it still exists.
    d->forgetPending();
    // WebSockets go before the server that owns their TCP sockets; quietly, as the
    // backend is half gone.
    for (QWebSocket *socket : findChildren<QWebSocket *>(Qt::FindDirectChildrenOnly)) {
        // Deleting an open socket may emit disconnected(), and that handler would touch the
        // records and emit from a half-destroyed backend.
        socket->disconnect(this);
        delete socket;
    }
    d->server.reset();
}

void FakeBackend::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    // Qt takes the TLS set-up when it starts listening.
    d->server->sslSetup(certificate, key);
    d->tls = true;
    // The port stays the same but existing connections are cut, and the scheme changes: URLs must
    // be fetched again after this call.
    restart();
}

bool FakeBackend::isListening() const
{
    return d->listening;
}

quint16 FakeBackend::port() const
{
    return d->port;
}

QString FakeBackend::baseUrl() const
{
    return (d->tls ? QStringLiteral("https://127.0.0.1:%1") : QStringLiteral("http://127.0.0.1:%1")).arg(d->port);
}

// The text is appended as it is, so it must start with a slash: "/a?b=1" gives the base URL
// followed by "/a?b=1".
QUrl FakeBackend::url(const QString &pathAndQuery) const
{
    return QUrl(baseUrl() + pathAndQuery);
}

// `query` comes without its question mark, which is added here; an empty one leaves the URL
// without any.
QUrl FakeBackend::webSocketUrl(const QString &query) const
{
    QString text = (d->tls ? QStringLiteral("wss://127.0.0.1:%1") : QStringLiteral("ws://127.0.0.1:%1")).arg(d->port)
                   + QLatin1String(webSocketPath);
    if (!query.isEmpty())
        text += u'?' + query;
    return QUrl(text);
}

// The system picks a free port and the probe lets go of it at once, so a client connecting there
// finds no listener.
QString FakeBackend::closedPortUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

void FakeBackend::setRoute(const QByteArray &method, const QString &path, FakeReply reply)
{
    setRoute(method, path, QList<FakeReply>{std::move(reply)});
}

void FakeBackend::setRoute(const QByteArray &method, const QString &path, QList<FakeReply> replies)
{
    Q_ASSERT_X(!replies.isEmpty(), "FakeBackend::setRoute", "a route needs at least one reply");
    // Where asserts are compiled out, an empty list removes the route instead of leaving one with
    // no reply to read.
    if (replies.isEmpty()) {
        removeRoute(method, path);
        return;
    }
    Route route;
    route.replies.assign(replies.begin(), replies.end());
    // Replaces the whole route, including a handler or the replies an earlier script had left.
    d->routes[{method.toUpper(), path}] = std::move(route);
}

void FakeBackend::setRoute(const QByteArray &method, const QString &path, Handler handler)
{
    Route route;
    route.handler = std::move(handler);
    d->routes[{method.toUpper(), path}] = std::move(route);
}

bool FakeBackend::removeRoute(const QByteArray &method, const QString &path)
{
    return d->routes.erase({method.toUpper(), path}) > 0;
}

void FakeBackend::clearRoutes()
{
    d->routes.clear();
}

// Turning this off answers nobody: requests already held wait for releaseHung(). WebSocket
// upgrades are not affected.
void FakeBackend::setHangAll(bool hang)
{
    d->hangAll = hang;
}

int FakeBackend::hungCount() const
{
    // Leaves out delayed requests, and held ones whose socket is gone.
    return int(std::count_if(d->pending.begin(), d->pending.end(), [](const auto &entry) {
        return entry.second.held && entry.second.socket;
    }));
}

void FakeBackend::releaseHung()
{
    d->releaseHung();
}

void FakeBackend::closeIdleConnections()
{
    d->closeIdleConnections();
}

// A running total since construction; neither stop() nor clearRequests() resets it.
int FakeBackend::connectionCount() const
{
    return d->connections;
}

void FakeBackend::stop()
{
    d->stop();
}

// Returns false when the port cannot be bound again; the backend then stays stopped, with the port
// remembered for another try.
bool FakeBackend::restart()
{
    d->stop();
    return d->listen(d->port);
}

QList<RecordedRequest> FakeBackend::requests() const
{
    return d->log;
}

// Compares the encoded path without its query, whatever the method.
QList<RecordedRequest> FakeBackend::requestsTo(const QString &path) const
{
    QList<RecordedRequest> matching;
    for (const RecordedRequest &request : d->log) {
        if (request.path == path)
            matching.append(request);
    }
    return matching;
}

int FakeBackend::requestCount(const QString &path) const
{
    return int(std::count_if(d->log.begin(), d->log.end(),
                             [&](const RecordedRequest &request) { return request.path == path; }));
}

// Counts from the last clearRequests(), so requests that arrived before the call are included and
// may satisfy it at once.
bool FakeBackend::waitForRequests(const QString &path, int count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return requestCount(path) >= count; }, timeoutMs);
}

bool FakeBackend::waitIdle()
{
    QString busy;
    if (IdleProbe::waitIdle(IdleProbe::patience, &busy))
        return true;
    qWarning("the fake backend's loopback was still busy after %lld s: %s", qlonglong(IdleProbe::patience.count()),
             qPrintable(busy));
    return false;
}

bool FakeBackend::expectNoRequest(const QString &path)
{
    // Waits first, so that a request still on its way is logged before the check; a loopback that
    // stays busy counts as a failure, not as silence.
    if (!waitIdle())
        return false;
    // Looks at the whole log, so requests the test did expect on this path must be cleared
    // beforehand.
    const QList<RecordedRequest> arrived = requestsTo(path);
    for (const RecordedRequest &request : arrived)
        qWarning("unexpected request: %s %s", request.method.constData(), qPrintable(request.path));
    return arrived.isEmpty();
}

void FakeBackend::clearRequests()
{
    d->log.clear();
}

QList<RecordedWebSocket> FakeBackend::webSockets() const
{
    QList<RecordedWebSocket> records;
    for (const Private::WebSocket &entry : d->webSockets)
        records.append(entry.record);
    return records;
}

RecordedWebSocket FakeBackend::webSocket(int id) const
{
    // An unknown id gives a default record instead of an access out of range.
    return id >= 0 && id < d->webSockets.size() ? d->webSockets[id].record : RecordedWebSocket{};
}

int FakeBackend::openWebSocketCount() const
{
    return int(std::count_if(d->webSockets.begin(), d->webSockets.end(),
                             [](const Private::WebSocket &entry) { return entry.record.open; }));
}

bool FakeBackend::waitForWebSockets(int total, int timeoutMs)
{
    // Counts each socket accepted so far, closed ones too: after one reconnect the total is 2, not
    // 1.
    return QTest::qWaitFor([&] { return d->webSockets.size() >= total; }, timeoutMs);
}

bool FakeBackend::sendText(int id, const QString &text)
{
    QWebSocket *socket = d->openWebSocket(id);
    // The call returns the number of bytes sent, so zero is a success as well.
    return socket && socket->sendTextMessage(text) >= 0;
}

// Returns how many sockets took the text; closed ones are passed over.
int FakeBackend::sendTextToAll(const QString &text)
{
    int sent = 0;
    for (int id = 0; id < d->webSockets.size(); ++id)
        sent += sendText(id, text) ? 1 : 0;
    return sent;
}

bool FakeBackend::closeWebSocket(int id, quint16 code, const QString &reason)
{
    QWebSocket *socket = d->openWebSocket(id);
    if (!socket)
        return false;
    // The record is marked closed by the disconnected() handler, so openWebSocketCount() may still
    // include this socket right after the call.
    socket->close(QWebSocketProtocol::CloseCode(code), reason);
    return true;
}

// Cuts the connection without a closing handshake, so the client sees a lost connection rather
// than a close code from the server.
bool FakeBackend::abortWebSocket(int id)
{
    QWebSocket *socket = d->openWebSocket(id);
    if (!socket)
        return false;
    socket->abort();
    return true;
}

} // namespace lanmere::testing
