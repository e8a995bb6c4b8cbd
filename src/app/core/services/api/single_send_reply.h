#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

#include "core/services/api/http_response_parser.h"
#include "core/services/api/kept_connections.h"

class QTcpSocket;

namespace lanmere {

// An HTTP/1.1 request that is written exactly once. QNetworkAccessManager writes a request
// again by itself when a connection ends before any answer byte, and may pick a kept-alive
// connection the server is closing; neither is allowed for a request that may change data.
// Here the request goes out on one of the transport's kept connections, checked just before
// (see KeptConnections), or, with a body stream (an upload), on a connection of its own that
// closes with the answer. A connection that breaks ends the reply with an error; only the
// caller decides whether to try again.
//
// The reply behaves like one of QNetworkAccessManager's: the same signals, error codes and
// status attribute. Same-origin redirects are followed when asked: 307 and 308 send the
// request to the new location (the server's own instruction, not a repeat of an
// unanswered request), 301, 302 and 303 fetch it with GET.
class SingleSendReply final : public QNetworkReply
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QUrl url;
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // A body read piece by piece as the connection takes it (in place of `body`):
        // random access, open, its size fixed.
        std::shared_ptr<QIODevice> bodyStream;
        bool followRedirects = true;
    };

    SingleSendReply(Request request, std::shared_ptr<KeptConnections> connections, QObject *parent = nullptr);
    ~SingleSendReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

Q_SIGNALS:
    // The first request byte was handed to a connection: from here on the server may act on it.
    void requestHandedOver();

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void start();
    // Takes the socket for this request: `standing` is a kept connection, written at once.
    void attach(QTcpSocket *socket, bool standing);
    QByteArray requestBytes() const;
    void onReady();
    qint64 bodySize() const;
    // Hands the connection more of the body stream while little is waiting to be written.
    void pumpBody();
    void onBytesWritten(qint64 count);
    void onReadyRead();
    void onSocketError();
    void onAnswerComplete();
    bool followRedirect();
    void succeed();
    void fail(NetworkError error, const QString &text);
    // Whether the connection may carry another request once this answer is read.
    bool connectionReusable() const;
    void closeSocket();

    Request m_request;
    std::shared_ptr<KeptConnections> m_connections;
    QPointer<QTcpSocket> m_socket;
    bool m_kept = false;      // m_socket is one of the transport's kept connections
    quint64 m_waitingId = 0;  // waiting for a kept connection
    QByteArray m_outgoing; // until the connection stands
    HttpResponseParser m_parser;
    qint64 m_headBytes = 0;
    qint64 m_streamed = 0; // of the body stream, handed to the connection
    qint64 m_written = 0;
    qint64 m_reported = -1; // body bytes last reported as sent
    bool m_headReported = false;
    int m_redirects = 0;
    QByteArray m_body;
    qint64 m_readOffset = 0;
};

} // namespace lanmere
