/*
 * Keeps the signed-in session in step across the published AuthState, the API client's token, the
 * token storage and the local data. On start and on resume it reads the stored token, asks the
 * server who the user is, and adopts that user, falls back to the stored one, or signs out. Much
 * of the work waits on storage or the network, so methods note the session generation first and
 * stop after a wait if sign-out or expiry has raised it. Before an account is adopted, the data
 * another account left behind is cleared.
 */
#include "auth_service.h"

#include "core/platform/platform.h"
#include "core/platform/preferences.h"
#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/api_error_mapping.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/session_hooks.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/system_settings_service.h"
#include "core/services/api/token_storage.h"
#include "core/services/e2ee/e2ee_service_provider.h"
#include "core/services/offline_message_queue.h"
#include "core/services/push_notification_service.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/provider_container.h"

namespace lanmere {

// Preference holding the uuid of the account that the local data belongs to. When it is absent or
// empty, forgetOtherAccount() clears nothing and just records the new owner.
const QString AuthService::kDataOwnerKey = QStringLiteral("session_data_owner");

namespace {

// Preferences of the signed-in user that another account must not inherit.
const QStringList kUserPreferenceKeys = {
    QStringLiteral("moment_notification_last_read"),
    QStringLiteral("moment_notification_cleared_at"),
    QStringLiteral("recent_emojis"),
    QStringLiteral("emoji_store_cloud_updated_at"),
};

// Whether a failed GET "/user/me" is the server refusing the session, as opposed to the
// network or the server being in trouble (transport failures, 408, 429, 5xx, a reply
// without an envelope, a reply that carries no usable user).
bool isSessionRefused(const ApiResponse<User> &response)
{
    // Code 0 gets here when the reply succeeded but held no user; -1 stands for failures made on
    // the client. Neither says anything about the session.
    const qint64 code = response.code();
    if (code == 0 || code == -1 || code == 408 || code == 429 || (code >= 500 && code <= 599))
        return false;
    if (code == 401)
        return true;
    // A reply without an envelope carries its HTTP status and the fixed text for it.
    if (code >= 400 && code <= 499) {
        // An empty body yields the fixed text for that status. A bare 404 therefore matches and
        // keeps the session, while a 404 whose envelope has its own message counts as a refusal.
        const ApiResponse<> bare = api_mapping::handleBadResponse(int(code), QByteArray());
        if (bare.message() == response.message())
            return false;
    }
    // Codes outside the HTTP ranges, such as 1001, also end here as a refusal.
    return true;
}

// Stands in for the user when storage holds a user id but no user record; the other fields keep
// their defaults.
User placeholderUser(const QString &uuid)
{
    User user;
    user.uuid = uuid;
    user.status = 1;
    user.createdAt = Timestamp::now();
    return user;
}

} // namespace

AuthService::AuthService(std::shared_ptr<ApiClient> client, ProviderContainer &container)
    : AuthService(std::move(client), container, OfflineMessageQueue::instance())
{
}

// The expiry handler is set before init(), because a QCoro task starts at once and runs to its
// first suspension inside this constructor. The handler holds a QPointer, so a call after the
// service is destroyed does nothing.
AuthService::AuthService(std::shared_ptr<ApiClient> client, ProviderContainer &container, OfflineMessageQueue &queue)
    : m_client(std::move(client)), m_container(container), m_queue(queue)
{
    m_client->setOnTokenExpired([self = QPointer<AuthService>(this)](std::optional<QString> message) {
        if (self)
            self->handleTokenExpired(std::move(message));
    });
    init();
}

AuthService::~AuthService() = default;

// Tells whether work that began before a wait may still change the session. If it noted generation
// 3 and a logout made it 4 meanwhile, the answer is false and the caller must leave state, client
// and storage alone.
bool AuthService::isCurrent(const QPointer<AuthService> &self, int generation) const
{
    return self && !self->isDisposed() && self->m_sessionGeneration == generation;
}

// Clearing takes precedence over a given error; with neither, the error already in the state
// stays.
void AuthService::setStatus(AuthStatus status, std::optional<QString> error, bool clearError)
{
    AuthState next = state();
    next.status = status;
    if (clearError)
        next.error.reset();
    else if (error)
        next.error = std::move(error);
    setState(std::move(next));
}

QCoro::Task<> AuthService::init()
{
    if (m_initializing)
        co_return;
    // The flag also holds back recovery on resume. The early returns below leave it set, so
    // logout() and handleTokenExpired() clear it themselves when they raise the generation.
    m_initializing = true;
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;

    co_await TokenStorage::migrateFromSharedPreferences();
    if (!isCurrent(self, generation))
        co_return;
    const TokenStorage::Read<QString> stored = co_await TokenStorage::getToken();
    if (!isCurrent(self, generation))
        co_return;

    // A keyring that cannot be read (none on this desktop) remembers no session: the sign-in
    // page starts as for a new user, with no alarm before any input.
    if (stored.failed || !stored.value || stored.value->isEmpty()) {
        setStatus(AuthStatus::Unauthenticated, std::nullopt, false);
    } else {
        // Set before the user is loaded, so that the "/user/me" request goes out with this token.
        m_client->setToken(*stored.value);
        co_await loadUserWithToken(*stored.value, true);
        if (!isCurrent(self, generation))
            co_return;
        if (state().isAuthenticated())
            kickoffE2EERegistration(std::nullopt);
    }
    m_initializing = false;
}

// Sorts the answer into three cases: a user is adopted, a refusal signs out, and anything else
// tries the stored user before settling for what the state already holds.
QCoro::Task<> AuthService::loadUserWithToken(QString token, bool cachedFallback)
{
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;
    const ApiResponse<User> response = co_await m_client->get("/user/me", {}, &User::fromJson);
    if (!isCurrent(self, generation))
        co_return;

    if (response.isSuccess() && response.data()) {
        // Only the user is written back; the callers in this class read the token from storage.
        co_await adoptSession(*response.data(), token, Adoption{Persist::User, true});
        co_return;
    }
    if (isSessionRefused(response)) {
        // logout() raises the generation, so the caller waiting on this method sees its own check
        // fail and does not go on to register device keys.
        co_await logout();
        co_return;
    }
    if (cachedFallback) {
        const bool restored = co_await restoreCachedUser(token);
        // False can also mean that the session changed during the wait, and then the fallback
        // below must not touch the state.
        if (restored || !isCurrent(self, generation))
            co_return;
    }
    // The server could not say who the user is: keep what is known, sign out nobody.
    if (state().user) {
        AuthState next = state();
        next.status = AuthStatus::Authenticated;
        next.token = token;
        setState(std::move(next));
    } else {
        // Only the client's copy is dropped. The token stays in TokenStorage, so recoverOnResume()
        // can try it again once the network is back.
        m_client->setToken(std::nullopt);
        AuthState next = state();
        next.status = AuthStatus::Unauthenticated;
        next.token.reset();
        next.error = QStringLiteral("网络异常，请检查网络后重试");
        setState(std::move(next));
    }
}

// Prefers the stored user record and uses the bare id only when there is no record. A record that
// fails to parse, or a read that fails, restores nothing.
QCoro::Task<bool> AuthService::restoreCachedUser(QString token)
{
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;
    std::optional<User> user;
    const TokenStorage::Read<boost::json::object> data = co_await TokenStorage::getUserData();
    if (!isCurrent(self, generation) || data.failed)
        co_return false;
    if (data.value) {
        user = User::fromJson(*data.value);
        if (!user)
            co_return false;
    } else {
        const TokenStorage::Read<QString> userId = co_await TokenStorage::getUserId();
        if (!isCurrent(self, generation) || userId.failed || !userId.value || userId.value->isEmpty())
            co_return false;
        user = placeholderUser(*userId.value);
    }
    co_return co_await adoptSession(std::move(*user), token, Adoption{});
}

// Makes the given user the current one, and returns false when the session changed during a wait.
// The order matters: another account's data is dealt with before this user is saved, and the state
// is published last.
QCoro::Task<bool> AuthService::adoptSession(User user, QString token, Adoption adoption)
{
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;
    co_await forgetOtherAccount(user.uuid);
    if (!isCurrent(self, generation))
        co_return false;

    if (adoption.prefetchAvatar)
        prefetchAvatar(user);
    // A keyring that cannot store the session does not stop the sign-in: the session is
    // then simply not remembered across a restart.
    if (adoption.persist == Persist::TokenAndUser) {
        co_await TokenStorage::saveToken(token);
        if (!isCurrent(self, generation))
            co_return false;
    }
    if (adoption.persist != Persist::Nothing) {
        co_await TokenStorage::saveUserId(user.uuid);
        if (!isCurrent(self, generation))
            co_return false;
        co_await TokenStorage::saveUserData(user.toJson());
        if (!isCurrent(self, generation))
            co_return false;
    }
    // The client gets the token before the state changes, so whoever reacts to Authenticated can
    // send requests at once.
    m_client->setToken(token);
    setState(AuthState{AuthStatus::Authenticated, std::move(user), std::move(token), std::nullopt});
    co_return true;
}

// If the data belongs to A and B signs in, A's hooks run and A's data and preferences are removed
// before B is recorded as the owner. The same user signing in again keeps everything.
QCoro::Task<bool> AuthService::forgetOtherAccount(QString uuid)
{
    Preferences &preferences = Platform::preferences();
    const QString owner = preferences.getString(kDataOwnerKey).value_or(QString());
    if (owner == uuid)
        co_return true;
    if (!owner.isEmpty()) {
        runSignOutHooks();
        bool cleared = clearLocalData();
        // remove() stands first so that every key is tried even after an earlier failure; written
        // the other way round, && would skip the rest.
        for (const QString &key : kUserPreferenceKeys)
            cleared = preferences.remove(key) && cleared;
        // Until the old account's data is gone it stays the owner, so the next sign-in
        // tries again.
        if (!cleared)
            co_return false;
    }
    co_return preferences.setString(kDataOwnerKey, uuid);
}

void AuthService::runSignOutHooks()
{
    m_container.read(sessionHooksProvider)->runSignOutHooks(m_container);
}

std::shared_ptr<AvatarFileCache> AuthService::avatarCache() const
{
    return m_container.read(sessionHooksProvider)->avatarCache();
}

void AuthService::prefetchAvatar(const User &user) const
{
    if (!user.avatar || user.avatar->isEmpty())
        return;
    if (const std::shared_ptr<AvatarFileCache> cache = avatarCache())
        cache->prefetch(*user.avatar);
}

// Empties the message queue and the open database, and reports whether both worked. A failure in
// the queue does not stop the database from being cleared, and an exception there counts as a
// failure instead of reaching the caller.
bool AuthService::clearLocalData()
{
    bool cleared = m_queue.clear();
    if (Isar *isar = IsarService::instance().tryIsar()) {
        try {
            cleared = isar->clear() && cleared;
        } catch (...) {
            cleared = false;
        }
    }
    return cleared;
}

// Refreshes the user of a running session. Unlike loadUserWithToken(), a failed or refused request
// changes nothing here, and the token in the state is left as it is.
QCoro::Task<> AuthService::getCurrentUser()
{
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;
    const ApiResponse<User> response = co_await m_client->get("/user/me", {}, &User::fromJson);
    if (!isCurrent(self, generation) || !response.isSuccess() || !response.data())
        co_return;
    const User &user = *response.data();
    prefetchAvatar(user);
    co_await TokenStorage::saveUserId(user.uuid);
    if (!isCurrent(self, generation))
        co_return;
    co_await TokenStorage::saveUserData(user.toJson());
    if (!isCurrent(self, generation))
        co_return;
    AuthState next = state();
    next.status = AuthStatus::Authenticated;
    next.user = user;
    setState(std::move(next));
}

// Hands the error out once: it is removed from the state as it is returned, so a second call gives
// nothing.
std::optional<QString> AuthService::takeError()
{
    std::optional<QString> error = state().error;
    if (error) {
        AuthState next = state();
        next.error.reset();
        setState(std::move(next));
    }
    return error;
}

// Ends the session at once, without waiting. The raised generation makes loads still under way
// drop their results; unlike logout(), this clears no storage or local data itself. A blank
// message gets the standard text.
void AuthService::handleTokenExpired(std::optional<QString> message)
{
    ++m_sessionGeneration;
    m_initializing = false;
    const QString text = message ? message->trimmed() : QString();
    setState(AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt,
                       text.isEmpty() ? QStringLiteral("登录已过期，请重新登录") : text});
}

