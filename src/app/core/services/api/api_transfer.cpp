/*
 * Runs HTTP transfers and turns each ending into an ApiTransferResult. send() picks the route by
 * method and body, then connects the reply's signals to a Transfer, which moves from connecting to
 * sending to receiving and keeps one timer for the current phase. A timeout or abortAll() notes
 * its reason and aborts the reply; the finished handler then builds the result, takes the Transfer
 * off the shared list and wakes the coroutine waiting in send(). Whether the request may have
 * reached the server is tracked along the way, because it changes how some errors are classified.
 */
#include "api_transfer.h"

#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>

#include <algorithm>

#include "core/services/api/api_multipart.h"
#include "core/services/api/one_shot.h"
#include "core/services/api/single_send_reply.h"

namespace lanmere {

using Error = QNetworkReply::NetworkError;

namespace {

// Methods that do nothing more when repeated: Qt's own resend on a broken connection is
// safe for them. Everything else goes out exactly once per transfer.
bool mayRepeat(const QByteArray &method)
{
    // The comparison is exact, so a lower-case "get" would be sent only once.
    return method == "GET" || method == "HEAD" || method == "OPTIONS" || method == "PUT" || method == "DELETE";
}

// A form takes precedence over a plain body and brings its own Content-Type, which holds the
// boundary its stream was written with. The reply has no parent here; the finished handler in
// send() deletes it.
SingleSendReply *sendOnce(const ApiTransferRequest &request, std::optional<MultipartBody> form,
                          std::shared_ptr<KeptConnections> connections)
{
    SingleSendReply::Request once;
    once.method = request.method;
    once.url = request.url;
    once.headers = request.headers;
    once.followRedirects = request.followRedirects;
    if (form) {
        once.headers.append({"Content-Type", std::move(form->contentType)});
        once.bodyStream = std::move(form->stream);
    } else if (request.body) {
        once.body = *request.body;
    }
    return new SingleSendReply(std::move(once), std::move(connections));
}

} // namespace

// The state of one request. The phase only moves forward, and the signal handlers reach this
// object through a raw pointer, so it must stay in m_transfers until they are disconnected.
struct ApiTransport::Transfer
{
    enum class Phase { Connecting, Sending, Receiving };

    Transfer(Scheduler &scheduler, ApiTimeouts timeouts) : timer(scheduler), timeouts(timeouts) {}

    QPointer<QNetworkReply> reply;
    SingleTimer timer;
    ApiTimeouts timeouts;
    Phase phase = Phase::Connecting;
    ApiFailureKind abortReason = ApiFailureKind::None;
    bool reached = false;
    std::shared_ptr<OneShot<ApiTransferResult>> done = OneShot<ApiTransferResult>::create();

    // The first reason wins: a cancel that follows a timeout does not rename it. It is stored
    // before abort(), since aborting leads to the finished signal, whose handler reads it.
    void abortAs(ApiFailureKind reason)
    {
        if (abortReason == ApiFailureKind::None)
            abortReason = reason;
        if (reply)
            reply->abort();
    }

    // Without a limit the timer of the previous phase must still be stopped, or it would abort
    // this one.
    void armPhaseTimer(std::optional<Scheduler::Duration> limit, ApiFailureKind reason)
    {
        if (!limit) {
            timer.cancel();
            return;
        }
        timer.start(*limit, [this, reason] { abortAs(reason); });
    }

    // Once a connection stands the request may already be on its way (HTTP/2 need not say
    // when it is out), so from here on it counts as possibly received.
    void connected()
    {
        reached = true;
        if (phase != Phase::Connecting)
            return;
        phase = Phase::Sending;
        armPhaseTimer(timeouts.send, ApiFailureKind::SendTimeout);
    }

    // Passing through connected() first marks the request as received even when no earlier signal
    // did, for example when the reply is the first sign of a connection. Repeated calls while
    // receiving change nothing.
    void requestOut()
    {
        connected();
        if (phase == Phase::Receiving)
            return;
        phase = Phase::Receiving;
        armPhaseTimer(timeouts.receive, ApiFailureKind::ReceiveTimeout);
    }

