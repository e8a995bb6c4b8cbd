// The chat-level operations of ChatService: creating, fetching, listing, joining, leaving,
// hiding, pinning, muting and editing chats, members, join requests, announcements and
// clearing a chat's history.

#include "chat_service.h"

#include <boost/json/array.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/chat_service_p.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

using chat_service_detail::readObjectReply;
using chat_service_detail::utf8;

namespace {

// Page size asked of the server, and also the yardstick in getChatList: a page with fewer rows
// than this ends the loop, so the request and that test must keep using the same number.
constexpr int kChatListPageSize = 100;
// Bounds the paging loop. With 100 rows a page, getChatList collects at most 50 * 100 = 5000 chats
// and then reports the list as incomplete.
constexpr int kChatListMaxPages = 50;

// Builds the path from separate segments, so callers never join ids into a string themselves.
// chatPath("42", "pin") has the segments chat, 42, pin; with the tail left out it is just chat,
// 42, which getChat reads and updateChat writes. Deeper paths, such as a single announcement, are
// spelled out by their methods.
ApiPath chatPath(const QString &chatId, const QString &tail = {})
{
    return tail.isEmpty() ? ApiPath{QStringLiteral("chat"), chatId} : ApiPath{QStringLiteral("chat"), chatId, tail};
}

// A page's rows, or nothing when the page breaks the reading rules.
std::optional<QList<UserChat>> readChatListPage(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    json::JsonFields fields(data);
    QList<UserChat> rows;
    // The temporary list lives until the loop ends, so its rows can be moved out instead of
    // copied.
    for (UserChat &row : fields.recordList("list", &UserChat::read))
        rows.append(std::move(row));
    // JsonFields keeps a failed read to itself while the rows are gathered, so finish has to come
    // last: it decides whether the rows are handed out or the whole page is rejected.
    return fields.finish(std::move(rows));
}

// A member list: the data itself when it is a list, an object's "list", and empty for any
// other value; nothing when an element breaks the reading rules.
std::optional<QList<ChatMember>> readMembers(const boost::json::value &data)
{
    const boost::json::value *list = &data;
    // Two shapes are accepted. For an object, if_contains gives a null pointer when "list" is
    // missing, so {} and {"list": null} both end as an empty member list, while {"list": "x"} is
    // rejected here. A bare "x" skips this block and ends as empty below.
    if (const boost::json::object *wrapped = data.if_object()) {
        list = wrapped->if_contains("list");
        if (list && !list->is_null() && !list->is_array())
            return std::nullopt;
    }
    QList<ChatMember> members;
    if (!list || !list->is_array())
        return members;
    // One bad element rejects the whole list, so a caller never gets a member list with silent
    // gaps.
    for (const boost::json::value &element : list->get_array()) {
        if (!element.is_object())
            return std::nullopt;
        std::optional<ChatMember> member = ChatMember::fromJson(element);
        if (!member)
            return std::nullopt;
        members.append(std::move(*member));
    }
    return members;
}

// Follows readChatListPage: the data must be an object, its rows come from "list", and a failed
// read gives nothing instead of the rows read so far. Unlike readMembers, a bare array is refused.
std::optional<QList<JoinRequest>> readJoinRequests(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    json::JsonFields fields(data);
    QList<JoinRequest> requests;
    for (JoinRequest &request : fields.recordList("list", &JoinRequest::read))
        requests.append(std::move(request));
    return fields.finish(std::move(requests));
}

// A toggle's reported value: code 0 with data must hold an object whose `key` reads.
template <typename T, typename Read>
ApiResponse<T> readToggle(const ApiResponse<> &reply, Read read)
{
    return readObjectReply<T>(reply, [&](const boost::json::value &data) {
        json::JsonFields fields(data);
        // The field is read before finish is called, because read returns a plain value and a
        // failure shows only when finish is asked. The callers' lambdas choose the key and the
        // type.
        T value = read(fields);
        return fields.finish(std::move(value));
    });
}

} // namespace

