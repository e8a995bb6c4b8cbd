#include "red_packet_info.h"

#include <boost/json/object.hpp>

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_write.h"

namespace lanmere {

using records::jsonText;
using records::jsonTextOrNull;

namespace {

const char *wireName(RedPacketType type)
{
    return type == RedPacketType::Normal ? "normal" : "lucky";
}

const char *wireName(RedPacketStatus status)
{
    switch (status) {
    case RedPacketStatus::Finished: return "finished";
    case RedPacketStatus::Expired: return "expired";
    case RedPacketStatus::Active: break;
    }
    return "active";
}

} // namespace

boost::json::object RedPacketInfo::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    out["sender_id"] = jsonText(senderId);
    out["sender_name"] = jsonText(senderName);
    out["sender_avatar"] = jsonTextOrNull(senderAvatar);
    out["chat_id"] = jsonText(chatId);
    out["type"] = wireName(type);
    out["total_amount"] = totalAmount;
    out["total_count"] = totalCount;
    out["remaining_amount"] = remainingAmount;
    out["remaining_count"] = remainingCount;
    out["message"] = jsonText(message);
    out["status"] = wireName(status);
    out["is_claimed"] = isClaimed;
    out["claimed_amount"] = claimedAmount ? boost::json::value(*claimedAmount) : boost::json::value(nullptr);
    out["expired_at"] = json::orNull(expiredAt);
    out["created_at"] = createdAt.toIso8601();
    return out;
}

} // namespace lanmere
