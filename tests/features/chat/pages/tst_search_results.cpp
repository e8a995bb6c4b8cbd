/*
 * Tests which chats, contacts and stored messages a search term finds, and what a result row shows
 * for each. Chats and contacts are plain lists passed to a SearchMatcher, which is built on a
 * PinyinIndex and answers in list order. Messages come from a store instead: StoreScope puts a
 * temporary one into the process-wide IsarService, the test fills it, and searchLocalMessages is
 * called without being handed a store. That service is shared state, so a test that needs a store
 * must set and reset it around itself. Results are reduced to ids, so one comparison checks both
 * which rows came back and their order.
 */
#include <algorithm>
#include <QtTest>

#include <memory>

#include "core/services/storage/isar.h"
#include "core/services/storage/isar_service.h"
#include "core/services/storage/store_test_support.h"
#include "core/utils/pinyin_index.h"
#include "features/chat/pages/search_page/message_search.h"
#include "features/chat/pages/search_page/search_matcher.h"
#include "features/chat/pages/search_page/search_result_row.h"
#include "support/heap_text.h"
#include "support/zone_scope.h"

using namespace lanmere;
using namespace lanmere::testing;

namespace {

// Sets just what matching needs. A test that looks at the peer id, avatar or last message must set
// it on the returned item.
ChatItem chat(const QString &id, const QString &name, ChatItemType type = ChatItemType::Private)
{
    ChatItem item;
    item.id = id;
    item.name = name;
    item.type = type;
    return item;
}

// Each contact carries the same remark and phone, so if either were searched, "secret" or "13800"
// would find all the contacts in contactsMatch instead of none. A user name or bio left out stays
// an empty optional.
ContactItem contact(const QString &id, const QString &name, std::optional<QString> username = {},
                    std::optional<QString> bio = {})
{
    ContactItem item;
    item.id = id;
    item.name = name;
    item.username = std::move(username);
    item.bio = std::move(bio);
    item.remark = heapText("备注secret");
    item.phone = heapText("13800138000");
    return item;
}

QStringList idsOf(const QList<ChatItem> &chats)
{
    QStringList ids;
    for (const ChatItem &item : chats)
        ids.append(item.id);
    return ids;
}

QStringList idsOf(const QList<ContactItem> &contacts)
{
    QStringList ids;
    for (const ContactItem &item : contacts)
        ids.append(item.id);
    return ids;
}

// Hits are expected newest first by createdMs, so callers give each message its own time: two
// equal times would leave the expected order open.
MessageModel message(const QString &id, const QString &chatId, const QString &content, qint64 createdMs,
                     const QString &sender = QStringLiteral("Bob"))
{
    MessageModel model;
    model.id = id;
    model.chatId = chatId;
    model.content = content;
    model.senderName = sender;
    model.createdAt = Timestamp::fromMsSinceEpoch(createdMs);
    return model;
}

// A temporary store set as the process's store for the test's life.
struct StoreScope
{
    TempStore store;
    // Borrowed, not owned: the constructor hands the store to IsarService, so don't use this
    // pointer once the scope has ended.
    Isar *isar = nullptr;

    StoreScope()
    {
        // Starts from a reset service, so a store set by an earlier test isn't still in place.
        IsarService::instance().resetForTesting();
        // Must be read before the move below, as a moved-from smart pointer no longer gives the
        // store.
        isar = store.isar.get();
        IsarService::instance().setIsar(std::move(store.isar));
    }
    // A destructor's body runs before its members are destroyed, so the service is reset while the
    // TempStore still exists, not left set after it has gone.
    ~StoreScope() { IsarService::instance().resetForTesting(); }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the test of the same name. That test then runs once per row and reads its columns with QFETCH,
// so the variable names and types there must match the addColumn calls. Because a Q_OBJECT class
// is defined in a .cpp here, the moc include at the end is needed.
class TestSearchResults : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chatsMatch_data();
    void chatsMatch();
    void contactsMatch_data();
    void contactsMatch();
    void sectionsKeepListOrderAndTakeFive();
    void typingOnFindsWhatAFreshSearchFinds_data();
    void typingOnFindsWhatAFreshSearchFinds();
    void highlight_data();
    void highlight();
    void timeLabels_data();
    void timeLabels();
    void rowsShowWhatTheirSourceHolds();
    void messagesComeFromTheStoreNewestFirst();
    void hitsAreTheNewestWhereverTheyLie_data();
    void hitsAreTheNewestWhereverTheyLie();
    void messageQueryTakesTheTextLiterally_data();
    void messageQueryTakesTheTextLiterally();
    void noStoreGivesNoHits();
};

void TestSearchResults::chatsMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");

