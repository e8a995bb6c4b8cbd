#include <QtTest>

#include "features/chat/chat_list_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

class TestChatListRefresh : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void droppedLoadLeavesOneLoadForTheEndOfTheWindow();
    void loadStartedMeanwhileReplacesTheTrailingOne();
    void silentRefreshHonoursTheDebounceUnlessBypassed();
    void silentRefreshOfANewListIsAFullLoad();
    void silentRefreshReplacesRowsOnlyForVisibleChanges();
    void initializeLoadsOnce();
};

void TestChatListRefresh::droppedLoadLeavesOneLoadForTheEndOfTheWindow()
{
    ChatListFixture f;
    f.answerList(ChatListFixture::rows(1));
    f.api.clock.advance(1s);
    f.await(f.list->loadFromServer()); // t = 0
    QCOMPARE(f.listRequests(), 1);

    f.api.clock.advance(100ms);
    f.await(f.list->loadFromServer()); // dropped
    f.await(f.list->loadFromServer()); // dropped too: still one load left
    f.api.clock.advance(399ms);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), 1);
    f.api.clock.advance(1ms); // t = 500
    QVERIFY(f.api.backend.waitForRequests(kChatListPath, 2));
    QTRY_VERIFY(!f.list->state().isLoading);

    f.api.clock.advance(100ms); // t = 600
    f.await(f.list->loadFromServer());
    f.api.clock.advance(399ms);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), 2);
    f.api.clock.advance(1ms); // t = 1000
    QVERIFY(f.api.backend.waitForRequests(kChatListPath, 3));
    QTRY_VERIFY(!f.list->state().isLoading);
    f.api.clock.advance(2s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), 3);
}

void TestChatListRefresh::loadStartedMeanwhileReplacesTheTrailingOne()
{
    ChatListFixture f;
    f.answerList(ChatListFixture::rows(1));
    f.api.clock.advance(1s);
    f.await(f.list->loadFromServer());
    f.api.clock.advance(100ms);
    f.await(f.list->loadFromServer()); // dropped, leaves a load for t = 500
    f.api.clock.advance(200ms);
    f.await(f.list->silentRefresh(true)); // t = 300 starts
    QCOMPARE(f.listRequests(), 2);
    f.api.clock.advance(1s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.listRequests(), 2);
}

void TestChatListRefresh::silentRefreshHonoursTheDebounceUnlessBypassed()
{
    ChatListFixture f;
    f.answerList(ChatListFixture::rows(1));
    f.load();
    f.api.clock.advance(200ms);
    f.await(f.list->silentRefresh());
    QCOMPARE(f.listRequests(), 1);

    // Bypassed, it runs (the REST client holds the repeated request until 300 ms passed).
    f.answerList(ChatListFixture::rows(2));
    const auto running = started(f.list->silentRefresh(true));
    QVERIFY(f.list->state().isSilentLoading);
    QVERIFY(!f.list->state().isLoading);
    f.api.clock.advance(100ms);
    QTRY_VERIFY(running->has_value());
    QCOMPARE(f.listRequests(), 2);
    QCOMPARE(f.regularIds(), (QStringList{"c0", "c1"}));
    QVERIFY(!f.list->state().isSilentLoading);

    // It counts as a start: a load 400 ms later is dropped until its window ends.
    f.api.clock.advance(300ms);
    f.await(f.list->loadFromServer());
    QCOMPARE(f.listRequests(), 2);
    f.api.clock.advance(100ms);
    QVERIFY(f.api.backend.waitForRequests(kChatListPath, 3));
    QTRY_VERIFY(!f.list->state().isLoading);

    // A failing silent refresh shows nothing and keeps the rows.
    f.answerPages({FakeReply::envelope(9, "忙")});
    f.api.clock.advance(1s);
    f.await(f.list->silentRefresh());
    QCOMPARE(f.regularIds(), (QStringList{"c0", "c1"}));
    QCOMPARE(f.list->state().error, std::nullopt);
    QVERIFY(!f.list->state().isSilentLoading);
}

void TestChatListRefresh::silentRefreshOfANewListIsAFullLoad()
{
    ChatListFixture f;
    ChatItem cached;
    cached.id = heapText("cached");
    cached.name = heapText("cached");
    chat_list::storeChatItems({cached}, true);
    f.api.backend.setRoute("GET", kChatListPath, ChatListFixture::page(ChatListFixture::rows(1)).after(1s));
    const auto running = started(f.list->silentRefresh());
    QVERIFY(f.list->state().isLoading);
    QVERIFY(!f.list->state().isSilentLoading);
    QCOMPARE(f.regularIds(), QStringList{"cached"});
    QVERIFY(f.api.backend.waitForRequests(kChatListPath));
    f.api.clock.advance(1s);
    QTRY_VERIFY(running->has_value());
    QCOMPARE(f.regularIds(), QStringList{"c0"});
}

void TestChatListRefresh::silentRefreshReplacesRowsOnlyForVisibleChanges()
{
    ChatListFixture f;
    const bj::array first{ChatListFixture::row("a", 3, {{"last_msg_seq", 1}, {"last_msg_sender", "Bob"}})};
    f.answerList(first);
    f.load();
    const ChatListState before = f.list->state();

    // Only the sequence number and the sender differ: the rows stay, the store is rewritten.
    bj::array second = first;
    second[0].as_object()["last_msg_seq"] = 2;
    second[0].as_object()["last_msg_sender"] = "Carol";
    f.answerList(second);
    f.api.clock.advance(1s);
    f.await(f.list->silentRefresh());
    QCOMPARE(f.list->state(), before);
    QCOMPARE(f.chat("a").lastMessageSeq, 1);
    QCOMPARE(ChatListFixture::stored("a")->lastMessageSender, QStringLiteral("Bob"));
    f.api.clock.advance(0ms);
    QCOMPARE(ChatListFixture::stored("a")->lastMessageSender, QStringLiteral("Carol"));

    // An unread count shows: the rows are replaced.
    second[0].as_object()["unread_count"] = 4;
    f.answerList(second);
    f.api.clock.advance(1s);
    f.await(f.list->silentRefresh());
    QCOMPARE(f.chat("a").unreadCount, 4);
    QCOMPARE(f.chat("a").lastMessageSeq, 2);
}

void TestChatListRefresh::initializeLoadsOnce()
{
    ChatListFixture f;
    f.answerList(ChatListFixture::rows(1));
    f.api.clock.advance(1s);
    f.await(f.list->initialize());
    f.api.clock.advance(1s);
    f.await(f.list->initialize());
    QCOMPARE(f.listRequests(), 1);
    f.await(f.list->refresh());
    QCOMPARE(f.listRequests(), 2);

    // reset empties the list; the next initialize loads again.
    f.list->reset();
    QCOMPARE(f.list->state(), ChatListState{});
    f.api.clock.advance(1s);
    f.await(f.list->initialize());
    QCOMPARE(f.listRequests(), 3);
    QCOMPARE(f.regularIds(), QStringList{"c0"});
}

QTEST_GUILESS_MAIN(TestChatListRefresh)
#include "tst_chat_list_refresh.moc"