// Optional arguments are left out of the body when unset, which differs from sending them empty:
// an unset name adds no key, an empty QString sends "". In the same way an empty memberIds list
// sends "member_ids": [], while an unset one sends nothing. The type and is_public are sent on
// every call.
QCoro::Task<ApiResponse<Chat>> ChatService::createChat(ChatType type, std::optional<QString> name,
                                                       std::optional<QString> description,
                                                       std::optional<QStringList> memberIds, bool isPublic,
                                                       std::optional<QString> avatar)
{
    // Holds a strong reference in the coroutine frame, so the service and its m_apiClient outlive
    // the suspension even if the caller drops its own pointer. The service must already be owned
    // by a shared_ptr, or shared_from_this throws. The other methods that take self do so for the
    // same reason.
    const auto self = shared_from_this();
    boost::json::object body{{"type", chatTypeToWire(type)}};
    if (name)
        body["name"] = utf8(*name);
    if (description)
        body["description"] = utf8(*description);
    if (memberIds) {
        boost::json::array ids;
        for (const QString &id : *memberIds)
            ids.emplace_back(utf8(id));
        body["member_ids"] = std::move(ids);
    }
    body["is_public"] = isPublic;
    if (avatar)
        body["avatar"] = utf8(*avatar);
    const ApiPath path("/chat/create");
    boost::json::value payload(std::move(body));
    co_return co_await m_apiClient->post(path, std::move(payload), &Chat::fromJson);
}

// Posts to the same path as createChat but with a fixed type and exactly one member id, and
// returns the reply unparsed, so the caller gets raw JSON and not a Chat.
QCoro::Task<ApiResponse<>> ChatService::createPrivateChat(QString memberId)
{
    const auto self = shared_from_this();
    boost::json::object body{{"type", 1}, {"member_ids", boost::json::array{boost::json::value(utf8(memberId))}}};
    const ApiPath path("/chat/create");
    boost::json::value payload(std::move(body));
    co_return co_await m_apiClient->post(path, std::move(payload));
}

// Chat::fromJson is handed to the client, which makes the typed response; nothing is checked here.
QCoro::Task<ApiResponse<Chat>> ChatService::getChat(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId);
    QueryParameters query;
    co_return co_await m_apiClient->get(path, std::move(query), &Chat::fromJson, GetThrottle::WaitOut);
}

// Walks the pages one after another until one comes back short, and joins them in server order.
// For 250 chats it gets 100, 100 and 50 rows and stops after page 3; for exactly 200 it needs a
// third, empty page to know the end. The result's complete flag tells callers whether that end was
// reached.
QCoro::Task<ApiResponse<UserChatList>> ChatService::getChatList()
{
    const auto self = shared_from_this();
    UserChatList collected;
    for (int page = 1;; ++page) {
        QueryParameters query{{QStringLiteral("page"), QString::number(page)},
                              {QStringLiteral("page_size"), QString::number(kChatListPageSize)}};
        const ApiPath path("/chat/list");
        const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query), GetThrottle::WaitOut);
        // A successful reply with null data counts as a failed page too. On the first page the
        // server's code and message are passed on without data; on a later page the rows already
        // collected are kept and returned as a partial list.
        if (!reply.isSuccess() || !reply.data() || reply.data()->is_null()) {
            if (collected.chats.isEmpty())
                co_return ApiResponse<UserChatList>(reply.code(), reply.message());
            // Rows beyond the failing page may exist: callers must not treat the list as whole.
            collected.complete = false;
            break;
        }
        std::optional<QList<UserChat>> rows = readChatListPage(*reply.data());
        // An unreadable page is treated more strictly than a failed request: the rows of earlier
        // pages are dropped too, and a default-constructed response is returned.
        if (!rows)
            co_return ApiResponse<UserChatList>();
        // Must be worked out before the append below, which moves the rows away.
        const bool fullPage = rows->size() >= kChatListPageSize;
        collected.chats.append(std::move(*rows));
        if (!fullPage)
            break;
        // Reached only after a full page, so more rows may follow. Exactly 5000 chats are
        // therefore also reported as incomplete, since no further page is fetched to confirm the
        // end.
        if (page >= kChatListMaxPages) {
            collected.complete = false;
            break;
        }
    }
    co_return ApiResponse<UserChatList>(0, QStringLiteral("success"), std::move(collected));
}

