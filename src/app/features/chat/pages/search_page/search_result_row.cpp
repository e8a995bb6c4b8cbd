/*
 * Flattens chats, contacts and message hits into one row type, so the three sections can share a
 * single set of roles. Each factory fills only the fields its kind of row has and leaves the
 * others empty. Message rows also get their text cut in three around the query and a time label
 * worked out against the caller's `now`.
 */
#include "features/chat/pages/search_page/search_result_row.h"

#include "features/chat/providers/chat_row_display.h"

namespace lanmere {

SearchResultRow SearchResultRow::fromChat(const ChatItem &chat)
{
    SearchResultRow row;
    row.id = chat.id;
    row.title = chat.name;
    // Here and below an absent optional becomes an empty string, so the view has one case to test
    // for instead of two.
    row.avatar = chat.avatar.value_or(QString());
    // The peer's uuid is the key only for a private chat that has a non-empty one; groups and
    // private chats without it fall back to the chat id.
    const bool byPeer = chat.type == ChatItemType::Private && chat.peerUuid && !chat.peerUuid->isEmpty();
    row.colorKey = byPeer ? *chat.peerUuid : chat.id;
    row.nicknameColor = chat.nicknameColor.value_or(QString());
    row.premiumType = chat.premiumType.value_or(QString());
    row.emojiStatus = chat.emojiAvatar.value_or(QString());
    row.subtitle = chat_row_display::previewText(chat);
    return row;
}

SearchResultRow SearchResultRow::fromContact(const ContactItem &contact)
{
    SearchResultRow row;
    row.id = contact.id;
    row.title = contact.name;
    row.avatar = contact.avatar.value_or(QString());
    row.colorKey = contact.id;
    row.nicknameColor = contact.nicknameColor.value_or(QString());
    row.premiumType = contact.premiumType.value_or(QString());
    row.emojiStatus = contact.emojiAvatar.value_or(QString());
    if (contact.username && !contact.username->isEmpty())
        row.subtitle = u'@' + *contact.username;
    return row;
}

SearchResultRow SearchResultRow::fromHit(const MessageSearchHit &hit, const QString &query, Timestamp now)
{
    SearchResultRow row;
    // The row is identified by its message, not its chat, so several hits from one chat stay
    // distinct rows.
    row.id = hit.messageId;
    row.title = hit.chatName;
    row.avatar = hit.chatAvatar;
    row.timeLabel = timeLabelOf(hit.createdAt, now);
    if (!hit.senderName.isEmpty())
        row.senderPrefix = hit.senderName + QStringLiteral(": ");
    const Highlight pieces = highlight(hit.text, query);
    row.textBefore = pieces.before;
    row.textMatch = pieces.match;
    row.textAfter = pieces.after;
    return row;
}

SearchResultRow::Highlight SearchResultRow::highlight(const QString &text, const QString &query)
{
    // An empty query would be found at position 0 and put the whole text in `after`; treating it
    // as not found keeps the text in `before`.
    const qsizetype at = query.isEmpty() ? -1 : text.indexOf(query, 0, Qt::CaseInsensitive);
    if (at < 0)
        return {text, {}, {}};
    // Cut from the text itself, so its own case is kept: "Hello World" with the query "WOR" is
    // found at 6 and gives "Hello ", "Wor" and "ld".
    return {text.left(at), text.mid(at, query.size()), text.mid(at + query.size())};
}

QString SearchResultRow::timeLabelOf(Timestamp at, Timestamp now)
{
    const CivilTime local = at.toLocal();
    const CivilTime today = now.toLocal();
    // Compares calendar days, not elapsed time: at 00:01 a message from 23:59 already shows its
    // date. Five past nine today reads "09:05", and 7 March reads "3/7".
    if (local.year == today.year && local.month == today.month && local.day == today.day)
        return QStringLiteral("%1:%2").arg(local.hour, 2, 10, QLatin1Char('0')).arg(local.minute, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1/%2").arg(local.month).arg(local.day);
}

QList<PagedListModel<SearchResultRow>::Role> SearchResultRow::roles()
{
    // Makes a role's getter from a pointer to a member, so a new text field needs only one more
    // line in the list below.
    const auto text = [](QString SearchResultRow::*field) {
        return [field](const SearchResultRow &row) { return QVariant(row.*field); };
    };
    return {
        {"rowId", text(&SearchResultRow::id)},
        {"title", text(&SearchResultRow::title)},
        {"avatar", text(&SearchResultRow::avatar)},
        {"colorKey", text(&SearchResultRow::colorKey)},
        {"nicknameColor", text(&SearchResultRow::nicknameColor)},
        {"premiumType", text(&SearchResultRow::premiumType)},
        {"emojiStatus", text(&SearchResultRow::emojiStatus)},
        {"subtitle", text(&SearchResultRow::subtitle)},
        {"timeLabel", text(&SearchResultRow::timeLabel)},
        {"senderPrefix", text(&SearchResultRow::senderPrefix)},
        {"textBefore", text(&SearchResultRow::textBefore)},
        {"textMatch", text(&SearchResultRow::textMatch)},
        {"textAfter", text(&SearchResultRow::textAfter)},
    };
}

} // namespace lanmere
