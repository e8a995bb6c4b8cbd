/*
 * Exercises how the chat list gets its rows: stored ones first, then the server's, after which the
 * store is brought in line. Each test function builds a ChatListFixture, scripts the replies of a
 * fake backend, runs a load and compares the notifier's state with the expected rows. Time comes
 * from the fixture's clock, so a delayed reply or a deferred store write needs an explicit
 * advance. That is why several tests look at the state first, advance by 0 ms and only then read
 * the store.
 */
#include <QtTest>

#include "features/chat/chat_list_fixture.h"
#include "features/chat/providers/chat_list_sections.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// The id doubles as the name, so a row that came from the store can be told from a server row,
// whose name reads "chat c1" for the id "c1". No message type is set here; tests that need one set
// it afterwards.
ChatItem storedRow(const char *id, std::optional<Timestamp> time, bool pinned = false)
{
    ChatItem item;
    item.id = heapText(id);
    item.name = heapText(id);
    item.lastMessage = heapText("hi");
    item.lastMessageTime = time;
    item.isPinned = pinned;
    return item;
}

} // namespace

// Qt Test runs the private slots as test functions. The slot with the _data suffix is no test
// itself: it supplies the rows for the slot of the same name.
class TestChatListLoading : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void storedRowsShowFirstThenTheServerList();
    void serverRowsBecomeItems();
    void failedFirstLoadReportsTheServerMessage();
    void storeHoldsExactlyTheLastCompleteList();
    void incompleteListOnlyUpdatesAndAdds_data();
    void incompleteListOnlyUpdatesAndAdds();
    void disposedListTakesNoLateReply();
    void avatarsAreWarmedAfterTheRowsShow();
    void withoutAStoreTheListStillLoads();
    void providerFollowsTheSignedInUser();
};

// 209 rows are stored: 205 numbered, one untimed, two pinned and "place". The limit of 200 counts
// pinned rows too: 2 pinned, "place" and s0 to s196 fill it, which leaves 198 regular rows.
void TestChatListLoading::storedRowsShowFirstThenTheServerList()
{
    ChatListFixture f;
    QList<ChatItem> stored;
    // Ages start at 10 minutes, so the rows added below with 1, 2 and 5 minutes are newer than all
    // of these and stay inside the limit.
    for (int i = 0; i < 205; ++i)
        stored.append(storedRow(QByteArray("s" + QByteArray::number(i)).constData(), f.now() - std::chrono::minutes(i + 10)));
    stored.append(storedRow("untimed", std::nullopt));
    stored.append(storedRow("pinned-old", f.now() - 5min, true));
    stored.append(storedRow("pinned-new", f.now() - 1min, true));
    ChatItem location = storedRow("place", f.now() - 2min);
    location.lastMessageType = MessageContentType::Location;
    stored.append(location);
    chat_list::storeChatItems(stored, true);
    // The reply is held back for 5 s of fixture time, which gives the test a span in which only
    // stored rows can be showing.
    f.api.backend.setRoute("GET", kChatListPath, ChatListFixture::page(ChatListFixture::rows(2)).after(5s));

    // The load is started but not awaited, so the checks below see the state while the request is
    // still open.
    const auto running = started(f.list->loadFromServer());
    // The 200 newest stored rows show while the server is asked.
    QVERIFY(f.list->state().isLoading);
    // Stored rows are enough to count as initialized; isLoading alone tells that the server has
    // not answered yet.
    QVERIFY(f.list->state().isInitialized);
    // The older one was stored first, so this order comes from sorting by time and not from the
    // order of storing.
    QCOMPARE(f.pinnedIds(), (QStringList{"pinned-new", "pinned-old"}));
    QCOMPARE(f.list->state().regularChats.size(), 198);
    QCOMPARE(f.regularIds().first(), QStringLiteral("place"));
    // A row without a time ranks behind the timed ones, so it is among those cut off.
    QVERIFY(!f.regularIds().contains("untimed"));
    const ChatItem place = f.chat("place");
    // The text "hi" was stored with this row, but a location comes back with its type only and no
    // preview text.
    QCOMPARE(place.lastMessage, std::nullopt);
    QCOMPARE(place.lastMessageType, MessageContentType::Location);
    // storedRow gave "s0" no type; after the way through the store it reads as Text.
    QCOMPARE(f.chat("s0").lastMessageType, MessageContentType::Text);

    // The clock moves only once the request has arrived, so that the delay of the reply is already
    // running when the 5 s pass.
    QVERIFY(f.api.backend.waitForRequests(kChatListPath));
    f.api.clock.advance(5s);
    QTRY_VERIFY(running->has_value());
    // A complete server list replaces the stored rows: none of the 200 shown before is left.
    QCOMPARE(f.regularIds(), (QStringList{"c0", "c1"}));
    QVERIFY(!f.list->state().isLoading);
    QCOMPARE(f.list->state().error, std::nullopt);
}

