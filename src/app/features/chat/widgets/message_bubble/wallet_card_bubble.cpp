/*
 * Turns a wallet message into the descriptor its card draws. The body is parsed anew on each call
 * and nothing is cached; a body that cannot be read still yields a usable value, so callers have
 * no error to handle. The kind comes from the message type, not from the body.
 */
#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_parse.h"

namespace lanmere {

namespace {

// The body read as `Info`; else the placeholder of the message's own id, sender and time.
template<typename Info>
Info descriptorOf(const MessageItem &message)
{
    // A cheap first test that spares plain text the parser; a space before the brace is enough to
    // end in the placeholder.
    if (message.content.startsWith(u'{')) {
        const std::optional<boost::json::value> body = json::parseText(message.content);
        if (body && body->is_object()) {
            if (std::optional<Info> read = Info::fromJson(*body))
                return *read;
        }
    }
    Info placeholder;
    placeholder.id = message.id;
    placeholder.senderId = message.senderId;
    placeholder.createdAt = WalletTime{message.createdAt, false};
    return placeholder;
}

} // namespace

RedPacketInfo WalletCardBubble::redPacketOf(const MessageItem &message)
{
    return descriptorOf<RedPacketInfo>(message);
}

TransferInfo WalletCardBubble::transferOf(const MessageItem &message)
{
    return descriptorOf<TransferInfo>(message);
}

WalletCardBubble WalletCardBubble::of(const MessageItem &message)
{
    // A text message would also give true, so the caller has to have picked out the wallet
    // messages.
    return {.isRedPacket = message.type != MessageItemType::Transfer};
}

} // namespace lanmere
