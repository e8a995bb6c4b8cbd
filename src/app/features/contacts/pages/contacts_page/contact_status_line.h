#pragma once

#include <QString>

#include "core/utils/timestamp.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// How long ago a contact was last online: "刚刚" under a minute (a future time too), then
// "N分钟前", "N小时前", "N天前" in whole units, and "很久以前" from seven days on.
QString contactLastSeenAge(const Timestamp &lastSeen, const Timestamp &now);

// The line under a contact's name: "在线" while online, else "最近在线 " and the age of the
// last-seen time when known, else the bio (or nothing).
struct ContactStatusLine
{
    QString text;
    bool online = false; // drawn in the online colour

    static ContactStatusLine of(const ContactItem &contact, const Timestamp &now);
};

} // namespace lanmere
