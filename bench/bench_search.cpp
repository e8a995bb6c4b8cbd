// Global search: the cost of one keystroke (matching 10,000 chats and 5,000 contacts by name,
// pinyin and initials, then building the two sections) against a plain scan of precomputed
// lower-cased name, pinyin and initials strings with QString::contains; the first keystroke
// (pinyin cache cold) apart from the warm ones. Then the stored-message query over 100,000
// messages.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "bench_timing.h"
#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/state/diff_list_model.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/pages/search_page/search_result_row.h"

using namespace lanmere;
using bench::median;
using bench::millisecondsOf;

namespace {

constexpr int kChats = 10000;
constexpr int kContacts = 5000;
constexpr int kMessages = 100000;
constexpr int kRounds = 7;

// Mixed names: simplified and traditional Chinese, Latin, and emoji among them.
class NameMaker
{
public:
    QString next()
    {
        const int kind = pick(100);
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
    static constexpr const char16_t *kEmoji[] = {u"🐱", u"🌟", u"🔥", u"🎉", u"🍀"};
    static constexpr const char *kLatin[] = {"Alice", "Bob", "Charlie", "Zoe", "Zhang Wei", "Li Na", "Team",
                                             "Project", "Family", "Max", "Olivia", "Noah"};

    int pick(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(m_random); }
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

    std::mt19937 m_random{20261214};
};

struct Lists
{
    QList<ChatItem> chats;
    QList<ContactItem> contacts;
};

Lists makeLists()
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
    for (int i = 0; i < kContacts; ++i) {
        ContactItem contact;
        contact.id = QString::number(i);
        contact.uuid = QStringLiteral("u-%1").arg(i);
        contact.name = names.next();
        contact.username = QStringLiteral("user%1").arg(i);
        if (i % 4 == 0)
            contact.bio = QStringLiteral("likes music and travel %1").arg(i);
        lists.contacts.append(contact);
    }
    return lists;
}

DiffListModel<SearchResultRow> *newSection()
{
    return new DiffListModel<SearchResultRow>([](const SearchResultRow &row) { return row.id; }, SearchResultRow::roles());
}

// Our keystroke, as the page runs it: match both lists through the pinyin index, then set the
// two sections' rows.
class OurSearch
{
public:
    explicit OurSearch(const Lists &lists) : m_lists(lists), m_matcher(m_index) {}

    // The lists are taken on the first keystroke after they change, as the page does; a
    // row's reading is kept once a keystroke reached it.
    void keystroke(const QString &query)
    {
        if (!m_read) {
            m_chats = m_matcher.read(m_lists.chats);
            m_contacts = m_matcher.read(m_lists.contacts);
            m_read = true;
        }
        QList<SearchResultRow> chatRows;
        for (const ChatItem &chat : m_matcher.chats(m_chats, query))
            chatRows.append(SearchResultRow::fromChat(chat));
        QList<SearchResultRow> contactRows;
        for (const ContactItem &contact : m_matcher.contacts(m_contacts, query))
            contactRows.append(SearchResultRow::fromContact(contact));
        m_chatSection->setItems(std::move(chatRows));
        m_contactSection->setItems(std::move(contactRows));
    }
    int shown() const { return m_chatSection->rowCount() + m_contactSection->rowCount(); }

private:
    const Lists &m_lists;
    PinyinIndex m_index;
    SearchMatcher m_matcher;
    SearchMatcher::ReadChats m_chats;
    SearchMatcher::ReadContacts m_contacts;
    bool m_read = false;
    std::unique_ptr<DiffListModel<SearchResultRow>> m_chatSection{newSection()};
    std::unique_ptr<DiffListModel<SearchResultRow>> m_contactSection{newSection()};
};

// The baseline: the same lists with their lower-cased name, pinyin and initials (and user name
// and bio) worked out beforehand, scanned with QString::contains; the same sections built.
class PlainSearch
{
public:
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

        bool matches(const QString &lower) const
        {
            return name.contains(lower) || pinyin.contains(lower) || initials.contains(lower)
                   || username.contains(lower) || bio.contains(lower);
        }
    };
    static Keys keysOf(PinyinIndex &index, const QString &name, QString username, QString bio)
    {
        const PinyinIndex::Entry &entry = index.entry(name);
        return {entry.name, entry.pinyin, entry.initials, std::move(username), std::move(bio)};
    }

    const Lists &m_lists;
    std::vector<Keys> m_chatKeys;
    std::vector<Keys> m_contactKeys;
    std::unique_ptr<DiffListModel<SearchResultRow>> m_chatSection{newSection()};
    std::unique_ptr<DiffListModel<SearchResultRow>> m_contactSection{newSection()};
};

