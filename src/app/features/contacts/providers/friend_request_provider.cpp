/*
 * Loads the friend requests into the state and sends the user's answers to the server. load() is
 * the one path that fills the list, run on a socket notice and after an answer; accept and reject
 * differ only in the last path segment and share handle(). A successful answer refreshes the
 * requests first and then the contact list held by the other notifier. A wait may outlast this
 * object, so members are used afterwards only once the QPointer has been checked.
 */
#include "friend_request_provider.h"

#include <QPointer>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"
#include "core/services/api/api_client_provider.h"
#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "features/contacts/providers/contact_provider.h"

namespace lanmere {

namespace {

QString loadFailedMessage()
{
    return QStringLiteral("获取好友申请失败");
}

QString actionFailedMessage()
{
    return QStringLiteral("操作失败，请稍后重试");
}

// data["list"]'s objects as requests; anything that is not a list gives none.
QList<FriendRequestItem> readRequests(const boost::json::object &data)
{
    QList<FriendRequestItem> requests;
    const boost::json::value *list = data.if_contains("list");
    if (!list || !list->is_array())
        return requests;
    for (const boost::json::value &element : list->get_array()) {
        // An element that is not an object is skipped, so it does not cost the rest of the list.
        if (element.is_object())
            requests.append(FriendRequestItem::fromJson(element.get_object()));
    }
    return normalizeFriendRequests(requests);
}

} // namespace

FriendRequestNotifier::FriendRequestNotifier(ProviderContainer &container, std::shared_ptr<ApiClient> apiClient)
    : m_container(container), m_apiClient(std::move(apiClient)),
      m_webSocketService(container.read(webSocketServiceProvider))
{
    const QPointer<FriendRequestNotifier> self(this);
    // The frame's contents are ignored: it only triggers a reload, and QCoro starts that task at
    // once without it being awaited.
    m_requestHandlerId = m_webSocketService->registerHandler(QStringLiteral("friend_request"),
                                                             [self](const boost::json::object &) {
                                                                 if (self && !self->isDisposed())
                                                                     self->load();
                                                             });
}

QCoro::Task<> FriendRequestNotifier::load()
{
    if (isDisposed() || state().isLoading)
        co_return;
    // Set before the first wait, since this flag is what turns away overlapping calls. copyWith
    // also drops the previous error while keeping the requests.
    setState(state().copyWith(true));

    const QPointer<FriendRequestNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    ApiPath path("/contact/requests");
    QueryParameters noQuery;
    // Loads come in bursts (the screen, the root on resume, a socket notice): one just after
    // another waits out the client's repeat window rather than failing as "请求已取消".
    const ApiResponse<> reply = co_await client->get(std::move(path), std::move(noQuery), GetThrottle::WaitOut);
    if (!self || isDisposed())
        co_return;
    // A success whose data is not an object is treated as a failure, so the requests already shown
    // stay.
    if (reply.isSuccess() && reply.data() && reply.data()->is_object()) {
        setState({readRequests(reply.data()->get_object()), false, std::nullopt});
        co_return;
    }
    setState(state().copyWith(false, reply.message().isEmpty() ? loadFailedMessage() : reply.message()));
}

QCoro::Task<std::optional<QString>> FriendRequestNotifier::accept(QString requestId)
{
    QString action = QStringLiteral("accept");
    co_return co_await handle(std::move(requestId), std::move(action));
}

QCoro::Task<std::optional<QString>> FriendRequestNotifier::reject(QString requestId)
{
    QString action = QStringLiteral("reject");
    co_return co_await handle(std::move(requestId), std::move(action));
}

QCoro::Task<std::optional<QString>> FriendRequestNotifier::handle(QString requestId, QString action)
{
    // A blank id would name a different path; it is refused here rather than sent.
    if (isDisposed() || requestId.trimmed().isEmpty())
        co_return actionFailedMessage();
    const QPointer<FriendRequestNotifier> self(this);
    std::shared_ptr<ApiClient> client = m_apiClient;
    // Accepting "42" posts to contact/requests/42/accept.
    ApiPath path{QStringLiteral("contact"), QStringLiteral("requests"), requestId, action};
    const ApiResponse<> reply = co_await client->post(std::move(path));
    if (!reply.isSuccess())
        co_return reply.message();
    // The server has already taken the answer, so a notifier that is gone by now still reports
    // success.
    if (!self || isDisposed())
        co_return std::nullopt;
    co_await load();
    // load() waited too, so the check made before it no longer holds.
    if (!self || isDisposed())
        co_return std::nullopt;
    // Read at this point rather than stored, because the provider is rebuilt with the REST client;
    // the local shared_ptr keeps the notifier alive through its reload.
    const std::shared_ptr<ContactListNotifier> contacts = m_container.read(contactListProvider);
    co_await contacts->reloadAfterChange();
    co_return std::nullopt;
}

void FriendRequestNotifier::dispose()
{
    if (m_requestHandlerId)
        m_webSocketService->unregisterHandler(*m_requestHandlerId);
    // Cleared so that a second dispose() unregisters nothing.
    m_requestHandlerId.reset();
    Notifier::dispose();
}

const Provider<FriendRequestNotifier> friendRequestProvider{"friendRequest", [](ProviderContainer &container) {
    std::shared_ptr<ApiClient> client = container.read(apiClientProvider);
    return std::make_shared<FriendRequestNotifier>(container, std::move(client));
}};

} // namespace lanmere
