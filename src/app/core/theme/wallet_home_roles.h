#pragma once

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

namespace lanmere {

// The wallet home, the withdraw page and the ledger (`Theme.walletHome.card`).
struct WalletHomeRoles
{
    Q_GADGET
    QML_VALUE_TYPE(walletHomeRoles)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(QColor card MEMBER card)
    Q_PROPERTY(QColor caption MEMBER caption)
    Q_PROPERTY(QColor accent MEMBER accent)
    Q_PROPERTY(QColor accentTint MEMBER accentTint)
    Q_PROPERTY(QColor onAccent MEMBER onAccent)
    Q_PROPERTY(QColor outline MEMBER outline)
    // The balance card's gradient and what sits on it.
    Q_PROPERTY(QColor balanceStart MEMBER balanceStart)
    Q_PROPERTY(QColor balanceEnd MEMBER balanceEnd)
    Q_PROPERTY(QColor onBalance MEMBER onBalance)
    Q_PROPERTY(QColor onBalanceMuted MEMBER onBalanceMuted)
    Q_PROPERTY(QColor noticeBackground MEMBER noticeBackground)
    Q_PROPERTY(QColor noticeText MEMBER noticeText)
    // The band under an order card being swiped away.
    Q_PROPERTY(QColor swipeBand MEMBER swipeBand)
    Q_PROPERTY(QColor onSwipeBand MEMBER onSwipeBand)
    Q_PROPERTY(QColor disabledButton MEMBER disabledButton)
    Q_PROPERTY(QColor successTint MEMBER successTint)
    Q_PROPERTY(QColor fieldError MEMBER fieldError)
    Q_PROPERTY(double cardRadius MEMBER cardRadius)
    Q_PROPERTY(double dialogRadius MEMBER dialogRadius)
    Q_PROPERTY(double tileRadius MEMBER tileRadius)
    Q_PROPERTY(double iconTile MEMBER iconTile)
    Q_PROPERTY(double balanceSize MEMBER balanceSize)
    Q_PROPERTY(double actionHeight MEMBER actionHeight)
    Q_PROPERTY(double buttonHeight MEMBER buttonHeight)
    Q_PROPERTY(double contentMaxWidth MEMBER contentMaxWidth)
    Q_PROPERTY(double successMark MEMBER successMark)
    Q_PROPERTY(double selectedBorder MEMBER selectedBorder)
    // How far an order card must travel, as a share of its width, to go; and how long its gap takes to close.
    Q_PROPERTY(double swipeShare MEMBER swipeShare)
    Q_PROPERTY(int gapClose MEMBER gapClose)
    // The ledger asks for its next page this close to the list's end.
    Q_PROPERTY(double pagingReach MEMBER pagingReach)

public:
    QColor pageBackground;
    QColor card;
    QColor caption;
    QColor accent;
    QColor accentTint;
    QColor onAccent;
    QColor outline;
    QColor balanceStart;
    QColor balanceEnd;
    QColor onBalance;
    QColor onBalanceMuted;
    QColor noticeBackground;
    QColor noticeText;
    QColor swipeBand;
    QColor onSwipeBand;
    QColor disabledButton;
    QColor successTint;
    QColor fieldError;
    double cardRadius = 16;
    double dialogRadius = 20;
    double tileRadius = 10;
    double iconTile = 40;
    double balanceSize = 34;
    double actionHeight = 72;
    double buttonHeight = 50;
    double contentMaxWidth = 640;
    double successMark = 64;
    double selectedBorder = 2;
    double swipeShare = 0.3;
    int gapClose = 250;
    double pagingReach = 200;

    // The colour of a tone the wallet's view models name: order states ("pending", "approved",
    // "rejected"), ledger kinds ("income", "withdraw", "transfer", "redPacket", "neutral",
    // "danger"), the pay-password row ("set", "unset") and method keys ("alipay", "wechat",
    // "bank", "card"). An unknown tone is the caption colour.
    Q_INVOKABLE QColor tone(const QString &name) const;
    // The tone at a tile's strength, behind an icon in it.
    Q_INVOKABLE QColor toneTint(const QString &name) const;

    static WalletHomeRoles light();
    static WalletHomeRoles dark();

    friend bool operator==(const WalletHomeRoles &, const WalletHomeRoles &) = default;
};

} // namespace lanmere
