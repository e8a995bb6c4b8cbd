#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "core/services/api/single_send_reply.h"
#include "core/utils/scheduler.h"

class QNetworkAccessManager;

namespace lanmere {

struct MultipartForm;

// How a transfer failed, in the terms the result mapping and the retry rules use.
enum class ApiFailureKind {
    None, // a reply with a 2xx status
    ConnectionTimeout,
    SendTimeout,
    ReceiveTimeout,
    BadCertificate,
    BadResponse, // a reply whose status is outside 2xx
    Cancelled,
    ConnectionError,
    Unclassified,
    UnreadableFile, // a file part of an upload could not be read; nothing was sent
};

struct ApiTransferResult
{
    ApiFailureKind failure = ApiFailureKind::None;
    int status = 0; // 0 without an HTTP reply
    QByteArray body;
    // Unclassified failures: the operating system's socket layer failed.
    bool socketError = false;
    // Some of the request went out, so the server may have acted on it.
    bool mayHaveReachedServer = false;
    QString detail; // for logs only

    bool ok() const { return failure == ApiFailureKind::None; }
    bool hasReply() const { return status != 0; }

    static ApiTransferResult failed(ApiFailureKind kind, QString detail)
    {
        ApiTransferResult result;
        result.failure = kind;
        result.detail = std::move(detail);
        return result;
    }
};

// Our own phase timers; QNetworkAccessManager has only an overall one. The connect phase
// lasts until the first request byte leaves, the send phase until the request is out,
// the receive phase until the reply ends and restarts with every piece that arrives.
struct ApiTimeouts
{
    Scheduler::Duration connect;
    std::optional<Scheduler::Duration> send; // none: unlimited
    Scheduler::Duration receive;
};

struct ApiTransferRequest
{
    QByteArray method;
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    std::optional<QByteArray> body;
    std::shared_ptr<const MultipartForm> form; // an upload when set
    std::function<void(qint64 sent, qint64 total)> onSendProgress;
    ApiTimeouts timeouts;
    // Same-origin redirects are followed unless the caller must see the first answer itself.
    bool followRedirects = true;
};

// The transfers under way: requests that may safely be repeated on one
// QNetworkAccessManager with its kept-alive connections, every other request sent exactly
// once (SingleSendReply) on the transport's own kept connections, uploads on a connection
// of their own.
class ApiTransport
{
public:
    explicit ApiTransport(Scheduler &scheduler);
    ~ApiTransport();
    ApiTransport(const ApiTransport &) = delete;
    ApiTransport &operator=(const ApiTransport &) = delete;

    QCoro::Task<ApiTransferResult> send(ApiTransferRequest request);
    // Every transfer under way ends at once as cancelled.
    void abortAll();
    // How long a kept connection may stand idle and still carry a request that is sent once.
    void setConnectionReuseWindow(Scheduler::Duration window);

    // The fixed table from Qt's network errors to failure kinds, for a transfer that ended
    // without an HTTP status of its own.
    static ApiFailureKind classify(QNetworkReply::NetworkError error, bool mayHaveReachedServer, bool *socketError);

private:
    struct Transfer;
    Scheduler &m_scheduler;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    std::shared_ptr<KeptConnections> m_connections;
    QList<std::shared_ptr<Transfer>> m_transfers;
};

} // namespace lanmere
