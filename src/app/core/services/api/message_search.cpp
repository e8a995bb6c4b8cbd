/*
 * Turns a keyword-search reply into typed hits. The result's read goes through "list" with the
 * item's own read, and readWhole passes the record on only if the reader's finish accepts it, so
 * one bad field leaves the caller with nothing rather than a partial list.
 */
#include "message_search.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

QString SearchMessageItem::text() const
{
    const boost::json::value *text = content.if_contains("text");
    return text && text->is_string() ? QString::fromUtf8(text->get_string().data(), qsizetype(text->get_string().size()))
                                     : QString();
}

std::optional<SearchMessageItem> SearchMessageItem::fromJson(const boost::json::value &json)
{
    return records::readWhole<SearchMessageItem>(json);
}

SearchMessageItem SearchMessageItem::read(json::JsonFields &f)
{
    SearchMessageItem item;
    item.id = qText(f.textForm("id"));
    item.senderName = qText(f.optionalText("sender_name"));
    item.senderAvatar = records::mediaUrlOrNone(f.optionalTextForm("sender_avatar"));
    item.type = f.integer("type", 1);
    // The object is copied out of the JSON being read, so the hit outlives the parsed reply.
    // Without one, content stays empty and text() gives an empty string.
    if (const boost::json::object *content = f.object("content"))
        item.content = *content;
    item.createdAt = f.time("created_at", Timestamp::now());
    f.optionalText("chat_id"); // checked, not kept
    // Read for its check alone, like "chat_id".
    f.optionalText("sender_id");
    return item;
}

std::optional<SearchMessageResult> SearchMessageResult::fromJson(const boost::json::value &json)
{
    return records::readWhole<SearchMessageResult>(json);
}

SearchMessageResult SearchMessageResult::read(json::JsonFields &f)
{
    SearchMessageResult result;
    for (SearchMessageItem &item : f.recordList("list", &SearchMessageItem::read))
        result.list.append(std::move(item));
    f.optionalInteger("total"); // checked, not kept
    return result;
}

} // namespace lanmere
