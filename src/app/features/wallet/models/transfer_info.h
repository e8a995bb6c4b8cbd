#pragma once

#include <QString>

#include <boost/json/fwd.hpp>

#include <optional>

#include "core/utils/timestamp.h"

namespace lanmere {

enum class TransferStatus { Pending, Accepted, Rejected, Expired };

// A transfer as the wallet returns it. Its toJson() text is the body of a transfer message
// (wire type 13), kept whole and told apart by "id".
struct TransferInfo
{
    QString id;
    QString senderId;
    QString senderName;
    std::optional<QString> senderAvatar;
    QString receiverId;
    QString receiverName;
    std::optional<QString> receiverAvatar;
    double amount = 0.0;
    std::optional<QString> remark;
    TransferStatus status = TransferStatus::Pending;
    std::optional<Timestamp> expiredAt;
    Timestamp createdAt = Timestamp::now();

    // All twelve keys in wire order; the amount as a real, absent values as null, times as
    // local ISO-8601.
    boost::json::object toJson() const;

    friend bool operator==(const TransferInfo &, const TransferInfo &) = default;
};

} // namespace lanmere