void TestChatListLoading::serverRowsBecomeItems()
{
    ChatListFixture f;
    // The expected preview addresses the user as "您" (you) and leaves out the name 王五, so the host
    // id decides the wording.
    const bj::object meeting{{"type", "meeting_started"}, {"host_user_id", "u-alice"}, {"host_name", "王五"}};
    // The second argument is the age in minutes, and -1 gives no time. Ages 2, 5, 6, 7, 8 and 9
    // put "sys" first and "anon" sixth. Had the second "g" won with its age of 1, "g" would lead.
    // The 1969 time lies before local midnight of 1970-01-01 even at UTC+14, where that is
    // 1969-12-31 10:00 UTC, so that row sorts behind "quiet" in every time zone.
    f.answerList(bj::array{
        ChatListFixture::row("g", 5, {{"type", 2}, {"pending_request_count", 2}, {"last_msg_sender", "Bob"},
                                      {"last_msg_seq", 9}, {"member_count", 12}, {"unread_count", 3}}),
        ChatListFixture::row("g", 1, {{"name", "the second g"}}),
        ChatListFixture::row("ch", 6, {{"type", 3}, {"pending_request", true}}),
        ChatListFixture::row("p0", 7, {{"type", 0}, {"target_id", "42"}, {"target_uuid", "u-bob"}}),
        ChatListFixture::row("p4", 8, {{"type", 4}, {"last_msg_type", 4}}),
        ChatListFixture::row("sys", 2, {{"last_msg_type", 99}, {"last_msg_text", bj::serialize(meeting)}}),
        ChatListFixture::row("untimed", -1, {{"is_pinned", true}}),
        ChatListFixture::row("zero", -1, {{"last_msg_time", "0001-01-01T00:00:00Z"}, {"is_pinned", true}}),
        bj::object{{"chat_id", "anon"}, {"last_msg_time", (f.now() - 9min).toIso8601Utc()}},
        ChatListFixture::row("quiet", -1),
        ChatListFixture::row("1969", -1, {{"last_msg_time", "1969-12-31T00:00:00Z"}}),
    });
    f.load();

    // No time counts as 1970-01-01 00:00 local time.
    QCOMPARE(f.regularIds(), (QStringList{"sys", "g", "ch", "p0", "p4", "anon", "quiet", "1969"}));
    // Both count as having no time, the year 1 included, so they tie and keep the server's order.
    QCOMPARE(f.pinnedIds(), (QStringList{"untimed", "zero"}));
    const ChatItem g = f.chat("g");
    QCOMPARE(g.name, QStringLiteral("chat g")); // the first occurrence wins
    QCOMPARE(g.type, ChatItemType::Group);
    // For "g" the flag follows from a count of 2, while "ch" below gets it from the boolean field
    // without a count.
    QVERIFY(g.hasPendingRequest);
    QCOMPARE(g.pendingRequestCount, 2);
    QCOMPARE(g.lastMessageSender, QStringLiteral("Bob"));
    QCOMPARE(g.lastMessageSeq, 9);
    QCOMPARE(g.memberCount(), 12);
    QCOMPARE(g.unreadCount, 3);
    // The row carried no last_msg_type, and the item keeps that open instead of assuming text; the
    // stored copy checked below does not.
    QCOMPARE(g.lastMessageType, std::nullopt);
    QCOMPARE(f.chat("ch").type, ChatItemType::Channel);
    QVERIFY(f.chat("ch").hasPendingRequest);
    // Types 0 and 4, and a row for which this test gives no type, all end up as private chats.
    for (const char *id : {"p0", "p4", "sys"})
        QCOMPARE(f.chat(heapText(id)).type, ChatItemType::Private);
    QCOMPARE(f.chat("p0").peerUserId, QStringLiteral("42"));
    QCOMPARE(f.chat("p0").peerUuid, QStringLiteral("u-bob"));
    QCOMPARE(f.chat("p4").lastMessageType, MessageContentType::Voice);
    // The unknown type 99 is shown as text, and the JSON in it is turned into a readable sentence.
    QCOMPARE(f.chat("sys").lastMessage, QStringLiteral("您发起了视频群会议"));
    QCOMPARE(f.chat("sys").lastMessageType, MessageContentType::Text);
    QCOMPARE(f.chat("zero").lastMessageTime, std::nullopt);
    // This object was built without the row helper and has no name, so the placeholder appears.
    QCOMPARE(f.chat("anon").name, QStringLiteral("未知"));

    // The chats are subscribed in server order, once each.
    QVERIFY(f.api.backend.waitForWebSockets(1));
    // The frame arrives some time after the connection, hence a second wait before the list of
    // frames is read.
    QTRY_VERIFY(!f.api.backend.webSocket(0).framesReceived.filter("subscribe").isEmpty());
    const QString subscribe = f.api.backend.webSocket(0).framesReceived.filter("subscribe").constLast();
    // "sys" is fifth here although it is shown first, and the pinned chats stand among the others:
    // the sections and the sorting play no part.
    QVERIFY(subscribe.contains(R"(["g","ch","p0","p4","sys","untimed","zero","anon","quiet","1969"])"));

    // The store holds the rows as the conversions write them.
    const std::optional<ChatModel> stored = ChatListFixture::stored("g");
    // A failed QVERIFY leaves the function, which guards the dereferences that follow.
    QVERIFY(stored);
    QCOMPARE(stored->type, ChatType::Group);
    QCOMPARE(stored->memberCount, 12);
    // The item had no type, but the stored form writes Text. This is also why rows read back from
    // the store show Text.
    QCOMPARE(stored->lastMessageType, MessageType::Text);
    QCOMPARE(ChatListFixture::stored("p4")->lastMessageType, MessageType::Voice);
    QCOMPARE(ChatListFixture::stored("ch")->memberCount, std::nullopt);
}

