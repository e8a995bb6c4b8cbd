#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/json/json_fields.h"
#include "features/wallet/models/money.h"
#include "features/wallet/models/wallet_enums.h"
#include "features/wallet/models/wallet_time.h"

namespace lanmere {

// A transfer as the wallet returns it. Its toJson() text is the body of a transfer message
// (wire type 13), kept whole and told apart by "id".
struct TransferInfo
{
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar; // absolute
    QString receiverId;
    QString receiverName;
    std::optional<QString> receiverAvatar; // absolute
    Money amount;
    std::optional<QString> remark;
    TransferStatus status = TransferStatus::Pending;
    std::optional<WalletTime> expiredAt;
    WalletTime createdAt = WalletTime::now();

    // Strict, as RedPacketInfo::read.
    static TransferInfo read(json::JsonFields &fields);
    static std::optional<TransferInfo> fromJson(const boost::json::value &json);
    // All twelve keys in wire order; the amount as a real, absent values as null, dates in
    // the form they came in.
    boost::json::object toJson() const;

    friend bool operator==(const TransferInfo &, const TransferInfo &) = default;
};

} // namespace lanmere
