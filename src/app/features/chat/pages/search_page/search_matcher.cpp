#include "features/chat/pages/search_page/search_matcher.h"

#include <memory>

namespace lanmere {

const Provider<PinyinIndex> pinyinIndexProvider("pinyinIndexProvider",
                                                [](ProviderContainer &) { return std::make_shared<PinyinIndex>(); });

bool SearchMatcher::nameMatches(const QString &name, const QString &lowerQuery) const
{
    const PinyinIndex::Entry &entry = m_index.entry(name);
    return entry.name.contains(lowerQuery) || entry.pinyin.contains(lowerQuery) || entry.initials.contains(lowerQuery);
}

QList<ChatItem> SearchMatcher::chats(const QList<ChatItem> &chats, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    QList<ChatItem> found;
    for (const ChatItem &chat : chats) {
        if (found.size() >= limit)
            break;
        if (nameMatches(chat.name, lowerQuery))
            found.append(chat);
    }
    return found;
}

QList<ContactItem> SearchMatcher::contacts(const QList<ContactItem> &contacts, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    // Ignoring case compares case-folded characters, which agrees with lower-casing both sides
    // and spares a lower-cased copy of every bio on each keystroke.
    const auto holds = [&lowerQuery](const std::optional<QString> &text) {
        return text && text->contains(lowerQuery, Qt::CaseInsensitive);
    };
    QList<ContactItem> found;
    for (const ContactItem &contact : contacts) {
        if (found.size() >= limit)
            break;
        if (nameMatches(contact.name, lowerQuery) || holds(contact.username) || holds(contact.bio))
            found.append(contact);
    }
    return found;
}

} // namespace lanmere
