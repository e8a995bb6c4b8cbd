#pragma once

#include "core/services/storage/models/chat_model.h"
#include "core/services/storage/models/collection.h"

namespace lanmere {

class ChatModelQuery : public CollectionQuery<ChatModel, ChatModelQuery>
{
public:
    explicit ChatModelQuery(StoreConnection *connection);

    // Rows whose id equals `id` exactly (case-sensitive).
    ChatModelQuery &idEqualTo(const QString &id);
    // Newest last message first; rows without a last-message time come after all others.
    ChatModelQuery &sortByLastMessageTimeDesc();
};

using ChatCollection = Collection<ChatModel, ChatModelQuery>;

extern template class CollectionQuery<ChatModel, ChatModelQuery>;
extern template class Collection<ChatModel, ChatModelQuery>;

} // namespace lanmere
