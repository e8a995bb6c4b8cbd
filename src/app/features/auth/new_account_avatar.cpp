/*
 * Uploads a picture, stores the returned reference in the user's profile, then reloads the user.
 * The account is checked at the start and again after each of the first two awaits, because the
 * session can change while the coroutine is suspended.
 */
#include "features/auth/new_account_avatar.h"

#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/auth_service.h"
#include "core/services/upload_service.h"

namespace lanmere {

namespace {

bool isSignedIn(const AuthService &auth, const QString &uuid)
{
    const AuthState &state = auth.state();
    return state.isAuthenticated() && state.user && state.user->uuid == uuid;
}

} // namespace

// The arguments are taken by value so that the coroutine's frame owns them across its suspensions.
QCoro::Task<> uploadNewAccountAvatar(std::shared_ptr<UploadService> uploads, std::shared_ptr<ApiClient> client,
                                     std::shared_ptr<AuthService> auth, QString path, QString uuid)
{
    if (uuid.isEmpty() || !isSignedIn(*auth, uuid))
        co_return;
    PickedFile file{path, UploadService::baseName(path), std::nullopt};
    QCoro::Task<std::optional<QString>> upload = uploads->uploadAvatar(std::move(file));
    const std::optional<QString> reference = co_await std::move(upload);
    if (!reference || reference->isEmpty() || !isSignedIn(*auth, uuid))
        co_return;
    boost::json::object body;
    body["avatar"] = reference->toStdString();
    QCoro::Task<ApiResponse<>> update = client->put(ApiPath("/user/me"), boost::json::value(std::move(body)));
    co_await std::move(update); // its reply is not examined
    // Only the account is tested, so the reload also follows a refused PUT.
    if (!isSignedIn(*auth, uuid))
        co_return;
    QCoro::Task<> reload = auth->getCurrentUser();
    co_await std::move(reload);
}

} // namespace lanmere
