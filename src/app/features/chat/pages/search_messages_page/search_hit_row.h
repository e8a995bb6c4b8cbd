#pragma once

#include <QList>
#include <QString>

#include "core/services/api/message_search.h"
#include "core/state/paged_list_model.h"
#include "core/utils/timestamp.h"

namespace lanmere {

// One hit of a conversation's message search as its card draws it. Names and texts come from
// other people: plain text only.
struct SearchHitRow
{
    QString key;        // the hit's place in the reply: two hits may share an id
    QString senderName; // as sent; empty when absent (the avatar's letter comes from it)
    QString title;      // the sender's name, or "未知用户"
    QString avatar;     // absolute address; empty for none
    QString text;       // the message's text; empty when it has none
    QString time;       // "HH:mm" today, "MM-dd HH:mm" this year, else "yyyy-MM-dd"

    friend bool operator==(const SearchHitRow &, const SearchHitRow &) = default;

    static SearchHitRow of(const SearchMessageItem &hit, QString key, Timestamp now);
    // Roles: key, senderName, title, avatar, text, time.
    static QList<PagedListModel<SearchHitRow>::Role> roles();
};

} // namespace lanmere
