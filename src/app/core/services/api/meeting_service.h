#pragma once

#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <memory>

#include "core/services/api/api_response.h"
#include "core/services/api/meeting_active_info.h"
#include "core/state/provider.h"

namespace lanmere {

class ApiClient;

// The group meetings' REST operations.
class MeetingService
{
public:
    // What creating a meeting answers on this build.
    static const QString kUnavailableText; // "此功能暂未开放"

    explicit MeetingService(std::shared_ptr<ApiClient> apiClient);
    virtual ~MeetingService();

    // A host's answer to a request to join: POST "/meeting/join-request/review".
    QCoro::Task<ApiResponse<>> reviewJoinRequest(bool approve, QString meetingId, QString targetUserId);

    // The chat's running meeting: GET "/meeting/active?chat_id=…". A success whose payload
    // cannot be read (logged by field) carries no data, as one saying no meeting runs.
    QCoro::Task<ApiResponse<MeetingActiveInfo>> getActiveMeeting(QString chatId);

    // Refused here, without a request: this build has no meeting client to hold a meeting
    // it made, so it makes none. Virtual for the build that has one.
    virtual QCoro::Task<ApiResponse<MeetingCreateResult>> createMeeting(QString chatId, QStringList inviteeUserIds,
                                                                        MeetingType type, QString title);

private:
    std::shared_ptr<ApiClient> m_apiClient;
};

// Rebuilt with the shared REST client.
extern const Provider<MeetingService> meetingServiceProvider;

} // namespace lanmere
