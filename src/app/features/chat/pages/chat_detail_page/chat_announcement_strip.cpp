/*
 * Keeps one announcement text and whether it was closed, fed by a request for the newest entry, by
 * pushed frames and by the user's taps. Changes go through setLatest, which writes both fields
 * before its one signal and does nothing after dispose().
 */
#include "features/chat/pages/chat_detail_page/chat_announcement_strip.h"

#include <QPointer>

#include <boost/json/object.hpp>

#include "core/services/api/chat_announcement.h"
#include "core/services/api/chat_service.h"
#include "core/utils/detached_task.h"
#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

ChatAnnouncementStrip::ChatAnnouncementStrip(QString chatId, bool privateChat, std::shared_ptr<ChatService> service,
                                             QObject *parent)
    : QObject(parent), m_chatId(std::move(chatId)), m_privateChat(privateChat), m_service(std::move(service))
{
}

ChatAnnouncementStrip::~ChatAnnouncementStrip() = default;

void ChatAnnouncementStrip::loadLatestAnnouncement()
{
    if (!m_privateChat && m_service && !m_disposed)
        startDetached(fetch());
}

QCoro::Task<> ChatAnnouncementStrip::fetch()
{
    // The strip may be destroyed during the wait, so self is tested before m_disposed or another
    // member is read; the local pointer keeps the service alive until the reply.
    const QPointer<ChatAnnouncementStrip> self(this);
    const std::shared_ptr<ChatService> service = m_service;
    const ApiResponse<AnnouncementListResult> response = co_await service->getAnnouncements(m_chatId, 1, 1);
    if (!self || m_disposed || !response.isSuccess() || !response.data() || response.data()->list.isEmpty())
        co_return;
    setLatest(response.data()->list.first().content, false);
}

void ChatAnnouncementStrip::handleAnnouncementFrame(const boost::json::object &frame)
{
    // Missing content counts as empty, so such a frame leaves both the text and the closed state
    // alone.
    const QString content = SocketFrameFields(frame).any("content").value_or(QString());
    if (!content.isEmpty())
        setLatest(content, false);
}

void ChatAnnouncementStrip::removeAnnouncement()
{
    setLatest(std::nullopt, false);
}

void ChatAnnouncementStrip::dismiss()
{
    // The text is handed back unchanged: only the closed flag hides the strip, and text() still
    // returns it.
    setLatest(m_text, true);
}

void ChatAnnouncementStrip::showAnnouncementDetail()
{
    if (!m_disposed && !text().isEmpty())
        Q_EMIT detailRequested(text());
}

void ChatAnnouncementStrip::setLatest(std::optional<QString> text, bool dismissed)
{
    if (m_disposed)
        return;
    m_text = std::move(text);
    m_dismissed = dismissed;
    Q_EMIT changed();
}

} // namespace lanmere
