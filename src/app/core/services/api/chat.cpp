/*
 * Turns a JSON object into a chat record, field by field. fromJson() leaves the decision to
 * records::readWhole, while read() fills the record without stopping: a wrong kind is noted on the
 * field reader and not returned. A chat that comes straight from read() therefore means something
 * only when its reader has not failed.
 */
#include "chat.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

namespace {

// 1..3 select the kind and any other integer is a private chat. A real from 1 up to below 4
// is refused (it looks like a kind but is not one); any other real is a private chat.
ChatType readType(json::JsonFields &f)
{
    const boost::json::value *value = f.value("type");
    // Without a value the chat is private and the record does not fail.
    if (!value)
        return ChatType::Private;
    if (value->is_int64())
        return chatTypeFromWire(value->get_int64());
    // The parser uses the unsigned form only for numbers above the int64 range, so this cannot be
    // one of the kinds 1 to 3.
    if (value->is_uint64())
        return ChatType::Private;
    if (value->is_double()) {
        const double real = value->get_double();
        // So 2.0 and 3.9 both fail the record, while 0.5 and 4.0 pass as private chats.
        if (real >= 1.0 && real < 4.0)
            f.fail("type", json::Expected::Integer);
        return ChatType::Private;
    }
    // A text, boolean, array or object lands here; the value returned next only satisfies the
    // signature, as the failure is already noted.
    f.fail("type", json::Expected::Integer);
    return ChatType::Private;
}

} // namespace

std::optional<Chat> Chat::fromJson(const boost::json::value &json)
{
    return records::readWhole<Chat>(json);
}

Chat Chat::read(json::JsonFields &f)
{
    Chat chat;
    chat.id = qText(f.textForm("id"));
    chat.uuid = qText(f.textView("uuid"));
    chat.type = readType(f);
    chat.name = qText(f.optionalTextView("name"));
    chat.avatar = records::mediaReference(f.optionalTextView("avatar"));
    chat.description = qText(f.optionalTextView("description"));
    chat.memberCount = f.integer("member_count");
    chat.onlineCount = f.integer("online_count");
    chat.myRole = f.integer("my_role");
    chat.pendingRequest = f.boolean("pending_request", false);
    chat.isPublic = f.boolean("is_public", false);
    chat.inviteLink = qText(f.optionalTextView("invite_link"));
    chat.username = qText(f.optionalTextView("username"));
    chat.targetUserId = qText(f.optionalTextView("target_user_id"));
    chat.emojiAvatar = qText(f.optionalTextView("emoji_avatar"));
    chat.nicknameColor = qText(f.optionalTextView("nickname_color"));
    chat.premiumType = qText(f.optionalTextView("premium_type"));
    // The fallbacks let members send but not add others or pin, and match the initializers in the
    // struct; change both together.
    chat.canSendMessage = f.boolean("can_send_message", true);
    chat.canSendMedia = f.boolean("can_send_media", true);
    chat.canSendLinks = f.boolean("can_send_links", true);
    chat.canAddMembers = f.boolean("can_add_members", false);
    chat.canPinMessages = f.boolean("can_pin_messages", false);
    chat.memberProtection = f.boolean("member_protection", false);
    chat.joinApproval = f.boolean("join_approval", false);
    // The fallback is the time of this read, so two reads of one record with an unreadable time
    // can compare unequal.
    chat.createdAt = f.lenientTime("created_at").value_or(Timestamp::now());
    return chat;
}

} // namespace lanmere
