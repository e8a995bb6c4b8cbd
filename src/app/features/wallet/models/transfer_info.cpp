/*
 * Carries a transfer from JSON into the struct and back, sender and receiver being handled alike.
 * read fills the struct through a shared JsonFields, and toJson writes the same keys from it. A
 * field added to one side needs its counterpart on the other to survive a round trip.
 */
#include "transfer_info.h"

#include <boost/json/object.hpp>

#include "core/services/api/record_fields.h"
#include "features/wallet/models/wallet_fields.h"

namespace lanmere {

using records::jsonText;
using records::jsonTextOrNull;
using records::qText;

TransferInfo TransferInfo::read(json::JsonFields &f)
{
    TransferInfo transfer;
    transfer.id = qText(f.textView("id"));
    transfer.senderId = qText(f.textView("sender_id"));
    transfer.senderName = qText(f.textView("sender_name"));
    transfer.senderAvatar = wallet_fields::avatar(f, "sender_avatar");
    transfer.receiverId = qText(f.textView("receiver_id"));
    transfer.receiverName = qText(f.textView("receiver_name"));
    transfer.receiverAvatar = wallet_fields::avatar(f, "receiver_avatar");
    transfer.amount = wallet_fields::money(f, "amount");
    // Unlike a red packet's message, an absent remark has no default text; it stays empty and is
    // written back as null.
    transfer.remark = qText(f.optionalTextView("remark"));
    // An unlisted status reads as Pending and is later written as "pending", so the server's own
    // text does not survive.
    transfer.status = transferStatusFromString(f.textView("status"));
    transfer.expiredAt = wallet_fields::optionalTime(f, "expired_at");
    transfer.createdAt = wallet_fields::time(f, "created_at");
    return transfer;
}

std::optional<TransferInfo> TransferInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<TransferInfo>(json);
}

// The assignments follow the wire order, which Boost.JSON keeps as insertion order; moving a line
// changes the text of the message body.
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
    out["amount"] = amount.toJson();
    out["remark"] = jsonTextOrNull(remark);
    out["status"] = wireName(status);
    // An absent expiry still gets its key, with null as the value.
    out["expired_at"] = expiredAt ? expiredAt->toJson() : boost::json::value(nullptr);
    out["created_at"] = createdAt.toJson();
    return out;
}

} // namespace lanmere
