/*
 * Feeds the search benchmarks and gives them something to be measured against. makeLists draws
 * names from one seeded NameMaker, chats first and then contacts, while makeMessages derives each
 * row from its position alone. PlainSearch does its pinyin work in the constructor, so a timed
 * keystroke pays for lower-casing the query, scanning the kept keys and filling two section
 * models. It holds the Lists by reference and pairs keys with rows by position, so the lists must
 * outlive it and stay unchanged.
 */
#pragma once

// The search benchmarks' input (10,000 chats and 5,000 contacts with mixed names: simplified
// and traditional Chinese, Latin, emoji; 100,000 stored messages), the same on every run, and
// their plain baseline for the chat and contact sections.

#include <memory>
#include <random>
#include <vector>

#include <QList>
#include <QString>

#include "core/services/storage/models/message_model.h"
#include "core/state/paged_list_model.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/pages/search_page/search_result_row.h"
#include "features/chat/providers/chat_provider.h"
#include "features/contacts/providers/contact_item.h"

namespace lanmere::bench {

// Messages are spread over chat-0 to chat-999, so with fewer than 1000 chats some messages would
// belong to a chat missing from the lists.
constexpr int kChats = 10000;
constexpr int kContacts = 5000;
constexpr int kMessages = 100000;

// Mixed names: simplified and traditional Chinese, Latin, and emoji among them.
class NameMaker
{
public:
    // One draw from 0 to 99 picks the form: 40 in 100 simplified, 15 traditional, 25 Latin with a
    // number, 10 given-name characters with an emoji, 10 an emoji, Latin and number mix.
    QString next()
    {
        const int kind = pick(100);
        // Drawn for every name, even the forms that don't use it. Moving it into the branches
        // would shift the random sequence and change the names that follow.
        const QString number = QString::number(pick(1000));
        if (kind < 40)
            return piece(kSimplifiedSurnames) + piece(kSimplifiedGiven) + (pick(2) ? piece(kSimplifiedGiven) : QString());
        if (kind < 55)
            return piece(kTraditionalSurnames) + piece(kTraditionalGiven) + (pick(2) ? piece(kTraditionalGiven) : QString());
        if (kind < 80)
            return latin() + u' ' + number;
        if (kind < 90)
            return piece(kSimplifiedGiven) + piece(kSimplifiedGiven) + piece(kEmoji);
        return piece(kEmoji) + u' ' + latin() + QStringLiteral(" 群") + number;
    }

private:
    static constexpr const char16_t *kSimplifiedSurnames =
        u"王李张刘陈杨黄赵吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘于蒋蔡余杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦付方白邹孟熊秦邱江尹薛段雷侯龙史陶黎贺顾毛郝龚邵万钱严覃武戴莫孔向汤单解仇区";
    static constexpr const char16_t *kSimplifiedGiven =
        u"伟芳娜敏静丽强磊军洋勇艳杰娟涛明超秀霞平刚桂英华玉兰萍红鹏飞文辉建国志宏海波云晓东雪梅琳婷宇浩然子轩欣怡佳琪重庆银行";
    static constexpr const char16_t *kTraditionalSurnames = u"陳張劉楊黃趙吳孫馬鄭謝韓馮鄧蕭葉蘇盧";
    static constexpr const char16_t *kTraditionalGiven = u"偉華龍鳳國東燕麗輝鵬強軍濤傑婭書藝";
    // Each emoji takes two UTF-16 units, so they are kept as whole strings; picking one unit from
    // a joined pool would cut an emoji in half.
    static constexpr const char16_t *kEmoji[] = {u"🐱", u"🌟", u"🔥", u"🎉", u"🍀"};
    static constexpr const char *kLatin[] = {"Alice", "Bob", "Charlie", "Zoe", "Zhang Wei", "Li Na", "Team",
                                             "Project", "Family", "Max", "Olivia", "Noah"};

    // The bound is exclusive and must be at least 1: pick(2) gives 0 or 1.
    int pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
    // Takes a single UTF-16 unit, which is a whole character for the Chinese pools. Pools of
    // separate strings go to the array overload below.
    QString piece(const char16_t *pool)
    {
        const QString all = QString::fromUtf16(pool);
        return all.at(pick(int(all.size())));
    }
    template<std::size_t N>
    QString piece(const char16_t *const (&pool)[N])
    {
        return QString::fromUtf16(pool[pick(int(N))]);
    }
    QString latin() { return QString::fromLatin1(kLatin[pick(int(std::size(kLatin)))]); }

