/*
 * Pushes socket frames at a loaded chat list and checks what they change in the list, in the
 * stored rows, in the preferences and in the requests sent. The tests build an EventsFixture,
 * which loads the list before it connects, so the frames meet known items. New messages and edits
 * are awaited with QTRY macros, while other frames are checked as soon as push returns. Time comes
 * from the fixture's clock and stands still unless a test advances it, which is why exact
 * timestamps can be compared. The last test puts a MessageListModel on top of the list and follows
 * its row signals.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include "features/chat/message_list_fixture.h"
#include "features/chat/providers/message_list_model.h"
#include "features/wallet/providers/wallet_bubble_refresh_notifier.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// disposedListHoldsNoHandlers expects one handler for each of these names while the list lives and
// none after dispose. An event type that the list starts to handle has to be added here too, or a
// handler left behind for it would go unnoticed.
const QStringList kEventTypes{"new_message",    "message_revoked",      "read",          "read_receipt", "reaction",
                              "message_edited", "reconnected",          "chat_history_cleared", "message_burned"};

// A socket-connected list holding `held`, newest first.
struct EventsFixture : MessageListFixture
{
    // The order matters: the empty server page is set and the rows are stored before load(), so
    // the list fills from the store alone. The socket comes last, when the held items are in
    // place.
    explicit EventsFixture(const QList<MessageItem> &held = {})
    {
        answerList({});
        persistMessageItemsToIsarCache(held);
        load();
        // A QVERIFY here would return from the constructor alone and let the test run on without a
        // socket, hence the fatal exit.
        if (!connectSocket())
            qFatal("socket did not open");
    }

    bool pushMessage(boost::json::object message) { return push(frame("new_message", {{"message", message}})); }

    // Reads the store, not the list, so a test can tell a change that was written from one that is
    // merely shown. Tests that use -> on the result depend on the row being there.
    std::optional<MessageItem> storedRow(const char *id)
    {
        return message_list::storedMessageItem(heap(id));
    }
};

// Works on its own copy, so the item passed in keeps its type.
MessageItem withType(MessageItem item, MessageItemType type)
{
    item.type = type;
    return item;
}

} // namespace

// Qt Test runs the private slots in the order declared here, and a slot ending in _data supplies
// the rows for the slot of the same name. Each test builds its own fixture, so none relies on the
// list of the one before.
class TestMessageListEvents : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ownEchoReplacesTheOptimisticItem_data();
    void ownEchoReplacesTheOptimisticItem();
    void messageAlreadyHeldWithSeqChangesNothingButIsWritten();
    void reactionsAndReadReceipts();
    void recallRewritesTheStoredRow();
    void editsWithAndWithoutAMessage();
    void historyClearedEmptiesListStoreAndBurnState();
    void framesOfOtherChatsOrWrongKindsChangeNothing();
    void walletRefreshOnSystemTexts();
    void reconnectCatchesUp();
    void burnLockFromThisUser();
    void disposedListHoldsNoHandlers();
    void modelFollowsByDifferences();
};

// Each row sets up one local item L1 and one message from the server, then names the ids expected
// afterwards, newest first. A lone S1 means that the server's message took the place of L1; S1
// with L1 means that no match was found and both stay.
void TestMessageListEvents::ownEchoReplacesTheOptimisticItem_data()
{
    QTest::addColumn<int>("heldType");
    QTest::addColumn<int>("heldStatus");
    QTest::addColumn<int>("heldAgeSeconds");
    QTest::addColumn<int>("wireType");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<int>("serverAgeSeconds");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("ids");
    const int text = int(MessageItemType::Text);
    const int image = int(MessageItemType::Image);
    const int sending = int(MessageStatus::Sending);
    const int failed = int(MessageStatus::Failed);
    QTest::newRow("same id") << text << sending << 3 << 1 << "L1" << 0 << "hi" << QStringList{"L1"};
    QTest::newRow("text inside windows") << text << sending << 3 << 1 << "S1" << 0 << "hi" << QStringList{"S1"};
    // Held for 15 s and stamped 10 s ago by the server: the two times are 5 s apart, and both
    // items stay.
    QTest::newRow("text 15 s old") << text << sending << 15 << 1 << "S1" << 10 << "hi" << QStringList{"S1", "L1"};
    // Differs from the matching row in the server time alone: 9 s ago against a held item 3 s old
    // is a gap of 6 s instead of 3 s, which is enough to keep both.
    QTest::newRow("text 6 s from server") << text << sending << 3 << 1 << "S1" << 9 << "hi" << QStringList{"S1", "L1"};
    // Status is the sole difference from the matching text row: a failed text is not replaced,
    // while a failed image below is.
    QTest::newRow("failed text") << text << failed << 3 << 1 << "S1" << 0 << "hi" << QStringList{"S1", "L1"};
    QTest::newRow("image sending") << image << sending << 3 << 2 << "S1" << 0 << "hi" << QStringList{"S1"};
    QTest::newRow("image failed") << image << failed << 3 << 2 << "S1" << 0 << "hi" << QStringList{"S1"};
    const int redPacket = int(MessageItemType::RedPacket);
    const int sent = int(MessageStatus::Sent);
    // An hour of age and the status Sent do not matter here, because wallet items match by the id
    // inside their JSON. The blanks in " rp9 " are there to show that the ids are compared without
    // surrounding space.
    QTest::newRow("wallet at any age") << redPacket << sent << 3600 << 12 << "S1" << 0 << R"({"id":" rp9 "})"
                                       << QStringList{"S1"};
    // The server's body carries rp9, so this held rp8 finds no partner although the type and the
    // times equal those of the row above.
    QTest::newRow("other wallet") << redPacket << sent << 3600 << 12 << "S1" << 0 << R"({"id":"rp8"})"
                                  << QStringList{"S1", "L1"};
    // Text, status and times are those of the matching row; the wire type alone prevents a match,
    // here and in the next row.
    QTest::newRow("wire type 7") << text << sending << 3 << 7 << "S1" << 0 << "hi" << QStringList{"S1", "L1"};
    QTest::newRow("wire type 9") << text << sending << 3 << 9 << "S1" << 0 << "hi" << QStringList{"S1", "L1"};
}

// Builds the held item and the server's echo from the row's values, pushes the echo and compares
// both the list and the store. The echo comes from "alice", this user, with seq 12, while the held
// item has seq 0.
void TestMessageListEvents::ownEchoReplacesTheOptimisticItem()
{
    QFETCH(int, heldType);
    QFETCH(int, heldStatus);
    QFETCH(int, heldAgeSeconds);
    QFETCH(int, wireType);
    QFETCH(QString, msgId);
    QFETCH(int, serverAgeSeconds);
    QFETCH(QString, body);
    QFETCH(QStringList, ids);
    MessageItem held = withType(MessageListFixture::stored("L1", 0, std::chrono::seconds(heldAgeSeconds), MessageStatus(heldStatus)),
                                MessageItemType(heldType));
    held.content = body;
    EventsFixture f({held});
    boost::json::object message = f.message(msgId.toUtf8().constData(), 12, 0, "alice");
    message["type"] = wireType;
    // Wallet rows are recognised by "rp" in the held body and get rp9 whatever id they hold, which
    // is what makes the rp8 row a mismatch. The other rows get "hi", and the media entry is sent
    // with all of them.
    message["content"] = {{"text", body.contains("rp") ? R"({"id":"rp9"})" : "hi"}, {"media", {{"url", "/uploads/a.png"}}}};
    // Replaces the time set by message(), so the row decides how far the server's time lies from
    // the held one.
    message["created_at"] = (f.now() - std::chrono::seconds(serverAgeSeconds)).toIso8601Utc();
    QVERIFY(f.pushMessage(message));
    QTRY_COMPARE(f.ids(), ids);
    const MessageItem &first = f.list->state().first();
    // The ids cannot show a replacement in the "same id" row, where they read L1 before and after.
    // Seq 12 can, as the local item started with 0.
    QCOMPARE(first.seq, 12);
    if (msgId == QLatin1String("L1"))
        QCOMPARE(first.createdAt, held.createdAt); // same id keeps the optimistic time
    // A matched local row gives way to the server's one.
    QCOMPARE(f.storedRow("L1").has_value(), ids.contains("L1"));
    // Matched or not, the server's message ends up stored under its own id.
    QVERIFY(f.storedRow(msgId.toUtf8().constData()).has_value());
}

// A message that is already held with a seq leaves the shown item alone, yet its row in the store
// is written again. The two places are given different texts to tell these effects apart.
void TestMessageListEvents::messageAlreadyHeldWithSeqChangesNothingButIsWritten()
{
    MessageItem held = MessageListFixture::stored("S1", 12, 60s, MessageStatus::Delivered);
    EventsFixture f({held});
    f.await(f.list->initialize()); // active, without the catch-up of a return to the screen
    // With the store emptied, a row for S1 can come from nothing but the pushed message, so the
    // wait below shows that the write took place.
    IsarService::instance().tryIsar()->messageModels().clear();
    boost::json::object message = f.message("S1", 12, 0, "alice");
    message["content"] = {{"text", "changed"}};
    QVERIFY(f.pushMessage(message));
    QTRY_VERIFY(f.storedRow("S1").has_value());
    // Compares the whole item: the list still has the old text while the stored row reads
    // "changed".
    QCOMPARE(f.list->state(), QList<MessageItem>{held});
    QCOMPARE(f.storedRow("S1")->content, QStringLiteral("changed"));
    // The list is active here, and still this user's own message causes no read request.
    QVERIFY(f.backend.requestsTo(kReadPath).isEmpty());
}

// State is newest first, so index 0 is "c" (seq 18), 1 is "b" (17) and 2 is "a" (16). The
// reactions go to "b" and the receipts reach down from a given seq.
void TestMessageListEvents::reactionsAndReadReceipts()
{
    EventsFixture f({MessageListFixture::stored("a", 16, 3min), MessageListFixture::stored("b", 17, 2min), MessageListFixture::stored("c", 18, 1min)});
    const auto reaction = [&](const char *action, const char *user) {
        return f.push(MessageListFixture::frame("reaction", {{"chat_id", "c1"}, {"msg_id", "b"}, {"user_id", user},
                                                             {"user_name", "Bob"}, {"emoji", "👍"}, {"action", action}}));
    };
    QVERIFY(reaction("add", "bob"));
    // The same user adding the same emoji again is not counted twice: bob, bob and carol make two
    // reactions.
    QVERIFY(reaction("add", "bob"));
    QVERIFY(reaction("add", "carol"));
    QCOMPARE(f.list->state().at(1).reactions.size(), 2);
    // Removal goes by user, so carol's equal emoji stays.
    QVERIFY(reaction("remove", "bob"));
    QCOMPARE(f.list->state().at(1).reactions.size(), 1);
    QCOMPARE(f.list->state().at(1).reactions.first().userId, QStringLiteral("carol"));

    // From this user's other device: nothing.
    QVERIFY(f.push(MessageListFixture::frame("read", {{"chat_id", "c1"}, {"user_id", "alice"}, {"msg_seq", 18}})));
    // Seq 18 covers all three items, so the newest one still being Sent shows that the frame was
    // ignored for its user id.
    QCOMPARE(f.list->state().first().status, MessageStatus::Sent);
    // The seq arrives as text and is still understood. Read up to 17 marks "b" and "a", while "c"
    // with 18 stays Sent.
    QVERIFY(f.push(MessageListFixture::frame("read_receipt", {{"chat_id", "c1"}, {"user_id", "bob"}, {"msg_seq", "17"}})));
    QCOMPARE(f.list->state().at(0).status, MessageStatus::Sent);
    QCOMPARE(f.list->state().at(1).status, MessageStatus::Read);
    QCOMPARE(f.list->state().at(2).status, MessageStatus::Read);
    QCOMPARE(f.storedRow("a")->status, MessageStatus::Read);
}

// A recall replaces the text with a fixed notice and sets isDeleted, both in the list and in the
// store, and it also reaches rows that the list does not show.
void TestMessageListEvents::recallRewritesTheStoredRow()
{
    EventsFixture f({MessageListFixture::stored("a", 5, 1min)});
    // Stored after the fixture has loaded, so this row exists in the store but not in the list.
    persistMessageItemsToIsarCache({MessageListFixture::stored("unloaded", 1, 900min)});
    QVERIFY(f.push(
        MessageListFixture::frame("message_revoked", {{"chat_id", "c1"}, {"msg_id", "a"}, {"revoker_id", "earlier"}})));
    // A second recall of the same message, without a revoker, must not wipe the name that the
    // first one left.
    QVERIFY(f.push(MessageListFixture::frame("message_revoked", {{"chat_id", "c1"}, {"msg_id", "a"}})));
    QVERIFY(f.push(
        MessageListFixture::frame("message_revoked", {{"chat_id", "c1"}, {"msg_id", "unloaded"}, {"revoker_id", "bob"}})));
    const MessageItem &item = f.list->state().first();
    QVERIFY(item.isDeleted);
    QCOMPARE(item.content, QStringLiteral("此消息已撤回"));
    QCOMPARE(item.revokedBy, std::optional<QString>(QStringLiteral("earlier")));
    for (const char *id : {"a", "unloaded"}) {
        QVERIFY(f.storedRow(id)->isDeleted);
        QCOMPARE(f.storedRow(id)->content, QStringLiteral("此消息已撤回"));
    }
    // Rewriting the stored row of "unloaded" does not bring it into the list.
    QCOMPARE(f.ids(), QStringList{"a"});
}

// An edit comes in two forms: with the whole message, or with an id and the new text. Index 1 is
// "a" and index 0 is "b", the newer one.
void TestMessageListEvents::editsWithAndWithoutAMessage()
{
    EventsFixture f({MessageListFixture::stored("a", 5, 2min), MessageListFixture::stored("b", 6, 1min)});
    boost::json::object edited = f.message("a", 5, 0, "alice");
    edited["content"] = {{"text", "new a"}};
    edited["is_edited"] = true;
    QVERIFY(f.push(MessageListFixture::frame("message_edited", {{"chat_id", "c1"}, {"message", edited}})));
    QTRY_COMPARE(f.list->state().at(1).content, QStringLiteral("new a"));
    // The edited copy was built with another time, but the item keeps its stored one and so its
    // place in the list.
    QCOMPARE(f.list->state().at(1).createdAt, f.now() - 2min);
    QVERIFY(f.push(MessageListFixture::frame("message_edited",
                                             {{"chat_id", "c1"}, {"msg_id", "b"}, {"new_content", "new b"}})));
    QTRY_COMPARE(f.list->state().at(0).content, QStringLiteral("new b"));
    QVERIFY(f.list->state().at(0).isEdited);
    // This frame brings no edit time, so the list takes the clock's present. The clock stands
    // still, which allows an exact comparison.
    QCOMPARE(f.list->state().at(0).editedAt, std::optional<Timestamp>(f.now()));
    QCOMPARE(f.storedRow("a")->content, QStringLiteral("new a"));
    QCOMPARE(f.storedRow("b")->content, QStringLiteral("new b"));
}

// Clearing the history drops the items, their rows and the burn state, and sets paging back to its
// start. The ids that the user deleted survive it.
void TestMessageListEvents::historyClearedEmptiesListStoreAndBurnState()
{
    EventsFixture f({MessageListFixture::stored("a", 5, 2min)});
    // The ids are read once before the preference changes beneath them. A set kept from this call
    // would lack "x", so the last check also shows that the clear makes the list read the value
    // afresh.
    f.list->preferences().deletedMessageIds();
    f.platform.preferences.setStringList(heap("deleted_messages_c1"), {heap("x")});
    f.platform.preferences.setString(heap("burn_state_c1"), heap(R"({"a":{"burn_locked":true}})"));
    QVERIFY(f.push(MessageListFixture::frame("chat_history_cleared", {{"chat_id", "c2"}})));
    QCOMPARE(f.ids(), QStringList{"a"});
    QVERIFY(f.push(MessageListFixture::frame("chat_history_cleared", {{"chat_id", "c1"}})));
    QVERIFY(f.list->state().isEmpty());
    QCOMPARE(f.storedCount(), 0);
    QVERIFY(!f.platform.preferences.contains(heap("burn_state_c1")));
    // With hasMore set and no oldest seq, the next paging call starts from the newest page again.
    QVERIFY(f.list->hasMore());
    QVERIFY(!f.list->oldestSeq());
    QCOMPARE(f.list->preferences().deletedMessageIds(), QSet<QString>{"x"});
}

// Sends frames that name another chat or carry values of the wrong type, then one good message as
// an end mark. The list must hold that message and the untouched old item, nothing else.
void TestMessageListEvents::framesOfOtherChatsOrWrongKindsChangeNothing()
{
    EventsFixture f({MessageListFixture::stored("a", 5, 2min)});
    const QList<MessageItem> before = f.list->state();
    boost::json::object other = f.message("z", 9, 0);
    other["chat_id"] = "c2";
    QVERIFY(f.pushMessage(other));
    QVERIFY(f.push(MessageListFixture::frame("new_message", {{"message", "not an object"}})));
    QVERIFY(f.push(MessageListFixture::frame("message_revoked", {{"chat_id", "c2"}, {"msg_id", "a"}})));
    // Seq 9 lies beyond the 5 of "a", so it is the number in place of a text id that keeps this
    // frame and the next from marking it read.
    QVERIFY(f.push(MessageListFixture::frame("read", {{"chat_id", 1}, {"user_id", "bob"}, {"msg_seq", 9}})));
    QVERIFY(f.push(MessageListFixture::frame("read", {{"chat_id", "c1"}, {"user_id", 7}, {"msg_seq", 9}})));
    QVERIFY(f.push(MessageListFixture::frame("reaction", {{"chat_id", 1}, {"msg_id", "a"}, {"user_id", "bob"},
                                                          {"emoji", "x"}, {"action", "add"}})));
    QVERIFY(f.push(MessageListFixture::frame("message_edited",
                                             {{"chat_id", "c2"}, {"msg_id", "a"}, {"new_content", "no"}})));
    QVERIFY(f.push(MessageListFixture::frame("message_burned", {{"chat_id", "c1"}, {"user_id", "alice"}, {"msg_seq", "9"}})));
    // A later message of this chat arrives, so the ones before it were handled.
    QVERIFY(f.pushMessage(f.message("m9", 9, 0)));
    QTRY_COMPARE(f.ids(), (QStringList{"m9", "a"}));
    // The old item has moved to index 1 behind m9. Comparing it whole catches a changed text,
    // status or reaction alike.
    QCOMPARE(f.list->state().at(1), before.first());
}

// System messages (type 99) about a claimed red packet or a received payment ask the wallet
// bubbles to refresh. The phrase is found both in plain text and inside a JSON object's "text".
void TestMessageListEvents::walletRefreshOnSystemTexts()
{
    EventsFixture f;
    // The notifier is one shared instance, so the spy is created inside the test and counts from
    // zero.
    QSignalSpy refreshed(&WalletBubbleRefreshNotifier::instance(), &WalletBubbleRefreshNotifier::refreshRequested);
    const auto system = [&](const char *id, const char *text) {
        boost::json::object message = f.message(id, 0, 0);
        message["type"] = 99;
        message["content"] = {{"text", text}};
        return f.pushMessage(message);
    };
    QVERIFY(system("s1", R"({"text":"Bob 领取了红包"})"));
    QTRY_COMPARE(refreshed.size(), 1);
    QVERIFY(system("s2", "Bob 领取了红包"));
    QTRY_COMPARE(refreshed.size(), 2);
    QVERIFY(system("s3", "Bob 加入了群聊"));
    QVERIFY(system("s4", "Bob 已收款"));
    // Two messages were sent since the count was 2, but someone joining the group asks for no
    // refresh, so it ends at 3.
    QTRY_COMPARE(refreshed.size(), 3);
}

// After a lost connection the list asks the sync route for what it missed, starting from the
// greatest seq it holds. The route is set before the drop, so the answer is ready when the request
// comes.
void TestMessageListEvents::reconnectCatchesUp()
{
    EventsFixture f({MessageListFixture::stored("a", 5, 2min)});
    f.backend.setRoute("POST", kSyncPath,
                       FakeReply::envelope(0, "ok", boost::json::array{f.message("m6", 6, 1), f.message("a", 5, 2)}));
    // The server drops the socket; the client's own reconnect reports "reconnected".
    QVERIFY(f.backend.closeWebSocket(0));
    QTRY_COMPARE(f.socket->state(), WSConnectionState::Reconnecting);
    QVERIFY(f.backend.requestsTo(kSyncPath).isEmpty());
    // The wait before a reconnect is a base delay plus random jitter. Advancing by the base and
    // the largest jitter covers whatever was drawn.
    f.clock.advance(WsReconnectPolicy::baseDelay(0) + std::chrono::seconds(WsReconnectPolicy::kMaxJitterSeconds));
    QVERIFY(f.backend.waitForWebSockets(2));
    // The reply repeats "a", which is held already and must not appear twice.
    QTRY_COMPARE(f.ids(), (QStringList{"m6", "a"}));
    QCOMPARE(f.backend.requestsTo(kSyncPath).size(), 1);
    QCOMPARE(f.body(kSyncPath).at("last_seq").as_int64(), 5);
    QTRY_VERIFY(f.storedRow("m6").has_value());
    // Not on screen: nothing is marked read.
    QVERIFY(f.backend.requestsTo(kReadPath).isEmpty());
}

// A burn lock from this user marks incoming items up to the given seq as read, in the list and in
// the store. Own items and later ones keep their status.
void TestMessageListEvents::burnLockFromThisUser()
{
    // stored() gives an outgoing item of this user, so direction and sender are changed to make it
    // one from bob.
    const auto incoming = [](const char *id, std::int64_t seq, std::chrono::seconds age) {
        MessageItem item = MessageListFixture::stored(id, seq, age, MessageStatus::Delivered);
        item.isOutgoing = false;
        item.senderId = heap("bob");
        return item;
    };
    MessageItem own = MessageListFixture::stored("own", 3, 4min, MessageStatus::Delivered);
    EventsFixture f({incoming("a", 4, 3min), incoming("b", 5, 2min), incoming("c", 6, 1min), own});
    const auto burned = [&](boost::json::object fields) {
        fields["chat_id"] = "c1";
        return f.push(MessageListFixture::frame("message_burned", std::move(fields)));
    };
    // Counts an item as read when both its status and its flag say so, which catches an update
    // that sets just one of them.
    const auto readIds = [&] {
        QStringList ids;
        for (const MessageItem &item : f.list->state())
            if (item.status == MessageStatus::Read && item.isRead)
                ids.append(item.id);
        return ids;
    };
    QVERIFY(burned({{"user_id", "bob"}, {"msg_seq", 6}})); // another user's lock is theirs
    // A seq of 0, and a missing one in the next frame, lock nothing.
    QVERIFY(burned({{"user_id", "alice"}, {"msg_seq", 0}}));
    QVERIFY(burned({{"user_id", "alice"}}));
    QVERIFY(readIds().isEmpty());
    QVERIFY(burned({{"user_id", "alice"}, {"msg_seq", 5}}));
    // Seq 5 covers "own" (3), "a" (4) and "b" (5). "own" is outgoing and left out, "c" with 6 lies
    // beyond, and the rest come newest first.
    QCOMPARE(readIds(), (QStringList{"b", "a"}));
    QCOMPARE(f.storedRow("a")->status, MessageStatus::Read);
    QCOMPARE(f.storedRow("c")->status, MessageStatus::Delivered);
    QCOMPARE(f.storedRow("own")->status, MessageStatus::Delivered);
    // A lock is not a read mark for the server.
    QVERIFY(f.backend.requestsTo(kReadPath).isEmpty());
}

// Disposing the list must remove its handlers from a socket that stays open. The push afterwards
// still succeeds, but the list no longer takes the message.
void TestMessageListEvents::disposedListHoldsNoHandlers()
{
    EventsFixture f;
    for (const QString &type : kEventTypes)
        QCOMPARE(f.socket->handlerCount(type), 1);
    f.list->dispose();
    for (const QString &type : kEventTypes)
        QCOMPARE(f.socket->handlerCount(type), 0);
    QVERIFY(f.pushMessage(f.message("m1", 1, 0)));
    QVERIFY(f.list->state().isEmpty());
}

// The model must turn list changes into precise row signals instead of resets. Each check follows
// runDue(), which lets the model's pending update run first.
void TestMessageListEvents::modelFollowsByDifferences()
{
    EventsFixture f;
    MessageListModel model(*f.list);
    // Checks the model's own consistency as rows come and go, and reports a breach as a failure of
    // this test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

    f.answerList(f.page(30, 100));
    f.clock.advance(300ms); // past the client's window for a repeated GET
    f.load();
    f.clock.runDue();
    QCOMPARE(model.rowCount(), 31); // the messages of one day under its divider

    f.answerList(f.page(30, 70));
    inserts.clear();
    f.await(f.list->loadMoreMessages());
    f.clock.runDue();
    QCOMPARE(model.rowCount(), 61);
    QCOMPARE(inserts.size(), 1); // the older page of the same day as one insert under its divider
    // Rows 0 to 29 are messages and row 30 is the divider. The older page goes in at 30 and pushes
    // the divider down to 60.
    QCOMPARE(inserts.first().at(1).toInt(), 30);

    QVERIFY(f.pushMessage(f.message("m101", 101, 0)));
    QTRY_COMPARE(f.list->state().size(), 61);
    f.clock.runDue();
    QCOMPARE(model.data(model.index(0), DiffListModelBase::FirstRole).toString(), QStringLiteral("m101"));

    QVERIFY(f.push(MessageListFixture::frame("chat_history_cleared", {{"chat_id", "c1"}})));
    f.clock.runDue();
    QCOMPARE(model.rowCount(), 0);
    // Even emptying the list is done by removing rows, so views keep following the model by its
    // changes.
    QCOMPARE(resets.size(), 0);
    // Only the message that was oldest before the older page changed: it lost its divider.
    QCOMPARE(changes.size(), 1);
    // Arguments 0 and 1 are the first and last changed index. They keep the row they had when the
    // signal was sent, here that of m71, although the rows have since been removed.
    QCOMPARE(changes.first().at(0).toModelIndex().row(), 29);
    QCOMPARE(changes.first().at(1).toModelIndex().row(), 29);
}

QTEST_GUILESS_MAIN(TestMessageListEvents)
#include "tst_message_list_events.moc"
