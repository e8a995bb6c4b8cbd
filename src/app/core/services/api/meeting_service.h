#pragma once

#include <QString>
#include <QStringList>

#include <boost/json/object.hpp>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/api_path.h"
#include "core/services/api/api_response.h"
#include "core/services/api/meeting_active_info.h"
#include "core/services/api/meeting_create_result.h"
#include "core/services/api/meeting_detail.h"
#include "core/services/api/meeting_join_result.h"
#include "core/state/provider.h"

namespace lanmere {

class ApiClient;

// The group meetings' REST operations. The typed replies come as their records; the others
// as the reply's object. A payload that is not an object (or a detail whose "participants" is
// not a list) gives the client's -1 "发生未知错误"; inside a record every value is read
// leniently. A `reason` is trimmed and sent only when something is left.
class MeetingService
{
public:
    using Reply = ApiResponse<boost::json::object>;

    // What "/meeting/create" asks for as the meeting's size.
    static constexpr int kMaxParticipants = 32;

    explicit MeetingService(std::shared_ptr<ApiClient> apiClient);
    virtual ~MeetingService();

    // The chat's running meeting: GET "/meeting/active?chat_id=…". Asked after each change the
    // server announces: a repeat soon after waits for the newest answer instead of being refused.
    QCoro::Task<ApiResponse<MeetingActiveInfo>> getActiveMeeting(QString chatId);
    // Virtual so a conversation's tests can script what a creation gives.
    virtual QCoro::Task<ApiResponse<MeetingCreateResult>> createMeeting(QString chatId, QStringList inviteeUserIds,
                                                                        MeetingType meetingType, QString title);
    QCoro::Task<ApiResponse<MeetingDetail>> getMeetingDetail(QString meetingId);
    QCoro::Task<ApiResponse<MeetingJoinResult>> getMeetingToken(QString meetingId);
    QCoro::Task<ApiResponse<MeetingJoinResult>> joinMeeting(QString meetingId);
    QCoro::Task<Reply> leaveMeeting(QString meetingId, QString reason = {});
    // The reply may hold the "end_reason" the server recorded.
    QCoro::Task<Reply> endMeeting(QString meetingId, QString reason = {});
    QCoro::Task<Reply> inviteMembers(QString meetingId, QStringList inviteeUserIds);
    QCoro::Task<Reply> kickMember(QString meetingId, QString targetUserId);
    // Only the given states are sent.
    QCoro::Task<Reply> muteMember(QString meetingId, QString targetUserId, std::optional<bool> mutedAudio,
                                  std::optional<bool> mutedVideo);
    QCoro::Task<Reply> transferHost(QString meetingId, QString targetUserId);
    QCoro::Task<Reply> updateMeetingTitle(QString meetingId, QString title);
    // A host's answer to a request to join.
    QCoro::Task<Reply> reviewJoinRequest(bool approve, QString meetingId, QString targetUserId, QString reason = {});

private:
    QCoro::Task<Reply> postForObject(ApiPath path, boost::json::object body);

    std::shared_ptr<ApiClient> m_apiClient;
};

// Rebuilt with the shared REST client.
extern const Provider<MeetingService> meetingServiceProvider;

} // namespace lanmere