// Shared by getMembers and searchMembers, which differ only in path and query. It takes both by
// value, so they live in this coroutine's own frame while the request is pending.
QCoro::Task<ApiResponse<QList<ChatMember>>> ChatService::getMemberList(ApiPath path, QueryParameters query)
{
    const auto self = shared_from_this();
    const ApiResponse<> reply = co_await m_apiClient->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    // An empty list goes along with the server's code, so callers can read the data even after a
    // failure and must look at the code to tell "no members" from "request failed".
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return ApiResponse<QList<ChatMember>>(reply.code(), reply.message(), QList<ChatMember>());
    std::optional<QList<ChatMember>> members = readMembers(*reply.data());
    if (!members)
        co_return ApiResponse<QList<ChatMember>>();
    co_return ApiResponse<QList<ChatMember>>(reply.code(), reply.message(), std::move(*members));
}

// Needs no self of its own: getMemberList takes one as it starts, and this method touches no
// member after the await.
QCoro::Task<ApiResponse<QList<ChatMember>>> ChatService::getMembers(QString chatId)
{
    const ApiPath path = chatPath(chatId, QStringLiteral("members"));
    QueryParameters query;
    co_return co_await getMemberList(path, std::move(query));
}

// Asks for page 1 with 200 rows and does not go on to further pages, so matches past that page are
// not returned.
QCoro::Task<ApiResponse<QList<ChatMember>>> ChatService::searchMembers(QString chatId, QString keyword)
{
    const ApiPath path{QStringLiteral("chat"), chatId, QStringLiteral("members"), QStringLiteral("search")};
    QueryParameters query{{QStringLiteral("keyword"), keyword},
                          {QStringLiteral("page"), QStringLiteral("1")},
                          {QStringLiteral("page_size"), QStringLiteral("200")}};
    co_return co_await getMemberList(path, std::move(query));
}

QCoro::Task<ApiResponse<MuteStatus>> ChatService::getMuteStatus(QString chatId, QString userId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("mute-status"));
    QueryParameters query{{QStringLiteral("user_id"), userId}};
    co_return co_await m_apiClient->get(path, std::move(query), &MuteStatus::fromJson, GetThrottle::WaitOut);
}

// joinChat, leaveChat and hideChat post without a body; the path's tail alone names the action,
// and the client's reply is returned untouched.
QCoro::Task<ApiResponse<>> ChatService::joinChat(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("join"));
    co_return co_await m_apiClient->post(path);
}

QCoro::Task<ApiResponse<>> ChatService::leaveChat(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("leave"));
    co_return co_await m_apiClient->post(path);
}

QCoro::Task<ApiResponse<>> ChatService::hideChat(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("hide"));
    co_return co_await m_apiClient->post(path);
}

// The request states no wanted value, so the caller learns the outcome only from the reply's
// unread_count and should take its state from there instead of flipping a local copy. The reply is
// fetched untyped because readToggle does the reading.
QCoro::Task<ApiResponse<std::int64_t>> ChatService::toggleUnread(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("toggle-unread"));
    const ApiResponse<> reply = co_await m_apiClient->post(path);
    co_return readToggle<std::int64_t>(reply, [](json::JsonFields &f) { return f.integer("unread_count"); });
}

QCoro::Task<ApiResponse<bool>> ChatService::toggleMuteChat(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("mute-chat"));
    const ApiResponse<> reply = co_await m_apiClient->post(path);
    co_return readToggle<bool>(reply, [](json::JsonFields &f) { return f.boolean("is_muted", false); });
}

QCoro::Task<ApiResponse<bool>> ChatService::togglePin(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("pin"));
    const ApiResponse<> reply = co_await m_apiClient->post(path);
    co_return readToggle<bool>(reply, [](json::JsonFields &f) { return f.boolean("is_pinned", false); });
}

// Name, description and all the switches are sent every time, so settings must hold the chat's
// current values for whatever should stay unchanged; a switch left at false is sent as false. Only
// avatar and username can be left out, by leaving them unset.
QCoro::Task<ApiResponse<Chat>> ChatService::updateChat(QString chatId, GroupSettings settings)
{
    const auto self = shared_from_this();
    boost::json::object body{{"name", utf8(settings.name)}, {"description", utf8(settings.description)}};
    if (settings.avatar)
        body["avatar"] = utf8(*settings.avatar);
    if (settings.username)
        body["username"] = utf8(*settings.username);
    body["is_public"] = settings.isPublic;
    body["join_approval"] = settings.joinApproval;
    body["can_send_message"] = settings.canSendMessage;
    body["can_send_media"] = settings.canSendMedia;
    body["can_send_links"] = settings.canSendLinks;
    body["can_add_members"] = settings.canAddMembers;
    body["can_pin_messages"] = settings.canPinMessages;
    body["member_protection"] = settings.memberProtection;
    const ApiPath path = chatPath(chatId);
    boost::json::value payload(std::move(body));
    co_return co_await m_apiClient->put(path, std::move(payload), &Chat::fromJson);
}