QList<MessageModel> makeMessages()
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
        m.content = texts[i % 6] + QStringLiteral(" #%1").arg(i);
        m.createdAt = Timestamp::fromUsSinceEpoch(1'700'000'000'000'000LL + std::int64_t(i) * 1'000'000);
        rows.append(m);
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Lists lists = makeLists();
    const QStringList queries{QStringLiteral("z"),  QStringLiteral("zh"), QStringLiteral("zha"),
                              QString::fromUtf16(u"张"), QStringLiteral("zs"), QStringLiteral("wang"),
                              QStringLiteral("xq"), QString::fromUtf16(u"陳"), QStringLiteral("chongq"),
                              QStringLiteral("music")};
    std::printf("%d chats, %d contacts; queries:", kChats, kContacts);
    for (const QString &query : queries)
        std::printf(" \"%s\"", qPrintable(query));
    std::printf("\n");

    // Cold: a new index for each round, first keystroke only; once with the first query (five
    // matches end the scan early) and once with one that matches nothing (every name is read).
    std::vector<double> coldOurs;
    std::vector<double> coldPlain;
    std::vector<double> coldScanOurs;
    std::vector<double> coldScanPlain;
    const QString nothing = QStringLiteral("qxq");
    for (int round = 0; round < kRounds; ++round) {
        OurSearch ours(lists);
        coldOurs.push_back(millisecondsOf([&] { ours.keystroke(queries.first()); }));
        PlainSearch plain(lists);
        coldPlain.push_back(millisecondsOf([&] { plain.keystroke(queries.first()); }));
        OurSearch oursScan(lists);
        coldScanOurs.push_back(millisecondsOf([&] { oursScan.keystroke(nothing); }));
        coldScanPlain.push_back(millisecondsOf([&] { plain.keystroke(nothing); }));
    }

    // Warm: every query in turn, rounds interleaved, per keystroke.
    OurSearch ours(lists);
    PlainSearch plain(lists);
    ours.keystroke(queries.first());
    std::vector<double> warmOurs;
    std::vector<double> warmPlain;
    int shownOurs = 0;
    int shownPlain = 0;
    for (int round = 0; round < kRounds; ++round) {
        warmOurs.push_back(millisecondsOf([&] {
                               for (const QString &query : queries) {
                                   ours.keystroke(query);
                                   shownOurs += ours.shown();
                               }
                           })
                           / double(queries.size()));
        warmPlain.push_back(millisecondsOf([&] {
                                for (const QString &query : queries) {
                                    plain.keystroke(query);
                                    shownPlain += plain.shown();
                                }
                            })
                            / double(queries.size()));
    }
    if (shownOurs != shownPlain)
        std::printf("  (rows differ: ours %d, plain %d)\n", shownOurs, shownPlain);

    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "first keystroke (pinyin cache cold)",
                median(coldOurs), median(coldPlain), median(coldOurs) / median(coldPlain));
    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "first keystroke, no match (every name read)",
                median(coldScanOurs), median(coldScanPlain), median(coldScanOurs) / median(coldScanPlain));
    std::printf("%-44s ours %9.3f ms   plain %9.3f ms   ratio %.2f\n", "warm keystroke (median per keystroke)",
                median(warmOurs), median(warmPlain), median(warmOurs) / median(warmPlain));

    // The stored-message query, through the page's search path.
    QTemporaryDir folder;
    std::unique_ptr<Isar> isar = Isar::open(folder.path());
    if (!isar || !isar->messageModels().putAll(makeMessages())) {
        std::fprintf(stderr, "cannot fill the store\n");
        return 1;
    }
    IsarService::instance().setIsar(std::move(isar));
    const struct
    {
        const char *label;
        QString query;
    } searches[] = {{"store query, common word (50 newest)", QStringLiteral("HELLO")},
                    {"store query, Chinese word (50 newest)", QString::fromUtf16(u"明天")},
                    {"store query, absent word (full scan)", QStringLiteral("nowhere")}};
    std::printf("%d stored messages\n", kMessages);
    for (const auto &search : searches) {
        std::vector<double> times;
        qsizetype hits = 0;
        for (int round = 0; round < kRounds; ++round)
            times.push_back(millisecondsOf([&] { hits = message_search::searchLocalMessages(search.query, lists.chats).size(); }));
        std::printf("%-44s %9.3f ms   (%lld hits)\n", search.label, median(times), qlonglong(hits));
    }
    return 0;
}
