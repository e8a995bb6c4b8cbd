#include "transfer_info.h"

#include <boost/json/object.hpp>

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

using records::jsonText;
using records::jsonTextOrNull;

namespace {

const char *wireName(TransferStatus status)
{
    switch (status) {
    case TransferStatus::Accepted: return "accepted";
    case TransferStatus::Rejected: return "rejected";
    case TransferStatus::Expired: return "expired";
    case TransferStatus::Pending: break;
    }
    return "pending";
}

} // namespace

boost::json::object TransferInfo::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    out["sender_id"] = jsonText(senderId);
    out["sender_name"] = jsonText(senderName);
    out["sender_avatar"] = jsonTextOrNull(senderAvatar);
    out["receiver_id"] = jsonText(receiverId);
    out["receiver_name"] = jsonText(receiverName);
    out["receiver_avatar"] = jsonTextOrNull(receiverAvatar);
    out["amount"] = amount;
    out["remark"] = jsonTextOrNull(remark);
    out["status"] = wireName(status);
    out["expired_at"] = json::orNull(expiredAt);
    out["created_at"] = createdAt.toIso8601();
    return out;
}

} // namespace lanmere
