/*
 * Sends an emoji code to the server as a field of the user, then refreshes the session through the
 * auth service.
 */
#include "features/settings/pages/settings_page/emoji_status_update.h"

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/auth_service.h"

namespace lanmere::emoji_status {

namespace {

const QString kBackspace = QStringLiteral("BACKSPACE");
const QString kLocalCustomEmoji = QStringLiteral("__custom_emoji__:");

} // namespace

bool isStatusCode(const QString &code)
{
    return !code.isEmpty() && code != kBackspace && !code.startsWith(kLocalCustomEmoji);
}

// The parameters are taken by value because the coroutine keeps its own copies across suspension;
// references could outlive the caller's objects.
QCoro::Task<ApiResponse<>> update(std::shared_ptr<ApiClient> client, std::shared_ptr<AuthService> auth, QString code)
{
    boost::json::object body;
    body["emoji_avatar"] = code.toStdString();
    QCoro::Task<ApiResponse<>> put = client->put(ApiPath("/user/me"), boost::json::value(std::move(body)));
    ApiResponse<> reply = co_await std::move(put);
    // A refused save skips the reload, and so does a null auth; the caller gets the reply of the
    // save, not of the reload.
    if (reply.isSuccess() && auth) {
        QCoro::Task<> reload = auth->getCurrentUser();
        co_await std::move(reload);
    }
    co_return reply;
}

} // namespace lanmere::emoji_status