// The caller picks the throttle, unlike in the other list reads here.
QCoro::Task<ApiResponse<QList<JoinRequest>>> ChatService::getJoinRequests(QString chatId, GetThrottle throttle)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("join-requests"));
    const ApiResponse<> reply = co_await m_apiClient->get(path, QueryParameters(), throttle);
    // No data is attached on this path, not even for a successful reply with null data, so callers
    // have to check for data before reading it. getMemberList attaches an empty list in the same
    // case.
    if (!reply.isSuccess() || !reply.data() || reply.data()->is_null())
        co_return ApiResponse<QList<JoinRequest>>(reply.code(), reply.message());
    std::optional<QList<JoinRequest>> requests = readJoinRequests(*reply.data());
    if (!requests)
        co_return ApiResponse<QList<JoinRequest>>();
    co_return ApiResponse<QList<JoinRequest>>(0, QStringLiteral("success"), std::move(*requests));
}

// Approval and rejection share one path; only the approve flag in the body tells them apart.
QCoro::Task<ApiResponse<>> ChatService::reviewJoinRequest(QString chatId, QString requestId, bool approve)
{
    const auto self = shared_from_this();
    const ApiPath path{QStringLiteral("chat"), chatId, QStringLiteral("join-requests"), requestId,
                       QStringLiteral("review")};
    boost::json::object body{{"approve", approve}};
    co_return co_await post(path, std::move(body));
}

// Fetches one page per call with the page and size exactly as given, so paging on is up to the
// caller. readObjectReply applies the same reading rule as for the toggles: the data has to be an
// object.
QCoro::Task<ApiResponse<AnnouncementListResult>> ChatService::getAnnouncements(QString chatId, std::int64_t page,
                                                                               std::int64_t pageSize)
{
    const auto self = shared_from_this();
    QueryParameters query{{QStringLiteral("page"), QString::number(page)},
                          {QStringLiteral("page_size"), QString::number(pageSize)}};
    const ApiPath path = chatPath(chatId, QStringLiteral("announcements"));
    const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query));
    co_return readObjectReply<AnnouncementListResult>(reply, &AnnouncementListResult::fromJson);
}

QCoro::Task<ApiResponse<>> ChatService::createAnnouncement(QString chatId, QString content)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("announcements"));
    boost::json::object body{{"content", utf8(content)}};
    co_return co_await post(path, std::move(body));
}

// Replaces the text of the announcement whose id is the last path segment. It calls the client's
// put directly because the shared post helper covers POST only.
QCoro::Task<ApiResponse<>> ChatService::updateAnnouncement(QString chatId, std::int64_t announcementId, QString content)
{
    const auto self = shared_from_this();
    const ApiPath path{QStringLiteral("chat"), chatId, QStringLiteral("announcements"), QString::number(announcementId)};
    boost::json::value payload(boost::json::object{{"content", utf8(content)}});
    co_return co_await m_apiClient->put(path, std::move(payload));
}

QCoro::Task<ApiResponse<>> ChatService::deleteAnnouncement(QString chatId, std::int64_t announcementId)
{
    const auto self = shared_from_this();
    const ApiPath path{QStringLiteral("chat"), chatId, QStringLiteral("announcements"), QString::number(announcementId)};
    co_return co_await m_apiClient->deleteRequest(path);
}

// Differs from clearChatHistoryForBoth only in the path's tail, so a mix-up of "clear" and
// "clear-both" would compile and go unnoticed here.
QCoro::Task<ApiResponse<>> ChatService::clearChatHistory(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("clear"));
    co_return co_await m_apiClient->post(path);
}

QCoro::Task<ApiResponse<>> ChatService::clearChatHistoryForBoth(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path = chatPath(chatId, QStringLiteral("clear-both"));
    co_return co_await m_apiClient->post(path);
}

} // namespace lanmere
