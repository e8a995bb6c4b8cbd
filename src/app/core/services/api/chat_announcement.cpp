/*
 * Reads a single announcement and a page of them from JSON. The page hands the item reader to the
 * field reader's recordList, and both types get their all-or-nothing result from
 * records::readWhole.
 */
#include "chat_announcement.h"

#include "core/services/api/record_fields.h"

namespace lanmere {

using records::qText;

std::optional<AnnouncementItem> AnnouncementItem::fromJson(const boost::json::value &json)
{
    return records::readWhole<AnnouncementItem>(json);
}

AnnouncementItem AnnouncementItem::read(json::JsonFields &f)
{
    AnnouncementItem item;
    item.id = f.integer("id");
    item.content = qText(f.textView("content"));
    item.authorName = qText(f.optionalTextView("author_name"));
    item.authorAvatar = records::mediaUrlOrNone(f.optionalTextForm("author_avatar"));
    item.createdAt = f.time("created_at", Timestamp::now());
    // Checked, not kept.
    f.optionalInteger("chat_id");
    // These calls look idle because their results are dropped, but removing one would let through
    // records that are refused now.
    f.optionalInteger("author_id");
    f.optionalBoolean("is_pinned");
    f.optionalTime("updated_at");
    return item;
}

std::optional<AnnouncementListResult> AnnouncementListResult::fromJson(const boost::json::value &json)
{
    return records::readWhole<AnnouncementListResult>(json);
}

AnnouncementListResult AnnouncementListResult::read(json::JsonFields &f)
{
    AnnouncementListResult result;
    for (AnnouncementItem &item : f.recordList("list", &AnnouncementItem::read))
        result.list.append(std::move(item));
    // Taken from the reply as it stands and not compared with the number of items read.
    result.total = f.integer("total");
    // Read for the check alone: the result has no place for the page number or size.
    f.optionalInteger("page");
    f.optionalInteger("page_size");
    return result;
}

} // namespace lanmere
