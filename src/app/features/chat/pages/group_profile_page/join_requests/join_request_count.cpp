/*
 * Fetches a chat's join requests only to count them. refresh() starts fetch() or, while one runs,
 * leaves a mark that fetch() takes up at its end to go round once more. setSource() comes first:
 * without a service refresh() does nothing.
 */
#include "features/chat/pages/group_profile_page/join_requests/join_request_count.h"

#include <QPointer>

#include "core/services/api/chat_service.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/group_profile_page/group_profile_rules.h"

namespace lanmere {

void JoinRequestCount::setSource(std::shared_ptr<ChatService> service, QString chatId)
{
    m_service = std::move(service);
    m_chatId = std::move(chatId);
}

QString JoinRequestCount::badgeText() const
{
    return group_profile::badgeCountText(m_count);
}

void JoinRequestCount::refresh()
{
    if (!m_service)
        return;
    if (m_inFlight) {
        // A flag, not a counter: three refreshes during one fetch lead to a single further one.
        m_again = true;
        return;
    }
    startDetached(fetch());
}

QCoro::Task<> JoinRequestCount::fetch()
{
    const QPointer<JoinRequestCount> self(this);
    const std::shared_ptr<ChatService> service = m_service;
    m_inFlight = true;
    // A count fetched before may still sit in the client's repeat window.
    const GetThrottle throttle = m_fetchedOnce ? GetThrottle::WaitOut : GetThrottle::Refuse;
    m_fetchedOnce = true;
    QCoro::Task<ApiResponse<QList<JoinRequest>>> asking = service->getJoinRequests(m_chatId, throttle);
    const ApiResponse<QList<JoinRequest>> reply = co_await std::move(asking);
    // The object may be destroyed during the wait, so no member is touched before this check.
    if (!self)
        co_return;
    m_inFlight = false;
    setCount(reply.isSuccess() && reply.data() ? int(reply.data()->size()) : -1);
    // Clears the mark before the next round, which would otherwise repeat without end.
    if (std::exchange(m_again, false))
        startDetached(fetch());
}

void JoinRequestCount::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

} // namespace lanmere