    // a: 张三, b: 張三 (traditional), c: Team Alpha, d: 曾伟, e: 未曾, f: 王𫝀林, g: "a b"
    QTest::newRow("pinyin") << "zhangsan" << QStringList{"a", "b"};
    QTest::newRow("initials") << "zs" << QStringList{"a", "b"};
    QTest::newRow("upper-case pinyin") << "ZHANG" << QStringList{"a", "b"};
    QTest::newRow("character") << u"三"_qs << QStringList{"a", "b"};
    // Characters are compared as written: 張 doesn't find 张三, although the same pinyin finds both
    // names above.
    QTest::newRow("traditional character") << u"張"_qs << QStringList{"b"};
    QTest::newRow("upper-case query, lower-case name") << "ALPHA" << QStringList{"c"};
    // 曾 reads "zeng" as a surname at the start of a name and "ceng" elsewhere. So "zengwei" finds
    // 曾伟, "weiceng" finds 未曾, and the bare "ceng" must not bring up 曾伟.
    QTest::newRow("surname reading") << "zengwei" << QStringList{"d"};
    QTest::newRow("same character elsewhere") << "weiceng" << QStringList{"e"};
    QTest::newRow("surname's usual reading only elsewhere") << "ceng" << QStringList{"e"};
    // A character with no syllable must not spoil the rest of its name: "lin" still finds 王𫝀林
    // through 林, and 𫝀 itself is found as plain text.
    QTest::newRow("around a character without syllable") << "lin" << QStringList{"f"};
    QTest::newRow("the character without syllable itself") << u"𫝀"_qs << QStringList{"f"};
    // A blank is an ordinary character: it is neither trimmed away nor treated as an empty query,
    // so it finds the two names with a space in them.
    QTest::newRow("single blank") << " " << QStringList{"c", "g"};
    QTest::newRow("nothing") << "xyz" << QStringList{};
}

void TestSearchResults::chatsMatch()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);

    const QList<ChatItem> chats{
        chat("a", heapText("张三")),     chat("b", heapText("張三")), chat("c", heapText("Team Alpha")),
        chat("d", heapText("曾伟")),     chat("e", heapText("未曾")), chat("f", heapText("王𫝀林")),
        chat("g", heapText("a b")),
    };
    PinyinIndex index;
    const SearchMatcher matcher(index);
    // The limit of 10 is above the seven chats, so no match is cut off and each row lists the full
    // answer.
    QCOMPARE(idsOf(matcher.chats(chats, query, 10)), found);
}

void TestSearchResults::contactsMatch_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("name pinyin") << "zhangsan" << QStringList{"1"};
    QTest::newRow("initials") << "zs" << QStringList{"1"};
    QTest::newRow("character") << u"三"_qs << QStringList{"1"};
    // Passes only through the user name, matched in any case: the pinyin of 张三 is "zhangsan",
    // which doesn't hold "zhang3".
    QTest::newRow("user name, upper-case query") << "ZHANG3" << QStringList{"1"};
    QTest::newRow("bio only") << "GUITAR" << QStringList{"2"};
    QTest::newRow("remark is not searched") << "secret" << QStringList{};
    QTest::newRow("phone is not searched") << "13800" << QStringList{};
    // Contact 3 has neither field and contact 1 has no bio, so the search must step over empty
    // optionals.
    QTest::newRow("absent user name and bio") << "nobody" << QStringList{};
}

void TestSearchResults::contactsMatch()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);

    const QList<ContactItem> contacts{
        contact("1", heapText("张三"), heapText("zhang3")),
        contact("2", heapText("Lee"), heapText("lee"), heapText("Plays the Guitar")),
        contact("3", heapText("Max")),
    };
    PinyinIndex index;
    const SearchMatcher matcher(index);
    QCOMPARE(idsOf(matcher.contacts(contacts, query)), found);
}

