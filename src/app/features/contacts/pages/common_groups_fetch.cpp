/*
 * Fetches the groups shared with one user and makes sure a successful reply holds a list, even an
 * empty one. The client is taken by value, so the coroutine keeps it alive while it waits.
 */
#include "features/contacts/pages/common_groups_fetch.h"

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "core/services/api/api_client.h"

namespace lanmere {

namespace {

// Nothing marks an unusable payload; an object without "groups" is a valid reply with no groups.
std::optional<QList<CommonGroup>> readCommonGroupsReply(const boost::json::value &data)
{
    const boost::json::object *object = data.if_object();
    if (!object)
        return std::nullopt;
    const boost::json::value *groups = object->if_contains("groups");
    return groups ? CommonGroup::readList(*groups) : QList<CommonGroup>();
}

} // namespace

QCoro::Task<ApiResponse<QList<CommonGroup>>> fetchCommonGroups(std::shared_ptr<ApiClient> client, QString userId)
{
    ApiPath path{QStringLiteral("user"), userId, QStringLiteral("common-groups")};
    QueryParameters query;
    ApiResponse<QList<CommonGroup>> reply = co_await client->get(std::move(path), std::move(query), readCommonGroupsReply);
    // A success without data gets an empty list under the same code and message.
    if (reply.isSuccess() && !reply.data())
        co_return ApiResponse<QList<CommonGroup>>(reply.code(), reply.message(), QList<CommonGroup>());
    co_return reply;
}

} // namespace lanmere
