#include "core/services/api/meeting_service.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include <string>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/state/provider_container.h"

namespace lanmere {

Q_LOGGING_CATEGORY(lcMeetingService, "lanmere.meeting")

namespace {

// The client's own refusal, as the REST client codes what it makes itself.
constexpr qint64 kRefusedHere = -1;

} // namespace

const QString MeetingService::kUnavailableText = QStringLiteral("此功能暂未开放");

MeetingService::MeetingService(std::shared_ptr<ApiClient> apiClient) : m_apiClient(std::move(apiClient)) {}

MeetingService::~MeetingService() = default;

QCoro::Task<ApiResponse<>> MeetingService::reviewJoinRequest(bool approve, QString meetingId, QString targetUserId)
{
    boost::json::value body = boost::json::object{{"meeting_id", meetingId.toStdString()},
                                                  {"target_user_id", targetUserId.toStdString()},
                                                  {"approve", approve}};
    const ApiPath path("/meeting/join-request/review");
    co_return co_await m_apiClient->post(path, std::move(body));
}

QCoro::Task<ApiResponse<MeetingActiveInfo>> MeetingService::getActiveMeeting(QString chatId)
{
    const ApiPath path("/meeting/active");
    // Asked after each change the server announces: a repeat soon after waits for the newest
    // answer instead of being refused.
    QueryParameters query{{QStringLiteral("chat_id"), chatId}};
    QCoro::Task<ApiResponse<>> request = m_apiClient->get(path, std::move(query), GetThrottle::WaitOut);
    const ApiResponse<> reply = co_await std::move(request);
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return ApiResponse<MeetingActiveInfo>(reply.code(), reply.message());
    std::string error;
    std::optional<MeetingActiveInfo> info = MeetingActiveInfo::fromJson(*reply.data(), &error);
    if (!info)
        qCWarning(lcMeetingService).noquote() << "unreadable active meeting:" << QString::fromStdString(error);
    co_return ApiResponse<MeetingActiveInfo>(reply.code(), reply.message(), std::move(info));
}

QCoro::Task<ApiResponse<MeetingCreateResult>> MeetingService::createMeeting(QString, QStringList, MeetingType, QString)
{
    co_return ApiResponse<MeetingCreateResult>(kRefusedHere, kUnavailableText);
}

const Provider<MeetingService> meetingServiceProvider{"meetingService", [](ProviderContainer &container) {
    return std::make_shared<MeetingService>(container.read(apiClientProvider));
}};

} // namespace lanmere
