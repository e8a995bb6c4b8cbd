// The error step of the request chain: one shared token refresh for every request that
// meets a 401, transport retries 0.5 / 1 / 1.5 s apart, and a node failover per failed
// retry level.

#include <exception>

#include "core/services/api/api_client_p.h"
#include "core/services/api/api_error_mapping.h"
#include "core/services/api/token_storage.h"

namespace lanmere {

using namespace std::chrono_literals;

namespace {

constexpr ApiTimeouts refreshTimeouts{30s, std::nullopt, 30s};
constexpr int maxRetries = 3;
constexpr auto retryStep = 500ms;

bool isClientError(int status)
{
    return status >= 400 && status <= 499;
}

ApiTransferResult refreshUnavailable()
{
    return ApiTransferResult::failed(ApiFailureKind::ConnectionError, QStringLiteral("Token refresh temporarily unavailable"));
}

} // namespace

bool ApiClient::State::shouldRefreshToken(const ApiRequest &request, const Transfer &failure)
{
    return failure.failure == ApiFailureKind::BadResponse && failure.status == 401 && currentToken()
        && !request.path.contains(QLatin1String("/auth/refresh")) && !request.path.contains(QLatin1String("/auth/login"));
}

bool ApiClient::State::shouldRetryOnError(const ApiRequest &request, const Transfer &failure) const
{
    if (failure.failure == ApiFailureKind::Cancelled)
        return false;
    if (failure.hasReply() && isClientError(failure.status) && failure.status != 408 && failure.status != 429)
        return false;
    switch (failure.failure) {
    case ApiFailureKind::ConnectionTimeout:
    case ApiFailureKind::ConnectionError:
    case ApiFailureKind::Unclassified:
        // A request that may have reached the server is sent again only when repeating it
        // cannot do anything twice.
        return request.isGet() || !failure.mayHaveReachedServer;
    case ApiFailureKind::SendTimeout:
    case ApiFailureKind::ReceiveTimeout:
        return request.isGet();
    default:
        return false;
    }
}

QCoro::Task<ApiTransferResult> ApiClient::State::errorStep(ApiRequest request, Transfer failure)
{
    const auto self = shared_from_this();

    if (shouldRefreshToken(request, failure)) {
        // A client signing as the session refreshes and ends the session's token, not one of its own.
        const std::shared_ptr<State> holder = credentials();
        if (request.afterRefresh) {
            // The token just issued was refused too: no second refresh for this request.
            holder->triggerLogout(api_mapping::extractResponseMessage(failure.body));
        } else {
            const std::optional<QString> newToken = co_await holder->refreshTokenWithLock();
            if (disposed)
                co_return failure;
            if (newToken) {
                ApiRequest replay = request;
                replay.afterRefresh = true;
                replay.setAuthorization(*newToken);
                const Transfer replayed = co_await runLine(std::move(replay));
                // A reply of any status is the server's answer to the replay; only a replay
                // that never got one is a temporary failure. Neither signs the user out.
                if (replayed.hasReply() || disposed)
                    co_return replayed;
                co_return refreshUnavailable();
            }
            if (!holder->refreshRejected)
                co_return refreshUnavailable();
            holder->triggerLogout(holder->lastRefreshMessage);
        }
    }

    if (shouldRetryOnError(request, failure)) {
        if (request.retryCount < maxRetries) {
            const int retried = request.retryCount;
            if (!co_await delay(retryStep * (retried + 1)))
                co_return failure;
            request.retryCount = retried + 1;
            // A retry is a new request: it goes to the node the client is on now.
            ApiRequest retryRequest = request;
            retryRequest.baseUrl = baseUrl;
            const Transfer retry = co_await runLine(std::move(retryRequest));
            if (retry.ok() || disposed)
                co_return retry.ok() ? retry : failure;
        }
        if (auto failedOver = co_await retryAfterNodeFailover(request))
            co_return std::move(*failedOver);
    }
    co_return failure;
}

QCoro::Task<std::optional<ApiTransferResult>> ApiClient::State::retryAfterNodeFailover(ApiRequest request)
{
    const auto self = shared_from_this();
    if (request.nodeFailoverTried || request.path.contains(QLatin1String("/auth/login")))
        co_return std::nullopt;
    std::optional<QString> node;
    try {
        node = co_await ApiConfig::failoverFromCurrentNode(ApiConfig::serverUrl());
    } catch (...) {
        // Discovery reaching no node ends the request with its own failure.
        qCWarning(lcApiClient) << "node failover failed";
    }
    if (!node || disposed)
        co_return std::nullopt;
    qCInfo(lcApiClient) << "replaying on another node";
    request.nodeFailoverTried = true;
    request.retryCount = 0;
    request.baseUrl = baseUrl;
    Transfer outcome = co_await runLine(std::move(request));
    if (!outcome.ok())
        co_return std::nullopt;
    co_return outcome;
}

QCoro::Task<std::optional<QString>> ApiClient::State::refreshTokenWithLock()
{
    const auto self = shared_from_this();
    if (const auto underway = refreshCompleter)
        co_return co_await *underway;
    if (!token || disposed)
        co_return std::nullopt;

    const auto completer = OneShot<std::optional<QString>>::create();
    refreshCompleter = completer;
    refreshRejected = true;
    lastRefreshMessage.reset();
    const auto finish = [this, completer](std::optional<QString> result) {
        if (refreshCompleter == completer)
            refreshCompleter.reset();
        completer->complete(result);
        return result;
    };

    ApiTransferRequest request;
    request.method = "POST";
    request.url = QUrl(baseUrl + QStringLiteral("/auth/refresh"));
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + token->toUtf8()}};
    request.timeouts = refreshTimeouts;
    const Transfer answer = co_await transport.send(std::move(request));
    if (disposed)
        co_return finish(std::nullopt);

    if (!answer.ok()) {
        lastRefreshMessage = answer.hasReply() ? api_mapping::extractResponseMessage(answer.body) : std::nullopt;
        refreshRejected = answer.failure == ApiFailureKind::BadResponse && isClientError(answer.status);
        qCWarning(lcApiClient).noquote() << "token refresh failed:" << answer.status << answer.detail;
        co_return finish(std::nullopt);
    }

    lastRefreshMessage = api_mapping::extractResponseMessage(answer.body);
    const std::optional<QString> newToken = api_mapping::extractToken(answer.status, answer.body);
    if (!newToken) {
        refreshRejected = true;
        qCWarning(lcApiClient) << "token refresh refused";
        co_return finish(std::nullopt);
    }
    token = newToken;
    const bool saved = co_await TokenStorage::saveToken(*newToken);
    if (disposed)
        co_return finish(std::nullopt);
    // Refreshed: whatever happens to the replays now, the session stands.
    refreshRejected = false;
    // Without a working keyring the session goes on with the token in memory and is simply
    // not remembered; failing the refresh would fail every request that needed it.
    if (!saved)
        qCWarning(lcApiClient) << "refreshed token could not be stored";
    if (onTokenRefreshed) {
        try {
            onTokenRefreshed(*newToken);
        } catch (...) {
            qCWarning(lcApiClient) << "token refresh listener failed";
        }
    }
    co_return finish(newToken);
}

void ApiClient::State::triggerLogout(std::optional<QString> message)
{
    if (disposed)
        return;
    token.reset();
    [](QCoro::Task<bool> clearing) -> QCoro::Task<> {
        if (!co_await clearing)
            qCWarning(lcApiClient) << "credential store could not be cleared";
    }(TokenStorage::clear());
    if (onTokenExpired)
        onTokenExpired(message);
}

} // namespace lanmere