// No limit is passed, so the default of five applies. Chat x, inserted at index 2, doesn't match
// and must not use up a place: taking the first five rows and then filtering would give 0 to 3,
// not 0 to 4.
void TestSearchResults::sectionsKeepListOrderAndTakeFive()
{
    QList<ChatItem> chats;
    QList<ContactItem> contacts;
    for (int i = 0; i < 7; ++i) {
        chats.append(chat(QString::number(i), heapText("张") + QString::number(i)));
        contacts.append(contact(QString::number(i), heapText("Zoe ") + QString::number(i)));
    }
    chats.insert(2, chat("x", heapText("Other")));
    PinyinIndex index;
    const SearchMatcher matcher(index);
    QCOMPARE(idsOf(matcher.chats(chats, "zhang")), (QStringList{"0", "1", "2", "3", "4"}));
    QCOMPARE(idsOf(matcher.contacts(contacts, "zoe")), (QStringList{"0", "1", "2", "3", "4"}));
}

void TestSearchResults::typingOnFindsWhatAFreshSearchFinds_data()
{
    QTest::addColumn<QStringList>("typed");

    QTest::newRow("a word typed on") << QStringList{"z", "zh", "zha", "zhan", "zhang"};
    QTest::newRow("past the first five, then fewer") << QStringList{"a", "an", "ann", "anna"};
    QTest::newRow("fewer than five, then none") << QStringList{"q", "qi", "qix"};
    // A shorter query can match rows that the longer one ruled out, so the narrowed list can't
    // serve it.
    QTest::newRow("backspace") << QStringList{"zhang", "zhan", "zh"};
    // The last query lies inside the new one, though not at its start. Text that holds "ian" also
    // holds "an", so narrowing loses nothing here either.
    QTest::newRow("typed inside the last query") << QStringList{"an", "ian", "lian"};
    // "li" doesn't contain "zhang", so rows dropped before, such as 李安, have to come back.
    QTest::newRow("another word") << QStringList{"zhang", "li"};
    QTest::newRow("case changed") << QStringList{"Li", "LIA", "lian"};
    QTest::newRow("user name and bio") << QStringList{"g", "gu", "gui", "guitar"};
}

// Each keystroke checks fewer rows once the last query narrows the list: the rows found must be
// those a search of the whole list finds, on lists where a query matches beyond the five taken.
void TestSearchResults::typingOnFindsWhatAFreshSearchFinds()
{
    QFETCH(QStringList, typed);

    const QStringList names{u"张三"_qs, u"Anna"_qs,   u"李安"_qs, u"Hannah"_qs, u"张安"_qs, u"Ann"_qs,   u"Joanna"_qs,
                            u"连安"_qs, u"Zhang Li"_qs, u"安娜"_qs, u"Qin"_qs,   u"Dana"_qs, u"张连"_qs, u"Brian"_qs};
    QList<ChatItem> chats;
    QList<ContactItem> contacts;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString id = QString::number(i);
        chats.append(chat(id, heapText(names[i].toUtf8().constData())));
        // The mix makes the matches shrink while typing: all 14 contacts match "gu", 11 match
        // "gui" (nine by "guild", plus 0 and 12 by bio) and four match "guitar" (0, 4, 8 and 12).
        contacts.append(contact(id, heapText(names[i].toUtf8().constData()), heapText(i % 3 ? "guild" : "gu"),
                                i % 4 ? std::optional<QString>() : heapText("plays the guitar")));
    }
    PinyinIndex index;
    const SearchMatcher matcher(index);
    // Read as the chat list's two parts: rows past the first part keep their places.
    SearchMatcher::ReadChats readChats = matcher.read(chats.mid(0, 5), chats.mid(5));
    SearchMatcher::ReadContacts readContacts = matcher.read(contacts);
    // One readChats and one readContacts serve the whole sequence, so what a query leaves in them
    // is in force for the next. The plain lists carry nothing over, which makes their result the
    // yardstick.
    for (const QString &query : std::as_const(typed)) {
        QCOMPARE(idsOf(matcher.chats(readChats, query)), idsOf(matcher.chats(chats, query)));
        QCOMPARE(idsOf(matcher.contacts(readContacts, query)), idsOf(matcher.contacts(contacts, query)));
        // 100 is above the 14 chats, so this compares all matches. It would fail if the five-row
        // search above had narrowed readChats to the rows it returned rather than to the rows that
        // match.
        QCOMPARE(idsOf(matcher.chats(readChats, query, 100)), idsOf(matcher.chats(chats, query, 100)));
    }
}

