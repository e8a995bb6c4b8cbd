/*
 * Keeps the id and text of the chat's pinned message and signals each update of them. Server
 * replies, socket frames and the page's own pin action meet in setPinnedMessage(), which
 * normalises both values. The requests run as detached coroutines and, once resumed, check that
 * the strip still exists and is not disposed before they touch it.
 */
#include "features/chat/pages/chat_detail_page/chat_pinned_strip.h"

#include <QPointer>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/chat_service.h"
#include "core/utils/detached_task.h"
#include "features/chat/pages/chat_detail_page/pinned_message_fields.h"
#include "shared/utils/snackbar_utils.h"

namespace lanmere {

// Must not be empty: isShown() looks at the text alone, so a pin without text would otherwise be
// hidden.
const QString ChatPinnedStrip::kPlaceholder = QStringLiteral("[置顶消息]");
const QString ChatPinnedStrip::kUnpinFailed = QStringLiteral("取消置顶失败");

ChatPinnedStrip::ChatPinnedStrip(QString chatId, std::shared_ptr<ChatService> service,
                                 std::shared_ptr<AppSnackBar> snackBar, QObject *parent)
    : QObject(parent), m_chatId(std::move(chatId)), m_service(std::move(service)), m_snackBar(std::move(snackBar))
{
}

ChatPinnedStrip::~ChatPinnedStrip() = default;

void ChatPinnedStrip::loadPinnedMessage(GetThrottle throttle)
{
    if (m_service && !m_disposed)
        startDetached(fetch(throttle));
}

QCoro::Task<> ChatPinnedStrip::fetch(GetThrottle throttle)
{
    const QPointer<ChatPinnedStrip> self(this);
    const std::shared_ptr<ChatService> service = m_service;
    const ApiResponse<> response = co_await service->getPinnedMessage(m_chatId, throttle);
    // The pointer is tested first, because reading m_disposed on a deleted strip would be invalid.
    if (!self || m_disposed || !response.isSuccess())
        co_return;
    const std::optional<boost::json::value> &data = response.data();
    // A successful reply without data means that nothing is pinned, unlike a failed one, which
    // leaves the strip as it is.
    if (!data || data->is_null()) {
        clearPinnedMessage();
        co_return;
    }
    if (const boost::json::object *pinned = data->if_object())
        setPinnedMessage(readPinnedMessageId(*pinned), readPinnedMessageText(*pinned));
}

void ChatPinnedStrip::setPinnedMessage(const std::optional<QString> &id, const std::optional<QString> &text)
{
    if (m_disposed)
        return;
    const QString trimmedId = id.value_or(QString()).trimmed();
    const QString trimmedText = text.value_or(QString()).trimmed();
    // The id decides. An id of " 42 " with a blank text is stored as "42" with the placeholder,
    // while a text without an id clears both fields.
    if (trimmedId.isEmpty()) {
        m_messageId.reset();
        m_text.reset();
    } else {
        m_messageId = trimmedId;
        m_text = trimmedText.isEmpty() ? kPlaceholder : trimmedText;
    }
    Q_EMIT changed();
}

void ChatPinnedStrip::clearPinnedMessage()
{
    if (m_disposed)
        return;
    m_messageId.reset();
    m_text.reset();
    Q_EMIT changed();
}

void ChatPinnedStrip::handlePinnedFrame(const boost::json::object &frame)
{
    const std::optional<QString> id = readPinnedMessageId(frame);
    if (id)
        setPinnedMessage(id, readPinnedMessageText(frame));
    else
        loadPinnedMessage(GetThrottle::WaitOut);
}

void ChatPinnedStrip::unpin()
{
    if (m_service && !m_disposed)
        startDetached(sendUnpin());
}

QCoro::Task<> ChatPinnedStrip::sendUnpin()
{
    const QPointer<ChatPinnedStrip> self(this);
    // This copy keeps the service alive for the whole request, even if the strip is deleted
    // meanwhile.
    const std::shared_ptr<ChatService> service = m_service;
    const ApiResponse<> response = co_await service->unpinMessage(m_chatId);
    if (!self || m_disposed)
        co_return;
    // The strip is cleared only after the server agrees, so a refusal needs no rollback.
    if (response.isSuccess()) {
        clearPinnedMessage();
    } else if (m_snackBar) {
        m_snackBar->plain(response.message().isEmpty() ? kUnpinFailed : response.message());
    }
}

} // namespace lanmere
