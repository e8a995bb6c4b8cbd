/*
 * Runs REST calls from building the request to the parsed answer. The public methods fill an
 * ApiRequest and hand it to State::perform, which sends GETs through coalesced and the rest
 * straight to runLine; runLine signs, sends and passes failures to errorStep. The State is shared
 * with the running coroutines, so a call in flight outlives its ApiClient. Its maps of pending and
 * recent GETs, its delays and its disposed flag tie the steps together, and dispose settles
 * whatever still waits. After that the client can't be used again.
 */
#include "api_client.h"

#include <exception>

#include "core/services/api/api_client_p.h"
#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_error_mapping.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcApiClient, "lanmere.api")

using namespace std::chrono_literals;

namespace {

constexpr ApiTimeouts requestTimeouts{30s, 60s, 30s};
constexpr ApiTimeouts uploadTimeouts{30s, 300s, 30s};
constexpr auto getThrottle = 300ms;
constexpr auto phoneBindNoticeInterval = 1s;

// Reals as the records' own writers spell them (10.0, 6.66): a server that reads amounts
// into decimal or integer fields refuses the exponent form (2E2).
QByteArray jsonBody(const boost::json::value &value)
{
    return json::writeBytes(value);
}

// How long a kept connection may stand idle and still carry a request that is sent once: the
// preference "api_connection_reuse_window_ms" when set, else 15 s, well inside the 75 s after
// which Debian's nginx closes an idle connection (Qt HttpServer 6.4 keeps it). One that a
// server closes sooner is found closed before it is used (KeptConnections).
Scheduler::Duration connectionReuseWindow()
{
    constexpr Scheduler::Duration kDefault{15000};
    const std::optional<qint64> stored = Platform::preferences().getInt(QStringLiteral("api_connection_reuse_window_ms"));
    // A stored 0 counts as a real setting and gives a zero window; a negative value falls back to
    // the default.
    return stored && *stored >= 0 ? Scheduler::Duration(*stored) : kDefault;
}

ApiResponse<> disposedResponse()
{
    return ApiResponse<>(-1, QStringLiteral("客户端已释放"));
}

} // namespace

// ---------------------------------------------------------------------------------------
// ApiRequest

QUrl ApiRequest::url() const
{
    QUrl url(baseUrl);
    // Strict mode takes the text as already percent-encoded, so an escaped slash in an id stays
    // escaped. The base path is read fully encoded for the same reason: "/api/v1" plus
    // "/app/settings" gives "/api/v1/app/settings".
    url.setPath(url.path(QUrl::FullyEncoded) + path, QUrl::StrictMode);
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    return url;
}

// Overwrites an existing header instead of adding one, so a request signed again with a newer
// token never carries two. The name is matched case-sensitively.
void ApiRequest::setAuthorization(const QString &token)
{
    const QByteArray value = "Bearer " + token.toUtf8();
    for (auto &[name, existing] : headers) {
        if (name == "Authorization") {
            existing = value;
            return;
        }
    }
    headers.emplaceBack("Authorization", value);
}

ApiTransferRequest ApiRequest::transferRequest() const
{
    ApiTransferRequest request;
    request.method = method;
    request.url = url();
    request.headers = headers;
    request.body = body;
    request.form = form;
    request.onSendProgress = onSendProgress;
    request.timeouts = timeouts;
    return request;
}

// ---------------------------------------------------------------------------------------
// State: operations and the request chain

ApiClient::State::State(Scheduler &scheduler)
    : scheduler(scheduler), transport(scheduler), baseUrl(ApiConfig::apiBaseUrl())
{
    transport.setConnectionReuseWindow(connectionReuseWindow());
}

ApiRequest ApiClient::State::makeRequest(QByteArray method, const ApiPath &path) const
{
    ApiRequest request;
    request.method = std::move(method);
    request.path = path.toString();
    request.validPath = path.isValid();
    request.baseUrl = baseUrl;
    request.timeouts = requestTimeouts;
    request.headers.emplaceBack("Content-Type", "application/json");
    return request;
}

