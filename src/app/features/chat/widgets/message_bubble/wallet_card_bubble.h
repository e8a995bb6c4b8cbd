#pragma once

#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "features/chat/providers/message_item.h"
#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

// A red-packet or transfer message as its stand-in card shows it. The body comes from the
// sender, so the card shows no status: only what the sender wrote (greeting, amount, remark).
struct WalletCardBubble
{
    Q_GADGET
    QML_VALUE_TYPE(walletCardBubble)
    Q_PROPERTY(bool isRedPacket MEMBER isRedPacket)
    Q_PROPERTY(QUrl picture MEMBER picture)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString subtitle MEMBER subtitle)
    Q_PROPERTY(QString label MEMBER label)
public:
    bool isRedPacket = true;
    QUrl picture;
    QString title; // the greeting, or the amount
    QString subtitle; // the transfer's remark; empty otherwise
    QString label; // "红包" or "转账"

    // The body read as its descriptor; a body that is not a JSON object, or that fails the
    // strict reading, gives the placeholder made of the message's own id, sender and time.
    static RedPacketInfo redPacketOf(const MessageItem &message);
    static TransferInfo transferOf(const MessageItem &message);
    static WalletCardBubble of(const MessageItem &message);

    friend bool operator==(const WalletCardBubble &, const WalletCardBubble &) = default;
};

} // namespace lanmere
