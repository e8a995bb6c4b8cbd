/*
 * Defines the provider families for one chat's details, its members, a user's mute status and a
 * member search. Their factories hand fetchForUser a call on the chat service; it returns a ready
 * fallback when nobody is signed in, otherwise a FetchedValue whose fetcher runs fetchData. That
 * coroutine sorts the reply into data, fallback or failure, so a server refusal ends as a success
 * that holds nothing.
 */
#include "features/chat/providers/chat_detail_providers.h"

#include <chrono>

#include "core/services/api/api_response.h"
#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/current_user_uuid.h"
#include "core/state/provider_container.h"

namespace lanmere {

namespace {

constexpr qint64 kClientFailure = -1;

// The data of a successful reply; `fallback` when the server refused (or gave no data); a
// failure when no usable answer came (the client's own code: no connection, a time-out, a
// reply that cannot be read).
template<typename T, typename Value>
QCoro::Task<Fetched<Value>> fetchData(std::shared_ptr<ChatService> service,
                                      std::function<QCoro::Task<ApiResponse<T>>(ChatService &)> call, Value fallback)
{
    // Service and call are by-value parameters, so the coroutine frame owns them and the
    // ChatService reference given to the call stays valid while the request is suspended.
    QCoro::Task<ApiResponse<T>> request = call(*service);
    const ApiResponse<T> reply = co_await std::move(request);
    if (reply.isSuccess() && reply.data())
        co_return Fetched<Value>::success(Value(*reply.data()));
    // Only code -1 becomes a failure with a message. A refusal with code 403, say, passes this
    // test and ends as the fallback, as does a success without data.
    if (reply.code() == kClientFailure)
        co_return Fetched<Value>::failure(reply.message());
    co_return Fetched<Value>::success(std::move(fallback));
}

// A holder of what `call` gives for the signed-in user; `fallback` at once without one.
template<typename T, typename Value>
std::shared_ptr<FetchedValue<Value>> fetchForUser(ProviderContainer &container,
                                                  std::function<QCoro::Task<ApiResponse<T>>(ChatService &)> call,
                                                  Value fallback)
{
    if (container.read(currentUserUuidProvider)->value().isEmpty())
        return FetchedValue<Value>::ready(std::move(fallback));
    std::shared_ptr<ChatService> service = container.read(chatServiceProvider);
    return std::make_shared<FetchedValue<Value>>(
        [service = std::move(service), call = std::move(call), fallback = std::move(fallback)]() {
            // The captures are const here, so every run passes copies to fetchData and leaves the
            // originals intact for a later fetch.
            return fetchData<T, Value>(service, call, fallback);
        });
}

} // namespace

const ProviderFamily<FetchedValue<std::optional<Chat>>, QString> chatDetailProvider(
    "chatDetail",
    [](ProviderContainer &container, const QString &chatId) {
        // The id is captured by value because the fetch can run after the factory's reference
        // parameter has gone.
        return fetchForUser<Chat, std::optional<Chat>>(
            container, [chatId](ChatService &service) { return service.getChat(chatId); }, std::nullopt);
    },
    ProviderLifetime::autoDispose(std::chrono::seconds(60)));

const ProviderFamily<FetchedValue<QList<ChatMember>>, QString> chatMembersProvider(
    "chatMembers",
    [](ProviderContainer &container, const QString &chatId) {
        return fetchForUser<QList<ChatMember>, QList<ChatMember>>(
            container, [chatId](ChatService &service) { return service.getMembers(chatId); }, {});
    },
    ProviderLifetime::autoDispose());

// Both halves of the key are QString, so a swapped pair would still compile; the first goes to
// getMuteStatus as the chat, the second as the user.
const ProviderFamily<FetchedValue<std::optional<MuteStatus>>, std::pair<QString, QString>> myMuteStatusProvider(
    "myMuteStatus",
    [](ProviderContainer &container, const std::pair<QString, QString> &key) {
        return fetchForUser<MuteStatus, std::optional<MuteStatus>>(
            container, [key](ChatService &service) { return service.getMuteStatus(key.first, key.second); },
            std::nullopt);
    },
    ProviderLifetime::autoDispose());

// The keyword is part of the key, so a different keyword gets a holder and a request of its own.
const ProviderFamily<FetchedValue<QList<ChatMember>>, ChatMemberSearchKey> chatMemberSearchProvider(
    "chatMemberSearch",
    [](ProviderContainer &container, const ChatMemberSearchKey &key) {
        return fetchForUser<QList<ChatMember>, QList<ChatMember>>(
            container, [key](ChatService &service) { return service.searchMembers(key.chatId, key.keyword); }, {});
    },
    ProviderLifetime::autoDispose());

} // namespace lanmere
