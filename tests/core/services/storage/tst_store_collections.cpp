/*
 * Checks the chat, message and user collections of the local store through its query interface, on
 * a real SQLite store in a temporary folder. Every test function and every data row gets a store
 * of its own from init(), so no rows carry over. Most tests write through put or putAll and read
 * back through filter, sort and limit. Some plant values with raw SQL on the store's own
 * connection, because the writers would never produce them. The later tests deal with
 * transactions: what is rolled back, what is visible inside, and that the store works on
 * afterwards.
 */
#include <limits>
#include <stdexcept>

#include <QTest>

#include "core/services/storage/isar.h"
#include "core/utils/timestamp.h"
#include "store_test_support.h"
#include "support/manual_scheduler.h"

using namespace lanmere;
using lanmere::testing::runSql;
using lanmere::testing::scalar;
using lanmere::testing::TempStore;

namespace {

// Microseconds since the epoch, and negative values lie before it. Small numbers such as 1 or 42
// keep the order of test rows easy to see.
Timestamp at(std::int64_t us)
{
    return Timestamp::fromUsSinceEpoch(us);
}

// Without a time the chat has no last message at all, which is not the same as a time of zero.
ChatModel chat(const QString &id, std::optional<Timestamp> lastMessageTime = std::nullopt)
{
    ChatModel row;
    row.id = id;
    row.name = QStringLiteral("name of ") + id;
    row.lastMessageTime = lastMessageTime;
    return row;
}

MessageModel message(const QString &id, const QString &chatId, std::int64_t createdUs, const QString &content = {})
{
    MessageModel row;
    row.id = id;
    row.chatId = chatId;
    row.senderId = QStringLiteral("u1");
    row.senderName = QStringLiteral("Ann");
    // A null string, the default argument, is replaced by a text made from the id. An empty string
    // that is not null is kept as it is.
    row.content = content.isNull() ? QStringLiteral("text ") + id : content;
    row.createdAt = at(createdUs);
    return row;
}

UserModel user(const QString &id, bool isContact)
{
    UserModel row;
    row.id = id;
    row.username = QStringLiteral("user_") + id;
    row.isContact = isContact;
    return row;
}

// Keeps the order of the rows, so a comparison with a fixed list also checks the sorting.
QStringList ids(const auto &rows)
{
    QStringList result;
    for (const auto &row : rows)
        result.append(row.id);
    return result;
}

} // namespace

class StoreCollectionsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before and cleanup() after each test function, and for data-driven
    // tests around each row.
    void init()
    {
        m_store = std::make_unique<TempStore>();
        // TempStore leaves the pointer null when the folder or the store could not be created.
        // Checking it here lets isar() dereference it without asking again.
        QVERIFY(m_store->isar);
    }
    // The store is declared after the folder in TempStore and so is destroyed first, which closes
    // the database before its files are removed.
    void cleanup() { m_store.reset(); }

    void chatRoundTripKeepsEveryField()
    {
        ChatModel row;
        row.id = QStringLiteral("c1");
        row.type = ChatType::Channel;
        row.name = QStringLiteral("频道");
        row.avatar = QStringLiteral("https://x/a.png");
        row.lastMessage = QString(); // present but empty: not the same as absent
        row.lastMessageType = MessageType::Call;
        row.lastMessageSender = QStringLiteral("Bob");
        // The last three digits, 456, are single microseconds. They would be lost if the time were
        // stored in milliseconds.
        row.lastMessageTime = at(1'700'000'000'123'456);
        row.unreadCount = 7;
        row.isMuted = true;
        row.isPinned = true;
        row.isArchived = true;
        row.draft = std::nullopt;
        row.memberCount = 12;
        row.peerUserId = QStringLiteral("p");
        row.premiumType = QStringLiteral("gold");
        row.createdAt = at(-5); // before the epoch
        row.updatedAt = at(1);
        QVERIFY(isar().chatModels().put(row));

        const auto stored = isar().chatModels().where().findFirst();
        QVERIFY(stored);
        QVERIFY(*stored == row);
        QVERIFY(stored->lastMessage.has_value());
        // Absent and empty text must stay apart on the way back: lastMessage is there and empty,
        // while draft is not there.
        QVERIFY(stored->lastMessage->isEmpty());
        QVERIFY(!stored->draft.has_value());
        // Looks at the columns themselves and not at what the reader makes of them. The empty text
        // must be stored as text and the absent draft as NULL, so the two type names join to
        // textnull.
        QCOMPARE(scalar(isar(), QStringLiteral("SELECT typeof(lastMessage) || typeof(draft) FROM ChatModel")).toString(),
                 QStringLiteral("textnull"));
    }

    void messageRoundTripKeepsEveryField()
    {
        MessageModel row = message(QStringLiteral("m1"), QStringLiteral("c1"), 42);
        row.senderAvatar = QStringLiteral("a");
        row.senderNicknameColor = QStringLiteral("#ff0000");
        row.senderEmojiAvatar = QStringLiteral("🙂");
        row.type = MsgType::Transfer;
        row.seq = 99;
        row.remoteUrl = QStringLiteral("r");
        row.thumbnail = QStringLiteral("t");
        row.mediaWidth = 640;
        row.mediaHeight = 0; // zero is a value, not absence
        // The largest 64-bit value shows that sizes are not narrowed or passed through a
        // floating-point number on their way.
        row.mediaSize = std::numeric_limits<std::int64_t>::max();
        row.mediaDuration = 3;
        row.fileName = QStringLiteral("f.pdf");
        row.isOutgoing = false;
        row.status = MsgStatus::Failed;
        row.isRead = true;
        row.replyToId = QStringLiteral("m0");
        row.replyToPreview = QStringLiteral("quote");
        row.reactions = QStringLiteral("[]");
        row.contactUserId = QStringLiteral("cu");
        row.contactName = QStringLiteral("cn");
        row.contactAvatar = QStringLiteral("ca");
        row.contactUsername = QStringLiteral("cun");
        row.editedAt = at(43);
        row.isDeleted = true;
        row.burnAfterRead = true;
        row.burnAfterSeconds = 30;
        QVERIFY(isar().messageModels().put(row));

        const auto stored = isar().messageModels().filter().idEqualTo(QStringLiteral("m1")).findFirst();
        QVERIFY(stored);
        // Compares whole records, so a field that the writer and the reader treat differently is
        // noticed without a line of its own.
        QVERIFY(*stored == row);

        // A row written without media values, reactions or edit time reads them back absent.
        const MessageModel plain = message(QStringLiteral("m2"), QStringLiteral("c1"), 1);
        QVERIFY(isar().messageModels().put(plain));
        const auto back = isar().messageModels().filter().idEqualTo(QStringLiteral("m2")).findFirst();
        QVERIFY(back);
        // The counterpart of the zero height above: optional fields never set must come back
        // without a value, not as 0 or as empty text.
        QVERIFY(!back->editedAt && !back->reactions && !back->mediaWidth && !back->mediaSize && !back->localPath);
        QVERIFY(*back == plain);
    }

    void userRoundTripKeepsEveryField()
    {
        UserModel row = user(QStringLiteral("u1"), true);
        row.username = QString(); // a contact without a username is stored with an empty one
        row.nickname = QStringLiteral("Ann");
        row.phone = QStringLiteral("+86 138");
        row.avatar = QStringLiteral("a");
        row.bio = QStringLiteral("b");
        row.nicknameColor = QStringLiteral("c");
        row.emojiAvatar = QStringLiteral("e");
        row.premiumType = QStringLiteral("p");
        row.isOnline = true;
        row.lastSeen = at(5);
        row.isBlocked = true;
        QVERIFY(isar().userModels().put(row));
        const auto stored = isar().userModels().where().findFirst();
        QVERIFY(stored);
        QVERIFY(*stored == row);
        // The empty username is stored as text, not as NULL.
        QCOMPARE(scalar(isar(), QStringLiteral("SELECT typeof(username) FROM UserModel")).toString(), QStringLiteral("text"));
    }

    void storingTheSameIdReplacesTheRow()
    {
        ChatModel first = chat(QStringLiteral("c1"));
        ChatModel second = chat(QStringLiteral("c1"));
        second.name = QStringLiteral("second");
        QVERIFY(isar().chatModels().put(first));
        // Ids differ by case, so C1 is a second chat and does not replace c1. The filter for c1
        // finds one row, and the table holds two.
        QVERIFY(isar().chatModels().putAll({second, chat(QStringLiteral("C1"))}));
        const auto chats = isar().chatModels().filter().idEqualTo(QStringLiteral("c1")).findAll();
        QCOMPARE(chats.size(), 1);
        QCOMPARE(chats.first().name, QStringLiteral("second"));
        QCOMPARE(isar().chatModels().where().findAll().size(), 2);

        QVERIFY(isar().messageModels().put(message(QStringLiteral("m"), QStringLiteral("c1"), 1, QStringLiteral("old"))));
        QVERIFY(isar().messageModels().put(message(QStringLiteral("m"), QStringLiteral("c1"), 1, QStringLiteral("new"))));
        const auto messages = isar().messageModels().where().findAll();
        QCOMPARE(messages.size(), 1);
        // put() replaces the whole row: the newer content is there, and no second message appears
        // beside it.
        QCOMPARE(messages.first().content, QStringLiteral("new"));

        QVERIFY(isar().userModels().put(user(QStringLiteral("u"), true)));
        QVERIFY(isar().userModels().put(user(QStringLiteral("u"), false)));
        const auto users = isar().userModels().where().findAll();
        QCOMPARE(users.size(), 1);
        // A user stored again as a non-contact loses the contact mark. The old value is not merged
        // in.
        QVERIFY(!users.first().isContact);
    }

    void localIdRowStaysUntilRewritten()
    {
        // Storing under the server id leaves the row of the local id; the rewrite deletes it first.
        auto messages = isar().messageModels();
        // The two ids stand for the same message before and after the server has answered. The
        // store knows no link between them, hence two rows.
        QVERIFY(messages.put(message(QStringLiteral("local-uuid"), QStringLiteral("c"), 1)));
        QVERIFY(messages.put(message(QStringLiteral("server-9"), QStringLiteral("c"), 1)));
        QCOMPARE(messages.where().findAll().size(), 2);
        // Deleting and storing in one transaction means that a reader never finds the message
        // twice or not at all.
        QVERIFY(isar().writeTxn([&] {
            messages.filter().idEqualTo(QStringLiteral("local-uuid")).deleteAll();
            messages.put(message(QStringLiteral("server-9"), QStringLiteral("c"), 1));
        }));
        QCOMPARE(ids(messages.where().findAll()), QStringList{QStringLiteral("server-9")});
    }

    void unknownEnumBytesReadAsFallback_data()
    {
        // Stored: chat type group, last message location, message image, status read.
        QTest::addColumn<QString>("update");
        // The four expected values are given for every row, although the update changes one or two
        // of them. The others show that the untouched columns keep what was stored.
        QTest::addColumn<ChatType>("chatType");
        QTest::addColumn<MessageType>("lastMessageType");
        QTest::addColumn<MsgType>("messageType");
        QTest::addColumn<MsgStatus>("status");
        QTest::newRow("MsgType 15") << QStringLiteral("UPDATE MessageModel SET type = 15") << ChatType::Group
                                    << MessageType::Location << MsgType::Text << MsgStatus::Read;
        // The fallbacks are Text for a message type and Sending for a status. Here the type is
        // untouched and stays Image.
        QTest::newRow("MsgStatus 9") << QStringLiteral("UPDATE MessageModel SET status = 9") << ChatType::Group
                                     << MessageType::Location << MsgType::Image << MsgStatus::Sending;
        QTest::newRow("negative bytes") << QStringLiteral("UPDATE MessageModel SET type = -1, status = -1")
                                        << ChatType::Group << MessageType::Location << MsgType::Text << MsgStatus::Sending;
        // The upper edge: type 14 and status 4 are still known members, whereas type 15 in the
        // first row is not.
        QTest::newRow("last members are valid") << QStringLiteral("UPDATE MessageModel SET type = 14, status = 4")
                                                << ChatType::Group << MessageType::Location << MsgType::Transfer
                                                << MsgStatus::Failed;
        QTest::newRow("ChatType 3") << QStringLiteral("UPDATE ChatModel SET type = 3") << ChatType::Private
                                    << MessageType::Location << MsgType::Image << MsgStatus::Read;
        QTest::newRow("MessageType 11") << QStringLiteral("UPDATE ChatModel SET lastMessageType = 11") << ChatType::Group
                                        << MessageType::Text << MsgType::Image << MsgStatus::Read;
        // NULL is treated like an unknown number: the chat reads as Private and its last message
        // as Text.
        QTest::newRow("missing bytes") << QStringLiteral("UPDATE ChatModel SET type = NULL, lastMessageType = NULL")
                                       << ChatType::Private << MessageType::Text << MsgType::Image << MsgStatus::Read;
    }
    void unknownEnumBytesReadAsFallback()
    {
        QFETCH(QString, update);
        QFETCH(ChatType, chatType);
        QFETCH(MessageType, lastMessageType);
        QFETCH(MsgType, messageType);
        QFETCH(MsgStatus, status);
        ChatModel c = chat(QStringLiteral("c"));
        // The planted values all differ from the fallbacks: Group is not Private, Location and
        // Image are not Text, and Read is not Sending. A column that falls back can thus be told
        // from one that was left alone.
        c.type = ChatType::Group;
        c.lastMessageType = MessageType::Location;
        MessageModel m = message(QStringLiteral("m"), QStringLiteral("c"), 1);
        m.type = MsgType::Image;
        m.status = MsgStatus::Read;
        QVERIFY(isar().chatModels().put(c));
        QVERIFY(isar().messageModels().put(m));
        // The updates have no WHERE clause. Each table holds a single row here, so they hit
        // exactly the one that is read below.
        QVERIFY(runSql(isar(), update));

        const ChatModel readChat = *isar().chatModels().where().findFirst();
        const MessageModel readMessage = *isar().messageModels().where().findFirst();
        QCOMPARE(readChat.type, chatType);
        QCOMPARE(readChat.lastMessageType, lastMessageType);
        QCOMPARE(readMessage.type, messageType);
        QCOMPARE(readMessage.status, status);
    }

    void missingRequiredValuesReadAsDefaults()
    {
        // Complete rows are written first and then emptied in SQL, because the writers always fill
        // these columns.
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("c"))));
        QVERIFY(isar().messageModels().put(message(QStringLiteral("m"), QStringLiteral("c"), 7)));
        QVERIFY(isar().userModels().put(user(QStringLiteral("u"), true)));
        // Rows as a store written before these columns existed would hold them.
        QVERIFY(runSql(isar(), QStringLiteral("UPDATE ChatModel SET name = NULL, unreadCount = NULL, createdAt = NULL, isPinned = NULL")));
        QVERIFY(runSql(isar(), QStringLiteral("UPDATE MessageModel SET content = NULL, seq = NULL, burnAfterSeconds = NULL, createdAt = NULL, isOutgoing = NULL")));
        QVERIFY(runSql(isar(), QStringLiteral("UPDATE UserModel SET username = NULL, updatedAt = NULL")));

        const ChatModel c = *isar().chatModels().where().findFirst();
        QVERIFY(c.name.isEmpty());
        // A missing number reads as the lowest 64-bit value and not as 0. Code that adds up or
        // displays such a count must be prepared for it.
        QCOMPARE(c.unreadCount, std::numeric_limits<std::int64_t>::min());
        // A missing time reads as a default-constructed Timestamp, not as the current time that a
        // new record would take.
        QCOMPARE(c.createdAt, Timestamp());
        QVERIFY(!c.isPinned);
        const MessageModel m = *isar().messageModels().where().findFirst();
        QVERIFY(m.content.isEmpty());
        QCOMPARE(m.seq, std::numeric_limits<std::int64_t>::min());
        QCOMPARE(m.burnAfterSeconds, std::numeric_limits<std::int64_t>::min());
        QCOMPARE(m.createdAt, Timestamp());
        // A missing flag reads as false, even for isOutgoing, which is true in a newly made
        // record.
        QVERIFY(!m.isOutgoing);
        const UserModel u = *isar().userModels().where().findFirst();
        QVERIFY(u.username.isEmpty());
        QCOMPARE(u.updatedAt, Timestamp());
    }

    void chatsWithoutLastMessageTimeComeLast()
    {
        // The old chat lies before the epoch on purpose. If an absent time were taken as 0, the
        // chat without one would rank above it at -100.
        QVERIFY(isar().chatModels().putAll({chat(QStringLiteral("none")), chat(QStringLiteral("old"), at(-100)),
                                            chat(QStringLiteral("new"), at(300)), chat(QStringLiteral("mid"), at(200))}));
        QCOMPARE(ids(isar().chatModels().where().sortByLastMessageTimeDesc().findAll()),
                 (QStringList{QStringLiteral("new"), QStringLiteral("mid"), QStringLiteral("old"), QStringLiteral("none")}));
        // The limit applies after sorting: the two newest chats remain, not the first two that
        // were stored.
        QCOMPARE(ids(isar().chatModels().where().sortByLastMessageTimeDesc().limit(2).findAll()),
                 (QStringList{QStringLiteral("new"), QStringLiteral("mid")}));
    }

    void idMatchingIsCaseSensitive()
    {
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("Chat-A"))));
        QVERIFY(isar().messageModels().put(message(QStringLiteral("Msg-1"), QStringLiteral("Chat-A"), 1)));
        QVERIFY(!isar().chatModels().filter().idEqualTo(QStringLiteral("chat-a")).findFirst());
        QVERIFY(isar().chatModels().filter().idEqualTo(QStringLiteral("Chat-A")).findFirst());
        QVERIFY(isar().messageModels().filter().chatIdEqualTo(QStringLiteral("chat-a")).findAll().isEmpty());
        // where() and filter() offer the same id condition, and both must respect case.
        QVERIFY(isar().messageModels().where().idEqualTo(QStringLiteral("msg-1")).findAll().isEmpty());
        // The result says that the statement worked, not that it found something. No row matches
        // here, the answer is still true, and the chat stays.
        QVERIFY(isar().chatModels().filter().idEqualTo(QStringLiteral("chat-a")).deleteAll());
        QCOMPARE(isar().chatModels().where().findAll().size(), 1);
    }

    void pagesNewestFirstPerChat()
    {
        QList<MessageModel> rows;
        // Even and odd numbers go to two chats of 60 messages each, with the creation time equal
        // to the number. Rows of both chats alternate, so a page that ignored the chat would
        // contain the wrong ones.
        for (int i = 0; i < 120; ++i)
            rows.append(message(QStringLiteral("m%1").arg(i), i % 2 ? QStringLiteral("odd") : QStringLiteral("even"), i));
        QVERIFY(isar().messageModels().putAll(rows));
        const auto page = isar().messageModels().filter().chatIdEqualTo(QStringLiteral("even")).sortByCreatedAtDesc().limit(50).findAll();
        QCOMPARE(page.size(), 50);
        // The even chat ends at m118. Fifty rows in steps of two reach down to 118 - 49 * 2 = 20,
        // hence m20 as the last one.
        QCOMPARE(page.first().id, QStringLiteral("m118"));
        QCOMPARE(page.last().id, QStringLiteral("m20"));
        for (const MessageModel &row : page)
            QCOMPARE(row.chatId, QStringLiteral("even"));
    }

    void highestSeqOfAChat()
    {
        auto messages = isar().messageModels();
        // A chat without messages gives no row, so a caller must handle the empty result before
        // reading the sequence number.
        QVERIFY(!messages.filter().chatIdEqualTo(QStringLiteral("c")).sortBySeqDesc().findFirst());
        // Message a is the later one by time but has the lower sequence number, 5 against 17.
        // Sorting by time would pick the wrong row.
        MessageModel a = message(QStringLiteral("a"), QStringLiteral("c"), 3);
        a.seq = 5;
        MessageModel b = message(QStringLiteral("b"), QStringLiteral("c"), 1);
        b.seq = 17;
        MessageModel other = message(QStringLiteral("x"), QStringLiteral("d"), 1);
        // The highest number of all belongs to another chat and must not show through.
        other.seq = 100;
        QVERIFY(messages.putAll({a, b, other}));
        QCOMPARE(messages.filter().chatIdEqualTo(QStringLiteral("c")).sortBySeqDesc().findFirst()->seq, 17);
    }

    // The search ignores case in scripts beyond ASCII and takes the needle literally. The rows
    // cover the characters with a meaning in LIKE patterns, SQL text in the needle, and letters
    // whose case folding crosses alphabets or blocks.
    void contentContains_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("found");
        QTest::newRow("capitals find small letters mid-sentence") << "we meet at the station today" << "STATION" << true;
        QTest::newRow("absent word") << "hello" << "world" << false;
        // In a LIKE pattern the percent sign would stand for any text. The next row proves the
        // reverse: a lone percent sign does not match a text without one.
        QTest::newRow("percent is literal") << "100% sure" << "0%" << true;
        QTest::newRow("percent is no wildcard") << "abc" << "%" << false;
        QTest::newRow("underscore is literal") << "snake_case" << "e_c" << true;
        QTest::newRow("underscore is no wildcard") << "abc" << "a_c" << false;
        // Put into the statement as text, this needle would end the string and match every row. As
        // a bound value it is simply not found.
        QTest::newRow("quote and comment stay text") << "it's" << "' OR 1=1 --" << false;
        QTest::newRow("German") << "Grüße aus KÖLN" << "köln" << true;
        QTest::newRow("Cyrillic") << "Привет, МИР" << "мир" << true;
        // A capital sigma lowers to the ordinary small form, but the needle ends in the final
        // form. Both have to fold to the same letter, so lowering alone would not match.
        QTest::newRow("Greek final sigma") << "ΟΔΟΣ" << "οδος" << true;
        // U+212A looks like a K but lies outside ASCII. Unicode folds it to the plain k, so a
        // shortcut for ASCII needles must not rule out such content.
        QTest::newRow("Kelvin sign folds to k") << "5 \u212A" << "k" << true;
        QTest::newRow("ASCII text, other-script needle") << "privet" << "п" << false;
        QTest::newRow("Chinese") << "今天你好世界" << "世界" << true;
        QTest::newRow("Chinese absent") << "今天你好世界" << "明天" << false;
        QTest::newRow("Chinese and capitals") << "明天 MEET 在北京" << "meet 在北京" << true;
        QTest::newRow("Latin word among Chinese") << "我们 WORLD" << "world" << true;
        QTest::newRow("Kelvin sign among Chinese") << "温度 5 \u212A" << "5 k" << true;
        // U+017F, the long s, folds to the plain s. With the Kelvin sign it is a case where an
        // ASCII needle matches a letter outside ASCII.
        QTest::newRow("long s among Chinese") << "中文 \u017Ftation" << "station" << true;
        QTest::newRow("Kelvin sign, other letters") << "温度 \u212A" << "m" << false;
        QTest::newRow("accented capitals among Chinese") << "中文 ÉCOLE" << "école" << true;
        // Full-width letters have case pairs of their own, and the needle here is full-width as
        // well. The row says nothing about matching them to ordinary letters.
        QTest::newRow("full-width capitals") << "中文 ＡＢＣ" << "ａｂｃ" << true;
        QTest::newRow("Chinese needle, Greek capitals") << "中文 ΣΟΦΙΑ" << "中文 σοφια" << true;
        QTest::newRow("emoji") << "ok 👍 thanks" << "👍" << true;
        QTest::newRow("empty needle matches all") << "anything" << "" << true;
    }
    void contentContains()
    {
        QFETCH(QString, content);
        QFETCH(QString, needle);
        QFETCH(bool, found);
        QVERIFY(isar().messageModels().put(message(QStringLiteral("m"), QStringLiteral("c"), 1, content)));
        // A second row that contains none of the needles. It reveals a search that returns
        // everything, which a check of the first row alone would miss.
        QVERIFY(isar().messageModels().put(message(QStringLiteral("other"), QStringLiteral("c"), 2, QStringLiteral("zzz"))));
        const auto rows = isar().messageModels().filter().contentContains(needle).findAll();
        QCOMPARE(ids(rows).contains(QStringLiteral("m")), found);
        // The empty needle is contained in any text, so in that one case both rows are expected.
        QCOMPARE(ids(rows).contains(QStringLiteral("other")), needle.isEmpty());
    }

    void searchIsNewestFirstAndLimited()
    {
        QList<MessageModel> rows;
        // Odd numbers get the lunch text, which gives 40 hits out of 80. They are spread over
        // three chats, because the search is not tied to one.
        for (int i = 0; i < 80; ++i)
            rows.append(message(QStringLiteral("m%1").arg(i), QStringLiteral("c%1").arg(i % 3), i,
                                i % 2 ? QStringLiteral("Lunch at noon") : QStringLiteral("dinner")));
        QVERIFY(isar().messageModels().putAll(rows));
        const auto hits = isar().messageModels().filter().contentContains(QStringLiteral("LUNCH")).sortByCreatedAtDesc().limit(50).findAll();
        // All 40 hits fit under the limit of 50, so none may be cut off. The newest odd number is
        // 79.
        QCOMPARE(hits.size(), 40);
        QCOMPARE(hits.first().id, QStringLiteral("m79"));
        // The needle is bound once per statement; a second search with another needle sees it.
        QCOMPARE(isar().messageModels().filter().contentContains(QStringLiteral("DINNER")).findAll().size(), 40);
    }

    void contactsQuery()
    {
        QVERIFY(isar().userModels().putAll({user(QStringLiteral("a"), true), user(QStringLiteral("b"), false),
                                            user(QStringLiteral("c"), true)}));
        // Without a sort the rows come in key order, as in the store they replace.
        QStringList contacts = ids(isar().userModels().filter().isContactEqualTo().findAll());
        // Sorted here so that the comparison does not depend on the order in which the store
        // returns the rows.
        contacts.sort();
        QCOMPARE(contacts, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        // The contact refresh: drop the contacts, store the new ones; a non-contact stays.
        QVERIFY(isar().writeTxn([&] {
            // Removes a and c together and stores d. Since both happen in one transaction, a
            // failure in between would leave the old contacts in place.
            isar().userModels().filter().isContactEqualTo().deleteAll();
            isar().userModels().putAll({user(QStringLiteral("d"), true)});
        }));
        QStringList left = ids(isar().userModels().where().findAll());
        left.sort();
        QCOMPARE(left, (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    }

    void failedWriteRollsBackTheTransaction()
    {
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("kept"))));
        // The return value is the one sign of failure here: the body ignores its own results and
        // ends normally.
        const bool committed = isar().writeTxn([&] {
            isar().chatModels().filter().idEqualTo(QStringLiteral("kept")).deleteAll();
            isar().chatModels().put(chat(QStringLiteral("new")));
            // A failing statement whose result the body ignores.
            isar().connection().execute(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
        });
        // A failed statement is remembered by the transaction even if the body does not look at
        // it. Without that, the delete and the new chat would be committed as if nothing had
        // happened.
        QVERIFY(!committed);
        // Both earlier steps are undone: the deleted chat is back and the new one is gone.
        QCOMPARE(ids(isar().chatModels().where().findAll()), QStringList{QStringLiteral("kept")});
        // The store goes on working after a rollback.
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("after"))));
        // The kept chat and the one just stored. A transaction left open or a lasting failure mark
        // would show up here.
        QCOMPARE(isar().chatModels().where().findAll().size(), 2);
    }

    void exceptionInTransactionRollsBack()
    {
        // The exception reaches the caller after the rollback. It is not swallowed and turned into
        // a false result.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, isar().writeTxn([&] {
            isar().chatModels().put(chat(QStringLiteral("lost")));
            throw std::runtime_error("body failed");
        }));
        QVERIFY(isar().chatModels().where().findAll().isEmpty());
        // A new transaction can begin straight away, so the one that was interrupted was properly
        // closed.
        QVERIFY(isar().writeTxn([&] { isar().chatModels().put(chat(QStringLiteral("ok"))); }));
        QCOMPARE(isar().chatModels().where().findAll().size(), 1);
    }

    void readsInsideATransactionSeeItsWrites()
    {
        QVERIFY(isar().writeTxn([&] {
            isar().chatModels().put(chat(QStringLiteral("a")));
            const auto found = isar().chatModels().filter().idEqualTo(QStringLiteral("a")).findFirst();
            // Inside the lambda a failing QVERIFY leaves just the body. The test is still marked
            // as failed.
            QVERIFY(found);
            ChatModel changed = *found;
            changed.unreadCount = 3;
            isar().chatModels().put(changed);
        }));
        // The second put replaced the row written in the same transaction, so the count read after
        // the commit is 3.
        QCOMPARE(isar().chatModels().where().findFirst()->unreadCount, 3);
    }

    void clearEmptiesEveryCollectionAtOnce()
    {
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("c"))));
        QVERIFY(isar().messageModels().put(message(QStringLiteral("m"), QStringLiteral("c"), 1)));
        QVERIFY(isar().userModels().put(user(QStringLiteral("u"), true)));

        // When the last collection cannot be cleared, none is.
        QVERIFY(runSql(isar(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON UserModel BEGIN SELECT RAISE(ABORT, 'no'); END")));
        // The trigger aborts the delete on the user table. clear() must report this and undo the
        // deletes that did succeed, so messages and chats are checked as well.
        QVERIFY(!isar().clear());
        QCOMPARE(isar().messageModels().where().findAll().size(), 1);
        QCOMPARE(isar().chatModels().where().findAll().size(), 1);
        // A TEMP trigger belongs to the connection that made it, so creating and dropping it both
        // go through the store's own connection.
        QVERIFY(runSql(isar(), QStringLiteral("DROP TRIGGER refuse")));

        QVERIFY(isar().clear());
        QVERIFY(isar().messageModels().where().findAll().isEmpty());
        QVERIFY(isar().chatModels().where().findAll().isEmpty());
        QVERIFY(isar().userModels().where().findAll().isEmpty());
        // Still open: a later sign-in writes into the same store.
        QVERIFY(isar().chatModels().put(chat(QStringLiteral("again"))));
    }

    void newRecordsTakeTheCurrentTime()
    {
        lanmere::testing::ManualScheduler clock;
        // New records take their times from this clock, so it has to be set before the models are
        // constructed.
        clock.setNow(Scheduler::TimePoint(std::chrono::microseconds(1'234'567)));
        const MessageModel m;
        const ChatModel c;
        // All seven digits must match, so the time is taken in full microseconds.
        QCOMPARE(m.createdAt, at(1'234'567));
        QCOMPARE(c.updatedAt, at(1'234'567));
        // The other defaults describe a message the user is just writing: outgoing and not yet
        // confirmed.
        QCOMPARE(m.status, MsgStatus::Sending);
        QVERIFY(m.isOutgoing);
    }

private:
    // Dereferences without a check and relies on init() having verified the store. Usable inside
    // test functions only.
    Isar &isar() { return *m_store->isar; }
    std::unique_ptr<TempStore> m_store;
};

// No window or GUI application is needed, so the tests also run without a display.
QTEST_GUILESS_MAIN(StoreCollectionsTest)
#include "tst_store_collections.moc"