// With no earlier rows a failed load still ends as initialized and not loading, so an empty list
// with an error can be told from one that is still waiting.
void TestChatListLoading::failedFirstLoadReportsTheServerMessage()
{
    ChatListFixture f;
    f.answerPages({FakeReply::envelope(7, "服务器忙")});
    f.load();
    QVERIFY(f.list->state().allChats().isEmpty());
    QVERIFY(f.list->state().isInitialized);
    QVERIFY(!f.list->state().isLoading);
    QCOMPARE(f.list->state().error, QStringLiteral("服务器忙"));

    // The next load clears it and keeps what the failed one could not replace.
    f.answerList(ChatListFixture::rows(1));
    f.load();
    QCOMPARE(f.list->state().error, std::nullopt);
    // Code 0 without any data is treated as a failure as well: the error is set and "c0" stays
    // listed.
    f.answerPages({FakeReply::envelope(0, "ok")});
    f.load();
    QCOMPARE(f.regularIds(), QStringList{"c0"});
    QVERIFY(f.list->state().error.has_value());
}

void TestChatListLoading::storeHoldsExactlyTheLastCompleteList()
{
    ChatListFixture f;
    // "gone" is missing from the server's list and must vanish; "c1" is in both, and its name
    // shows whether the row was overwritten.
    chat_list::storeChatItems({storedRow("gone", f.now()), storedRow("c1", f.now())}, true);
    f.answerList(ChatListFixture::rows(3));
    QSignalSpy changes(f.list.get(), &NotifierBase::stateChanged);
    f.api.clock.advance(1s);
    f.await(f.list->loadFromServer());
    // Listeners see the rows before the store is written.
    QCOMPARE(ChatListFixture::storedIds(), (QStringList{"c1", "gone"}));
    QVERIFY(changes.size() >= 2);
    // Advancing by nothing still runs what is due now, which is where the deferred store write
    // takes place.
    f.api.clock.advance(0ms);
    QCOMPARE(ChatListFixture::storedIds(), (QStringList{"c0", "c1", "c2"}));
    QCOMPARE(ChatListFixture::stored("c1")->name, QStringLiteral("chat c1"));

    // One row numbered from 2, that is "c2" alone. A silent refresh that is complete removes "c0"
    // and "c1" just as a full load does.
    f.answerList(ChatListFixture::rows(1, "c", 2));
    f.api.clock.advance(1s);
    f.await(f.list->silentRefresh());
    f.api.clock.advance(0ms);
    QCOMPARE(f.regularIds(), QStringList{"c2"});
    QCOMPARE(ChatListFixture::storedIds(), QStringList{"c2"});
}

