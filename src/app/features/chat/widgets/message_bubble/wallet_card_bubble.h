#pragma once

#include <QString>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

// A red-packet or transfer message as the timeline tells the two apart; the live card reads
// the body itself, so the timeline carries only the kind.
struct WalletCardBubble
{
    Q_GADGET
    QML_VALUE_TYPE(walletCardBubble)
    Q_PROPERTY(bool isRedPacket MEMBER isRedPacket)
public:
    bool isRedPacket = true;

    // The body read as its descriptor; a body that is not a JSON object, or that fails the
    // strict reading, gives the placeholder made of the message's own id, sender and time.
    static RedPacketInfo redPacketOf(const MessageItem &message);
    static TransferInfo transferOf(const MessageItem &message);
    static WalletCardBubble of(const MessageItem &message);

    friend bool operator==(const WalletCardBubble &, const WalletCardBubble &) = default;
};

} // namespace lanmere
