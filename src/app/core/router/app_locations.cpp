/*
 * Assembles the router's locations from fixed words and outside values. Ids bound for the path
 * pass through segment() first, while query values are handed over raw; build() then joins the
 * path and encodes the query values that are present. Mixing up the two would leave a value
 * unencoded or encode it twice.
 */
#include "app_locations.h"

#include <QStringList>

#include <initializer_list>
#include <utility>

#include "core/services/api/api_path.h"

namespace lanmere {

namespace {

QString segment(const QString &value)
{
    // Encoding comes before the dot replacement, because a "%2E" put in earlier would have its '%'
    // encoded again. Only a value that is exactly "." or ".." is changed, the latter to "%2E%2E";
    // "a.b" keeps its dot.
    QString encoded = ApiPath::encodeSegment(value);
    // "." and ".." survive percent-encoding but would read as dot segments to any URL layer.
    if (encoded == QLatin1String(".") || encoded == QLatin1String(".."))
        encoded.replace(u'.', QLatin1String("%2E"));
    return encoded;
}

// Expects segments that are already encoded and joins them as they are. For example, the segments
// "chat" and "42" with an absent name and the type "group" give "/chat/42?type=group".
QString build(std::initializer_list<QString> segments,
              std::initializer_list<std::pair<const char *, std::optional<QString>>> query = {})
{
    QString location;
    for (const QString &part : segments)
        location += u'/' + part;
    QueryParameters present;
    for (const auto &[key, value] : query) {
        // Only an absent value is left out; a present but empty string keeps its key in the query.
        if (value)
            present.append({QString::fromLatin1(key), *value});
    }
    if (!present.isEmpty())
        location += u'?' + encodeQuery(present);
    return location;
}

} // namespace

QString AppLocations::chatTypeName(ChatType type)
{
    // Without a default label the compiler can warn about a chat kind not handled here. Private
    // leaves the switch for the final return, which also serves any value outside the enumeration.
    switch (type) {
    case ChatType::Group:
        return QStringLiteral("group");
    case ChatType::Channel:
        return QStringLiteral("channel");
    case ChatType::Private:
        break;
    }
    return QStringLiteral("private");
}

QString AppLocations::chat(const QString &chatId, const ChatQuery &query)
{
    // Stays absent when the caller gave no type, so the location does not claim "private" for a
    // chat of unknown kind.
    std::optional<QString> type;
    if (query.type)
        type = chatTypeName(*query.type);
    return build({QStringLiteral("chat"), segment(chatId)},
                 {{"name", query.name}, {"avatar", query.avatar}, {"type", type}, {"action", query.action},
                  {"jump_to", query.jumpTo}});
}

QString AppLocations::channel(const QString &channelId, const std::optional<QString> &name)
{
    return build({QStringLiteral("channel"), segment(channelId)}, {{"name", name}});
}

QString AppLocations::groupEdit(const QString &chatId)
{
    // The fixed word stands before the id here but after it in groupProfile(): "/group/edit/7"
    // beside "/group/7/profile".
    return build({QStringLiteral("group"), QStringLiteral("edit"), segment(chatId)});
}

QString AppLocations::userProfile(const QString &userId, const std::optional<QString> &name,
                                  const std::optional<QString> &avatar, const std::optional<QString> &chatId)
{
    // chatId goes in raw because it is a query value here. Passed through segment() as well, a
    // slash in it would end up as "%252F" and decode only to "%2F".
    return build({QStringLiteral("user"), segment(userId)}, {{"name", name}, {"avatar", avatar}, {"chat_id", chatId}});
}

QString AppLocations::groupProfile(const QString &groupId, const std::optional<QString> &name,
                                   const std::optional<QString> &avatar)
{
    return build({QStringLiteral("group"), segment(groupId), QStringLiteral("profile")},
                 {{"name", name}, {"avatar", avatar}});
}

QString AppLocations::channelProfile(const QString &channelId, const std::optional<QString> &name,
                                     const std::optional<QString> &avatar)
{
    return build({QStringLiteral("channel"), segment(channelId), QStringLiteral("profile")},
                 {{"name", name}, {"avatar", avatar}});
}

QString AppLocations::meeting(const QString &meetingId, const std::optional<QString> &chatId,
                              const std::optional<QString> &name)
{
    return build({QStringLiteral("meeting"), segment(meetingId)}, {{"chat_id", chatId}, {"name", name}});
}

QString AppLocations::paymentResult(const QString &outTradeNo)
{
    // The trade number is not optional, so its key is written even when the value is empty.
    return build({QStringLiteral("wallet"), QStringLiteral("payment-result")}, {{"out_trade_no", outTradeNo}});
}

QString AppLocations::wallet()
{
    return build({QStringLiteral("wallet")}, {});
}

QString AppLocations::walletTransactions()
{
    return build({QStringLiteral("wallet"), QStringLiteral("transactions")}, {});
}

QString AppLocations::bindPhone()
{
    return build({QStringLiteral("bind-phone")}, {});
}

} // namespace lanmere
