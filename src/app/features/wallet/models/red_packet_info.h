#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

enum class RedPacketType { Normal, Lucky };
enum class RedPacketStatus { Active, Finished, Expired };

// A red packet as the wallet returns it. Its toJson() text is the body of a red-packet
// message (wire type 12), which the messaging core keeps whole and tells apart by "id".
struct RedPacketInfo
{
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    QString chatId;
    RedPacketType type = RedPacketType::Normal;
    double totalAmount = 0.0;
    std::int64_t totalCount = 1;
    double remainingAmount = 0.0;
    std::int64_t remainingCount = 0;
    QString message = QStringLiteral("恭喜发财，大吉大利");
    RedPacketStatus status = RedPacketStatus::Active;
    bool isClaimed = false;
    std::optional<double> claimedAmount;
    std::optional<Timestamp> expiredAt;
    Timestamp createdAt = Timestamp::now();

    // All sixteen keys in wire order; amounts as reals, absent values as null, times as
    // local ISO-8601.
    boost::json::object toJson() const;

    friend bool operator==(const RedPacketInfo &, const RedPacketInfo &) = default;
};

} // namespace lanmere
