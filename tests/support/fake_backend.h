#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include <boost/json/fwd.hpp>

#include "support/multipart_parser.h"

class QSslCertificate;
class QSslKey;

namespace lanmere::testing {

using HeaderList = QList<std::pair<QByteArray, QByteArray>>;

// A request as the fake backend received it.
struct RecordedRequest
{
    QByteArray method;  // "GET", "POST", …
    QString path;       // as sent (percent-encoding kept), without the query
    QUrlQuery query;
    HeaderList headers; // in arrival order
    QByteArray body;
    std::shared_ptr<const boost::json::value> json; // the body parsed, when it is JSON
    QList<MultipartPart> parts;                      // for multipart/form-data uploads

    // First header of that name, case-insensitive; empty when absent.
    QByteArray header(QByteArrayView name) const;
    // Fully decoded query value; empty when absent.
    QString queryValue(const QString &key) const;
};

// What the fake backend answers. Build with the factories, adjust with the modifiers:
//     FakeReply::jsonText(R"({"code":0})").after(2s).withHeader("Retry-After", "1")
struct FakeReply
{
    enum class Fault {
        None,
        Hang, // accept the request and never answer (until released or destroyed)
        Drop, // send dropAfterBodyBytes of the body (none: not even the status line), then abort
    };

    int status = 200;
    QByteArray contentType = "application/json"; // no Content-Type header when empty
    QByteArray body;
    HeaderList headers; // extra headers, after Content-Type and Content-Length
    std::chrono::milliseconds delay{0}; // on Scheduler::global(), so virtual in tests
    Fault fault = Fault::None;
    qsizetype dropAfterBodyBytes = -1;
    bool announceLength = true; // false: no Content-Length; the body ends when the connection closes

    // The text is sent as is: malformed JSON is allowed on purpose.
    static FakeReply jsonText(std::string_view text, int status = 200);
    static FakeReply json(const boost::json::value &value, int status = 200);
    // {"code": code, "message": message, "data": data}; the second form sends "data": null.
    static FakeReply envelope(std::int64_t code, std::string_view message,
                              const boost::json::value &data, int status = 200);
    static FakeReply envelope(std::int64_t code, std::string_view message, int status = 200);
    static FakeReply raw(QByteArray body, QByteArray contentType, int status = 200);
    static FakeReply hung();
    // Reads the whole request, then closes the connection without answering: a server that
    // failed while applying it.
    static FakeReply dropped();

    FakeReply after(std::chrono::milliseconds delay) const;
    FakeReply withHeader(QByteArray name, QByteArray value) const;
    // Announces the whole body, sends only its first `bodyBytes`, then aborts the connection.
    FakeReply droppedAfter(qsizetype bodyBytes) const;
    // Sends the body without announcing its length, then closes the connection.
    FakeReply withoutLength() const;
};

// A WebSocket connection the fake backend accepted.
struct RecordedWebSocket
{
    QUrl requestUrl;
    QUrlQuery query;           // device_type, token, …
    QStringList framesReceived; // text frames from the client, in order
    bool open = true;
    int closeCode = -1;         // once closed: the close frame's code, 1000 when there was none
};

// An in-process REST + WebSocket backend on a random 127.0.0.1 port that tests script.
//
// Routes match method and exact path (without the query). A route answers a fixed reply, a
// queue of replies consumed in order (the last one repeats), or a handler. Unscripted paths
// answer 404 with a JSON envelope. Every request is recorded before it is answered.
//
// WebSocket upgrades on webSocketPath are accepted unless a route is scripted for
// GET webSocketPath: then that route's reply refuses the upgrade (sent at once; delay and
// faults do not apply to an upgrade). Upgrades are recorded in the request log too.
class FakeBackend : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<FakeReply(const RecordedRequest &)>;
    static constexpr const char *webSocketPath = "/api/v1/ws";

    explicit FakeBackend(QObject *parent = nullptr);
    ~FakeBackend() override;

    // Serves HTTPS (and WSS) from now on with this certificate and key, on the same port.
    void useTls(const QSslCertificate &certificate, const QSslKey &key);

    bool isListening() const;
    quint16 port() const;
    QString baseUrl() const;                           // "http://127.0.0.1:<port>" (https with TLS)
    QUrl url(const QString &pathAndQuery) const;       // baseUrl() + pathAndQuery
    QUrl webSocketUrl(const QString &query = {}) const; // "ws://127.0.0.1:<port>/api/v1/ws?<query>"
    // An http URL on 127.0.0.1 where nothing listens.
    static QString closedPortUrl();

    // Scripting. Setting a route replaces the previous one for that method and path.
    void setRoute(const QByteArray &method, const QString &path, FakeReply reply);
    void setRoute(const QByteArray &method, const QString &path, QList<FakeReply> replies);
    void setRoute(const QByteArray &method, const QString &path, Handler handler);
    bool removeRoute(const QByteArray &method, const QString &path);
    void clearRoutes();

    // Faults. While hang-all is on, every request but a WebSocket upgrade is held unanswered.
    void setHangAll(bool hang);
    int hungCount() const; // held requests whose client is still connected
    // Answers every held request from the routes as they are now (hang-all aside).
    void releaseHung();
    // Closes every kept-alive connection that has no request under way, as a server does when
    // they have been idle too long; the clients may not have noticed yet.
    void closeIdleConnections();
    // Connections that brought at least one request (WebSocket upgrades included), since the start.
    int connectionCount() const;
    // Closes the listener and drops every connection, WebSockets included; requests under
    // way are never answered.
    void stop();
    // stop(), then listens again on the same port.
    bool restart();

    // Request log.
    QList<RecordedRequest> requests() const;
    QList<RecordedRequest> requestsTo(const QString &path) const;
    int requestCount(const QString &path) const;
    // Waits (on the real event loop) until at least `count` requests to `path` arrived.
    bool waitForRequests(const QString &path, int count = 1, int timeoutMs = 5000);
    // Waits until nothing is under way between the process and the backend: every request
    // sent has arrived and been answered, every answer has been taken in, and what that
    // started has run. Requests held or delayed on the clock wait for the test, not for this.
    // False (with a warning saying what still runs) after IdleProbe::patience.
    bool waitIdle();
    // "Nothing was asked": waits until idle, then true when no request to `path` has
    // arrived since the log was last cleared; otherwise false, with a warning naming them.
    bool expectNoRequest(const QString &path);
    void clearRequests();

    // WebSockets, by id: the order in which they were accepted, from 0.
    QList<RecordedWebSocket> webSockets() const;
    RecordedWebSocket webSocket(int id) const;
    int openWebSocketCount() const;
    // Waits until `total` connections have been accepted since the start.
    bool waitForWebSockets(int total = 1, int timeoutMs = 5000);
    bool sendText(int id, const QString &text);
    int sendTextToAll(const QString &text); // to every open one; returns how many
    bool closeWebSocket(int id, quint16 code = 1000, const QString &reason = {});
    bool abortWebSocket(int id);

Q_SIGNALS:
    void requestReceived(const QByteArray &method, const QString &path);
    void webSocketConnected(int id);
    void webSocketDisconnected(int id);
    void webSocketTextReceived(int id, const QString &text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace lanmere::testing

Q_DECLARE_METATYPE(lanmere::testing::FakeReply)
