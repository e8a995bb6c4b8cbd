#include "core/services/api/meeting_service.h"

#include <boost/json.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

MeetingService::MeetingService(std::shared_ptr<ApiClient> apiClient) : m_apiClient(std::move(apiClient)) {}

QCoro::Task<ApiResponse<>> MeetingService::reviewJoinRequest(bool approve, QString meetingId, QString targetUserId)
{
    boost::json::value body = boost::json::object{{"meeting_id", meetingId.toStdString()},
                                                  {"target_user_id", targetUserId.toStdString()},
                                                  {"approve", approve}};
    const ApiPath path("/meeting/join-request/review");
    co_return co_await m_apiClient->post(path, std::move(body));
}

const Provider<MeetingService> meetingServiceProvider{"meetingService", [](ProviderContainer &container) {
    return std::make_shared<MeetingService>(container.read(apiClientProvider));
}};

} // namespace lanmere
