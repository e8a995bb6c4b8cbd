#pragma once

#include <QList>

#include <optional>

#include "core/services/storage/models/user_model.h"
#include "core/utils/timestamp.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// The contact list's copy in the local store: the user collection's rows marked as
// contacts. Without an open store every call does nothing. uuid and remark are not kept,
// so a row read back has uuid = id and no remark.
class ContactCache
{
public:
    // The cached contacts in the store's order; nothing without a store.
    static std::optional<QList<ContactItem>> read();
    // Replaces every cached contact with `contacts` in one transaction, all stamped `now`;
    // false without a store or when the transaction failed (nothing changed then).
    static bool write(const QList<ContactItem> &contacts, Timestamp now);
    static bool isAvailable();

    static UserModel toUserModel(const ContactItem &contact, Timestamp now);
    static ContactItem fromUserModel(const UserModel &row);
};

} // namespace lanmere
