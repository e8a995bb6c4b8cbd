/*
 * Maps stored messages onto the MessageModel table and builds the filters and sort orders used to
 * read them. The constexpr list of column names and members feeds the DDL, the insert statement
 * and the row reader alike. The query methods pair a fixed SQL fragment with its outside values,
 * which travel as bound parameters and never as SQL text.
 */
#include "core/services/storage/models/message_collection.h"

#include <algorithm>

#include "core/services/storage/models/collection_impl.h"

namespace lanmere {

namespace {

using storecolumns::field;

// Columns in the schema's property order (sorted by name).
constexpr storecolumns::Table kMessageTable{
    "MessageModel",
    field("burnAfterRead", &MessageModel::burnAfterRead),
    field("burnAfterSeconds", &MessageModel::burnAfterSeconds),
    field("chatId", &MessageModel::chatId),
    field("contactAvatar", &MessageModel::contactAvatar),
    field("contactName", &MessageModel::contactName),
    field("contactUserId", &MessageModel::contactUserId),
    field("contactUsername", &MessageModel::contactUsername),
    field("content", &MessageModel::content),
    field("createdAt", &MessageModel::createdAt),
    field("editedAt", &MessageModel::editedAt),
    field("fileName", &MessageModel::fileName),
    field("forwardFrom", &MessageModel::forwardFrom),
    field("id", &MessageModel::id),
    field("isDeleted", &MessageModel::isDeleted),
    field("isOutgoing", &MessageModel::isOutgoing),
    field("isRead", &MessageModel::isRead),
    field("localPath", &MessageModel::localPath),
    field("mediaDuration", &MessageModel::mediaDuration),
    field("mediaHeight", &MessageModel::mediaHeight),
    field("mediaSize", &MessageModel::mediaSize),
    field("mediaWidth", &MessageModel::mediaWidth),
    field("reactions", &MessageModel::reactions),
    field("remoteUrl", &MessageModel::remoteUrl),
    field("replyToId", &MessageModel::replyToId),
    field("replyToPreview", &MessageModel::replyToPreview),
    field("senderAvatar", &MessageModel::senderAvatar),
    field("senderEmojiAvatar", &MessageModel::senderEmojiAvatar),
    field("senderId", &MessageModel::senderId),
    field("senderName", &MessageModel::senderName),
    field("senderNicknameColor", &MessageModel::senderNicknameColor),
    field("seq", &MessageModel::seq),
    field("status", &MessageModel::status),
    field("thumbnail", &MessageModel::thumbnail),
    field("type", &MessageModel::type),
};

} // namespace

// Has to stand before any use that would instantiate the template; the deduced return type also
// needs this body to be seen first.
template <>
const auto &storeTableFor<MessageModel>()
{
    return kMessageTable;
}

template <>
QStringList storeIndexesFor<MessageModel>()
{
    // Names here must match the columns above. The unique index makes INSERT OR REPLACE drop an
    // older row with the same id, and the chatId and createdAt pair can give one chat's messages
    // in time order without a sort.
    return {
        QStringLiteral("CREATE UNIQUE INDEX \"MessageModel_id\" ON \"MessageModel\" (\"id\")"),
        QStringLiteral("CREATE INDEX \"MessageModel_chatId_createdAt\" ON \"MessageModel\" (\"chatId\", \"createdAt\")"),
        QStringLiteral("CREATE INDEX \"MessageModel_senderId\" ON \"MessageModel\" (\"senderId\")"),
        QStringLiteral("CREATE INDEX \"MessageModel_createdAt\" ON \"MessageModel\" (\"createdAt\")"),
        // Serves the search's walk through the system messages alone (they are matched by the
        // text shown, not the stored one): without it that walk reads every message.
        QStringLiteral("CREATE INDEX \"MessageModel_type_createdAt\" ON \"MessageModel\" (\"type\", \"createdAt\")"),
    };
}

MessageModelQuery::MessageModelQuery(StoreConnection *connection)
    : CollectionQuery(connection)
{
}

MessageModelQuery &MessageModelQuery::idEqualTo(const QString &id)
{
    // The hash finds the row through the primary key; comparing the id as well rejects another id
    // that happens to share the hash. The values follow the order of the two marks.
    return condition("\"isarId\" = ? AND \"id\" = ?", {QueryCore::Value(fastHash(id)), QueryCore::Value(id)});
}

MessageModelQuery &MessageModelQuery::chatIdEqualTo(const QString &chatId)
{
    return condition("\"chatId\" = ?", {QueryCore::Value(chatId)});
}

MessageModelQuery &MessageModelQuery::typeEqualTo(MsgType type)
{
    // Compares the stored position: MsgType::System, for example, binds 11.
    return condition("\"type\" = ?", {QueryCore::Value(std::int64_t(enumToByte(type)))});
}

// A row without a type reads as the fallback type, so it is not of any other.
MessageModelQuery &MessageModelQuery::typeNotEqualTo(MsgType type)
{
    // In SQL, NULL <> 11 is NULL rather than true, so without the first test a row with no type
    // would be dropped.
    return condition("(\"type\" IS NULL OR \"type\" <> ?)", {QueryCore::Value(std::int64_t(enumToByte(type)))});
}

MessageModelQuery &MessageModelQuery::contentContains(const QString &text)
{
    // Not an SQLite built-in: the connection must have this function registered, or the statement
    // fails to prepare.
    return condition("lm_folded_contains(\"content\", ?)", {QueryCore::Value(text)});
}

MessageModelQuery &MessageModelQuery::amongNewest(int count)
{
    // The subquery ranks the whole table, whatever other conditions the query has: with
    // chatIdEqualTo it gives that chat's share of the newest rows, not the chat's own newest.
    // SQLite takes a negative LIMIT as no limit, so a count of -1 is raised to 0 and matches
    // nothing.
    return condition("\"isarId\" IN (SELECT \"isarId\" FROM \"MessageModel\" ORDER BY \"createdAt\" DESC LIMIT ?)",
                     {QueryCore::Value(std::int64_t(std::max(count, 0)))});
}

MessageModelQuery &MessageModelQuery::sortByCreatedAtDesc()
{
    return order("\"createdAt\" DESC");
}

MessageModelQuery &MessageModelQuery::sortBySeqDesc()
{
    return order("\"seq\" DESC");
}

// Emits the template code once, here, where collection_impl.h is included; the header's extern
// declarations rely on it.
template class CollectionQuery<MessageModel, MessageModelQuery>;
template class Collection<MessageModel, MessageModelQuery>;

} // namespace lanmere
