/*
 * Turns contacts into short strings, so that a test can compare whole rows at once and a mismatch
 * prints readably. The list overload applies the single-contact one row by row, and the id list
 * keeps the input's order.
 */
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "core/utils/timestamp.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere::testing {

// The fields of a contact that are set, in declaration order: "id=7 name=Amy online".
inline QString describe(const ContactItem &c)
{
    QStringList parts{QStringLiteral("id=") + c.id};
    const auto add = [&parts](const char *label, const std::optional<QString> &value) {
        // A value that is set but empty still prints, as "remark=", which keeps it apart from an
        // absent one.
        if (value)
            parts.append(QLatin1String(label) + QLatin1Char('=') + *value);
    };
    add("uuid", c.uuid);
    // Plain strings like the id, so they print even when empty: a default contact gives "id=
    // name=".
    parts.append(QStringLiteral("name=") + c.name);
    add("remark", c.remark);
    add("username", c.username);
    add("avatar", c.avatar);
    add("phone", c.phone);
    add("bio", c.bio);
    if (c.isOnline)
        parts.append(QStringLiteral("online"));
    if (c.lastSeen)
        parts.append(QStringLiteral("lastSeen=") + QString::fromStdString(c.lastSeen->toIso8601Utc()));
    add("emoji", c.emojiAvatar);
    add("color", c.nicknameColor);
    add("premium", c.premiumType);
    return parts.join(QLatin1Char(' '));
}

inline QStringList describe(const QList<ContactItem> &contacts)
{
    QStringList lines;
    for (const ContactItem &c : contacts)
        lines.append(describe(c));
    return lines;
}

inline QStringList idsOf(const QList<ContactItem> &contacts)
{
    QStringList ids;
    for (const ContactItem &c : contacts)
        ids.append(c.id);
    return ids;
}

} // namespace lanmere::testing
