/*
 * Describes the stored chats to the generic collection templates: the columns, the indexes and the
 * conditions and sorts a chat query offers. The templates reach columns and indexes through the
 * two specialisations below, which therefore stand before the explicit instantiations at the end.
 * Other sources link to those instantiations, since the header declares them extern.
 */
#include "core/services/storage/models/chat_collection.h"

#include "core/services/storage/models/collection_impl.h"

namespace lanmere {

namespace {

using storecolumns::field;

// Columns in the schema's property order (sorted by name).
constexpr storecolumns::Table kChatTable{
    "ChatModel",
    field("avatar", &ChatModel::avatar),
    field("createdAt", &ChatModel::createdAt),
    field("draft", &ChatModel::draft),
    field("id", &ChatModel::id),
    field("isArchived", &ChatModel::isArchived),
    field("isMuted", &ChatModel::isMuted),
    field("isPinned", &ChatModel::isPinned),
    field("lastMessage", &ChatModel::lastMessage),
    field("lastMessageSender", &ChatModel::lastMessageSender),
    field("lastMessageTime", &ChatModel::lastMessageTime),
    field("lastMessageType", &ChatModel::lastMessageType),
    field("memberCount", &ChatModel::memberCount),
    field("name", &ChatModel::name),
    field("peerUserId", &ChatModel::peerUserId),
    field("premiumType", &ChatModel::premiumType),
    field("type", &ChatModel::type),
    field("unreadCount", &ChatModel::unreadCount),
    field("updatedAt", &ChatModel::updatedAt),
};

} // namespace

template <>
const auto &storeTableFor<ChatModel>()
{
    return kChatTable;
}

template <>
QStringList storeIndexesFor<ChatModel>()
{
    // Rows are keyed by the hash of the id; the unique index also keeps the id text itself from
    // appearing in two rows.
    return {
        QStringLiteral("CREATE UNIQUE INDEX \"ChatModel_id\" ON \"ChatModel\" (\"id\")"),
        QStringLiteral("CREATE INDEX \"ChatModel_lastMessageTime\" ON \"ChatModel\" (\"lastMessageTime\")"),
        QStringLiteral("CREATE INDEX \"ChatModel_isPinned\" ON \"ChatModel\" (\"isPinned\")"),
        QStringLiteral("CREATE INDEX \"ChatModel_updatedAt\" ON \"ChatModel\" (\"updatedAt\")"),
    };
}

ChatModelQuery::ChatModelQuery(StoreConnection *connection)
    : CollectionQuery(connection)
{
}

ChatModelQuery &ChatModelQuery::idEqualTo(const QString &id)
{
    // The hash leads to the row by its key, and comparing the text rules out a different id with
    // the same hash. The values stand in the order of the question marks.
    return condition("\"isarId\" = ? AND \"id\" = ?", {QueryCore::Value(fastHash(id)), QueryCore::Value(id)});
}

ChatModelQuery &ChatModelQuery::sortByLastMessageTimeDesc()
{
    // Times 30, none and 50 come out as 50, 30, none.
    return order("\"lastMessageTime\" DESC NULLS LAST");
}

template class CollectionQuery<ChatModel, ChatModelQuery>;
template class Collection<ChatModel, ChatModelQuery>;

} // namespace lanmere
