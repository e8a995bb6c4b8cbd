/*
 * Loads a chat's pending join requests into a row model and sends the decisions on them. attach()
 * takes the service, then onInputsReady() locks the inputs and starts the first load(). A decision
 * edits no row itself: once accepted it goes back through load(), whose reply supplies the new
 * rows. setBody() records each step of a load for the page to draw.
 */
#include "features/chat/pages/group_profile_page/join_requests/join_requests_view_model.h"

#include "core/services/api/chat_service.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/group_profile_page/group_profile_rules.h"
#include "features/chat/providers/chat_detail_providers.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/utils/group_failure_text.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

JoinRequestsViewModel::JoinRequestsViewModel(QObject *parent)
    : ViewModel(parent),
      m_rows([](const JoinRequest &request) { return request.id; },
             {
                 {"requestId", [](const JoinRequest &r) { return QVariant(r.id); }},
                 {"nickname", [](const JoinRequest &r) { return QVariant(r.nickname); }},
                 {"handle",
                  [](const JoinRequest &r) {
                      // A missing username and an empty one both give an empty handle, so a bare
                      // "@" is not shown.
                      return QVariant(r.username && !r.username->isEmpty() ? u'@' + *r.username : QString());
                  }},
                 {"avatar", [](const JoinRequest &r) { return QVariant(r.avatar.value_or(QString())); }},
                 {"age",
                  [this](const JoinRequest &r) {
                      // The age is worked out when the role is read, against the scheduler's
                      // clock, or against Timestamp::now() while no container is attached.
                      const Timestamp now = container() ? Timestamp::fromSchedulerTime(container()->scheduler().now())
                                                        : Timestamp::now();
                      return QVariant(group_profile::requestAgeText(r.createdAt, now));
                  }},
             },
             this)
{
}

void JoinRequestsViewModel::setChatId(const QString &chatId)
{
    // Inputs are locked once loading has begun, so the rows and the decisions made on them belong
    // to the same chat.
    if (m_opened || chatId == m_chatId)
        return;
    m_chatId = chatId;
    Q_EMIT inputsChanged();
}

void JoinRequestsViewModel::setChannel(bool channel)
{
    if (m_opened || channel == m_isChannel)
        return;
    m_isChannel = channel;
    Q_EMIT inputsChanged();
}

QString JoinRequestsViewModel::title() const
{
    return m_isChannel ? QStringLiteral("订阅请求") : QStringLiteral("加入请求");
}

void JoinRequestsViewModel::attach(ProviderContainer &container)
{
    m_chats = container.read(chatServiceProvider);
}

void JoinRequestsViewModel::onInputsReady()
{
    m_opened = true;
    load();
}

void JoinRequestsViewModel::setBody(Body body, QString error)
{
    m_body = body;
    // The default argument is empty, so moving to a state without an error also clears the
    // previous text.
    m_error = std::move(error);
    // Busy follows Loading alone: each way out of load()'s reply must set another body, or the
    // busy state stays on.
    setBusy(body == Body::Loading);
    Q_EMIT changed();
}

void JoinRequestsViewModel::load()
{
    if (!m_chats)
        return;
    setBody(Body::Loading);
    // A reload right after a review: the last list may still be in the client's repeat window.
    run(m_chats->getJoinRequests(m_chatId, GetThrottle::WaitOut), [this](ApiResponse<QList<JoinRequest>> reply) {
        // Tested before the general failure, so an unreadable reply gets this fixed text while
        // other failures show the message the reply carries.
        if (isUnreadableReply(reply.code(), reply.message())) {
            setBody(Body::Error, QStringLiteral("加载失败"));
            return;
        }
        if (!reply.isSuccess() || !reply.data()) {
            setBody(Body::Error, reply.message());
            return;
        }
        // Rows go in before the state changes, so a view told of Cards already finds them.
        m_rows.setItems(*reply.data());
        setBody(reply.data()->isEmpty() ? Body::Empty : Body::Cards);
    });
}

void JoinRequestsViewModel::review(const QString &requestId, bool approve)
{
    if (!m_chats)
        return;
    run(m_chats->reviewJoinRequest(m_chatId, requestId, approve), [this, approve](ApiResponse<> reply) {
        const std::shared_ptr<AppSnackBar> bars = container()->read(appSnackBarProvider);
        if (!reply.isSuccess()) {
            // A refused decision leaves the list and the page's body as they were; only the
            // message shows.
            bars->plain(reply.message());
            return;
        }
        bars->plain(approve ? QStringLiteral("已通过申请") : QStringLiteral("已拒绝申请"));
        load();
        // The chat's other views (the member count of its profile and header, the list row's
        // pending pill) may stand beside this page on the desktop: they follow the decision now.
        container()->invalidate(chatDetailProvider(m_chatId));
        startDetached(container()->read(chatListProvider)->silentRefresh(true));
    });
}

} // namespace lanmere