    void replyProgress()
    {
        if (phase != Phase::Receiving)
            requestOut(); // the server answered early: the request reached it
        else
            armPhaseTimer(timeouts.receive, ApiFailureKind::ReceiveTimeout);
    }

    // An abort reason outranks any status already seen. Otherwise a 404, which Qt reports as error
    // 203, is returned with its body as BadResponse, while a 200 cut short by
    // RemoteHostClosedError (2) goes on to classify().
    ApiTransferResult result() const
    {
        ApiTransferResult result;
        result.mayHaveReachedServer = reached;
        if (abortReason != ApiFailureKind::None) {
            result.failure = abortReason;
            result.detail = QStringLiteral("aborted");
            return result;
        }
        const Error error = reply->error();
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // Errors below 100 are the connection's own: a status seen before them does not
        // make the reply complete.
        if (status.isValid() && status.toInt() > 0 && (error == Error::NoError || int(error) >= 100)) {
            result.status = status.toInt();
            result.body = reply->readAll();
            if (result.status < 200 || result.status > 299)
                result.failure = ApiFailureKind::BadResponse;
            return result;
        }
        // A reply that ends with neither an error nor a status is treated as an unknown network
        // error, because classify() would map NoError to None and ok() would report success.
        result.failure = classify(error == Error::NoError ? Error::UnknownNetworkError : error, reached, &result.socketError);
        // Qt's error text may quote the whole URL, query included: log the error's name.
        result.detail = QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(int(error)));
        return result;
    }
};

ApiTransport::ApiTransport(Scheduler &scheduler)
    : m_scheduler(scheduler),
      m_manager(std::make_unique<QNetworkAccessManager>()),
      m_connections(std::make_shared<KeptConnections>(scheduler))
{
}

// Transfers are cancelled while the members used by their finished handlers still exist.
ApiTransport::~ApiTransport()
{
    abortAll();
    m_connections->closeAll();
}

QCoro::Task<ApiTransferResult> ApiTransport::send(ApiTransferRequest request)
{
    // The form is built before a Transfer is registered, so an unreadable file ends the call with
    // nothing to abort or remove from the list.
    std::optional<MultipartBody> form;
    if (request.form) {
        form = request.form->build();
        if (!form)
            co_return ApiTransferResult::failed(ApiFailureKind::UnreadableFile, QStringLiteral("file unreadable"));
    }
    auto transfer = std::make_shared<Transfer>(m_scheduler, request.timeouts);
    m_transfers.append(transfer);

    QNetworkRequest networkRequest(request.url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                                request.followRedirects ? QNetworkRequest::SameOriginRedirectPolicy
                                                        : QNetworkRequest::ManualRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);

    // The handlers capture this raw pointer rather than the shared one; the list holds the object
    // for them.
    Transfer *raw = transfer.get();
    QNetworkReply *reply = nullptr;
    // An upload is sent once whatever its method, even a PUT.
    if (request.form || !mayRepeat(request.method)) {
        SingleSendReply *once = sendOnce(request, std::move(form), m_connections);
        QObject::connect(once, &SingleSendReply::requestHandedOver, once, [raw] { raw->connected(); });
        reply = once;
    } else if (request.method == "GET") {
        reply = m_manager->get(networkRequest);
    } else if (request.body) {
        reply = m_manager->sendCustomRequest(networkRequest, request.method, *request.body);
    } else {
        // Without a device Qt reports the request as sent, which the phase timers rely on.
        reply = m_manager->sendCustomRequest(networkRequest, request.method, static_cast<QIODevice *>(nullptr));
    }
    // The reply must be set before the timer is armed, since abortAs() can only abort a reply it
    // knows.
    transfer->reply = reply;
    transfer->armPhaseTimer(request.timeouts.connect, ApiFailureKind::ConnectionTimeout);

    QObject::connect(reply, &QNetworkReply::encrypted, reply, [raw] { raw->connected(); });
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                     [raw, progress = request.onSendProgress](qint64 sent, qint64 total) {
                         // A report of zero bytes does not prove that a connection stands, so it
                         // leaves the connect timer running. The caller's callback is skipped
                         // while the total is unknown or zero.
                         if (sent > 0)
                             raw->connected();
                         if (progress && total > 0)
                             progress(sent, total);
                     });
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [raw] { raw->requestOut(); });
    // Only what the server really sent counts: Qt also reports empty progress on failures.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [raw] {
        if (raw->reply && raw->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            raw->replyProgress();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [raw](qint64 received, qint64) {
        if (received > 0)
            raw->replyProgress();
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [this, raw] {
        raw->timer.cancel();
        // The result is read before the reply is disconnected and scheduled for deletion, because
        // the status and body come from it.
        const ApiTransferResult result = raw->result();
        // The transfer ends here, but an aborted reply may still deliver signals its network
        // thread queued before it is deleted: none of them may reach the ended transfer.
        QObject::disconnect(raw->reply, nullptr, raw->reply, nullptr);
        raw->reply->deleteLater();
        const auto it = std::find_if(m_transfers.begin(), m_transfers.end(),
                                     [raw](const auto &candidate) { return candidate.get() == raw; });
        if (it == m_transfers.end())
            return;
        // This copy keeps the Transfer alive once it leaves the list. The entry goes before
        // complete(), so code woken by the result finds the list already up to date.
        const auto keep = *it;
        m_transfers.erase(it);
        keep->done->complete(result);
    });

    // Only the one-shot is kept across the wait. Dropping the local reference leaves the list as
    // the lasting owner of the Transfer.
    const auto done = transfer->done;
    transfer.reset();
    co_return co_await *done;
}

