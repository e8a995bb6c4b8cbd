#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <vector>

#include "core/utils/pinyin_index.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere {

// Which chats and contacts a search query finds: lower-cased containment in the name, the
// name's pinyin and its initials, and for contacts also in the user name and the bio (never
// the remark or the phone). Lists keep their order; each gives at most `limit` matches.
class SearchMatcher
{
public:
    static constexpr int kSectionLimit = 5;

    // What the last query found in a list: every row in [0, checkedTo) that it matched. A row
    // that holds a longer query holds each part of it, so a query that contains the last one
    // (the user typed on) need only check those rows again, then go on from checkedTo: typing
    // a word that few names hold checks the whole list once, not once per letter.
    struct LastScan
    {
        QString query; // lower-cased; null before the first
        std::size_t checkedTo = 0;
        std::vector<std::size_t> matched;
    };

    // The chat list's two parts one after the other, each shared with the list it came from:
    // joining them would copy every row, and the rows outweigh the rest of the index.
    struct ChatRows
    {
        QList<ChatItem> first;
        QList<ChatItem> second;

        qsizetype size() const { return first.size() + second.size(); }
        const ChatItem &at(qsizetype i) const { return i < first.size() ? first.at(i) : second.at(i - first.size()); }
    };

    // A list with what a query is compared with kept per row after the first time a keystroke
    // reaches that row, so later keystrokes cost only containment checks (and a first one that
    // stops after five matches reads no more names than it visits).
    struct ReadChats
    {
        ChatRows items;
        std::vector<const PinyinIndex::Entry *> names;
        LastScan last;
    };
    struct ReadContacts
    {
        QList<ContactItem> items;
        std::vector<const PinyinIndex::Entry *> names;
        std::vector<QString> usernames; // lower-cased
        std::vector<QString> bios; // lower-cased
        LastScan last;
    };

    explicit SearchMatcher(PinyinIndex &index) : m_index(index) {}

    ReadChats read(QList<ChatItem> chats) const { return read(std::move(chats), {}); }
    // `first`'s rows, then `second`'s.
    ReadChats read(QList<ChatItem> first, QList<ChatItem> second) const;
    ReadContacts read(QList<ContactItem> contacts) const;

    // Looks up every row's reading now, so no keystroke has to; stops early once `stop` is set.
    // Answers how many names were new to the index.
    int readNames(ReadChats &chats, const std::atomic<bool> &stop) const;
    int readNames(ReadContacts &contacts, const std::atomic<bool> &stop) const;

    QList<ChatItem> chats(ReadChats &chats, const QString &query, int limit = kSectionLimit) const;
    QList<ContactItem> contacts(ReadContacts &contacts, const QString &query, int limit = kSectionLimit) const;
    QList<ChatItem> chats(const QList<ChatItem> &chats, const QString &query, int limit = kSectionLimit) const
    {
        ReadChats read = this->read(chats);
        return this->chats(read, query, limit);
    }
    QList<ContactItem> contacts(const QList<ContactItem> &contacts, const QString &query,
                                int limit = kSectionLimit) const
    {
        ReadContacts read = this->read(contacts);
        return this->contacts(read, query, limit);
    }

private:
    // The rows of `rowCount` that `matches` (row → bool) holds, in order, at most `limit`;
    // narrowed by and then recorded in `last`.
    template<typename Matches>
    static std::vector<std::size_t> scan(LastScan &last, std::size_t rowCount, const QString &lowerQuery, int limit,
                                         const Matches &matches);

    // The row's reading, looked up the first time the row is reached.
    const PinyinIndex::Entry &nameOf(const PinyinIndex::Entry *&kept, const QString &name) const;
    template<typename Items>
    int readNames(std::vector<const PinyinIndex::Entry *> &names, const Items &items, const std::atomic<bool> &stop) const;

    PinyinIndex &m_index;
};

} // namespace lanmere
