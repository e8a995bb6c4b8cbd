/*
 * Builds the rows of the search results from two sources: of() takes hits that are already typed,
 * ofEntry() reads raw JSON objects and tolerates missing or oddly typed fields. Both take the key
 * from the caller and the current time as an argument, so dates are worded relative to that
 * moment. roles() then exposes the row's members to the list model by name.
 */
#include "features/chat/pages/search_messages_page/search_hit_row.h"

#include <boost/json/object.hpp>

#include "features/chat/utils/conversation_date_text.h"

namespace lanmere {

namespace {

using Role = PagedListModel<SearchHitRow>::Role;

// Works for the QString members only, as the pointer's type demands; `plain` is a bool, so roles()
// writes its reader out.
Role role(const char *name, QString SearchHitRow::*member)
{
    return {name, [member](const SearchHitRow &row) { return QVariant(row.*member); }};
}

} // namespace

SearchHitRow SearchHitRow::of(const SearchMessageItem &hit, QString key, Timestamp now)
{
    SearchHitRow row;
    row.key = std::move(key);
    row.senderName = hit.senderName.value_or(QString());
    row.title = hit.senderName.value_or(QStringLiteral("未知用户"));
    row.avatar = hit.senderAvatar.value_or(QString());
    row.text = hit.text();
    row.time = conversation_date::text(hit.createdAt, now, conversation_date::ThisYear::DayAndTime);
    return row;
}

SearchHitRow SearchHitRow::ofEntry(const boost::json::object &entry, QString key, Timestamp now)
{
    // Accepts the null that if_contains() gives for a missing key, and turns it, like any value
    // that is not a string, into "".
    const auto textOf = [](const boost::json::value *value) {
        return value && value->is_string() ? QString::fromStdString(std::string(value->get_string())) : QString();
    };
    SearchHitRow row;
    row.key = std::move(key);
    row.plain = true;
    const boost::json::value *content = entry.if_contains("content");
    // Both {"content": {"text": "hi"}} and {"content": "hi"} give the title "hi"; a number or a
    // missing key gives an empty one.
    row.title = content && content->is_object() ? textOf(content->get_object().if_contains("text")) : textOf(content);
    const boost::json::value *time = entry.if_contains("time");
    // A "time" string is shown as sent and wins even when empty. If "created_at" is used instead
    // and cannot be parsed, the line stays empty.
    if (time && time->is_string()) {
        row.text = textOf(time);
    } else if (const boost::json::value *created = entry.if_contains("created_at"); created && created->is_string()) {
        if (const std::optional<Timestamp> at = Timestamp::parseLenient(created->get_string()))
            row.text = conversation_date::text(*at, now, conversation_date::ThisYear::DayAndTime);
    }
    return row;
}

QList<Role> SearchHitRow::roles()
{
    return {role("key", &SearchHitRow::key),   role("senderName", &SearchHitRow::senderName),
            role("title", &SearchHitRow::title), role("avatar", &SearchHitRow::avatar),
            role("text", &SearchHitRow::text), role("time", &SearchHitRow::time),
            {"plain", [](const SearchHitRow &row) { return QVariant(row.plain); }}};
}

} // namespace lanmere
