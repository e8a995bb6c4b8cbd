// The account operations of AuthService: the sign-ins that create a session and the
// requests of the security, phone-binding and profile screens.

#include "auth_service.h"

#include <boost/json/object.hpp>

#include <variant>

#include "core/services/api/api_client.h"
#include "core/services/api/api_config.h"
#include "core/services/api/avatar_file_cache.h"
#include "core/services/api/one_shot.h"
#include "core/services/e2ee/e2ee_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/json/json_fields.h"
#include "core/utils/platform_utils.h"

namespace lanmere {

namespace {

// The byte length is passed explicitly, so a text containing a null character is not cut short.
// The size counts UTF-8 bytes, not characters: "é" gives 2. The JSON string copies the bytes
// before the local array is destroyed.
boost::json::string text(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    return boost::json::string(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// What a reply must hold before adoptSession can be called. Login and device-lock verification
// read it through readSessionReply; registerAccount reads its reply itself.
struct SessionReply
{
    User user;
    QString token;
};

// The data of a login or device-lock reply: an object with a text "token" and a "user"
// object. Otherwise the description of what was wrong.
std::variant<SessionReply, QString> readSessionReply(const boost::json::value &data)
{
    json::JsonFields fields(data);
    const std::optional<std::string> token = fields.optionalText("token");
    if (!token)
        fields.fail("token", json::Expected::Text);
    std::optional<User> user = fields.optionalRecord("user", &User::read);
    if (!user)
        fields.fail("user", json::Expected::Object);
    // Neither field returns early on its own; both are read and this one check decides. Past it
    // both optionals are filled, because each empty one was reported through fail(), so the
    // dereferences below hold.
    if (!fields.ok())
        return QString::fromStdString(fields.error()->describe());
    return SessionReply{std::move(*user), QString::fromStdString(*token)};
}

boost::json::object signInBody(const QString &username, const QString &password)
{
    boost::json::object body;
    body["username"] = text(username);
    body["password"] = text(password);
    return body;
}

// The caller supplies only the id and the name; the device type comes from the platform the
// application runs on.
void addDevice(boost::json::object &body, const QString &deviceId, const QString &deviceName)
{
    body["device_id"] = text(deviceId);
    body["device_type"] = text(PlatformUtils::deviceType());
    body["device_name"] = text(deviceName);
}

// Runs detached from the password operation that started it. The parameters are taken by value
// because they must live in the coroutine across the suspension, after the caller has returned;
// the shared pointer keeps the encryption service alive meanwhile.
QCoro::Task<> refreshKeyBackup(std::shared_ptr<E2EEService> e2ee, QString newPassword, std::shared_ptr<OneShot<bool>> done)
{
    try {
        co_await e2ee->refreshKeyBackup(std::move(newPassword));
    } catch (...) {
        // The backup keeps its old password until the next refresh; never the caller's concern.
    }
    // Reached after success and failure alike, so whoever waits on the handle is released in both
    // cases.
    done->complete(true);
}

} // namespace

QCoro::Task<ApiResponse<>> AuthService::post(ApiPath path, std::optional<boost::json::value> body)
{
    // The local copy keeps the client alive while the request is suspended, even if this service
    // is destroyed meanwhile.
    const std::shared_ptr<ApiClient> client = m_client;
    co_return co_await client->post(std::move(path), std::move(body));
}

// Publishes a new handle through keyBackupRefresh() and starts the refresh without awaiting it, so
// the password operation can return its reply at once. A later call replaces the stored handle; a
// caller holding the earlier one still sees that one complete.
void AuthService::startKeyBackupRefresh(QString newPassword)
{
    auto done = OneShot<bool>::create();
    m_keyBackupRefresh = done;
    try {
        refreshKeyBackup(m_container.read(e2eeServiceProvider), std::move(newPassword), done);
    } catch (...) {
        // Covers a throw before the coroutine runs, such as from reading the provider. Without it
        // the handle already stored would never complete.
        done->complete(true);
    }
}

QCoro::Task<ApiResponse<>> AuthService::login(QString username, QString password, QString deviceId,
                                               QString deviceName)
{
    QPointer<AuthService> self(this);
    setStatus(AuthStatus::Loading, std::nullopt, true);
    boost::json::object body = signInBody(username, password);
    addDevice(body, deviceId, deviceName);
    const ApiResponse<> response = co_await post("/auth/login", std::move(body));
    // The service may be gone or disposed after the wait, so the reply is handed back without
    // touching any member.
    if (!self || self->isDisposed())
        co_return response;

    // Must come before the general failure branch, which would store the server's message as an
    // error. The untouched reply carries the ticket that verifyDeviceLockLogin needs.
    if (response.code() == 1001) {
        setStatus(AuthStatus::Unauthenticated, std::nullopt, true);
        co_return response;
    }
    // A successful reply with missing or null data cannot open a session and is handled like a
    // refusal.
    if (!response.isSuccess() || !response.data() || response.data()->is_null()) {
        setStatus(AuthStatus::Unauthenticated, response.message(), false);
        co_return response;
    }
    auto reply = readSessionReply(*response.data());
    if (const QString *problem = std::get_if<QString>(&reply)) {
        setStatus(AuthStatus::Unauthenticated, QStringLiteral("Parse error: ") + *problem, false);
        co_return response;
    }
    SessionReply &session = std::get<SessionReply>(reply);
    const bool adopted = co_await adoptSession(std::move(session.user), std::move(session.token),
                                               Adoption{Persist::TokenAndUser, true});
    // The password is at hand only during this call, so it is passed on here. Adoption suspends,
    // hence the second look at self.
    if (adopted && self)
        co_await kickoffE2EERegistration(password);
    co_return response;
}

QCoro::Task<bool> AuthService::loginWithToken(QString token)
{
    QPointer<AuthService> self(this);
    // Remembered before the request so that a reply arriving after the session has changed can be
    // recognised.
    const int generation = m_sessionGeneration;
    setStatus(AuthStatus::Loading, std::nullopt, false);
    // The token is kept only once its user is known, so that no other account's stored
    // record can ever be restored under it.
    m_client->setToken(token);
    const ApiResponse<User> response = co_await m_client->get("/user/me", {}, &User::fromJson);
    // When the session has moved on, the client's token and the state are no longer this call's to
    // change, so neither is reset here.
    if (!isCurrent(self, generation))
        co_return false;
    if (response.isSuccess() && response.data()) {
        const bool adopted = co_await adoptSession(*response.data(), token, Adoption{Persist::TokenAndUser, true});
        co_return adopted && self && state().isAuthenticated();
    }
    // Takes back the token set for the lookup, so that later requests do not go out under it.
    m_client->setToken(std::nullopt);
    // Replaces the whole state instead of only its status, so no user remains beside the error.
    setState(AuthState{AuthStatus::Unauthenticated, std::nullopt, std::nullopt, QStringLiteral("二维码登录失败")});
    co_return false;
}

// Second step after login returned code 1001: `ticket` is that reply's "verify_ticket". Unlike
// login, it never sets the loading status, and a refused code leaves the state as it was, so the
// user can enter another.
QCoro::Task<ApiResponse<>> AuthService::verifyDeviceLockLogin(QString code, QString ticket)
{
    QPointer<AuthService> self(this);
    boost::json::object body;
    body["ticket"] = text(ticket);
    body["code"] = text(code);
    const ApiResponse<> response = co_await post("/auth/device-lock/verify", std::move(body));
    if (!self || self->isDisposed() || !response.isSuccess() || !response.data() || response.data()->is_null())
        co_return response;
    auto reply = readSessionReply(*response.data());
    // The description of the malformed field is dropped in favour of a fixed text, and the state
    // is not changed.
    if (std::holds_alternative<QString>(reply))
        co_return ApiResponse<>(-1, QStringLiteral("验证失败"));
    SessionReply &session = std::get<SessionReply>(reply);
    co_await adoptSession(std::move(session.user), std::move(session.token), Adoption{Persist::TokenAndUser, false});
    co_return response;
}

QCoro::Task<ApiResponse<>> AuthService::registerAccount(QString username, QString password, QString nickname,
                                                         QString deviceId, QString deviceName,
                                                         std::optional<QString> inviteCode)
{
    QPointer<AuthService> self(this);
    setStatus(AuthStatus::Loading, std::nullopt, true);
    boost::json::object body = signInBody(username, password);
    body["nickname"] = text(nickname);
    addDevice(body, deviceId, deviceName);
    // An empty invite code counts as none: the field is left out instead of being sent as "".
    if (inviteCode && !inviteCode->isEmpty())
        body["invite_code"] = text(*inviteCode);
    const ApiResponse<> response = co_await post("/auth/register", std::move(body));
    if (!self || self->isDisposed())
        co_return response;

    if (!response.isSuccess() || !response.data() || response.data()->is_null()) {
        setStatus(AuthStatus::Unauthenticated, response.message(), false);
        co_return response;
    }
    // Capturing `this` is sound because the service was checked above and nothing suspends between
    // that check and the calls.
    const auto failed = [this] {
        setStatus(AuthStatus::Unauthenticated, QStringLiteral("注册失败，请稍后重试"), false);
        return ApiResponse<>(-1, QStringLiteral("注册失败"));
    };
    if (!response.data()->is_object())
        co_return failed();
    json::JsonFields fields(*response.data());
    const QString token = QString::fromStdString(fields.textForm("token"));
    // A missing token or user gives the same specific text in the state and in the reply. A user
    // that is present but cannot be read falls through to failed() below, with its general texts.
    if (token.isEmpty() || !fields.has("user")) {
        const QString malformed = QStringLiteral("注册响应格式错误");
        setStatus(AuthStatus::Unauthenticated, malformed, false);
        co_return ApiResponse<>(-1, malformed);
    }
    std::optional<User> user = fields.optionalRecord("user", &User::read);
    if (!user || !fields.ok())
        co_return failed();
    const bool adopted = co_await adoptSession(std::move(*user), token, Adoption{Persist::TokenAndUser, false});
    if (adopted && self)
        co_await kickoffE2EERegistration(password);
    co_return response;
}

QCoro::Task<ApiResponse<>> AuthService::sendPasswordResetCode(QString phone)
{
    boost::json::object body;
    body["phone"] = text(phone);
    co_return co_await post("/auth/password/send-reset-code", std::move(body));
}

QCoro::Task<ApiResponse<>> AuthService::resetPasswordByCode(QString phone, QString code, QString newPassword)
{
    QPointer<AuthService> self(this);
    boost::json::object body;
    body["phone"] = text(phone);
    body["code"] = text(code);
    body["new_password"] = text(newPassword);
    const ApiResponse<> response = co_await post("/auth/password/reset-by-code", std::move(body));
    // Only an accepted reset starts the refresh; after a refusal the old password still applies.
    // The handle is a member, so the service must still exist.
    if (self && response.isSuccess())
        startKeyBackupRefresh(newPassword);
    co_return response;
}

QCoro::Task<ApiResponse<>> AuthService::sendPasswordChangeCode()
{
    co_return co_await post("/user/password/send-change-code", std::nullopt);
}

QCoro::Task<ApiResponse<>> AuthService::changePasswordByCode(QString code, QString newPassword)
{
    QPointer<AuthService> self(this);
    boost::json::object body;
    body["code"] = text(code);
    body["new_password"] = text(newPassword);
    const ApiResponse<> response = co_await post("/user/password/change-by-code", std::move(body));
    if (self && response.isSuccess())
        startKeyBackupRefresh(newPassword);
    co_return response;
}

QCoro::Task<ApiResponse<>> AuthService::sendPhoneBindCode(QString phone)
{
    boost::json::object body;
    body["phone"] = text(phone);
    co_return co_await post("/user/phone/send-bind-code", std::move(body));
}

QCoro::Task<ApiResponse<>> AuthService::bindPhone(QString phone, QString code)
{
    QPointer<AuthService> self(this);
    boost::json::object body;
    body["phone"] = text(phone);
    body["code"] = text(code);
    const ApiResponse<> response = co_await post("/user/phone/bind", std::move(body));
    // Reloads the user so that the state reflects the binding. A failed reload leaves the state
    // alone, and the caller still gets the successful bind reply.
    if (self && response.isSuccess())
        co_await getCurrentUser();
    co_return response;
}

QCoro::Task<ApiResponse<>> AuthService::sendDeleteAccountCode()
{
    co_return co_await post("/user/account/send-delete-code", std::nullopt);
}

QCoro::Task<ApiResponse<>> AuthService::updateProfile(ProfileUpdate update)
{
    QPointer<AuthService> self(this);
    boost::json::object body;
    // Given and non-empty are different things: an absent field is left out, while one holding an
    // empty text is sent. With only `bio` set to "", the body is {"bio":""}.
    if (update.nickname)
        body["nickname"] = text(*update.nickname);
    if (update.username)
        body["username"] = text(*update.username);
    if (update.avatar)
        body["avatar"] = text(*update.avatar);
    if (update.bio)
        body["bio"] = text(*update.bio);
    // The request does not go through post(), so it holds its own reference to the client across
    // the wait.
    const std::shared_ptr<ApiClient> client = m_client;
    const ApiResponse<> response = co_await client->put("/user/me", std::move(body));
    // Without a signed-in user there is nothing to rebuild, so the reply is returned as it is.
    if (!self || self->isDisposed() || !response.isSuccess() || !state().user)
        co_return response;

    User user = *state().user;
    if (update.username)
        user.username = *update.username;
    if (update.nickname)
        user.nickname = *update.nickname;
    if (update.bio)
        user.bio = *update.bio;
    if (update.avatar) {
        // The server receives the reference as given, while the state holds its media URL. An
        // empty reference skips the conversion and stays empty, which marks the avatar as cleared.
        const QString avatar = update.avatar->isEmpty() ? QString() : ApiConfig::getMediaUrl(*update.avatar);
        const QString old = user.avatar.value_or(QString());
        if (const std::shared_ptr<AvatarFileCache> cache = avatarCache()) {
            // The old file goes first: if the old and new URLs are equal, removing it after the
            // prefetch could delete the fresh copy.
            if (!old.isEmpty())
                co_await cache->removeFile(old);
            if (!avatar.isEmpty())
                cache->prefetch(avatar);
        }
        user.avatar = avatar;
        // Removing the old file may have suspended. Up to here only locals were used; the lines
        // below need the service itself.
        if (!self)
            co_return response;
    }
    AuthState next = state();
    // Read again after the possible wait, so changes made meanwhile to the other fields survive
    // and only the user is replaced.
    next.user = std::move(user);
    setState(std::move(next));
    co_return response;
}

} // namespace lanmere
