#pragma once

#include <QColor>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include "features/wallet/models/red_packet_info.h"
#include "features/wallet/models/transfer_info.h"

namespace lanmere {

// What a red-packet or transfer card draws for a descriptor: its texts, its picture with the
// icon shown when the picture cannot be loaded, and the colours its status decides.
struct WalletCardFace
{
    Q_GADGET
    QML_VALUE_TYPE(walletCardFace)
    Q_PROPERTY(bool isRedPacket MEMBER isRedPacket)
    Q_PROPERTY(QUrl picture MEMBER picture)
    Q_PROPERTY(QString fallbackGlyph MEMBER fallbackGlyph)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString stateText MEMBER stateText)
    Q_PROPERTY(QString footerLabel MEMBER footerLabel)
    Q_PROPERTY(QString footerDetail MEMBER footerDetail)
    Q_PROPERTY(QString footerGlyph MEMBER footerGlyph)
    Q_PROPERTY(QColor topColor MEMBER topColor)
    Q_PROPERTY(QColor bottomColor MEMBER bottomColor)
    Q_PROPERTY(QColor footerColor MEMBER footerColor)
    Q_PROPERTY(bool expired MEMBER expired)
public:
    bool isRedPacket = true;
    QUrl picture;
    QString fallbackGlyph;
    QString title; // the greeting, or "¥" and the amount
    QString stateText;
    QString footerLabel; // "红包" or "转账"
    QString footerDetail; // the claimed share, or the transfer's remark; empty for none
    QString footerGlyph; // the transfer's status icon; empty on a red packet
    QColor topColor;
    QColor bottomColor;
    QColor footerColor;
    bool expired = false;

    static WalletCardFace ofRedPacket(const RedPacketInfo &info);
    static WalletCardFace ofTransfer(const TransferInfo &info, bool isMine);

    friend bool operator==(const WalletCardFace &, const WalletCardFace &) = default;
};

} // namespace lanmere