void TestSearchResults::highlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    // The pieces are the text before, in and after the match, and joined they give the text back
    // unchanged. Without a match the whole text is the first piece. An empty query counts as no
    // match: a match at position 0 would give "", "", "abc" instead.
    QTest::addColumn<QStringList>("pieces");

    QTest::newRow("case kept as written") << "Hello World" << "world" << QStringList{"Hello ", "World", ""};
    // Only the first match is cut out, and the rest stays in the last piece even where it matches
    // again.
    QTest::newRow("first of several") << "ab AB ab" << "Ab" << QStringList{"", "ab", " AB ab"};
    QTest::newRow("not found") << "Hello" << "xyz" << QStringList{"Hello", "", ""};
    QTest::newRow("markup stays text") << "<b>hi</b>" << "hi" << QStringList{"<b>", "hi", "</b>"};
    QTest::newRow("blank") << "a b" << " " << QStringList{"a", " ", "b"};
    QTest::newRow("chinese") << u"你好世界"_qs << u"世界"_qs << QStringList{u"你好"_qs, u"世界"_qs, ""};
    QTest::newRow("empty query") << "abc" << "" << QStringList{"abc", "", ""};
}

void TestSearchResults::highlight()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QStringList, pieces);

    const SearchResultRow::Highlight cut = SearchResultRow::highlight(text, query);
    QCOMPARE((QStringList{cut.before, cut.match, cut.after}), pieces);
}

void TestSearchResults::timeLabels_data()
{
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("label");

    QTest::newRow("today") << "2026-03-09T09:05:00+08:00" << "2026-03-09T23:00:00+08:00" << "09:05";
    // 16:30 UTC on 8 March is 00:30 on 9 March at +08:00, the same local day as now, so the time
    // is shown. Comparing UTC dates would give 3/8.
    QTest::newRow("today, by the local day") << "2026-03-08T16:30:00Z" << "2026-03-09T10:00:00+08:00" << "00:30";
    // Two minutes apart but across midnight: the calendar day decides, not the time elapsed.
    QTest::newRow("yesterday") << "2026-03-08T23:59:00+08:00" << "2026-03-09T00:01:00+08:00" << "3/8";
    QTest::newRow("another day") << "2026-03-07T09:05:00+08:00" << "2026-03-20T09:05:00+08:00" << "3/7";
    // The label shows no year, yet the year is compared: the same month and day a year earlier
    // gives 3/9, not 09:05.
    QTest::newRow("same day, another year") << "2025-03-09T09:05:00+08:00" << "2026-03-09T09:05:00+08:00" << "3/9";
    QTest::newRow("no leading zeros") << "2025-11-30T09:05:00+08:00" << "2026-03-09T09:05:00+08:00" << "11/30";
}

void TestSearchResults::timeLabels()
{
    QFETCH(QString, at);
    QFETCH(QString, now);
    QFETCH(QString, label);

    // Fixes the local zone for this test, since the labels depend on it and the machine's own zone
    // may differ.
    const ZoneScope zone("Asia/Shanghai");
    QCOMPARE(SearchResultRow::timeLabelOf(*Timestamp::parseIso8601(at.toStdString()),
                                          *Timestamp::parseIso8601(now.toStdString())),
             label);
}

void TestSearchResults::rowsShowWhatTheirSourceHolds()
{
    ChatItem privateChat = chat(heapText("c1"), heapText("Ann"));
    privateChat.peerUuid = heapText("u-ann");
    privateChat.avatar = heapText("https://a/ann.png");
    privateChat.emojiAvatar = heapText("🔥");
    privateChat.lastMessage = heapText("see you");
    const SearchResultRow chatRow = SearchResultRow::fromChat(privateChat);
    QCOMPARE(chatRow.colorKey, u"u-ann"_qs);
    QCOMPARE(chatRow.avatar, u"https://a/ann.png"_qs);
    QCOMPARE(chatRow.emojiStatus, u"🔥"_qs);
    QCOMPARE(chatRow.subtitle, u"see you"_qs);

    ChatItem group = chat(heapText("g1"), heapText("Team"), ChatItemType::Group);
    // Set so that the next check means something: a group's colour key is its own id even when a
    // peer id is present, whereas the private chat above uses the peer's.
    group.peerUuid = heapText("u-x");
    QCOMPARE(SearchResultRow::fromChat(group).colorKey, u"g1"_qs);
    QCOMPARE(SearchResultRow::fromChat(group).subtitle, QString());

    QCOMPARE(SearchResultRow::fromContact(contact("7", heapText("Lee"), heapText("lee"))).subtitle, u"@lee"_qs);
    QCOMPARE(SearchResultRow::fromContact(contact("7", heapText("Lee"))).subtitle, QString());
    QCOMPARE(SearchResultRow::fromContact(contact("7", heapText("Lee"))).colorKey, u"7"_qs);

    MessageSearchHit hit;
    hit.messageId = heapText("m1");
    hit.text = heapText("Hello World");
    hit.senderName = heapText("Bob");
    // The time label isn't checked here, so a default Timestamp will do.
    const SearchResultRow messageRow = SearchResultRow::fromHit(hit, heapText("world"), Timestamp());
    QCOMPARE(messageRow.id, u"m1"_qs);
    QCOMPARE(messageRow.senderPrefix, u"Bob: "_qs);
    QCOMPARE((QStringList{messageRow.textBefore, messageRow.textMatch, messageRow.textAfter}),
             (QStringList{"Hello ", "World", ""}));
    // With no sender the prefix must be empty, not a lone ": ".
    hit.senderName.clear();
    QCOMPARE(SearchResultRow::fromHit(hit, heapText("world"), Timestamp()).senderPrefix, QString());
}