// Signs out in two steps: the client's token and the published state go before the first wait, so
// the user is signed out at once, and the slower cleanup follows. A blank reason counts as none.
QCoro::Task<> AuthService::logout(std::optional<QString> error)
{
    ++m_sessionGeneration;
    m_initializing = false;
    QPointer<AuthService> self(this);

    const QString text = error ? error->trimmed() : QString();
    const AuthState signedOut{AuthStatus::Unauthenticated, std::nullopt, std::nullopt,
                              text.isEmpty() ? std::nullopt : std::optional<QString>(text)};
    m_client->setToken(std::nullopt);
    setState(signedOut);

    // The push token is cleared only when the container already holds the push service. A failure
    // there is swallowed, because the stored token and the local data must still be cleared.
    if (m_container.contains(pushNotificationServiceProvider)) {
        try {
            co_await m_container.read(pushNotificationServiceProvider)->clearToken();
        } catch (...) {
        }
        if (!self)
            co_return;
    }
    runSignOutHooks();
    co_await TokenStorage::clear();
    if (!self)
        co_return;
    // The owner is forgotten only with its data, so a next account still finds it to clear.
    if (clearLocalData())
        Platform::preferences().remove(kDataOwnerKey);
    // The sign-in page may have taken the reason meanwhile: it is said once.
    setState(AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, state().error});
}

