/*
 * Declares the query type for stored users and names the collection that goes with it.
 */
#pragma once

#include "core/services/storage/models/collection.h"
#include "core/services/storage/models/user_model.h"

namespace lanmere {

class UserModelQuery : public CollectionQuery<UserModel, UserModelQuery>
{
public:
    explicit UserModelQuery(StoreConnection *connection);

    // Rows whose isContact is true.
    UserModelQuery &isContactEqualTo();
};

using UserCollection = Collection<UserModel, UserModelQuery>;

extern template class CollectionQuery<UserModel, UserModelQuery>;
extern template class Collection<UserModel, UserModelQuery>;

} // namespace lanmere
