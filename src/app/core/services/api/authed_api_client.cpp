/*
 * Keeps one process-wide weak reference to the session's client and builds further clients under a
 * signing scope made from it.
 */
#include "core/services/api/authed_api_client.h"

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_p.h"

namespace lanmere {

namespace {

std::weak_ptr<ApiClient> &sessionApiClient()
{
    static std::weak_ptr<ApiClient> session;
    return session;
}

} // namespace

void installSessionApiClient(const std::shared_ptr<ApiClient> &session)
{
    sessionApiClient() = session;
}

std::shared_ptr<ApiClient> newAuthedApiClient()
{
    // Declared before `signing`, so the session client outlives the scope that was given its raw
    // pointer; null once that client is gone.
    const std::shared_ptr<ApiClient> session = sessionApiClient().lock();
    const SigningAsSession signing(session.get());
    return std::make_shared<ApiClient>();
}

} // namespace lanmere