void TestSearchResults::messagesComeFromTheStoreNewestFirst()
{
    StoreScope scope;
    QList<MessageModel> stored;
    // Odd numbers go to g1 and even ones to "gone", a chat that is not in the list passed to the
    // search. Each message is one second newer than the one before, so 59 is the newest match.
    for (int i = 0; i < 60; ++i)
        stored.append(message(QString::number(i), i % 2 ? "g1" : "gone", heapText("hello ") + QString::number(i),
                              1'000'000 + i * 1000));
    // Newer than all the others but without the word, so a search that merely took the newest rows
    // would put it first.
    stored.append(message("other", "g1", heapText("bye"), 5'000'000));
    QVERIFY(scope.isar->messageModels().putAll(stored));

    ChatItem first = chat("g1", heapText("Old name"), ChatItemType::Private);
    ChatItem later = chat("g1", heapText("Team"), ChatItemType::Group);
    later.avatar = heapText("https://a/t.png");
    const QList<MessageSearchHit> hits = message_search::searchLocalMessages(heapText("HELLO"), {first, later});

    QCOMPARE(hits.size(), message_search::kLimit);
    QCOMPARE(hits.first().messageId, u"59"_qs); // newest first
    // Sixty messages match, and 59 down to 10 is 50 of them. This ties the test to a kLimit of 50,
    // so a change to that constant needs another id here.
    QCOMPARE(hits.last().messageId, u"10"_qs);
    const MessageSearchHit &inList = hits.first();
    QCOMPARE(inList.chatUuid, u"g1"_qs);
    QCOMPARE(inList.chatName, u"Team"_qs); // the later row of an id wins
    QCOMPARE(inList.chatAvatar, u"https://a/t.png"_qs);
    QCOMPARE(inList.chatType, ChatItemType::Group);
    QCOMPARE(inList.text, u"hello 59"_qs);
    QCOMPARE(inList.senderName, u"Bob"_qs);
    QCOMPARE(inList.createdAt, Timestamp::fromMsSinceEpoch(1'059'000));
    // Message 58, from "gone". A hit whose chat isn't in the list is still returned, with its chat
    // id, an empty name and avatar, and the Private type.
    const MessageSearchHit &notInList = hits.at(1);
    QCOMPARE(notInList.chatUuid, u"gone"_qs);
    QCOMPARE(notInList.chatName, QString());
    QCOMPARE(notInList.chatAvatar, QString());
    QCOMPARE(notInList.chatType, ChatItemType::Private);
}

void TestSearchResults::hitsAreTheNewestWhereverTheyLie_data()
{
    // Ranks by age (0 the newest) of the messages that hold the word among 2,100 stored; the
    // search looks among the newest rows first, then through all of them.
    QTest::addColumn<QList<int>>("ranks");
    const auto range = [](int from, int to) {
        QList<int> ranks;
        for (int rank = from; rank <= to; ++rank)
            ranks.append(rank);
        return ranks;
    };
    QTest::newRow("more than enough among the newest") << range(0, 59) + range(2050, 2060);
    // 110 messages hold the word, so the answer is m0 to m9 and then m2000 to m2039. Stopping
    // after the newest rows would give only the first ten.
    QTest::newRow("a few among the newest, the rest older") << range(0, 9) + range(2000, 2099);
    QTest::newRow("all of them older") << range(2001, 2010);
    // Expects m1980 to m2029: going on from the newest rows to all of them must neither repeat a
    // hit nor skip one at the join.
    QTest::newRow("across the edge of the newest rows") << range(1980, 2039);
    QTest::newRow("the oldest message alone") << QList<int>{2099};
}

