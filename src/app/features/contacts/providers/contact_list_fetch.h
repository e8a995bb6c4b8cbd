#pragma once

#include <QList>

#include <QCoroTask>

#include <memory>
#include <optional>

#include "core/services/api/api_client.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// The whole contact list from "/contact/list", in pages of 500: a page stops the paging
// when it has no rows, adds no new key (ContactItem::key) or brings the list up to the
// reported total, or when it is short. A first page that fails gives way to one unpaged GET
// whose rows are taken as they are. Nothing when a reply breaks the row reading rules.
// Every GET of the fetch goes out with `throttle`.
QCoro::Task<std::optional<QList<ContactItem>>> fetchAllContacts(std::shared_ptr<ApiClient> client,
                                                                 GetThrottle throttle);

} // namespace lanmere
