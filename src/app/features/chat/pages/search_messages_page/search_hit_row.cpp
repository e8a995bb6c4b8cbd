#include "features/chat/pages/search_messages_page/search_hit_row.h"

#include "features/chat/utils/conversation_date_text.h"

namespace lanmere {

namespace {

using Role = PagedListModel<SearchHitRow>::Role;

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

QList<Role> SearchHitRow::roles()
{
    return {role("key", &SearchHitRow::key),   role("senderName", &SearchHitRow::senderName),
            role("title", &SearchHitRow::title), role("avatar", &SearchHitRow::avatar),
            role("text", &SearchHitRow::text), role("time", &SearchHitRow::time)};
}

} // namespace lanmere
