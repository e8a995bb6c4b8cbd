/*
 * Asks for the four notification lists one at a time and gathers them in one
 * MomentNotificationsData. Each reply passes through fetchList and listOf, which tell a refused,
 * an empty and a misshapen reply apart; a misshapen one ends the load at once with what was
 * gathered before it. The two received lists are then merged, filtered by the clear mark and
 * sorted. The filter reads times with notificationTimeMs, the same function callers can use to
 * work out a mark, so both sides agree on an item's time.
 */
#include "features/moments/pages/moments_page/notifications/moment_notifications_load.h"

#include <QString>

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include <algorithm>

#include "core/services/api/api_client.h"
#include "core/utils/timestamp.h"

namespace lanmere {

namespace {

// The list of a reply: absent when it was refused; empty when its data or "list" is missing;
// nothing more to read (the load ends) when either has the wrong shape.
struct ListReply
{
    bool shapeError = false;
    std::optional<QList<boost::json::value>> list;
};

ListReply listOf(const ApiResponse<> &reply)
{
    ListReply result;
    if (!reply.isSuccess())
        return result;
    // From here on the list is present, so an early return below means "nothing there", which
    // empties a tab, and not "refused", which leaves it alone. Callers must look at shapeError
    // first, as the list is also present then.
    result.list.emplace();
    const std::optional<boost::json::value> &data = reply.data();
    if (!data || data->is_null())
        return result;
    if (!data->is_object()) {
        result.shapeError = true;
        return result;
    }
    const boost::json::value *list = data->get_object().if_contains("list");
    if (!list || list->is_null())
        return result;
    if (!list->is_array()) {
        result.shapeError = true;
        return result;
    }
    result.list->reserve(qsizetype(list->get_array().size()));
    for (const boost::json::value &entry : list->get_array())
        result.list->append(entry);
    return result;
}

QString createdAtText(const boost::json::value &item)
{
    const boost::json::value *created = item.is_object() ? item.get_object().if_contains("created_at") : nullptr;
    if (!created || !created->is_string())
        return QString();
    return QString::fromUtf8(created->get_string().data(), qsizetype(created->get_string().size()));
}

// One list request; every operand is named first, as g++ 12 may destroy temporaries made
// inside a co_await twice.
QCoro::Task<ListReply> fetchList(std::shared_ptr<ApiClient> client, ApiPath path, QueryParameters query)
{
    QCoro::Task<ApiResponse<>> asking = client->get(std::move(path), std::move(query), GetThrottle::WaitOut);
    const ApiResponse<> reply = co_await std::move(asking);
    co_return listOf(reply);
}

} // namespace

std::optional<qint64> notificationTimeMs(const boost::json::value &item)
{
    const QByteArray text = createdAtText(item).toUtf8();
    // An item that is no object and a "created_at" that is missing or not a string all arrive here
    // as empty text, so each counts as having no time.
    if (text.isEmpty())
        return std::nullopt;
    const std::optional<Timestamp> at = Timestamp::parseIso8601(std::string_view(text.constData(), text.size()));
    if (!at)
        return std::nullopt;
    return at->toMsSinceEpoch();
}

QCoro::Task<MomentNotificationsData> loadMomentNotifications(std::shared_ptr<ApiClient> client,
                                                             std::optional<qint64> clearedAtMs)
{
    MomentNotificationsData data;
    const QueryParameters none;
    QCoro::Task<ListReply> asking = fetchList(client, ApiPath("/moment/my/moments"), none);
    const ListReply mine = co_await std::move(asking);
    if (mine.shapeError)
        co_return data;
    data.myMoments = mine.list;
    asking = fetchList(client, ApiPath("/moment/my/likes"), none);
    const ListReply liked = co_await std::move(asking);
    if (liked.shapeError)
        co_return data;
    data.likedMoments = liked.list;
    const QueryParameters all{{QStringLiteral("type"), QStringLiteral("all")}};
    asking = fetchList(client, ApiPath("/moment/my/comments"), all);
    const ListReply comments = co_await std::move(asking);
    if (comments.shapeError)
        co_return data;
    asking = fetchList(client, ApiPath("/moment/my/received-likes"), none);
    const ListReply likes = co_await std::move(asking);
    if (likes.shapeError)
        co_return data;

    // A refused reply counts as an empty list here, unlike the two lists above, so the other
    // received list is still shown.
    QList<boost::json::value> received = comments.list.value_or(QList<boost::json::value>());
    received.append(likes.list.value_or(QList<boost::json::value>()));
    // The user's mark, not this machine's clock, decides: an item is back only when newer.
    if (clearedAtMs) {
        received.removeIf([&](const boost::json::value &item) {
            // With a mark of 1000, an item at 1000 goes and one at 1001 stays. An item without a
            // readable time goes too, but only once a mark exists.
            const std::optional<qint64> at = notificationTimeMs(item);
            return !at || *at <= *clearedAtMs;
        });
    }
    // Compares the raw text, so items without one come last. The sort is stable: on equal texts
    // comments stay ahead of likes.
    std::stable_sort(received.begin(), received.end(), [](const boost::json::value &a, const boost::json::value &b) {
        return createdAtText(a) > createdAtText(b);
    });
    data.notifications = std::move(received);
    co_return data;
}

} // namespace lanmere
