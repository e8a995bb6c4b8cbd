#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <cstdint>
#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/wallet_enums.h"
#include "features/wallet/models/wallet_time.h"

namespace lanmere {

// A red packet as the wallet returns it. Its toJson() text is the body of a red-packet
// message (wire type 12), which the messaging core keeps whole and tells apart by "id".
struct RedPacketInfo
{
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar; // absolute
    QString chatId;
    RedPacketType type = RedPacketType::Normal;
    Money totalAmount;
    std::int64_t totalCount = 1;
    Money remainingAmount;
    std::int64_t remainingCount = 0;
    QString message = QStringLiteral("恭喜发财，大吉大利");
    RedPacketStatus status = RedPacketStatus::Active;
    bool isClaimed = false;
    std::optional<Money> claimedAmount;
    std::optional<WalletTime> expiredAt;
    WalletTime createdAt = WalletTime::now();

    // Strict: a value of the wrong kind (a numeric id, a text amount, an unreadable date)
    // fails the whole body.
    static RedPacketInfo read(json::JsonFields &fields);
    static std::optional<RedPacketInfo> fromJson(const boost::json::value &json);
    // All sixteen keys in wire order; amounts as reals, absent values as null, dates in the
    // form they came in.
    boost::json::object toJson() const;

    friend bool operator==(const RedPacketInfo &, const RedPacketInfo &) = default;
};

} // namespace lanmere
