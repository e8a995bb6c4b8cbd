#pragma once

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"
#include "core/services/api/auth_state.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/utils/scheduler.h"

namespace lanmere {

class ApiClient;
class AvatarFileCache;
class OfflineMessageQueue;
class ProviderContainer;
template<typename T>
class OneShot;

// The fields of a profile update; only the given ones are sent.
struct ProfileUpdate
{
    std::optional<QString> nickname;
    std::optional<QString> username;
    std::optional<QString> avatar; // a media reference; empty clears the avatar
    std::optional<QString> bio;
};

// The user's sign-in session and the account operations. Restores the session at start-up
// from the credential store (GET "/user/me", falling back to the stored user while the
// server cannot be reached or is in trouble), keeps it alive when the application comes back
// to the front, and clears everything of the user when it ends. Only the server's refusal of
// the session signs the user out at start-up; a token the REST client can no longer refresh
// only ends the session and keeps the user's local data for the next sign-in.
//
// The local data (store, offline queue, per-user preferences) belongs to one account at a
// time: a sign-in as another account than the one whose data is kept clears it first.
//
// Passwords and codes are sent and never logged.
class AuthService final : public Notifier<AuthState>
{
public:
    static constexpr Scheduler::Duration kResumeRecoveryGap{180000};
    // The uuid of the account whose data the store, the queue and the preferences hold.
    static const QString kDataOwnerKey; // "session_data_owner"

    // Starts the start-up restore. The container gives the settings, encryption and push
    // services, the features' session hooks and the clock, and must outlive the service, as must the queue.
    AuthService(std::shared_ptr<ApiClient> client, ProviderContainer &container);
    AuthService(std::shared_ptr<ApiClient> client, ProviderContainer &container, OfflineMessageQueue &queue);
    ~AuthService() override;

    // Session.

    // Fetches the signed-in user again; failures leave the state alone.
    QCoro::Task<> getCurrentUser();
    // Ends the session: unauthenticated at once, then every clearing step, each guarded on
    // its own, then unauthenticated again. A blank error text leaves no error.
    QCoro::Task<> logout(std::optional<QString> error = std::nullopt);
    QCoro::Task<> forceLogout(QString reason);
    // The stored error (why the session ended, or the last sign-in failure), handed over once:
    // the state keeps it no longer.
    std::optional<QString> takeError();
    // At most once per 180 s: reloads the user when the session is not complete, else
    // refreshes the token silently. Never fails.
    QCoro::Task<> ensureSessionRecoveredOnResume();

    // Account operations. Each returns the server's reply; a failure of the operation itself
    // gives code -1 with a fixed text.

    // Code 1001: this device must pass the device-lock check; the reply's data carries
    // "verify_ticket" and the state is unauthenticated without an error.
    QCoro::Task<ApiResponse<>> login(QString username, QString password, QString deviceId, QString deviceName);
    // Signs in with a token from a QR login; whether the session is now authenticated.
    QCoro::Task<bool> loginWithToken(QString token);
    QCoro::Task<ApiResponse<>> verifyDeviceLockLogin(QString code, QString ticket);
    QCoro::Task<ApiResponse<>> registerAccount(QString username, QString password, QString nickname,
                                               QString deviceId, QString deviceName,
                                               std::optional<QString> inviteCode = std::nullopt);
    QCoro::Task<ApiResponse<>> sendPasswordResetCode(QString phone);
    QCoro::Task<ApiResponse<>> resetPasswordByCode(QString phone, QString code, QString newPassword);
    QCoro::Task<ApiResponse<>> sendPasswordChangeCode();
    QCoro::Task<ApiResponse<>> changePasswordByCode(QString code, QString newPassword);
    QCoro::Task<ApiResponse<>> sendPhoneBindCode(QString phone);
    QCoro::Task<ApiResponse<>> bindPhone(QString phone, QString code);
    QCoro::Task<ApiResponse<>> sendDeleteAccountCode();
    // PUT "/user/me"; on success the session's user is rebuilt locally from the given fields.
    QCoro::Task<ApiResponse<>> updateProfile(ProfileUpdate update);
    // The key backup's refresh that the last password change or reset started, for a caller
    // that must not end the session before the backup is under the new password; null when
    // none was started. It completes (true) when the refresh has ended, however it ended.
    std::shared_ptr<OneShot<bool>> keyBackupRefresh() const { return m_keyBackupRefresh; }

private:
    // What a new session writes to the credential store.
    enum class Persist { Nothing, User, TokenAndUser };
    // Built in place in co_await expressions: plain members only (g++ 12 destroys such an
    // aggregate twice, a no-op only while nothing in it has a destructor).
    struct Adoption
    {
        Persist persist = Persist::Nothing;
        bool prefetchAvatar = false;
    };

    QCoro::Task<> init();
    QCoro::Task<> loadUserWithToken(QString token, bool cachedFallback);
    QCoro::Task<bool> restoreCachedUser(QString token);
    QCoro::Task<> recoverOnResume();
    void handleTokenExpired(std::optional<QString> message);
    QCoro::Task<> kickoffE2EERegistration(std::optional<QString> password);

    // Makes `user` the signed-in user with `token`, after clearing another account's data.
    QCoro::Task<bool> adoptSession(User user, QString token, Adoption adoption);
    // Clears the kept data when it belongs to another account; false when that failed.
    QCoro::Task<bool> forgetOtherAccount(QString uuid);
    // What features registered with the session (SessionHooks).
    void runSignOutHooks();
    std::shared_ptr<AvatarFileCache> avatarCache() const;
    void prefetchAvatar(const User &user) const;
    // Offline queue and local store; false when either kept data.
    bool clearLocalData();

    QCoro::Task<ApiResponse<>> post(ApiPath path, std::optional<boost::json::value> body);
    void startKeyBackupRefresh(QString newPassword);
    void setStatus(AuthStatus status, std::optional<QString> error, bool clearError);
    bool isCurrent(const QPointer<AuthService> &self, int generation) const;

    std::shared_ptr<ApiClient> m_client;
    ProviderContainer &m_container;
    OfflineMessageQueue &m_queue;

    int m_sessionGeneration = 0;
    bool m_initializing = false;
    bool m_recoveringOnResume = false;
    std::optional<Scheduler::TimePoint> m_lastResumeRecoveryAt;
    std::shared_ptr<OneShot<bool>> m_keyBackupRefresh;
};

extern const Provider<AuthService> authServiceProvider;

} // namespace lanmere
