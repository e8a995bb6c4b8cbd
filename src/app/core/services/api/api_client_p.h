#pragma once

// Internals of ApiClient, shared by api_client.cpp (operations, request chain, result
// mapping, dispose) and api_client_recovery.cpp (token refresh, retries, node failover).

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "core/services/api/api_transfer.h"
#include "core/services/api/one_shot.h"
#include "core/utils/scheduler.h"

namespace lanmere {

Q_DECLARE_LOGGING_CATEGORY(lcApiClient)

// One request of a caller and every replay made from it (retries, failover, the replay
// after a token refresh); each replay works on its own copy.
struct ApiRequest
{
    QByteArray method;
    QString path;  // encoded, under the base URL
    bool validPath = true;
    QString query; // encoded
    std::optional<QByteArray> body;
    std::shared_ptr<const MultipartForm> form;
    ApiClient::SendProgress onSendProgress;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QString baseUrl; // of the node it started on; a failover moves it
    ApiTimeouts timeouts;
    GetThrottle throttle = GetThrottle::Refuse;

    int retryCount = 0;
    bool nodeFailoverTried = false;
    bool afterRefresh = false;

    bool isGet() const { return method == "GET"; }
    QUrl url() const;
    void setAuthorization(const QString &token);
    ApiTransferRequest transferRequest() const;
};

// While one lives on this thread, every ApiClient made signs as `session` (null: as itself):
// its requests carry that client's current token, and a 401 goes through that client's one
// refresh and its expiry. The signing client does not keep the session alive; once it is gone
// or disposed, nothing is signed. Only newAuthedApiClient makes such clients.
class SigningAsSession
{
public:
    explicit SigningAsSession(const ApiClient *session);
    ~SigningAsSession();
    SigningAsSession(const SigningAsSession &) = delete;
    SigningAsSession &operator=(const SigningAsSession &) = delete;

    static const ApiClient *current();

private:
    const ApiClient *m_previous;
};

class ApiClient::State : public std::enable_shared_from_this<State>
{
public:
    using Transfer = ApiTransferResult;

    explicit State(Scheduler &scheduler);

    Scheduler &scheduler;
    ApiTransport transport;
    QString baseUrl;
    std::optional<QString> token;
    // Set on a client that signs as another: that one's token and refresh are used, never
    // `token`, and nothing is signed once it is gone.
    std::optional<std::weak_ptr<State>> signer;
    std::function<void(std::optional<QString>)> onTokenExpired;
    std::function<void(QString)> onTokenRefreshed;
    std::function<void()> onPhoneBindRequired;
    bool disposed = false;

    QHash<QString, std::shared_ptr<OneShot<Transfer>>> pendingGets;
    QHash<QString, Scheduler::TimePoint> lastGetTimes;
    std::optional<Scheduler::TimePoint> lastPhoneBindNotice;

    std::shared_ptr<OneShot<std::optional<QString>>> refreshCompleter;
    bool refreshRejected = true;
    std::optional<QString> lastRefreshMessage;

    struct Delay
    {
        Scheduler::TimerId timer;
        std::shared_ptr<OneShot<bool>> elapsed;
    };
    QList<Delay> delays;

    ApiRequest makeRequest(QByteArray method, const ApiPath &path) const;
    // The state whose token signs this client's requests and whose refresh renews it: this
    // one, or the signer while it lives and is not disposed (else null).
    std::shared_ptr<State> credentials();
    std::optional<QString> currentToken();
    QCoro::Task<ApiResponse<>> perform(ApiRequest request);
    void maybeNotifyPhoneBindRequired(qint64 code, const QString &message);
    void dispose();

    // The request chain: coalescing and throttle (GETs of callers), then the bearer step,
    // the transfer and the error step.
    QCoro::Task<Transfer> coalesced(ApiRequest request);
    QCoro::Task<Transfer> runLine(ApiRequest request);
    // GetThrottle::WaitOut: true once the GET of that key may go (or join one started after
    // this call); false when the client was disposed meanwhile.
    QCoro::Task<bool> waitOutRepeatWindow(QString key);

    // Recovery.
    QCoro::Task<Transfer> errorStep(ApiRequest request, Transfer failure);
    QCoro::Task<std::optional<QString>> refreshTokenWithLock();
    QCoro::Task<std::optional<Transfer>> retryAfterNodeFailover(ApiRequest request);
    bool shouldRefreshToken(const ApiRequest &request, const Transfer &failure);
    bool shouldRetryOnError(const ApiRequest &request, const Transfer &failure) const;
    void triggerLogout(std::optional<QString> message);
    // Waits on the scheduler; false when the client was disposed meanwhile.
    QCoro::Task<bool> delay(Scheduler::Duration duration);
};

} // namespace lanmere
