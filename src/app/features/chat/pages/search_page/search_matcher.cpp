/*
 * Finds the rows of a chat or contact list that match a typed query, with little work per
 * keystroke. read() wraps a list with per-row caches; readNames() can fill the name readings
 * ahead, otherwise nameOf() does as rows are reached. chats() and contacts() run scan(), which
 * narrows by the previous query's result. These caches belong to one list, so a changed list must
 * go through read() again.
 */
#include "features/chat/pages/search_page/search_matcher.h"

#include <algorithm>

namespace lanmere {

namespace {

bool nameMatches(const PinyinIndex::Entry &entry, const QString &lowerQuery)
{
    // These checks are case-sensitive, so the query must come lower-cased.
    return entry.name.contains(lowerQuery) || entry.pinyin.contains(lowerQuery) || entry.initials.contains(lowerQuery);
}

QString lowered(const std::optional<QString> &text)
{
    return text ? text->toLower() : QString();
}

} // namespace

template<typename Matches>
std::vector<std::size_t> SearchMatcher::scan(LastScan &last, std::size_t rowCount, const QString &lowerQuery, int limit,
                                             const Matches &matches)
{
    // A negative limit counts as 0; cast directly, it would become a huge unsigned number.
    const auto wanted = std::size_t(std::max(limit, 0));
    std::vector<std::size_t> found;
    std::size_t next = 0;
    // Say the limit is 2 and "a" matched rows 1 and 4, so checkedTo is 5. For "an" those two are
    // tested again; if only 4 still matches, the scan goes on at row 5.
    if (!last.query.isNull() && lowerQuery.contains(last.query)) {
        for (std::size_t row : last.matched) {
            if (found.size() == wanted)
                break;
            // On an early stop checkedTo must not pass an old match left untested, or a later
            // query would miss it.
            next = row + 1;
            if (matches(row))
                found.push_back(row);
        }
        if (found.size() < wanted)
            next = last.checkedTo;
    }
    for (; next < rowCount && found.size() < wanted; ++next) {
        if (matches(next))
            found.push_back(next);
    }
    last.query = lowerQuery;
    last.checkedTo = next;
    last.matched = found;
    return found;
}

SearchMatcher::ReadChats SearchMatcher::read(QList<ChatItem> first, QList<ChatItem> second) const
{
    ReadChats read{{std::move(first), std::move(second)}, {}, {}};
    read.names.assign(std::size_t(read.items.size()), nullptr);
    return read;
}

SearchMatcher::ReadContacts SearchMatcher::read(QList<ContactItem> contacts) const
{
    ReadContacts read{std::move(contacts), {}, {}, {}, {}};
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
    // `kept` points into the index, so the index must outlive the read lists and leave its entries
    // in place.
    if (!kept)
        kept = &m_index.entry(name);
    return *kept;
}

template<typename Items>
int SearchMatcher::readNames(std::vector<const PinyinIndex::Entry *> &names, const Items &items,
                             const std::atomic<bool> &stop) const
{
    int added = 0;
    // Relaxed order is enough, as the flag guards no other data. Rows not reached stay null, and
    // nameOf() fills them later.
    for (std::size_t i = 0; i < names.size() && !stop.load(std::memory_order_relaxed); ++i) {
        if (names[i])
            continue;
        const QString &name = items.at(qsizetype(i)).name;
        // Asked before the lookup, which may itself add the name.
        if (!m_index.contains(name))
            ++added;
        nameOf(names[i], name);
    }
    return added;
}

int SearchMatcher::readNames(ReadChats &chats, const std::atomic<bool> &stop) const
{
    return readNames(chats.names, chats.items, stop);
}

int SearchMatcher::readNames(ReadContacts &contacts, const std::atomic<bool> &stop) const
{
    return readNames(contacts.names, contacts.items, stop);
}

QList<ChatItem> SearchMatcher::chats(ReadChats &chats, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    const auto rows = scan(chats.last, chats.names.size(), lowerQuery, limit, [&](std::size_t i) {
        return nameMatches(nameOf(chats.names[i], chats.items.at(qsizetype(i)).name), lowerQuery);
    });
    QList<ChatItem> found;
    for (std::size_t i : rows)
        found.append(chats.items.at(qsizetype(i)));
    return found;
}

QList<ContactItem> SearchMatcher::contacts(ReadContacts &contacts, const QString &query, int limit) const
{
    const QString lowerQuery = query.toLower();
    const auto rows = scan(contacts.last, contacts.names.size(), lowerQuery, limit, [&](std::size_t i) {
        // The name is tested first, so its reading is looked up even for a contact found by user
        // name or bio.
        return nameMatches(nameOf(contacts.names[i], contacts.items.at(qsizetype(i)).name), lowerQuery)
               || contacts.usernames[i].contains(lowerQuery) || contacts.bios[i].contains(lowerQuery);
    });
    QList<ContactItem> found;
    for (std::size_t i : rows)
        found.append(contacts.items.at(qsizetype(i)));
    return found;
}

} // namespace lanmere
