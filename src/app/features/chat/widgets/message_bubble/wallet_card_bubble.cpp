#include "features/chat/widgets/message_bubble/wallet_card_bubble.h"

#include <boost/json/value.hpp>

#include "core/utils/json/json_parse.h"

namespace lanmere {

namespace {

std::optional<boost::json::value> objectBody(const QString &content)
{
    if (!content.startsWith(u'{'))
        return std::nullopt;
    std::optional<boost::json::value> body = json::parseText(content);
    if (!body || !body->is_object())
        return std::nullopt;
    return body;
}

} // namespace

RedPacketInfo WalletCardBubble::redPacketOf(const MessageItem &message)
{
    if (const std::optional<boost::json::value> body = objectBody(message.content)) {
        if (std::optional<RedPacketInfo> packet = RedPacketInfo::fromJson(*body))
            return *packet;
    }
    RedPacketInfo placeholder;
    placeholder.id = message.id;
    placeholder.senderId = message.senderId;
    placeholder.createdAt = WalletTime{message.createdAt, false};
    return placeholder;
}

TransferInfo WalletCardBubble::transferOf(const MessageItem &message)
{
    if (const std::optional<boost::json::value> body = objectBody(message.content)) {
        if (std::optional<TransferInfo> transfer = TransferInfo::fromJson(*body))
            return *transfer;
    }
    TransferInfo placeholder;
    placeholder.id = message.id;
    placeholder.senderId = message.senderId;
    placeholder.createdAt = WalletTime{message.createdAt, false};
    return placeholder;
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
