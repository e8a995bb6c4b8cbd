// The search and shared-media operations of ChatService.

#include "chat_service.h"

#include "core/services/api/api_client.h"
#include "core/services/api/chat_service_p.h"

namespace lanmere {

using chat_service_detail::readObjectReply;

// The parameters are taken by value because the coroutine frame has to own them: a reference could
// dangle once the caller has moved on while the request is under way.
QCoro::Task<ApiResponse<SearchMessageResult>> ChatService::searchMessages(QString chatId, QString keyword)
{
    // Keeps the service, and with it m_apiClient, alive until the coroutine ends, even if the last
    // outside owner lets go during the co_await. It needs a service owned by a shared_ptr.
    const auto self = shared_from_this();
    const ApiPath path{QStringLiteral("chat"), chatId, QStringLiteral("search")};
    QueryParameters query{{QStringLiteral("keyword"), keyword}};
    const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query));
    co_return readObjectReply<SearchMessageResult>(reply, &SearchMessageResult::fromJson);
}

// The page size is fixed at 20, so a caller moves on by page alone; kind and page go out
// unchecked.
QCoro::Task<ApiResponse<ChatMediaResult>> ChatService::getChatMedia(QString chatId, QString kind, std::int64_t page)
{
    const auto self = shared_from_this();
    const ApiPath path("/message/media");
    QueryParameters query{{QStringLiteral("chat_id"), chatId},
                          {QStringLiteral("type"), kind},
                          {QStringLiteral("page"), QString::number(page)},
                          {QStringLiteral("limit"), QStringLiteral("20")}};
    const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query));
    co_return readObjectReply<ChatMediaResult>(reply, &ChatMediaResult::fromJson);
}

// Sends neither type nor page, so one request covers the chat.
QCoro::Task<ApiResponse<ChatMediaCounts>> ChatService::getChatMediaCounts(QString chatId)
{
    const auto self = shared_from_this();
    const ApiPath path("/message/media/count");
    QueryParameters query{{QStringLiteral("chat_id"), chatId}};
    const ApiResponse<> reply = co_await m_apiClient->get(path, std::move(query));
    co_return readObjectReply<ChatMediaCounts>(reply, &ChatMediaCounts::fromJson);
}

} // namespace lanmere
