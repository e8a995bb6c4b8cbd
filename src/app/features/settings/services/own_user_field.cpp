/*
 * Saves one user field on the server, then refreshes the session's user, in that order, so the
 * reload brings back the new value.
 */
#include "features/settings/services/own_user_field.h"

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/auth_service.h"

namespace lanmere {

QCoro::Task<ApiResponse<>> saveOwnUserField(std::shared_ptr<ApiClient> client, std::shared_ptr<AuthService> auth,
                                            const char *key, QString value)
{
    boost::json::object body;
    body[key] = value.toStdString();
    QCoro::Task<ApiResponse<>> put = client->put(ApiPath("/user/me"), boost::json::value(std::move(body)));
    ApiResponse<> reply = co_await std::move(put);
    // Without an auth service the field is still saved and only the reload is left out. The caller
    // gets the PUT's reply, whatever the reload does.
    if (reply.isSuccess() && auth) {
        QCoro::Task<> reload = auth->getCurrentUser();
        co_await std::move(reload);
    }
    co_return reply;
}

} // namespace lanmere