QCoro::Task<ApiResponse<>> ApiClient::State::perform(ApiRequest request)
{
    // Holds the State across the suspensions below, since the ApiClient may be destroyed while the
    // answer is awaited.
    const auto self = shared_from_this();
    if (disposed)
        co_return disposedResponse();
    if (!request.validPath)
        co_return ApiResponse<>(-1, api_detail::unexpectedFailureMessage());
    Transfer outcome;
    try {
        if (request.isGet())
            outcome = co_await coalesced(std::move(request));
        else
            outcome = co_await runLine(std::move(request));
    } catch (...) {
        // A callback or handler that threw: the caller still gets a result.
        qCWarning(lcApiClient) << "request failed unexpectedly";
        co_return ApiResponse<>(-1, api_detail::unexpectedFailureMessage());
    }
    ApiResponse<> response = outcome.ok() ? api_mapping::parseResponse(outcome.body) : api_mapping::handleError(outcome);
    maybeNotifyPhoneBindRequired(response.code(), response.message());
    co_return response;
}

// Sends a GET at most once per full URL at a time. Later callers await the first one's outcome,
// and a repeat that comes too soon after the last start is refused.
QCoro::Task<ApiTransferResult> ApiClient::State::coalesced(ApiRequest request)
{
    const auto self = shared_from_this();
    const QString key = QStringLiteral("GET:") + request.url().toString(QUrl::FullyEncoded);
    if (request.throttle == GetThrottle::WaitOut && !co_await waitOutRepeatWindow(key))
        co_return Transfer::failed(ApiFailureKind::Cancelled, QStringLiteral("Client disposed"));
    if (const auto underway = pendingGets.value(key))
        co_return co_await *underway;

    const auto now = scheduler.now();
    // The window counts from the start of the last GET, not its end: started at 0 ms and done at
    // 50 ms, a repeat at 200 ms is refused and one at 300 ms goes out. This check follows the one
    // for a pending GET, so joining is never refused.
    if (const auto last = lastGetTimes.constFind(key); last != lastGetTimes.cend() && now - *last < getThrottle)
        co_return Transfer::failed(ApiFailureKind::Cancelled, QStringLiteral("Request throttled"));
    lastGetTimes.insert(key, now);

    const auto entry = OneShot<Transfer>::create();
    pendingGets.insert(key, entry);
    std::optional<Transfer> outcome;
    std::exception_ptr thrown;
    try {
        outcome = co_await runLine(std::move(request));
    } catch (...) {
        // The exception is held back until the entry is removed and completed; rethrown at once,
        // it would leave the joined callers waiting. They get an ordinary failure, and the
        // exception goes to the first caller.
        thrown = std::current_exception();
    }
    // Those who joined get this request's final outcome, after its refresh or retries.
    if (pendingGets.value(key) == entry)
        pendingGets.remove(key);
    entry->complete(outcome ? *outcome : Transfer::failed(ApiFailureKind::Unclassified, QStringLiteral("unexpected failure")));
    if (thrown)
        std::rethrow_exception(thrown);
    co_return *outcome;
}

// Returns true when the caller may go on, false once the client is disposed. Asked at 100 ms about
// a GET that started at 0 and ends at 150, it awaits that one, then sleeps the remaining 150 ms.
// The maps are looked up afresh on each round because they can change during a wait.
QCoro::Task<bool> ApiClient::State::waitOutRepeatWindow(QString key)
{
    const auto self = shared_from_this();
    const auto askedAt = scheduler.now();
    while (!disposed) {
        const auto last = lastGetTimes.constFind(key);
        if (const auto underway = pendingGets.value(key)) {
            // One started after this call answers after whatever the caller changed before it.
            if (last != lastGetTimes.cend() && *last > askedAt)
                co_return true;
            co_await *underway;
            continue;
        }
        if (last == lastGetTimes.cend())
            co_return true;
        const auto remaining = *last + getThrottle - scheduler.now();
        if (remaining <= Scheduler::TimePoint::duration::zero())
            co_return true;
        // Rounded up, so the timer doesn't fire just before the window has passed.
        if (!co_await delay(std::chrono::ceil<Scheduler::Duration>(remaining)))
            co_return false;
    }
    co_return false;
}

