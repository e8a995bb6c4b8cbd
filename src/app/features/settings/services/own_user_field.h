#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"

namespace lanmere {

class ApiClient;
class AuthService;

// Stores one field of the signed-in user on the server (PUT "/user/me" with {key: value}) and,
// once the server took it, reloads the user so the session shows it. Lives on its own: it
// still reloads the user when the screen that started it has gone.
QCoro::Task<ApiResponse<>> saveOwnUserField(std::shared_ptr<ApiClient> client, std::shared_ptr<AuthService> auth,
                                            const char *key, QString value);

} // namespace lanmere
