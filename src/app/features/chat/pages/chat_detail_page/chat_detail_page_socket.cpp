// The conversation's socket handlers: typing, the pinned message, announcements,
// reconnection and the meeting frames, registered after the first frame and removed on
// tear-down.

#include "features/chat/pages/chat_detail_page/chat_detail_page_state.h"

#include <QPointer>

#include <boost/json/object.hpp>

#include <functional>
#include <utility>

#include "core/services/api/websocket_service.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"
#include "features/chat/pages/chat_detail_page/chat_frame_parts.h"
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"

namespace lanmere {

// Builds the table of frame names and handlers, then registers it in one loop. The ids kept in
// m_handlerIds are what removeSocketHandlers() needs to undo it.
void ChatDetailPageState::setupTypingListener()
{
    m_webSocketService = container()->read(webSocketServiceProvider);
    const QString ownUuid = this->ownUuid();
    // A QPointer turns null when the page is destroyed, so a late frame finds no page instead of a
    // dangling pointer.
    const QPointer<ChatDetailPageState> self(this);
    // Runs `apply` for a mounted page; with `thisChatOnly`, only for frames of its chat.
    const auto handler = [self](bool thisChatOnly, std::function<void(ChatDetailPageState &, const boost::json::object &)> apply) {
        return WSHandler([self, thisChatOnly, apply = std::move(apply)](const boost::json::object &frame) {
            // The pointer is tested first, since the later tests read through it. A pinned frame
            // of another chat passes the first two tests and stops at frameIsForChat().
            if (self && self->m_mounted && (!thisChatOnly || frameIsForChat(frame, self->m_chatId)))
                apply(*self, frame);
        });
    };
    // Not filtered by chat here: the hook gets every meeting frame. It is tested first because
    // calling an empty std::function throws.
    const auto meeting = handler(false, [](ChatDetailPageState &page, const boost::json::object &frame) {
        if (page.m_hooks.handleMeetingEvent)
            page.m_hooks.handleMeetingEvent(frame);
    });
    const auto announcement = handler(true, [](ChatDetailPageState &page, const boost::json::object &frame) {
        page.m_announcement->handleAnnouncementFrame(frame);
    });
    // The array size is kHandlerCount, so a new frame name needs that constant raised too: a
    // twelfth entry would not compile, while a count set too high would leave a null name.
    const std::array<std::pair<const char *, WSHandler>, kHandlerCount> handlers{{
        {"typing", handler(false, [ownUuid](ChatDetailPageState &page, const boost::json::object &frame) {
             // Passes the chat id along, as this frame skips the chat filter above.
             page.m_typing->handleFrame(frame, page.m_chatId, ownUuid);
         })},
        {"message_pinned", handler(true, [](ChatDetailPageState &page, const boost::json::object &frame) {
             page.m_pinned->handlePinnedFrame(frame);
         })},
        {"message_unpinned", handler(true, [](ChatDetailPageState &page, const boost::json::object &) {
             page.m_pinned->clearPinnedMessage();
         })},
        // A reconnect reloads even a page that is leaving: its strips drop late replies.
        {"reconnected", WSHandler([self](const boost::json::object &) {
             if (self && !self->m_disposed)
                 self->onReconnected();
         })},
        {"chat_announcement", announcement},
        {"chat_announcement_updated", announcement},
        {"chat_announcement_deleted", handler(true, [](ChatDetailPageState &page, const boost::json::object &) {
             page.m_announcement->removeAnnouncement();
         })},
        {"meeting_started", meeting},
        {"meeting_ended", meeting},
        {"meeting_invite", meeting},
        {"meeting_title_updated", meeting},
    }};
    // Slot i holds the id of entry i, which gives handlerIds() its order.
    for (std::size_t i = 0; i < handlers.size(); ++i)
        m_handlerIds[i] = m_webSocketService->registerHandler(QString::fromLatin1(handlers[i].first), handlers[i].second);
}

// Repeats the loads of the first frame, but neither subscribes again nor marks the chat read.
void ChatDetailPageState::onReconnected()
{
    m_pinned->loadPinnedMessage();
    m_announcement->loadLatestAnnouncement();
    if (m_chatType == ChatType::Group && m_hooks.loadActiveMeeting)
        m_hooks.loadActiveMeeting();
}

// Must run before m_webSocketService is released: without the service the ids would be dropped and
// the handlers left registered.
void ChatDetailPageState::removeSocketHandlers()
{
    for (std::optional<QString> &id : m_handlerIds) {
        if (id && m_webSocketService)
            m_webSocketService->unregisterHandler(*id);
        // An emptied slot is skipped next time, so a second call does nothing.
        id.reset();
    }
}

// Empty slots are left out, so the list is empty before the first frame and after the tear-down.
QStringList ChatDetailPageState::handlerIds() const
{
    QStringList ids;
    for (const std::optional<QString> &id : m_handlerIds) {
        if (id)
            ids.append(*id);
    }
    return ids;
}

} // namespace lanmere