QCoro::Task<ApiTransferResult> ApiClient::State::runLine(ApiRequest request)
{
    const auto self = shared_from_this();
    if (disposed)
        co_return Transfer::failed(ApiFailureKind::Cancelled, QStringLiteral("Client disposed"));
    // The token is read at sending time, so one that changed while the request waited is used.
    // Without a token the headers stay as they are.
    if (const std::optional<QString> signing = currentToken())
        request.setAuthorization(*signing);
    Transfer outcome = co_await transport.send(request.transferRequest());
    if (!outcome.ok())
        qCInfo(lcApiClient).noquote() << request.method << request.path << "failed:" << outcome.status << outcome.detail;
    // A disposed client returns the failure as it is, without entering the error handling.
    if (outcome.ok() || disposed)
        co_return outcome;
    co_return co_await errorStep(std::move(request), std::move(outcome));
}

namespace {

thread_local const ApiClient *signingSession = nullptr;

} // namespace

// Remembers the previous session, so nested scopes restore it in reverse order. The pointer is per
// thread and isn't owned: the session must outlive the scope.
SigningAsSession::SigningAsSession(const ApiClient *session) : m_previous(std::exchange(signingSession, session)) {}

SigningAsSession::~SigningAsSession()
{
    signingSession = m_previous;
}

const ApiClient *SigningAsSession::current()
{
    return signingSession;
}

// Yields the State whose token signs requests: this one, or the signer's if one was set. When the
// signer is gone or disposed the answer is null, not this client's own token, so requests then go
// unsigned.
std::shared_ptr<ApiClient::State> ApiClient::State::credentials()
{
    if (!signer)
        return shared_from_this();
    std::shared_ptr<State> other = signer->lock();
    return other && !other->disposed ? other : nullptr;
}

std::optional<QString> ApiClient::State::currentToken()
{
    const std::shared_ptr<State> holder = credentials();
    return holder ? holder->token : std::nullopt;
}

void ApiClient::State::maybeNotifyPhoneBindRequired(qint64 code, const QString &message)
{
    if (code != 403 || !message.contains(QStringLiteral("绑定手机号")))
        return;
    const auto now = scheduler.now();
    if (lastPhoneBindNotice && now - *lastPhoneBindNotice < phoneBindNoticeInterval)
        return;
    // Recorded even with no callback set. Matching replies at 0, 400 and 1000 ms give notices for
    // the first and the last.
    lastPhoneBindNotice = now;
    if (onPhoneBindRequired)
        onPhoneBindRequired();
}

void ApiClient::State::dispose()
{
    if (disposed)
        return;
    // Set before anything is completed, so coroutines that resume see a disposed client and start
    // no new work.
    disposed = true;

    if (const auto refresh = std::exchange(refreshCompleter, nullptr))
        refresh->complete(std::nullopt);
    // Moved out before the walk, so code resumed by a completion can't change the container being
    // iterated.
    const auto waiting = std::exchange(pendingGets, {});
    for (const auto &entry : waiting)
        entry->complete(Transfer::failed(ApiFailureKind::Cancelled, QStringLiteral("Client disposed")));
    lastGetTimes.clear();
    for (const Delay &pending : std::exchange(delays, {})) {
        scheduler.cancel(pending.timer);
        pending.elapsed->complete(false);
    }
    transport.abortAll();
    onTokenExpired = nullptr;
    onPhoneBindRequired = nullptr;
    onTokenRefreshed = nullptr;
}

// Gives true after the full time and false if dispose cut it short. The timer and its one-shot are
// stored together so that dispose can cancel the one and complete the other; cancelling alone
// would leave the caller suspended.
QCoro::Task<bool> ApiClient::State::delay(Scheduler::Duration duration)
{
    const auto self = shared_from_this();
    if (disposed)
        co_return false;
    const auto elapsed = OneShot<bool>::create();
    const auto timer = scheduler.schedule(duration, [elapsed] { elapsed->complete(true); });
    delays.append({timer, elapsed});
    const bool done = co_await *elapsed;
    delays.removeIf([&](const Delay &pending) { return pending.elapsed == elapsed; });
    co_return done && !disposed;
}