    // The fixed seed makes the names repeat; an added or removed draw changes every later one.
    std::mt19937 m_random{20261214};
};

struct Lists
{
    QList<ChatItem> chats;
    QList<ContactItem> contacts;
};

inline Lists makeLists()
{
    NameMaker names;
    Lists lists;
    for (int i = 0; i < kChats; ++i) {
        ChatItem chat;
        chat.id = QStringLiteral("chat-%1").arg(i);
        chat.name = names.next();
        chat.type = i % 3 == 0 ? ChatItemType::Group : ChatItemType::Private;
        chat.lastMessage = QStringLiteral("last message %1").arg(i);
        lists.chats.append(chat);
    }
    // These names continue the sequence the chats left off, so changing kChats changes the
    // contacts' names too.
    for (int i = 0; i < kContacts; ++i) {
        ContactItem contact;
        contact.id = QString::number(i);
        contact.uuid = QStringLiteral("u-%1").arg(i);
        contact.name = names.next();
        contact.username = QStringLiteral("user%1").arg(i);
        // A quarter of the contacts, 1250, get a bio; for the others the field is left as
        // constructed.
        if (i % 4 == 0)
            contact.bio = QStringLiteral("likes music and travel %1").arg(i);
        lists.contacts.append(contact);
    }
    return lists;
}

inline QList<MessageModel> makeMessages()
{
    static const QString texts[] = {
        QStringLiteral("see you at the station"), QStringLiteral("好的，明天见"), QStringLiteral("Lunch today?"),
        QStringLiteral("the report is attached"), QStringLiteral("哈哈哈 太好了"), QStringLiteral("Hello World"),
    };
    QList<MessageModel> rows;
    rows.reserve(kMessages);
    for (int i = 0; i < kMessages; ++i) {
        MessageModel m;
        m.id = QStringLiteral("message-%1").arg(i);
        m.chatId = QStringLiteral("chat-%1").arg(i % 1000);
        m.senderName = QStringLiteral("Sender %1").arg(i % 37);
        // The number makes each text unique. Message 12345 takes text 3 and reads "the report is
        // attached #12345", the one row containing "#12345".
        m.content = texts[i % 6] + QStringLiteral(" #%1").arg(i);
        // One second apart in microseconds, so no two rows tie and newest first has a single
        // order, from the last row back.
        m.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL + std::int64_t(i) * 1'000'000);
        rows.append(m);
    }
    return rows;
}

// The caller owns the returned model; PlainSearch puts it straight into a unique_ptr.
inline PagedListModel<SearchResultRow> *newSection()
{
    return new PagedListModel<SearchResultRow>([](const SearchResultRow &row) { return row.id; }, SearchResultRow::roles());
}

// The baseline: the same lists with their lower-cased name, pinyin and initials (and user name
// and bio) worked out beforehand, scanned with QString::contains; the same sections built.
class PlainSearch
{
public:
    // The index lives only as long as the constructor; the keys keep their own strings.
    explicit PlainSearch(const Lists &lists) : m_lists(lists)
    {
        PinyinIndex index;
        for (const ChatItem &chat : lists.chats)
            m_chatKeys.push_back(keysOf(index, chat.name, {}, {}));
        for (const ContactItem &contact : lists.contacts)
            m_contactKeys.push_back(keysOf(index, contact.name, contact.username.value_or(QString()).toLower(),
                                           contact.bio.value_or(QString()).toLower()));
    }

    void keystroke(const QString &query)
    {
        const QString lower = query.toLower();
        QList<SearchResultRow> chatRows;
        // Stops at the section limit, so a common query ends early while one without matches walks
        // every key. Key i belongs to row i of the list.
        for (std::size_t i = 0; i < m_chatKeys.size() && chatRows.size() < SearchMatcher::kSectionLimit; ++i) {
            if (m_chatKeys[i].matches(lower))
                chatRows.append(SearchResultRow::fromChat(m_lists.chats[qsizetype(i)]));
        }
        QList<SearchResultRow> contactRows;
        for (std::size_t i = 0; i < m_contactKeys.size() && contactRows.size() < SearchMatcher::kSectionLimit; ++i) {
            if (m_contactKeys[i].matches(lower))
                contactRows.append(SearchResultRow::fromContact(m_lists.contacts[qsizetype(i)]));
        }
        m_chatSection->setItems(std::move(chatRows));
        m_contactSection->setItems(std::move(contactRows));
    }
    int shown() const { return m_chatSection->rowCount() + m_contactSection->rowCount(); }

private:
    struct Keys
    {
        QString name;
        QString pinyin;
        QString initials;
        QString username;
        QString bio;

        // The comparison is case-sensitive, so the query must already be lower-cased. An empty
        // query matches every row.
        bool matches(const QString &lower) const
        {
            return name.contains(lower) || pinyin.contains(lower) || initials.contains(lower)
                   || username.contains(lower) || bio.contains(lower);
        }
    };
    // The user name and bio are stored as given; the caller lower-cases them.
    static Keys keysOf(PinyinIndex &index, const QString &name, QString username, QString bio)
    {
        const PinyinIndex::Entry &entry = index.entry(name);
        return {entry.name, entry.pinyin, entry.initials, std::move(username), std::move(bio)};
    }

    const Lists &m_lists;
    std::vector<Keys> m_chatKeys;
    std::vector<Keys> m_contactKeys;
    std::unique_ptr<PagedListModel<SearchResultRow>> m_chatSection{newSection()};
    std::unique_ptr<PagedListModel<SearchResultRow>> m_contactSection{newSection()};
};

} // namespace lanmere::bench
