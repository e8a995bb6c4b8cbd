#pragma once

#include <QCoroTask>

#include <cstdint>
#include <memory>

#include "core/services/api/api_client.h"
#include "core/state/provider.h"
#include "features/settings/models/membership.h"

namespace lanmere {

// The membership's two REST calls. The server settles a purchase from the plan id alone;
// the POST goes out at most once, so a purchase that may have reached the server is never
// repeated. Neither call throws: failures come back as the reply's code and message.
class MembershipService
{
public:
    explicit MembershipService(std::shared_ptr<ApiClient> client);

    QCoro::Task<ApiResponse<MembershipBundle>> getBundle(GetThrottle throttle = GetThrottle::Refuse);
    // The reply's data is not read: code 0 is the whole answer.
    QCoro::Task<ApiResponse<>> purchase(std::int64_t planId);

private:
    std::shared_ptr<ApiClient> m_client;
};

extern const Provider<MembershipService> membershipServiceProvider;

} // namespace lanmere