// ---------------------------------------------------------------------------------------
// ApiClient

ApiClient::ApiClient() : d(std::make_shared<State>(Scheduler::global()))
{
    // A client created inside a SigningAsSession scope takes its token from that session from then
    // on. The weak reference doesn't keep the session's State alive.
    if (const ApiClient *session = SigningAsSession::current())
        d->signer = std::weak_ptr<State>(session->d);
    ApiConfig::registerClient(this);
}

ApiClient::~ApiClient()
{
    dispose();
}

void ApiClient::updateBaseUrl(const QString &serverUrl)
{
    d->baseUrl = serverUrl + QStringLiteral("/api/v1");
}

// Reports the token requests are signed with, which is the signer's when this client has one;
// setToken writes this client's own.
std::optional<QString> ApiClient::token() const
{
    return d->currentToken();
}

void ApiClient::setToken(std::optional<QString> token)
{
    d->token = std::move(token);
}

void ApiClient::setOnTokenExpired(std::function<void(std::optional<QString>)> callback)
{
    if (!d->disposed)
        d->onTokenExpired = std::move(callback);
}

void ApiClient::setOnTokenRefreshed(std::function<void(QString)> callback)
{
    if (!d->disposed)
        d->onTokenRefreshed = std::move(callback);
}

void ApiClient::setOnPhoneBindRequired(std::function<void()> callback)
{
    if (!d->disposed)
        d->onPhoneBindRequired = std::move(callback);
}

QCoro::Task<ApiResponse<>> ApiClient::get(ApiPath path, QueryParameters query, GetThrottle throttle)
{
    ApiRequest request = d->makeRequest("GET", path);
    request.query = encodeQuery(query);
    request.throttle = throttle;
    co_return co_await d->perform(std::move(request));
}

QCoro::Task<ApiResponse<>> ApiClient::post(ApiPath path, std::optional<boost::json::value> body)
{
    ApiRequest request = d->makeRequest("POST", path);
    if (body)
        request.body = jsonBody(*body);
    co_return co_await d->perform(std::move(request));
}

QCoro::Task<ApiResponse<>> ApiClient::put(ApiPath path, boost::json::value body)
{
    ApiRequest request = d->makeRequest("PUT", path);
    request.body = jsonBody(body);
    co_return co_await d->perform(std::move(request));
}

QCoro::Task<ApiResponse<>> ApiClient::deleteRequest(ApiPath path, QueryParameters query)
{
    ApiRequest request = d->makeRequest("DELETE", path);
    request.query = encodeQuery(query);
    co_return co_await d->perform(std::move(request));
}

QCoro::Task<ApiResponse<>> ApiClient::upload(ApiPath path, MultipartForm form, SendProgress onSendProgress)
{
    ApiRequest request = d->makeRequest("POST", path);
    request.headers.clear(); // the form sets its own multipart content type
    request.form = std::make_shared<const MultipartForm>(std::move(form));
    request.onSendProgress = std::move(onSendProgress);
    request.timeouts = uploadTimeouts;
    co_return co_await d->perform(std::move(request));
}

// Works on the State that owns the token, so a client signing as a session refreshes that
// session's token. The local pointer keeps that State alive during the wait.
QCoro::Task<std::optional<QString>> ApiClient::refreshTokenSilently()
{
    const std::shared_ptr<State> state = d->disposed ? nullptr : d->credentials();
    if (!state || !state->token || state->token->isEmpty())
        co_return std::nullopt;
    co_return co_await state->refreshTokenWithLock();
}

void ApiClient::dispose()
{
    // Makes a second call harmless, such as the destructor's after an explicit dispose.
    if (d->disposed)
        return;
    ApiConfig::unregisterClient(this);
    d->dispose();
}

bool ApiClient::isDisposed() const
{
    return d->disposed;
}

} // namespace lanmere
