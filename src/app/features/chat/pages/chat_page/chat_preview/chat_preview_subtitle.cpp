/*
 * Picks the preview's second line from the chat type first, and for a private chat from the online
 * flag, then the last-seen time.
 */
#include "features/chat/pages/chat_page/chat_preview/chat_preview_subtitle.h"

#include "features/chat/pages/chat_page/chat_preview/last_seen_text.h"

namespace lanmere {

ChatPreviewSubtitle ChatPreviewSubtitle::of(const ChatItem &chat, bool online, const std::optional<Timestamp> &lastSeen,
                                            const Timestamp &now)
{
    switch (chat.type) {
    case ChatItemType::Group:
        return {QString::number(chat.memberCount()) + QStringLiteral(" 位成员"), false};
    case ChatItemType::Channel:
        return {QString::number(chat.memberCount()) + QStringLiteral(" 位订阅者"), false};
    case ChatItemType::Private:
        break;
    }
    // Being online wins over any last-seen time. Otherwise a missing last-seen falls back to the
    // row's own time label behind the same prefix.
    if (online)
        return {QStringLiteral("在线"), true};
    const QString when = lastSeen ? formatLastSeen(*lastSeen, now) : chat.time();
    return {QStringLiteral("最近上线于 ") + when, false};
}

} // namespace lanmere