QCoro::Task<> AuthService::forceLogout(QString reason)
{
    co_await logout(std::move(reason));
}

// Runs at most one recovery at a time, none during init(), and none within kResumeRecoveryGap of
// the last start. The time is noted before the attempt, so a failed one also counts towards the
// gap.
QCoro::Task<> AuthService::ensureSessionRecoveredOnResume()
{
    if (m_initializing || m_recoveringOnResume)
        co_return;
    const Scheduler::TimePoint now = m_container.scheduler().now();
    if (m_lastResumeRecoveryAt && now - *m_lastResumeRecoveryAt < kResumeRecoveryGap)
        co_return;
    m_lastResumeRecoveryAt = now;
    m_recoveringOnResume = true;
    QPointer<AuthService> self(this);
    co_await recoverOnResume();
    if (self)
        m_recoveringOnResume = false;
}

// Brings the session back from the stored token. Without a complete signed-in state it loads the
// user as on start; with one it only refreshes the token. An absent or unreadable token leaves
// everything unchanged.
QCoro::Task<> AuthService::recoverOnResume()
{
    QPointer<AuthService> self(this);
    const int generation = m_sessionGeneration;
    co_await TokenStorage::migrateFromSharedPreferences();
    if (!isCurrent(self, generation))
        co_return;
    const TokenStorage::Read<QString> stored = co_await TokenStorage::getToken();
    if (!isCurrent(self, generation) || !stored.value || stored.value->isEmpty())
        co_return;
    QString token = *stored.value;
    // The stored token wins over a different one held by the client.
    if (m_client->token() != token)
        m_client->setToken(token);

    const AuthState &current = state();
    if (!current.isAuthenticated() || !current.user || !current.token) {
        co_await loadUserWithToken(token, true);
        if (isCurrent(self, generation) && state().isAuthenticated())
            kickoffE2EERegistration(std::nullopt);
        co_return;
    }

    const std::optional<QString> refreshed = co_await m_client->refreshTokenSilently();
    // A refused refresh has ended the session meanwhile; it must stay ended.
    if (!isCurrent(self, generation))
        co_return;
    // An empty or missing answer is no sign-out: the stored token stays in use.
    if (refreshed && !refreshed->isEmpty())
        token = *refreshed;
    // The state is published only when the token differs or an old error has to go, so an
    // uneventful resume notifies nobody.
    if (state().token != token || state().error) {
        AuthState next = state();
        next.status = AuthStatus::Authenticated;
        next.token = token;
        next.error.reset();
        setState(std::move(next));
    }
}

// Callers start this without waiting for it, so no exception may leave it. A password of spaces
// only counts as none, but any other is passed on untrimmed.
QCoro::Task<> AuthService::kickoffE2EERegistration(std::optional<QString> password)
{
    QPointer<AuthService> self(this);
    if (password && password->trimmed().isEmpty())
        password.reset();
    try {
        const std::shared_ptr<SystemSettingsService> settingsService = m_container.read(systemSettingsServiceProvider);
        const SystemSettings settings = co_await settingsService->getSettings();
        if (!self || self->isDisposed())
            co_return;
        // Without a password only strict mode goes on to register; with one, registration runs in
        // every mode.
        if (settings.messageCryptoMode != MessageCryptoMode::Strict && !password)
            co_return;
        const std::shared_ptr<E2EEService> e2ee = m_container.read(e2eeServiceProvider);
        co_await e2ee->ensureDeviceKeyRegistered(password);
    } catch (...) {
        // Registration is retried by the next sign-in or by the first encrypted message.
    }
}

const Provider<AuthService> authServiceProvider{"authService", [](ProviderContainer &container) {
    return std::make_shared<AuthService>(container.read(apiClientProvider), container);
}};

} // namespace lanmere