// Both ways of loading must treat a list that broke off alike, so the test runs once for each.
void TestChatListLoading::incompleteListOnlyUpdatesAndAdds_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("full load") << false;
    QTest::newRow("silent refresh") << true;
}

void TestChatListLoading::incompleteListOnlyUpdatesAndAdds()
{
    QFETCH(bool, silent);
    ChatListFixture f;
    // Pages of 100, 100 and 50 rows hold "c0" to "c99", "c100" to "c199" and "c200" to "c249".
    f.answerPages({ChatListFixture::page(ChatListFixture::rows(100)), ChatListFixture::page(ChatListFixture::rows(100, "c", 100)),
                   ChatListFixture::page(ChatListFixture::rows(50, "c", 200))});
    f.load();
    QCOMPARE(f.list->state().regularChats.size(), 250);

    // Page 3 fails now: the first 200 come renamed, plus one new chat.
    bj::array first = ChatListFixture::rows(100, "c", 0, {{"name", "renamed"}});
    // Appended at the end of page 1 but with age 0, so it comes first in the sorted list.
    first.push_back(ChatListFixture::row("new", 0));
    f.answerPages({ChatListFixture::page(first), ChatListFixture::page(ChatListFixture::rows(100, "c", 100, {{"name", "renamed"}})),
                   FakeReply::envelope(500, "x", 500)});
    f.api.clock.advance(1s);
    if (silent)
        f.await(f.list->silentRefresh());
    else
        f.await(f.list->loadFromServer());
    f.api.clock.advance(0ms);

    // 250 known rows and one new one. Rows 200 to 249 were not received, but missing from a
    // broken-off list is no proof of deletion, so they keep their old names and places.
    QCOMPARE(f.list->state().regularChats.size(), 251);
    QCOMPARE(f.regularIds().first(), QStringLiteral("new"));
    QCOMPARE(f.chat("c199").name, QStringLiteral("renamed"));
    QCOMPARE(f.chat("c249").name, QStringLiteral("chat c249"));
    QCOMPARE(f.regularIds().last(), QStringLiteral("c249"));
    QCOMPARE(ChatListFixture::storedIds().size(), 251);
    QCOMPARE(ChatListFixture::stored("c0")->name, QStringLiteral("renamed"));
    QCOMPARE(ChatListFixture::stored("c249")->name, QStringLiteral("chat c249"));
    // Pages that did arrive make this a partial success, which is not reported as an error.
    QCOMPARE(f.list->state().error, std::nullopt);
}

