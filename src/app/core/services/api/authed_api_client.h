#pragma once

#include <QCoroTask>

#include <memory>

namespace lanmere {

class ApiClient;

// A REST client of the caller's own, carrying the stored token (when there is one), for work
// that must not share the session client's state; it ends when dropped.
QCoro::Task<std::shared_ptr<ApiClient>> newAuthedApiClient();

} // namespace lanmere
