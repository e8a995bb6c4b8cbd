#include "features/contacts/pages/contacts_page/contact_status_line.h"

#include "shared/utils/relative_age.h"

namespace lanmere {

QString contactLastSeenAge(const Timestamp &lastSeen, const Timestamp &now)
{
    const RelativeAge age = relativeAge(lastSeen, now);
    if (age.minutes < 1)
        return QStringLiteral("刚刚");
    if (age.hours < 1)
        return QString::number(age.minutes) + QStringLiteral("分钟前");
    if (age.days < 1)
        return QString::number(age.hours) + QStringLiteral("小时前");
    if (age.days < 7)
        return QString::number(age.days) + QStringLiteral("天前");
    return QStringLiteral("很久以前");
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