void TestChatListLoading::disposedListTakesNoLateReply()
{
    ChatListFixture f;
    // The delay of 2 s makes room for disposing the list after the request went out and before its
    // reply.
    f.api.backend.setRoute("GET", kChatListPath, ChatListFixture::page(ChatListFixture::rows(3)).after(2s));
    f.api.clock.advance(1s);
    const auto running = started(f.list->loadFromServer());
    QVERIFY(f.api.backend.waitForRequests(kChatListPath));
    f.list->dispose();
    f.api.clock.advance(2s);
    QTRY_VERIFY(running->has_value());
    // A further advance gives any deferred store write the chance to run; without it the empty
    // store below would prove little.
    f.api.clock.advance(1s);
    QVERIFY(f.list->state().allChats().isEmpty());
    QVERIFY(f.list->state().isLoading); // as it was when disposed
    QVERIFY(ChatListFixture::storedIds().isEmpty());
}

void TestChatListLoading::avatarsAreWarmedAfterTheRowsShow()
{
    ChatListFixture f;
    // The avatar address points at the fake backend, so its download can be observed there.
    const std::string avatar = f.api.backend.baseUrl().toStdString() + "/avatars/a.png";
    f.answerList(bj::array{ChatListFixture::row("a", 1, {{"avatar", avatar}}), ChatListFixture::row("b", 2, {{"avatar", ""}})});
    f.load();
    // 299 ms and then 1 ms more pin the delay after the load to 300 ms.
    f.api.clock.advance(299ms);
    QVERIFY(f.api.backend.expectNoRequest("/avatars/a.png"));
    f.api.clock.advance(1ms);
    QVERIFY(f.api.backend.waitForRequests("/avatars/a.png"));
}

void TestChatListLoading::withoutAStoreTheListStillLoads()
{
    ChatListFixture f;
    // The store is taken away after the fixture is set up, so the load and the operations below
    // have to manage without it.
    IsarService::instance().resetForTesting();
    f.answerList(ChatListFixture::rows(2));
    f.load();
    QCOMPARE(f.regularIds(), (QStringList{"c0", "c1"}));
    f.list->updateChat(f.chat("c0"));
    // The result is false because the server did not accept, yet the row is gone afterwards:
    // deleting does not depend on the reply for the list.
    QCOMPARE(f.await(f.list->deleteChat(heapText("c1"))).first, false); // nothing scripted for "/hide"
    // Lets deferred work come due while there is still no store.
    f.api.clock.advance(1s);
    QCOMPARE(f.regularIds(), QStringList{"c0"});
}

void TestChatListLoading::providerFollowsTheSignedInUser()
{
    ChatListFixture f;
    f.answerList(ChatListFixture::rows(2));
    f.load();
    // Set as a contrast: this provider must keep its value through the logout that replaces the
    // list.
    f.container.read(chatEditModeProvider)->setState(true);
    // The shared pointer keeps the old notifier alive, so it can still be asked below whether it
    // was disposed.
    const std::shared_ptr<ChatListNotifier> before = f.list;
    // Blocks until the logout coroutine has finished while events go on being processed.
    QCoro::waitFor(f.auth->logout());
    const std::shared_ptr<ChatListNotifier> after = f.container.read(chatListProvider);
    QVERIFY(before->isDisposed());
    QVERIFY(after != before);
    QVERIFY(after->state().allChats().isEmpty());
    QVERIFY(!after->state().isInitialized);
    QCOMPARE(f.container.read(chatEditModeProvider)->state(), true);
}

// A QCoreApplication is enough here, so no display is needed. The moc include must follow because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestChatListLoading)
#include "tst_chat_list_loading.moc"
