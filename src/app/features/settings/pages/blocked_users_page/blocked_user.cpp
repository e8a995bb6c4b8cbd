/*
 * Turns the server's reply about blocked users into values the list model can hold. listFromJson()
 * unwraps the reply and hands each entry to fromJson(), then numbers the results; roles() tells
 * the model how to pass an entry to QML. Reading is all or nothing: one entry that is not an
 * object voids the whole list.
 */
#include "features/settings/pages/blocked_users_page/blocked_user.h"

#include <boost/json/value.hpp>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

QString textOf(const json::JsonFields &fields, std::string_view key)
{
    return QString::fromStdString(fields.textForm(key));
}

} // namespace

std::optional<BlockedUser> BlockedUser::fromJson(const boost::json::value &entry)
{
    if (!entry.is_object())
        return std::nullopt;
    const json::JsonFields fields(entry.get_object());
    BlockedUser user;
    user.id = textOf(fields, "id");
    user.userId = fields.has("user_id") ? textOf(fields, "user_id") : textOf(fields, "blocked_user_id");
    user.username = textOf(fields, "username");
    user.nickname = fields.has("nickname") ? textOf(fields, "nickname") : user.username;
    const std::optional<std::string> avatar = fields.optionalTextForm("avatar");
    const QString url = ApiConfig::getMediaUrl(avatar ? std::optional<QString>(QString::fromStdString(*avatar)) : std::nullopt);
    // An empty URL leaves the optional unset, so "no avatar" has one form only. The position stays
    // 0 here; listFromJson() fills it in.
    if (!url.isEmpty())
        user.avatar = url;
    return user;
}

std::optional<QList<BlockedUser>> BlockedUser::listFromJson(const boost::json::value &data)
{
    if (!data.is_object())
        return std::nullopt;
    const boost::json::value *list = data.get_object().if_contains("list");
    // A missing or null "list" means nobody is blocked, which differs from the nullopt for a
    // malformed one: the caller replaces its rows with an empty list but ignores a nullopt.
    if (!list || list->is_null())
        return QList<BlockedUser>{};
    if (!list->is_array())
        return std::nullopt;
    QList<BlockedUser> users;
    for (const boost::json::value &entry : list->get_array()) {
        std::optional<BlockedUser> user = fromJson(entry);
        if (!user)
            return std::nullopt;
        // Taken before the append, so the first entry gets 0 and the second 1.
        user->position = int(users.size());
        users.append(std::move(*user));
    }
    return users;
}

QList<DiffListModel<BlockedUser>::Role> BlockedUser::roles()
{
    return {{"user", [](const BlockedUser &user) { return QVariant::fromValue(user); }}};
}

} // namespace lanmere
