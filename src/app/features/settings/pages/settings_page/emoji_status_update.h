#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"

namespace lanmere {

class ApiClient;
class AuthService;

namespace emoji_status {

// Whether a pick of the emoji panel becomes the status. "BACKSPACE" is no status, and neither
// is a custom emoji of this device's folder: its code carries a local file path (the account
// name in it), which would become the text every contact reads.
bool isStatusCode(const QString &code);

// Stores `code` as the status ("" clears it) and, once the server took it, reloads the user
// so the session shows it. Lives on its own: the sheet has closed before it ends.
QCoro::Task<ApiResponse<>> update(std::shared_ptr<ApiClient> client, std::shared_ptr<AuthService> auth, QString code);

} // namespace emoji_status

} // namespace lanmere