void TestSearchResults::hitsAreTheNewestWhereverTheyLie()
{
    QFETCH(QList<int>, ranks);
    StoreScope scope;
    QList<MessageModel> stored;
    // Written out of age order, as messages arrive.
    for (int i = 0; i < 2100; ++i) {
        // 11 and 2100 share no factor, so i * 11 modulo 2100 takes each rank from 0 to 2099
        // exactly once, in mixed order: 0, 11, 22 and so on, with rank 1 only at i = 191. Another
        // row count needs a multiplier that still has this property.
        const int rank = (i * 11) % 2100;
        const QString text = ranks.contains(rank) ? heapText("a NEEDLE here") : heapText("filler");
        // A higher rank is older: rank 0 gets 9,000,000 ms and rank 2099 gets 6,901,000.
        stored.append(message(QStringLiteral("m%1").arg(rank), "g1", text, 9'000'000 - qint64(rank) * 1000));
    }
    QVERIFY(scope.isar->messageModels().putAll(stored));

    // Ascending rank is newest first, the order in which hits must come. mid() below gives fewer
    // than kLimit when fewer ranks exist, so the row with ten older messages expects just ten.
    std::sort(ranks.begin(), ranks.end());
    QStringList expected;
    for (int rank : std::as_const(ranks).mid(0, message_search::kLimit))
        expected.append(QStringLiteral("m%1").arg(rank));
    QStringList found;
    for (const MessageSearchHit &hit : message_search::searchLocalMessages(heapText("needle"), {}))
        found.append(hit.messageId);
    QCOMPARE(found, expected);
}

void TestSearchResults::messageQueryTakesTheTextLiterally_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("found");

    // Taken as a wildcard, the percent sign would also find "1000 sure", and the underscore in the
    // next row would also find "axb". The stored texts include both near misses.
    QTest::newRow("percent") << "100%" << QStringList{"pct"};
    QTest::newRow("underscore") << "a_b" << QStringList{"underscore"};
    QTest::newRow("quote") << "it's" << QStringList{"quote"};
    // Case is ignored beyond ASCII too: ÉTÉ has to find "été", as the Greek row below has to find
    // capitals.
    QTest::newRow("upper-case query") << u"ÉTÉ"_qs << QStringList{"accent"};
    // The order follows the stored times, not the order of writing: 5000, 4000, 3000, 800, 600.
    QTest::newRow("blank") << " " << QStringList{"quote", "pct", "plain", "emoji", "mixed"};
    QTest::newRow("latin among chinese, other case") << "meeting" << QStringList{"mixed"};
    QTest::newRow("across chinese and latin") << u"天 m"_qs << QStringList{"mixed"};
    QTest::newRow("greek, other case") << u"σοφία"_qs << QStringList{"greek"};
    QTest::newRow("beyond the basic plane") << u"😀 p"_qs << QStringList{"emoji"};
    // One character longer than the stored text, which matches up to its end, so a partial match
    // must not count.
    QTest::newRow("longer than the text") << u"明天 MEETING 见面"_qs << QStringList{};
}

void TestSearchResults::messageQueryTakesTheTextLiterally()
{
    QFETCH(QString, query);
    QFETCH(QStringList, found);

    StoreScope scope;
    QVERIFY(scope.isar->messageModels().putAll({
        message("pct", "c", heapText("100% sure"), 4000),
        message("plain", "c", heapText("1000 sure"), 3000),
        message("underscore", "c", heapText("a_b"), 2000),
        message("near", "c", heapText("axb"), 1000),
        message("quote", "c", heapText("it's fine"), 5000),
        message("accent", "c", heapText("été"), 500),
        message("mixed", "c", heapText("明天 MEETING 见"), 600),
        message("greek", "c", heapText("ΣΟΦΊΑ"), 700),
        message("emoji", "c", heapText("😀 Party"), 800),
    }));
    QStringList ids;
    for (const MessageSearchHit &hit : message_search::searchLocalMessages(query, {}))
        ids.append(hit.messageId);
    QCOMPARE(ids, found);
}

void TestSearchResults::noStoreGivesNoHits()
{
    // Resets the service itself, so the result doesn't hang on which test ran before. Without a
    // store the search must return an empty list, not fail.
    IsarService::instance().resetForTesting();
    QVERIFY(message_search::searchLocalMessages(heapText("hello"), {}).isEmpty());
}

// Runs on a QCoreApplication without a GUI, so tests added here can't create windows or items that
// need one.
QTEST_GUILESS_MAIN(TestSearchResults)
#include "tst_search_results.moc"
