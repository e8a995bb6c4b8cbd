/*
 * Turns the server's JSON for a scanned user into the strings the user sheet shows. Fields are
 * read one by one in text form, so a missing one leaves its own default and the rest still arrive.
 * The two display helpers derive their text from the stored fields on every call.
 */
#include "features/chat/pages/qr_scanner_page/scanned_user.h"

#include <boost/json.hpp>

#include "core/services/api/api_config.h"
#include "core/utils/json/json_fields.h"

namespace lanmere {

namespace {

// Any scalar in its text form; absent or null gives nothing.
std::optional<QString> textOf(const json::JsonFields &fields, std::string_view key)
{
    const std::optional<std::string> text = fields.optionalTextForm(key);
    return text ? std::optional<QString>(QString::fromStdString(*text)) : std::nullopt;
}

} // namespace

ScannedUser ScannedUser::fromJson(const boost::json::value &data)
{
    const json::JsonFields object(data);
    ScannedUser user;
    const std::optional<QString> username = textOf(object, "username");
    user.id = textOf(object, "id").value_or(QString());
    user.username = username.value_or(QString());
    // Absence alone moves on to the next choice. A nickname sent as "" stays empty, and initial()
    // then answers "U".
    user.name = textOf(object, "nickname").value_or(username.value_or(QStringLiteral("用户")));
    // Trimmed before the test, so an avatar of spaces counts as none and is not made into a URL.
    const QString avatar = textOf(object, "avatar").value_or(QString()).trimmed();
    if (!avatar.isEmpty())
        user.avatar = ApiConfig::getMediaUrl(avatar);
    user.bio = textOf(object, "bio").value_or(QString());
    return user;
}

QString ScannedUser::usernameLine() const
{
    return username.isEmpty() ? QString() : QStringLiteral("@") + username;
}

QString ScannedUser::initial() const
{
    // The first character as the user sees it: a surrogate pair stays whole.
    if (name.isEmpty())
        return QStringLiteral("U");
    // Sizes count UTF-16 units: "😀a" has size 3 and gives its first two units, "李雷" gives "李".
    return name.at(0).isHighSurrogate() && name.size() > 1 ? name.left(2) : name.left(1);
}

} // namespace lanmere
