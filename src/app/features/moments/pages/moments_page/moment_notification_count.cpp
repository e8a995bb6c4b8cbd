/*
 * Fetches two lists one after the other and adds up how many of their entries count for the bell.
 * Both replies go through the same counting helper, which turns a reply of an unexpected shape
 * into zero instead of an error, so one bad list still leaves the other's count standing.
 */
#include "features/moments/pages/moments_page/moment_notification_count.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/api/api_client.h"

namespace lanmere {

namespace {

// Without a last-read time the entries are counted whatever they hold, while with one an entry
// needs a readable "created_at": three entries, one of them undated, give 3 in the first case and
// at most 2 in the second.
int countOf(const ApiResponse<> &reply, const std::optional<Timestamp> &lastRead)
{
    if (!reply.isSuccess() || !reply.data() || !reply.data()->is_object())
        return 0;
    const boost::json::value *list = reply.data()->get_object().if_contains("list");
    if (!list || !list->is_array())
        return 0;
    const boost::json::array &entries = list->get_array();
    if (!lastRead)
        return int(entries.size());
    int newer = 0;
    for (const boost::json::value &entry : entries) {
        const boost::json::value *created = entry.is_object() ? entry.get_object().if_contains("created_at") : nullptr;
        if (!created || !created->is_string())
            continue;
        const std::optional<Timestamp> at = Timestamp::parseIso8601(std::string_view(created->get_string()));
        if (at && *at > *lastRead)
            ++newer;
    }
    return newer;
}

} // namespace

QCoro::Task<int> loadMomentNotificationCount(std::shared_ptr<ApiClient> client, std::optional<Timestamp> lastRead)
{
    ApiPath commentsPath("/moment/my/comments");
    QueryParameters all{{QStringLiteral("type"), QStringLiteral("all")}};
    const ApiResponse<> comments = co_await client->get(std::move(commentsPath), std::move(all), GetThrottle::WaitOut);
    ApiPath likesPath("/moment/my/received-likes");
    QueryParameters noQuery;
    const ApiResponse<> likes = co_await client->get(std::move(likesPath), std::move(noQuery), GetThrottle::WaitOut);
    co_return countOf(comments, lastRead) + countOf(likes, lastRead);
}

} // namespace lanmere
