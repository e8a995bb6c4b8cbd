/*
 * Turns a wallet entry into what its row displays: label, icon and tone names, the amount with its
 * sign, and a short time. The functions share no state and do not call one another; the current
 * time is passed in, so the only outside influence on a result is the device's time zone.
 */
#include "features/wallet/utils/ledger_rows.h"

#include <algorithm>
#include <chrono>

namespace lanmere::ledger_rows {

namespace {

// Pads with a zero in base 10: 7 gives "07", while 12 stays "12".
QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

Kind kindOf(TransactionType type)
{
    switch (type) {
    case TransactionType::Recharge:
        return {QStringLiteral("充值"), QStringLiteral("add_circle"), QStringLiteral("income")};
    case TransactionType::Withdraw:
        return {QStringLiteral("提现"), QStringLiteral("remove_circle_outline"), QStringLiteral("withdraw")};
    case TransactionType::TransferOut:
        return {QStringLiteral("转账-转出"), QStringLiteral("call_made"), QStringLiteral("transfer")};
    case TransactionType::TransferIn:
        return {QStringLiteral("转账-转入"), QStringLiteral("call_received"), QStringLiteral("transfer")};
    case TransactionType::RedPacketSend:
        return {QStringLiteral("发出红包"), QStringLiteral("card_giftcard"), QStringLiteral("redPacket")};
    case TransactionType::RedPacketReceive:
        return {QStringLiteral("收到红包"), QStringLiteral("card_giftcard"), QStringLiteral("redPacket")};
    case TransactionType::Refund:
        return {QStringLiteral("退款"), QStringLiteral("undo"), QStringLiteral("neutral")};
    case TransactionType::AdminRecharge:
        return {QStringLiteral("系统充值"), QStringLiteral("add_circle"), QStringLiteral("income")};
    case TransactionType::AdminDeduct:
        return {QStringLiteral("系统扣减"), QStringLiteral("remove_circle_outline"), QStringLiteral("withdraw")};
    case TransactionType::RechargeRejected:
        return {QStringLiteral("充值被拒绝"), QStringLiteral("cancel"), QStringLiteral("danger")};
    // Shares the fallback below the switch with values outside the enumeration, so an unexpected
    // type still gets a row.
    case TransactionType::Unknown:
        break;
    }
    return {QStringLiteral("未知类型"), QStringLiteral("help_outline"), QStringLiteral("neutral")};
}

QString amountText(const Transaction &entry)
{
    // A negative amount already carries its sign: "-5.00", never "+-5.00".
    const bool plus = entry.isIncome() && entry.amount >= Money();
    return plus ? QStringLiteral("+") + entry.amount.toText() : entry.amount.toText();
}

// Goes by isIncome() alone: a negative income loses its "+" in amountText() but keeps this tone.
QString amountTone(const Transaction &entry)
{
    return entry.isIncome() ? QStringLiteral("income") : QString();
}

QString formatTime(const WalletTime &time, Timestamp now)
{
    using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;
    // The cast drops the fraction: 23 hours give 0 days even when midnight lies between, and 47
    // hours give 1. The floor of 0 is for times ahead of `now`, which would otherwise turn
    // negative and pass the "< 7" test as a negative day count.
    const std::int64_t days = std::max<std::int64_t>(0, std::chrono::duration_cast<Days>(now - time.time).count());
    const CivilTime shown = time.inUtc ? time.time.toUtcCivil() : time.time.toLocal();
    const QString clock = twoDigits(shown.hour) + u':' + twoDigits(shown.minute);
    if (days == 0)
        return clock;
    if (days == 1)
        return QStringLiteral("昨天 ") + clock;
    if (days < 7)
        return QString::number(days) + QStringLiteral("天前");
    // From 7 days on, without padding or year: "3/5".
    return QString::number(shown.month) + u'/' + QString::number(shown.day);
}

} // namespace lanmere::ledger_rows