void ApiTransport::abortAll()
{
    // Works on a copy, because aborting can run finished handlers that erase entries from
    // m_transfers.
    const auto transfers = m_transfers;
    for (const auto &transfer : transfers)
        transfer->abortAs(ApiFailureKind::Cancelled);
}

void ApiTransport::setConnectionReuseWindow(Scheduler::Duration window)
{
    m_connections->setReuseWindow(window);
}

ApiFailureKind ApiTransport::classify(QNetworkReply::NetworkError error, bool mayHaveReachedServer, bool *socketError)
{
    *socketError = false;
    switch (error) {
    case Error::NoError:
        return ApiFailureKind::None;
    case Error::OperationCanceledError:
        return ApiFailureKind::Cancelled;
    case Error::SslHandshakeFailedError:
        return ApiFailureKind::BadCertificate;
    case Error::TimeoutError:
        // Qt's timeout does not name a phase, so the reached flag decides between the two kinds.
        return mayHaveReachedServer ? ApiFailureKind::ReceiveTimeout : ApiFailureKind::ConnectionTimeout;
    case Error::ConnectionRefusedError:
    case Error::HostNotFoundError:
    case Error::TemporaryNetworkFailureError:
    case Error::NetworkSessionFailedError:
    case Error::BackgroundRequestNotAllowedError:
    case Error::ProxyConnectionRefusedError:
    case Error::ProxyConnectionClosedError:
    case Error::ProxyNotFoundError:
    case Error::ProxyTimeoutError:
    case Error::ProxyAuthenticationRequiredError:
    case Error::UnknownProxyError:
        return ApiFailureKind::ConnectionError;
    case Error::RemoteHostClosedError:
        // Closed before anything went out: the connection never carried the request.
        if (!mayHaveReachedServer)
            return ApiFailureKind::ConnectionError;
        *socketError = true;
        return ApiFailureKind::Unclassified;
    case Error::UnknownNetworkError:
        *socketError = true;
        return ApiFailureKind::Unclassified;
    // The remaining errors, such as protocol failures, leave socketError false, which sets them
    // apart from the two socket cases above.
    default:
        return ApiFailureKind::Unclassified;
    }
}

} // namespace lanmere
