/*
 * Builds a chat list row from JSON: fromJson() hands the value to records::readWhole, and read()
 * takes the fields from the reader it is given. There is no way back to JSON here.
 */
#include "user_chat.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

std::optional<UserChat> UserChat::fromJson(const boost::json::value &json)
{
    return records::readWhole<UserChat>(json);
}

UserChat UserChat::read(json::JsonFields &f)
{
    UserChat chat;
    chat.id = qText(f.textForm("id"));
    chat.chatId = qText(f.textForm("chat_id"));
    chat.targetId = qText(f.optionalTextForm("target_id"));
    chat.targetUuid = qText(f.optionalTextForm("target_uuid"));
    chat.lastMsgText = qText(f.optionalTextView("last_msg_text"));
    chat.lastMsgSender = qText(f.optionalTextView("last_msg_sender"));
    chat.lastMsgTime = f.lenientTime("last_msg_time");
    chat.lastMsgType = f.optionalInteger("last_msg_type");
    chat.lastMsgSeq = f.integer("last_msg_seq");
    chat.unreadCount = f.integer("unread_count");
    chat.isPinned = f.boolean("is_pinned", false);
    chat.isMuted = f.boolean("is_muted", false);
    // Kept optional so that a missing value stays distinct from false, unlike the pinned and muted
    // flags above, which are given false as their default.
    chat.pendingRequest = f.optionalBoolean("pending_request");
    chat.pendingRequestCount = f.optionalInteger("pending_request_count");
    chat.name = qText(f.optionalTextView("name"));
    chat.avatar = records::mediaReference(f.optionalTextView("avatar"));
    chat.type = f.optionalInteger("type");
    chat.memberCount = f.integer("member_count");
    chat.emojiAvatar = qText(f.optionalTextView("emoji_avatar"));
    chat.nicknameColor = qText(f.optionalTextView("nickname_color"));
    chat.premiumType = qText(f.optionalTextView("premium_type"));
    // The result is dropped on purpose; the call remains so that the reader still sees the field.
    f.optionalBoolean("is_archived"); // checked, not kept
    return chat;
}

} // namespace lanmere
