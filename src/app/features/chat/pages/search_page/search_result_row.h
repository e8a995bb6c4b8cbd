#pragma once

#include <QList>
#include <QString>

#include "core/state/paged_list_model.h"
#include "core/utils/timestamp.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// What one row of a search section draws, decided here so the view only lays it out. Every
// text is shown as plain text: names, previews and message texts come from other people.
struct SearchResultRow
{
    QString id; // chat id, contact id or message id
    QString title;
    QString avatar;
    QString colorKey; // the avatar's colour key
    QString nicknameColor;
    QString premiumType;
    QString emojiStatus;
    QString subtitle; // a chat's last-message preview; "@" and a contact's user name
    // Message rows: the time label, "<sender>: " and the text cut around the query.
    QString timeLabel;
    QString senderPrefix;
    QString textBefore;
    QString textMatch;
    QString textAfter;

    friend bool operator==(const SearchResultRow &, const SearchResultRow &) = default;

    static SearchResultRow fromChat(const ChatItem &chat);
    static SearchResultRow fromContact(const ContactItem &contact);
    // Highlighted against `query` (the query as typed); timed against `now`.
    static SearchResultRow fromHit(const MessageSearchHit &hit, const QString &query, Timestamp now);

    // The text before the first occurrence of `query` found ignoring case, that occurrence as
    // written in the text, and the rest; all of it before when the query does not occur.
    struct Highlight
    {
        QString before;
        QString match;
        QString after;

        friend bool operator==(const Highlight &, const Highlight &) = default;
    };
    static Highlight highlight(const QString &text, const QString &query);

    // Local "HH:mm" for a time on the local day of `now`, else "M/D" without leading zeros
    // (also in another year).
    static QString timeLabelOf(Timestamp at, Timestamp now);

    static QList<PagedListModel<SearchResultRow>::Role> roles();
};

} // namespace lanmere
