#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace lanmere {

// One entry of a group's or channel's header menu; a divider has only its value "divider".
struct ChatMenuEntry
{
    QString value; // "manage", "search", "favorites", "divider", "leave"
    QString glyph;
    QString text;
    bool destructive = false;

    friend bool operator==(const ChatMenuEntry &, const ChatMenuEntry &) = default;

    // Manage (admins of a group or channel), search, favourites, a divider, leave.
    static QList<ChatMenuEntry> entriesFor(bool isGroup, bool isChannel, bool isAdmin);
    // Maps of "value", "glyph", "text" and "destructive".
    static QVariantList toVariantList(const QList<ChatMenuEntry> &entries);
};

} // namespace lanmere
