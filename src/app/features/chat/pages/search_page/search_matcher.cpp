#include "features/chat/pages/search_page/search_matcher.h"

#include <memory>

namespace lanmere {

const Provider<PinyinIndex> pinyinIndexProvider("pinyinIndexProvider",
                                                [](ProviderContainer &) { return std::make_shared<PinyinIndex>(); });

namespace {

bool nameMatches(const PinyinIndex::Entry &entry, const QString &lowerQuery)
{
    return entry.name.contains(lowerQuery) || entry.pinyin.contains(lowerQuery) || entry.initials.contains(lowerQuery);
}

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

SearchMatcher::ReadChats SearchMatcher::read(QList<ChatItem> chats) const
{
    ReadChats read{std::move(chats), {}};
    read.names.assign(std::size_t(read.items.size()), nullptr);
    return read;
}

SearchMatcher::ReadContacts SearchMatcher::read(QList<ContactItem> contacts) const
{
    ReadContacts read{std::move(contacts), {}, {}, {}};
    const auto size = std::size_t(read.items.size());
    read.names.assign(size, nullptr);
    read.usernames.reserve(size);
    read.bios.reserve(size);
    for (const ContactItem &contact : std::as_const(read.items)) {
        read.usernames.push_back(lowered(contact.username));
        read.bios.push_back(lowered(contact.bio));
    }
    return read;
}

const PinyinIndex::Entry &SearchMatcher::nameOf(const PinyinIndex::Entry *&kept, const QString &name) const
{
    if (!kept)
        kept = &m_index.entry(name);
    return *kept;
}

QList<ChatItem> SearchMatcher::chats(ReadChats &chats, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    QList<ChatItem> found;
    for (std::size_t i = 0; i < chats.names.size() && found.size() < limit; ++i) {
        if (nameMatches(nameOf(chats.names[i], chats.items.at(qsizetype(i)).name), lowerQuery))
            found.append(chats.items.at(qsizetype(i)));
    }
    return found;
}

QList<ContactItem> SearchMatcher::contacts(ReadContacts &contacts, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    QList<ContactItem> found;
    for (std::size_t i = 0; i < contacts.names.size() && found.size() < limit; ++i) {
        if (nameMatches(nameOf(contacts.names[i], contacts.items.at(qsizetype(i)).name), lowerQuery) || contacts.usernames[i].contains(lowerQuery)
            || contacts.bios[i].contains(lowerQuery))
            found.append(contacts.items.at(qsizetype(i)));
    }
    return found;
}

} // namespace lanmere
