#pragma once

#include <QList>
#include <QString>

#include <boost/json/fwd.hpp>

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
    bool plain = false; // a bare entry: its text as the title and its time below, no sender

    friend bool operator==(const SearchHitRow &, const SearchHitRow &) = default;

    static SearchHitRow of(const SearchMessageItem &hit, QString key, Timestamp now);
    // An entry of a private chat's search, read leniently: the "content" object's "text", else
    // "content" as text, over "time" when it is text, else "created_at" as of() dates it.
    static SearchHitRow ofEntry(const boost::json::object &entry, QString key, Timestamp now);
    // Roles: key, senderName, title, avatar, text, time, plain.
    static QList<PagedListModel<SearchHitRow>::Role> roles();
};

} // namespace lanmere
