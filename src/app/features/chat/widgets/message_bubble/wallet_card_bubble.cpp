#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_parse.h"

namespace lanmere {

namespace {

// The body read as `Info`; else the placeholder of the message's own id, sender and time.
template<typename Info>
Info descriptorOf(const MessageItem &message)
{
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
    WalletCardBubble card;
    card.isRedPacket = message.type != MessageItemType::Transfer;
    if (card.isRedPacket) {
        card.picture = QUrl(QStringLiteral("qrc:/app/assets/stickers/hongbao.png"));
        card.title = redPacketOf(message).message;
        card.label = QStringLiteral("红包");
    } else {
        const TransferInfo transfer = transferOf(message);
        card.picture = QUrl(QStringLiteral("qrc:/app/assets/stickers/zhuanzhang.png"));
        card.title = u'¥' + transfer.amount.toText();
        card.subtitle = transfer.remark.value_or(QString());
        card.label = QStringLiteral("转账");
    }
    return card;
}

} // namespace lanmere
