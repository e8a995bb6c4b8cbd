/*
 * Maps stored users onto the UserModel table, lists its indexes and supplies the contact filter.
 * The column list drives the DDL, the insert statement and the row reader, so a new stored field
 * needs an entry there.
 */
#include "core/services/storage/models/user_collection.h"

#include "core/services/storage/models/collection_impl.h"

namespace lanmere {

namespace {

using storecolumns::field;

// Columns in the schema's property order (sorted by name).
constexpr storecolumns::Table kUserTable{
    "UserModel",
    field("avatar", &UserModel::avatar),
    field("bio", &UserModel::bio),
    field("createdAt", &UserModel::createdAt),
    field("emojiAvatar", &UserModel::emojiAvatar),
    field("id", &UserModel::id),
    field("isBlocked", &UserModel::isBlocked),
    field("isContact", &UserModel::isContact),
    field("isOnline", &UserModel::isOnline),
    field("lastSeen", &UserModel::lastSeen),
    field("nickname", &UserModel::nickname),
    field("nicknameColor", &UserModel::nicknameColor),
    field("phone", &UserModel::phone),
    field("premiumType", &UserModel::premiumType),
    field("updatedAt", &UserModel::updatedAt),
    field("username", &UserModel::username),
};

} // namespace

// Must be seen before any use that would instantiate the template, as its return type is deduced
// from the body.
template <>
const auto &storeTableFor<UserModel>()
{
    return kUserTable;
}

template <>
QStringList storeIndexesFor<UserModel>()
{
    // Only id is unique; several users may share a username or a phone.
    return {
        QStringLiteral("CREATE UNIQUE INDEX \"UserModel_id\" ON \"UserModel\" (\"id\")"),
        QStringLiteral("CREATE INDEX \"UserModel_username\" ON \"UserModel\" (\"username\")"),
        QStringLiteral("CREATE INDEX \"UserModel_phone\" ON \"UserModel\" (\"phone\")"),
    };
}

UserModelQuery::UserModelQuery(StoreConnection *connection)
    : CollectionQuery(connection)
{
}

UserModelQuery &UserModelQuery::isContactEqualTo()
{
    // A NULL cell fails this test, which agrees with the row reader, where NULL reads as false.
    return condition("\"isContact\" <> 0");
}

// The one place that emits this template code, as the header's extern declarations expect.
template class CollectionQuery<UserModel, UserModelQuery>;
template class Collection<UserModel, UserModelQuery>;

} // namespace lanmere
