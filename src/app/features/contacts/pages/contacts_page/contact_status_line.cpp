/*
 * Picks a contact's status text by falling through online, last seen and bio in that order, so an
 * online contact shows no age even when its last-seen time is known.
 */
#include "features/contacts/pages/contacts_page/contact_status_line.h"

#include "shared/utils/relative_age.h"

namespace lanmere {

QString contactLastSeenAge(const Timestamp &lastSeen, const Timestamp &now)
{
    return recentAgeText(lastSeen, now).value_or(QStringLiteral("很久以前"));
}

ContactStatusLine ContactStatusLine::of(const ContactItem &contact, const Timestamp &now)
{
    if (contact.isOnline)
        return {QStringLiteral("在线"), true};
    if (contact.lastSeen)
        return {QStringLiteral("最近在线 ") + contactLastSeenAge(*contact.lastSeen, now), false};
    return {contact.bio.value_or(QString()), false};
}

} // namespace lanmere
