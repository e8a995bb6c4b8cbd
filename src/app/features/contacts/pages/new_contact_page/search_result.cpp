/*
 * Reads the server's search rows into SearchResult values and makes altered copies of them.
 * fromJson() goes through all the fields and only then asks the reader whether they were readable,
 * logging the error if not. listFromJson() builds on it and gives the view model either the
 * complete list or nothing.
 */
#include "features/contacts/pages/new_contact_page/search_result.h"

#include <QLoggingCategory>

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

Q_LOGGING_CATEGORY(lcSearchResult, "lanmere.contacts.search")

std::optional<QString> qtext(std::optional<std::string> text)
{
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

std::optional<SearchResult> SearchResult::fromJson(const boost::json::value &json)
{
    json::JsonFields f(json);
    SearchResult r;
    r.id = QString::fromStdString(f.text("id"));
    // "nickname" is read only when there is no "name", so a bad nickname cannot fail a row that
    // has a name.
    r.name = QString::fromStdString(f.has("name") ? f.text("name") : f.text("nickname"));
    r.username = qtext(f.optionalText("username"));
    const std::optional<QString> avatar = qtext(f.optionalText("avatar"));
    if (avatar && !avatar->isEmpty())
        r.avatar = ApiConfig::getMediaUrl(avatar);
    r.bio = qtext(f.optionalText("bio"));
    r.type = QString::fromStdString(f.text("type", "user"));
    r.memberCount = f.integer("member_count", 0);
    r.isMember = f.boolean("is_member", false);
    r.isContact = f.isTrue("is_contact");
    r.hasPendingRequest = f.isTrue("has_pending_request");
    r.nicknameColor = qtext(f.optionalText("nickname_color"));
    r.emojiAvatar = qtext(f.optionalText("emoji_avatar"));
    r.premiumType = qtext(f.optionalText("premium_type"));
    if (!f.ok())
        qCWarning(lcSearchResult, "search result unreadable: %s", f.error()->describe().c_str());
    return f.finish(std::move(r));
}

std::optional<QList<SearchResult>> SearchResult::listFromJson(const boost::json::array &rows)
{
    QList<SearchResult> results;
    results.reserve(qsizetype(rows.size()));
    for (const boost::json::value &row : rows) {
        std::optional<SearchResult> read = fromJson(row);
        // If the third of 20 rows is unreadable, the two already read are dropped as well and the
        // page shows a failed search, not a shortened list.
        if (!read)
            return std::nullopt;
        results.append(std::move(*read));
    }
    return results;
}

// An absent argument keeps the flag, while false clears it: (nullopt, true) marks a request as
// pending without touching isContact.
SearchResult SearchResult::copyWith(std::optional<bool> contact, std::optional<bool> pendingRequest) const
{
    SearchResult copy = *this;
    copy.isContact = contact.value_or(isContact);
    copy.hasPendingRequest = pendingRequest.value_or(hasPendingRequest);
    return copy;
}

} // namespace lanmere
