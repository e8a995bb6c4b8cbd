#pragma once

#include <QString>

#include <string_view>

namespace lanmere {

// The wallet's enumerations. On the wire they are lower-case snake_case texts matched
// exactly; a text outside a list reads as the list's default member. The diagnostic text
// forms ("RedPacketStatus.finished") are for logs and test output only.

enum class RedPacketType { Normal, Lucky };
enum class RedPacketStatus { Active, Finished, Expired };
enum class TransferStatus { Pending, Accepted, Rejected, Expired };
enum class TransactionType {
    Recharge,
    Withdraw,
    TransferOut,
    TransferIn,
    RedPacketSend,
    RedPacketReceive,
    Refund,
    AdminRecharge,
    AdminDeduct,
    RechargeRejected,
    Unknown,
};

// "lucky" gives Lucky; every other text Normal.
RedPacketType redPacketTypeFromString(std::string_view text);
// "finished" and "expired"; every other text Active.
RedPacketStatus redPacketStatusFromString(std::string_view text);
// "accepted", "rejected" and "expired"; every other text Pending.
TransferStatus transferStatusFromString(std::string_view text);
// "recharge" … "recharge_rejected"; every other text, the empty one too, Unknown.
TransactionType transactionTypeFromString(std::string_view text);

const char *wireName(RedPacketType type);
const char *wireName(RedPacketStatus status);
const char *wireName(TransferStatus status);
// Unknown has no wire name of its own: "unknown".
const char *wireName(TransactionType type);

QString toString(RedPacketType type);
QString toString(RedPacketStatus status);
QString toString(TransferStatus status);
QString toString(TransactionType type);

// Money coming in: recharge, transferIn, redPacketReceive, refund, adminRecharge.
bool isIncome(TransactionType type);

} // namespace lanmere
