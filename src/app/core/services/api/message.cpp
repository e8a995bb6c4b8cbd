/*
 * Reads chat messages, with their quoted reply and reactions, from the server's JSON, and writes
 * the quoted reply back. Each type has a read() that fills a record from a field reader, and a
 * fromJson() that runs it over a whole value. Message::read() passes the nested types' read() on,
 * so a reply or reaction follows the same rules inside a message as alone.
 */
#include "message.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::jsonText;
using records::qText;

std::optional<ReplyInfo> ReplyInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<ReplyInfo>(json);
}

// Returns a plain record even when a field is bad; the failure is carried by the field reader,
// which is why outside callers go through fromJson().
ReplyInfo ReplyInfo::read(json::JsonFields &f)
{
    ReplyInfo reply;
    reply.msgId = qText(f.textView("msg_id"));
    reply.senderId = qText(f.textView("sender_id"));
    reply.senderName = qText(f.textView("sender_name"));
    reply.content = qText(f.textView("content"));
    return reply;
}

boost::json::object ReplyInfo::toJson() const
{
    boost::json::object out;
    out["msg_id"] = jsonText(msgId);
    out["sender_id"] = jsonText(senderId);
    out["sender_name"] = jsonText(senderName);
    out["content"] = jsonText(content);
    return out;
}

std::optional<ReactionInfo> ReactionInfo::fromJson(const boost::json::value &json)
{
    return records::readWhole<ReactionInfo>(json);
}

ReactionInfo ReactionInfo::read(json::JsonFields &f)
{
    ReactionInfo reaction;
    reaction.emoji = qText(f.textView("emoji"));
    reaction.userId = qText(f.textView("user_id"));
    reaction.userName = qText(f.textView("user_name"));
    reaction.createdAt = f.time("created_at", reaction.createdAt); // absent: now, as constructed
    return reaction;
}

std::optional<Message> Message::fromJson(const boost::json::value &json)
{
    return records::readWhole<Message>(json);
}

Message Message::read(json::JsonFields &f)
{
    Message message;
    // Read by its text form, so a numeric row id is accepted: 42 gives "42". The other ids here
    // must be texts.
    message.id = qText(f.textForm("id"));
    message.msgId = qText(f.textView("msg_id"));
    message.chatId = qText(f.textView("chat_id"));
    message.seq = f.integer("seq");
    message.senderId = qText(f.textView("sender_id"));
    message.senderName = qText(f.textView("sender_name"));
    message.senderAvatar = records::mediaReference(f.optionalTextView("sender_avatar"));
    message.senderNicknameColor = qText(f.optionalTextView("sender_nickname_color"));
    message.senderPremiumType = qText(f.optionalTextView("sender_premium_type"));
    message.senderEmojiAvatar = qText(f.optionalTextView("sender_emoji_avatar"));
    // Stored as the number received, not checked against Type, so an unknown code such as 7 stays
    // 7 and its handling is left to the users of the record.
    message.type = f.integer("type", Text);
    message.content = f.record("content", &MessageContent::read);
    message.replyTo = f.optionalRecord("reply_to", &ReplyInfo::read);
    message.reactions = f.recordList("reactions", &ReactionInfo::read);
    message.status = f.integer("status", 1);
    message.isRevoked = f.boolean("is_revoked", false);
    message.revokedBy = qText(f.optionalTextView("revoked_by"));
    message.isEdited = f.boolean("is_edited", false);
    // Another kind of value counts as false here, whereas is_revoked and is_edited are read by the
    // checked boolean().
    message.burnAfterRead = f.isTrue("burn_after_read");
    message.burnAfterSeconds = f.integer("burn_after_seconds");
    message.createdAt = f.time("created_at", message.createdAt); // absent: now, as constructed
    message.editedAt = f.optionalTime("edited_at");
    f.textList("mentions"); // checked, not kept
    return message;
}

} // namespace lanmere
