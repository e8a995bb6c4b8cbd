/*
 * Reads a pinned message's id and text from JSON that may use either of two key names, and builds
 * the short text shown for a message. Both readers share readEither, so they trim and fall back
 * alike. The preview prefers the message's own content and turns to placeholderFor only when that
 * is blank.
 */
#include "features/chat/pages/chat_detail_page/pinned_message_fields.h"

#include <boost/json/object.hpp>

#include <string_view>

#include "features/chat/providers/message_item.h"
#include "features/chat/providers/socket_frame_fields.h"

namespace lanmere {

namespace {

constexpr qsizetype kPreviewLimit = 100;

std::optional<QString> readEither(const boost::json::object &map, std::string_view first, std::string_view second)
{
    const SocketFrameFields fields(map);
    // The second key is tried only when the first yields no value. A first value of nothing but
    // spaces does not fall back: it is trimmed to nothing and the result is none.
    std::optional<QString> value = fields.any(first);
    if (!value)
        value = fields.any(second);
    const QString trimmed = value.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QString placeholderFor(const MessageItem &message)
{
    // There is no default case, so a compiler can warn when a new kind is not handled. Stickers
    // and gifs leave the switch for the return below it.
    switch (message.type) {
    case MessageItemType::Text:
        return QStringLiteral("[消息]");
    case MessageItemType::Image:
        return QStringLiteral("[图片]");
    case MessageItemType::Video:
        return QStringLiteral("[视频]");
    case MessageItemType::Audio:
    case MessageItemType::Voice:
        return QStringLiteral("[语音]");
    case MessageItemType::File: {
        // A name of only spaces counts as no name, so the label never ends in a bare gap.
        const QString name = message.fileName.value_or(QString()).trimmed();
        return name.isEmpty() ? QStringLiteral("[文件]") : QStringLiteral("[文件] ") + name;
    }
    case MessageItemType::Location:
        return QStringLiteral("[位置]");
    case MessageItemType::Contact:
        return QStringLiteral("[名片]");
    case MessageItemType::Poll:
        return QStringLiteral("[投票]");
    case MessageItemType::System:
        return QStringLiteral("[系统消息]");
    case MessageItemType::Call:
        return QStringLiteral("[通话]");
    case MessageItemType::RedPacket:
        return QStringLiteral("[红包]");
    case MessageItemType::Transfer:
        return QStringLiteral("[转账]");
    case MessageItemType::Sticker:
    case MessageItemType::Gif:
        break;
    }
    return QStringLiteral("[表情]");
}

} // namespace

std::optional<QString> readPinnedMessageId(const boost::json::object &map)
{
    return readEither(map, "message_id", "pinned_message_id");
}

std::optional<QString> readPinnedMessageText(const boost::json::object &map)
{
    return readEither(map, "message_text", "pinned_message_text");
}

QString buildPinnedMessagePreview(const MessageItem &message)
{
    // Checked before the content, so text carried by a sticker or gif is never shown.
    if (message.type == MessageItemType::Sticker || message.type == MessageItemType::Gif)
        return QStringLiteral("[表情]");
    const QString content = message.content.trimmed();
    if (content.isEmpty())
        return placeholderFor(message);
    // Content of exactly 100 units is kept whole, without dots.
    if (content.size() <= kPreviewLimit)
        return content;
    // A cut between the halves of a surrogate pair would leave a broken character.
    const qsizetype cut = content.at(kPreviewLimit - 1).isHighSurrogate() ? kPreviewLimit - 1 : kPreviewLimit;
    // The dots come on top of the limit: 120 units become 100 and three dots, 103 in all. If the
    // unit at index 99 is a high surrogate, 99 are kept and the result is 102.
    return content.left(cut) + QStringLiteral("...");
}

} // namespace lanmere
