/*
 * Wraps the membership endpoints around the shared API client. getBundle() has the reply decoded
 * by MembershipBundle::fromJson, while purchase() sends the plan id and leaves the reply
 * undecoded.
 */
#include "features/settings/services/membership_service.h"

#include <boost/json/object.hpp>

#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

MembershipService::MembershipService(std::shared_ptr<ApiClient> client) : m_client(std::move(client)) {}

QCoro::Task<ApiResponse<MembershipBundle>> MembershipService::getBundle(GetThrottle throttle)
{
    return m_client->get("/wallet/membership", {}, &MembershipBundle::fromJson, throttle);
}

QCoro::Task<ApiResponse<>> MembershipService::purchase(std::int64_t planId)
{
    boost::json::object body;
    body["plan_id"] = planId;
    // The client's task is handed on without being awaited here, so the caller's own await yields
    // the reply unchanged.
    return m_client->post("/wallet/membership/purchase", boost::json::value(std::move(body)));
}

const Provider<MembershipService> membershipServiceProvider{"membershipService", [](ProviderContainer &container) {
    return std::make_shared<MembershipService>(container.read(apiClientProvider));
}};

} // namespace lanmere
