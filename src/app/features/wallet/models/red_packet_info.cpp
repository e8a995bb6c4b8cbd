/*
 * Carries a red packet from JSON into the struct and back. read takes the fields one at a time
 * through a shared JsonFields, while toJson writes the same keys from the struct. The two have to
 * change together: a key added to only one of them is lost or never filled on a round trip.
 */
#include "red_packet_info.h"

#include <boost/json/object.hpp>

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

using records::jsonText;
using records::jsonTextOrNull;
using records::qText;

// Returns a plain packet with no failure value of its own, so callers holding a raw JSON value go
// through fromJson, whose empty optional reports the failure.
RedPacketInfo RedPacketInfo::read(json::JsonFields &f)
{
    RedPacketInfo packet;
    packet.id = qText(f.textView("id"));
    packet.senderId = qText(f.textView("sender_id"));
    packet.senderName = qText(f.textView("sender_name"));
    packet.senderAvatar = wallet_fields::avatar(f, "sender_avatar");
    packet.chatId = qText(f.textView("chat_id"));
    // An unlisted type reads as Normal, and toJson then writes "normal"; the original text is not
    // kept. The status below behaves alike, with Active.
    packet.type = redPacketTypeFromString(f.textView("type"));
    packet.totalAmount = wallet_fields::money(f, "total_amount");
    packet.totalCount = f.integer("total_count", 1);
    packet.remainingAmount = wallet_fields::money(f, "remaining_amount");
    packet.remainingCount = f.integer("remaining_count", 0);
    // An absent message leaves the struct's greeting in place, and toJson writes that greeting
    // out.
    if (const std::optional<std::string_view> message = f.optionalTextView("message"))
        packet.message = qText(*message);
    packet.status = redPacketStatusFromString(f.textView("status"));
    packet.isClaimed = f.boolean("is_claimed", false);
    packet.claimedAmount = wallet_fields::optionalMoney(f, "claimed_amount");
    packet.expiredAt = wallet_fields::optionalTime(f, "expired_at");
    packet.createdAt = wallet_fields::time(f, "created_at");
    return packet;
}

std::optional<RedPacketInfo> RedPacketInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<RedPacketInfo>(json);
}

// Boost.JSON objects keep insertion order, so the order of these assignments is the key order of
// the resulting text.
boost::json::object RedPacketInfo::toJson() const
{
    boost::json::object out;
    out["id"] = jsonText(id);
    out["sender_id"] = jsonText(senderId);
    out["sender_name"] = jsonText(senderName);
    out["sender_avatar"] = jsonTextOrNull(senderAvatar);
    out["chat_id"] = jsonText(chatId);
    out["type"] = wireName(type);
    out["total_amount"] = totalAmount.toJson();
    out["total_count"] = totalCount;
    out["remaining_amount"] = remainingAmount.toJson();
    out["remaining_count"] = remainingCount;
    out["message"] = jsonText(message);
    out["status"] = wireName(status);
    out["is_claimed"] = isClaimed;
    // The key is written even without a value. The null is spelled as a json::value because both
    // arms of the conditional need a common type.
    out["claimed_amount"] = claimedAmount ? claimedAmount->toJson() : boost::json::value(nullptr);
    out["expired_at"] = expiredAt ? expiredAt->toJson() : boost::json::value(nullptr);
    out["created_at"] = createdAt.toJson();
    return out;
}

} // namespace lanmere
