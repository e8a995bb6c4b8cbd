#pragma once

#include <QString>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"
#include "core/state/provider.h"

namespace lanmere {

class ApiClient;

// The group meetings' REST operations.
class MeetingService
{
public:
    explicit MeetingService(std::shared_ptr<ApiClient> apiClient);

    // A host's answer to a request to join: POST "/meeting/join-request/review".
    QCoro::Task<ApiResponse<>> reviewJoinRequest(bool approve, QString meetingId, QString targetUserId);

private:
    std::shared_ptr<ApiClient> m_apiClient;
};

// Rebuilt with the shared REST client.
extern const Provider<MeetingService> meetingServiceProvider;

} // namespace lanmere
