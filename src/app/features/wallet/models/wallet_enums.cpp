/*
 * Maps the wallet's enumerations to and from text through one table per type. An enumerator's
 * numeric value is its index in the table, so a single template searches by text and another looks
 * up by value. The public functions only pair a table with a type and a fallback. Adding or moving
 * an enumerator therefore means changing its table in the same way.
 */
#include "wallet_enums.h"

#include <array>

namespace lanmere {

namespace {

// Wire name and member name (for the diagnostic form) in declaration order.
struct Names
{
    const char *wire;
    const char *member;
};

// Sizes are written by hand: a size larger than the list would leave entries with null names,
// which the search would then compare against.
constexpr std::array<Names, 2> kRedPacketTypes{{{"normal", "normal"}, {"lucky", "lucky"}}};
constexpr std::array<Names, 3> kRedPacketStatuses{{{"active", "active"}, {"finished", "finished"}, {"expired", "expired"}}};
constexpr std::array<Names, 4> kTransferStatuses{
    {{"pending", "pending"}, {"accepted", "accepted"}, {"rejected", "rejected"}, {"expired", "expired"}}};
// Entry order must match TransactionType exactly; "refund" is at index 6 because Refund has the
// value 6.
constexpr std::array<Names, 11> kTransactionTypes{{
    {"recharge", "recharge"},
    {"withdraw", "withdraw"},
    {"transfer_out", "transferOut"},
    {"transfer_in", "transferIn"},
    {"red_packet_send", "redPacketSend"},
    {"red_packet_receive", "redPacketReceive"},
    {"refund", "refund"},
    {"admin_recharge", "adminRecharge"},
    {"admin_deduct", "adminDeduct"},
    {"recharge_rejected", "rechargeRejected"},
    {"unknown", "unknown"},
}};

// The comparison is exact, case included, so "Lucky" does not match "lucky" and gives the
// fallback.
template<typename Enum, std::size_t N>
Enum fromWire(const std::array<Names, N> &names, std::string_view text, Enum fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i].wire)
            return Enum(i);
    }
    return fallback;
}

template<typename Enum, std::size_t N>
const Names &namesOf(const std::array<Names, N> &names, Enum value)
{
    // A negative value turns into a huge index in this cast, so the one upper test below catches
    // both ends. Such values get the first entry's names, which for transactions is "recharge",
    // not "unknown".
    const auto index = std::size_t(value);
    return names[index < N ? index : 0];
}

template<typename Enum, std::size_t N>
QString diagnostic(const char *typeName, const std::array<Names, N> &names, Enum value)
{
    // TransferOut gives "TransactionType.transferOut", using the member name and not the wire's
    // "transfer_out".
    return QString::fromLatin1(typeName) + u'.' + QLatin1String(namesOf(names, value).member);
}

} // namespace

RedPacketType redPacketTypeFromString(std::string_view text)
{
    return fromWire(kRedPacketTypes, text, RedPacketType::Normal);
}

RedPacketStatus redPacketStatusFromString(std::string_view text)
{
    return fromWire(kRedPacketStatuses, text, RedPacketStatus::Active);
}

TransferStatus transferStatusFromString(std::string_view text)
{
    return fromWire(kTransferStatuses, text, TransferStatus::Pending);
}

TransactionType transactionTypeFromString(std::string_view text)
{
    // Unknown is a listed entry as well as the fallback, so the text "unknown" and an unlisted
    // text give the same value.
    return fromWire(kTransactionTypes, text, TransactionType::Unknown);
}

const char *wireName(RedPacketType type)
{
    return namesOf(kRedPacketTypes, type).wire;
}

const char *wireName(RedPacketStatus status)
{
    return namesOf(kRedPacketStatuses, status).wire;
}

const char *wireName(TransferStatus status)
{
    return namesOf(kTransferStatuses, status).wire;
}

// Not a full inverse of transactionTypeFromString: an unlisted text was read as Unknown and comes
// back as "unknown".
const char *wireName(TransactionType type)
{
    return namesOf(kTransactionTypes, type).wire;
}

QString toString(RedPacketType type)
{
    return diagnostic("RedPacketType", kRedPacketTypes, type);
}

QString toString(RedPacketStatus status)
{
    return diagnostic("RedPacketStatus", kRedPacketStatuses, status);
}

QString toString(TransferStatus status)
{
    return diagnostic("TransferStatus", kTransferStatuses, status);
}

QString toString(TransactionType type)
{
    return diagnostic("TransactionType", kTransactionTypes, type);
}

bool isIncome(TransactionType type)
{
    switch (type) {
    case TransactionType::Recharge:
    case TransactionType::TransferIn:
    case TransactionType::RedPacketReceive:
    case TransactionType::Refund:
    case TransactionType::AdminRecharge:
        return true;
    // Covers outgoing entries as well as RechargeRejected and Unknown. A new enumerator also lands
    // here until it is listed above, and the default keeps compilers from warning that it is
    // unhandled.
    default:
        return false;
    }
}

} // namespace lanmere
