/*
 * Sends the group meeting requests over the shared REST client and turns each reply into a typed
 * record or a plain object. A public method builds a query or a JSON body with the small helpers,
 * starts the request, and hands its task to readWhenDone(), which waits and applies the reader.
 * Operations without a record of their own go through postForObject(). The service keeps no
 * meeting state: the meeting's id is passed in on each call that concerns an existing meeting.
 */
#include "core/services/api/meeting_service.h"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/object_reply.h"
#include "core/services/api/record_fields.h"
#include "core/state/provider_container.h"

namespace lanmere {

using records::jsonText;

namespace {

// The reader for replies without a record type. It copies the object, since the payload is const;
// an array, a text or null gives nothing, which becomes the client's error for a bad payload.
std::optional<boost::json::object> objectPayload(const boost::json::value &data)
{
    if (const boost::json::object *object = data.if_object())
        return *object;
    return std::nullopt;
}

boost::json::object aboutMeeting(const QString &meetingId)
{
    return {{"meeting_id", jsonText(meetingId)}};
}

// Starts from aboutMeeting(), so the key for the meeting is spelled in one place for every body
// about an existing meeting.
boost::json::object aboutMember(const QString &meetingId, const QString &targetUserId)
{
    boost::json::object body = aboutMeeting(meetingId);
    body["target_user_id"] = jsonText(targetUserId);
    return body;
}

void putReason(boost::json::object &body, const QString &reason)
{
    // Trimming comes before the test for emptiness: "  " sends no key at all, and " late " sends
    // "late".
    records::putIfNotEmpty(body, "reason", reason.trimmed());
}

boost::json::array textList(const QStringList &texts)
{
    boost::json::array list;
    // The final size is known, so the array is allocated once. Order and duplicates are kept, and
    // an empty list gives [].
    list.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        list.push_back(jsonText(text));
    return list;
}

// The query counterpart of aboutMeeting(), for the GET requests.
QueryParameters meetingQuery(const QString &meetingId)
{
    return {{QStringLiteral("meeting_id"), meetingId}};
}

// Only a success's payload is read: a refusal keeps the server's code and message whatever
// it carries.
template<typename T, typename Reader>
QCoro::Task<ApiResponse<T>> readWhenDone(QCoro::Task<ApiResponse<>> request, Reader read)
{
    // The coroutine owns the task and the reader by value, so both outlive the service method that
    // passed them in. That method is no coroutine itself: it has used its arguments up by the time
    // it returns this task, and nothing here refers back to the service.
    const ApiResponse<> reply = co_await std::move(request);
    co_return readObjectReply<T>(reply, read);
}

} // namespace

MeetingService::MeetingService(std::shared_ptr<ApiClient> apiClient) : m_apiClient(std::move(apiClient)) {}

MeetingService::~MeetingService() = default;

QCoro::Task<ApiResponse<MeetingActiveInfo>> MeetingService::getActiveMeeting(QString chatId)
{
    // The id travels as a query parameter since this is a GET; WaitOut is given explicitly because
    // the same question is often repeated soon.
    QueryParameters query{{QStringLiteral("chat_id"), chatId}};
    return readWhenDone<MeetingActiveInfo>(m_apiClient->get("/meeting/active", std::move(query), GetThrottle::WaitOut),
                                           &MeetingActiveInfo::fromJson);
}

QCoro::Task<ApiResponse<MeetingCreateResult>> MeetingService::createMeeting(QString chatId, QStringList inviteeUserIds,
                                                                            MeetingType meetingType, QString title)
{
    // The keys are all sent, even with an empty title or no invitees (""  and []). The size asked
    // for is fixed at 32, so a caller cannot choose it.
    boost::json::object body{{"chat_id", jsonText(chatId)},
                             {"meeting_type", jsonText(meetingTypeName(meetingType))},
                             {"title", jsonText(title)},
                             {"invitee_user_ids", textList(inviteeUserIds)},
                             {"max_participants", kMaxParticipants}};
    return readWhenDone<MeetingCreateResult>(m_apiClient->post("/meeting/create", boost::json::value(std::move(body))),
                                             &MeetingCreateResult::fromJson);
}

QCoro::Task<ApiResponse<MeetingDetail>> MeetingService::getMeetingDetail(QString meetingId)
{
    // Asked again after every change the page makes: a repeat soon after waits for the newest
    // answer instead of being refused or sharing one that started before the change.
    return readWhenDone<MeetingDetail>(
        m_apiClient->get("/meeting/detail", meetingQuery(meetingId), GetThrottle::WaitOut), &MeetingDetail::fromJson);
}

// Gives the same record as joinMeeting(), but by a GET. Unlike the detail and active requests it
// names no throttle, so the client's default applies to quick repeats.
QCoro::Task<ApiResponse<MeetingJoinResult>> MeetingService::getMeetingToken(QString meetingId)
{
    return readWhenDone<MeetingJoinResult>(m_apiClient->get("/meeting/token", meetingQuery(meetingId)),
                                           &MeetingJoinResult::fromJson);
}

QCoro::Task<ApiResponse<MeetingJoinResult>> MeetingService::joinMeeting(QString meetingId)
{
    // The meeting's id goes in the body, where getMeetingToken() puts it in the query; the reply
    // is read the same way.
    return readWhenDone<MeetingJoinResult>(m_apiClient->post("/meeting/join", boost::json::value(aboutMeeting(meetingId))),
                                           &MeetingJoinResult::fromJson);
}

QCoro::Task<MeetingService::Reply> MeetingService::leaveMeeting(QString meetingId, QString reason)
{
    boost::json::object body = aboutMeeting(meetingId);
    // Added after the id and left out when blank, so a call with the default reason posts the
    // meeting's id alone.
    putReason(body, reason);
    return postForObject("/meeting/leave", std::move(body));
}

QCoro::Task<MeetingService::Reply> MeetingService::endMeeting(QString meetingId, QString reason)
{
    boost::json::object body = aboutMeeting(meetingId);
    putReason(body, reason);
    // The same body as leaving; the path alone makes the difference between one person going and
    // the meeting ending.
    return postForObject("/meeting/end", std::move(body));
}

QCoro::Task<MeetingService::Reply> MeetingService::inviteMembers(QString meetingId, QStringList inviteeUserIds)
{
    boost::json::object body = aboutMeeting(meetingId);
    // The same key and list form as in createMeeting(), so an empty list is still sent, as [].
    body["invitee_user_ids"] = textList(inviteeUserIds);
    return postForObject("/meeting/invite", std::move(body));
}

QCoro::Task<MeetingService::Reply> MeetingService::kickMember(QString meetingId, QString targetUserId)
{
    return postForObject("/meeting/member/kick", aboutMember(meetingId, targetUserId));
}

QCoro::Task<MeetingService::Reply> MeetingService::muteMember(QString meetingId, QString targetUserId,
                                                              std::optional<bool> mutedAudio,
                                                              std::optional<bool> mutedVideo)
{
    boost::json::object body = aboutMember(meetingId, targetUserId);
    // The test is for a given state, not for a true one: false is sent and unmutes, while nullopt
    // leaves the key out. For example, (false, nullopt) adds just "muted_audio": false.
    if (mutedAudio)
        body["muted_audio"] = *mutedAudio;
    if (mutedVideo)
        body["muted_video"] = *mutedVideo;
    return postForObject("/meeting/member/mute", std::move(body));
}

QCoro::Task<MeetingService::Reply> MeetingService::transferHost(QString meetingId, QString targetUserId)
{
    return postForObject("/meeting/host/transfer", aboutMember(meetingId, targetUserId));
}

QCoro::Task<MeetingService::Reply> MeetingService::updateMeetingTitle(QString meetingId, QString title)
{
    boost::json::object body = aboutMeeting(meetingId);
    // Sent as given, neither trimmed nor dropped when empty, unlike a reason.
    body["title"] = jsonText(title);
    return postForObject("/meeting/title", std::move(body));
}

QCoro::Task<MeetingService::Reply> MeetingService::reviewJoinRequest(bool approve, QString meetingId,
                                                                     QString targetUserId, QString reason)
{
    boost::json::object body = aboutMember(meetingId, targetUserId);
    // Written for both answers, so a refusal is an explicit false and not a missing key. The
    // reason may go with either answer.
    body["approve"] = approve;
    putReason(body, reason);
    return postForObject("/meeting/join-request/review", std::move(body));
}

// The shared end of the operations whose reply has no record: path and body are moved into the
// request, and the caller gets the reply's object as it came.
QCoro::Task<MeetingService::Reply> MeetingService::postForObject(ApiPath path, boost::json::object body)
{
    return readWhenDone<boost::json::object>(m_apiClient->post(std::move(path), boost::json::value(std::move(body))),
                                             &objectPayload);
}

// The client is the service's one member, so a rebuilt service loses nothing by replacing the old
// one.
const Provider<MeetingService> meetingServiceProvider{"meetingService", [](ProviderContainer &container) {
    return std::make_shared<MeetingService>(container.read(apiClientProvider));
}};

} // namespace lanmere
