#pragma once

#include "core/services/storage/models/collection.h"
#include "core/services/storage/models/message_model.h"

namespace lanmere {

class MessageModelQuery : public CollectionQuery<MessageModel, MessageModelQuery>
{
public:
    explicit MessageModelQuery(StoreConnection *connection);

    // Exact, case-sensitive matches.
    MessageModelQuery &idEqualTo(const QString &id);
    MessageModelQuery &chatIdEqualTo(const QString &chatId);
    MessageModelQuery &typeEqualTo(MsgType type);
    MessageModelQuery &typeNotEqualTo(MsgType type);
    // Rows whose content contains `text` literally, ignoring letter case in every script.
    MessageModelQuery &contentContains(const QString &text);
    // Rows among the `count` newest by createdAt.
    MessageModelQuery &amongNewest(int count);

    MessageModelQuery &sortByCreatedAtDesc();
    MessageModelQuery &sortBySeqDesc();
};

using MessageCollection = Collection<MessageModel, MessageModelQuery>;

extern template class CollectionQuery<MessageModel, MessageModelQuery>;
extern template class Collection<MessageModel, MessageModelQuery>;

} // namespace lanmere
