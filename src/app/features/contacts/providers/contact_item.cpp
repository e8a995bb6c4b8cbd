/*
 * Reads contact rows from JSON, makes changed copies and answers whether a row fits a user id or a
 * search. fromJson() hands the value to records::readWhole, while read() takes the fields one by
 * one from a reader. Searching compares two prepared texts, the row's from searchText() and the
 * query's from searchNeedle(). Both must trim and lower-case in the same way, or rows that fit
 * would be missed.
 */
#include "contact_item.h"

#include <QStringList>

#include "core/services/api/record_fields.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

using records::qText;

std::optional<ContactItem> ContactItem::fromJson(const boost::json::value &json)
{
    return records::readWhole<ContactItem>(json);
}

ContactItem ContactItem::read(json::JsonFields &f)
{
    ContactItem item;
    item.id = qText(f.textForm("id"));
    item.uuid = qText(f.optionalTextForm("uuid"));
    // "nickname" is read only when "name" gives nothing; with neither, the name is empty and the
    // row is still accepted.
    std::optional<std::string> name = f.optionalText("name");
    if (!name)
        name = f.optionalText("nickname");
    item.name = qText(name.value_or(std::string()));
    item.remark = qText(f.optionalTextForm("remark"));
    item.username = qText(f.optionalText("username"));
    item.avatar = records::mediaReference(f.optionalText("avatar"));
    item.phone = qText(f.optionalText("phone"));
    item.bio = qText(f.optionalText("bio"));
    item.isOnline = f.boolean("is_online", false);
    item.lastSeen = f.optionalTime("last_seen");
    item.emojiAvatar = qText(f.optionalText("emoji_avatar"));
    item.nicknameColor = qText(f.optionalText("nickname_color"));
    item.premiumType = qText(f.optionalText("premium_type"));
    return item;
}

ContactItem ContactItem::copyWith(const Changes &changes) const
{
    ContactItem copy = *this;
    // Generic because the targets differ: name and isOnline are plain values, the others
    // optionals, and assigning the unwrapped change suits both.
    const auto apply = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    apply(copy.name, changes.name);
    apply(copy.remark, changes.remark);
    apply(copy.username, changes.username);
    apply(copy.avatar, changes.avatar);
    apply(copy.bio, changes.bio);
    apply(copy.isOnline, changes.isOnline);
    apply(copy.lastSeen, changes.lastSeen);
    apply(copy.emojiAvatar, changes.emojiAvatar);
    apply(copy.nicknameColor, changes.nicknameColor);
    apply(copy.premiumType, changes.premiumType);
    return copy;
}

QString ContactItem::key() const
{
    // A blank uuid counts as none: "  " falls back to the id, while " u7 " gives "u7".
    const QString trimmed = uuid.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? id : trimmed;
}

bool ContactItem::matchesUserId(const QString &userId) const
{
    return id == userId || (uuid && *uuid == userId);
}

QString ContactItem::searchText() const
{
    QStringList parts;
    // The name is wrapped in an optional so that the braced list has a single element type.
    for (const std::optional<QString> &field : {std::optional<QString>(name), remark, username, phone, bio}) {
        const QString part = field.value_or(QString()).trimmed().toLower();
        if (!part.isEmpty())
            parts.append(part);
    }
    // Name "Alice Wu" and phone "555", with the rest absent, give "alice wu 555", which the query
    // "Wu 555" matches across the joining space.
    return parts.join(QLatin1Char(' '));
}

bool ContactItem::matchesQuery(const QString &query) const
{
    return searchTextMatches(searchText(), query);
}

bool ContactItem::searchTextMatches(const QString &searchText, const QString &query)
{
    // Prepares the query on each call; a loop over many rows should call searchNeedle() once and
    // then searchTextHasNeedle() for each row.
    return searchTextHasNeedle(searchText, searchNeedle(query));
}

QString ContactItem::searchNeedle(const QString &query)
{
    return query.trimmed().toLower();
}

bool ContactItem::searchTextHasNeedle(const QString &searchText, const QString &needle)
{
    return needle.isEmpty() || searchText.contains(needle);
}

} // namespace lanmere
