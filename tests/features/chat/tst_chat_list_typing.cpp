#include <QtTest>

#include "features/chat/chat_list_live_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

boost::json::array typingRows()
{
    return {ChatListFixture::row("p1", 1, {{"type", 1}, {"target_uuid", "u-bob"}}),
            ChatListFixture::row("g1", 2, {{"type", 2}}), ChatListFixture::row("g2", 3, {{"type", 2}})};
}

boost::json::object typing(const char *chatId, boost::json::value userId, boost::json::object fields = {})
{
    fields["chat_id"] = chatId;
    fields["user_id"] = std::move(userId);
    return ChatListLiveFixture::frame("typing", std::move(fields));
}

} // namespace

class TestChatListTyping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void latestTypistIsNamed();
    void typistIsDroppedEightSecondsAfterTheLastEvent();
    void linesByChatKind_data();
    void linesByChatKind();
    void lineIsClearedBy_data();
    void lineIsClearedBy();
    void eventsThatShowNothing_data();
    void eventsThatShowNothing();
    void disposalCancelsTheTimers();
};

void TestChatListTyping::latestTypistIsNamed()
{
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    QVERIFY(f.push({typing("g1", "u-bob", {{"user_name", " Bob "}}), typing("g1", "u-carol", {{"user_name", "Carol"}})}));
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Carol 正在输入..."));
    // Bob types again: he is the latest now.
    QVERIFY(f.push(typing("g1", "u-bob", {{"user_name", "Bob"}, {"action", "typing"}})));
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Bob 正在输入..."));
    QVERIFY(f.push(typing("g1", "u-bob", {{"action", "stop"}})));
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Carol 正在输入..."));
    QVERIFY(f.push(typing("g1", "u-carol", {{"action", "stop"}})));
    QVERIFY(!f.list->state().typingByChat.contains(heapText("g1")));
}

void TestChatListTyping::typistIsDroppedEightSecondsAfterTheLastEvent()
{
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    QVERIFY(f.push({typing("g1", "u-bob", {{"user_name", "Bob"}}), typing("g1", "u-carol", {{"user_name", "Carol"}})}));
    f.api.clock.advance(5s);
    QVERIFY(f.push(typing("g1", "u-bob", {{"user_name", "Bob"}}))); // Bob's timer starts again
    f.api.clock.advance(2900ms);
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Bob 正在输入..."));
    f.api.clock.advance(100ms); // Carol's 8 s are over
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Bob 正在输入..."));
    f.api.clock.advance(4900ms); // 7.9 s after Bob's last event
    QCOMPARE(f.list->state().typingByChat.value(heapText("g1")), QStringLiteral("Bob 正在输入..."));
    f.api.clock.advance(100ms);
    QVERIFY(f.list->state().typingByChat.isEmpty());
}

void TestChatListTyping::linesByChatKind_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("userName"); // "-" for none
    QTest::addColumn<QString>("line");
    QTest::newRow("private, named") << "p1" << "Bob" << "正在输入...";
    QTest::newRow("private, unnamed") << "p1" << "-" << "正在输入...";
    QTest::newRow("group, unnamed") << "g1" << "-" << "有人 正在输入...";
    QTest::newRow("group, blank name") << "g1" << "   " << "有人 正在输入...";
    QTest::newRow("group, named") << "g1" << "Bob" << "Bob 正在输入...";
}

void TestChatListTyping::linesByChatKind()
{
    QFETCH(QString, chatId);
    QFETCH(QString, userName);
    QFETCH(QString, line);
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    boost::json::object fields;
    if (userName != QLatin1String("-"))
        fields["user_name"] = userName.toStdString();
    QVERIFY(f.push(typing(chatId.toUtf8().constData(), "u-bob", std::move(fields))));
    QCOMPARE(f.list->state().typingByChat.value(chatId), line);
}

void TestChatListTyping::lineIsClearedBy_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("a new message") << "new_message";
    QTest::newRow("a history clear") << "chat_history_cleared";
    QTest::newRow("a hide") << "chat_hidden";
    QTest::newRow("a removal") << "chat_deleted";
    QTest::newRow("leaving") << "chat_left";
}

void TestChatListTyping::lineIsClearedBy()
{
    QFETCH(QString, event);
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    QVERIFY(f.push({typing("g1", "u-bob"), typing("g2", "u-bob")}));
    const boost::json::object clearing = event == QLatin1String("new_message")
                                             ? f.newMessage("m1", "g1")
                                             : ChatListLiveFixture::frame(event.toUtf8().constData(), {{"chat_id", "g1"}});
    QVERIFY(f.push(clearing));
    QCOMPARE(f.list->state().typingByChat.keys(), QStringList{QStringLiteral("g2")});
    // Its timer went too: nothing of g1 comes back or fails when the 8 s are over.
    f.api.clock.advance(8s);
    QVERIFY(f.list->state().typingByChat.isEmpty());
}

void TestChatListTyping::eventsThatShowNothing_data()
{
    QTest::addColumn<QString>("frame");
    QTest::newRow("own event") << R"({"type":"typing","chat_id":"g1","user_id":"u-alice","user_name":"me"})";
    QTest::newRow("unknown chat") << R"({"type":"typing","chat_id":"zz","user_id":"u-bob"})";
    QTest::newRow("no user") << R"({"type":"typing","chat_id":"g1"})";
    QTest::newRow("empty user") << R"({"type":"typing","chat_id":"g1","user_id":""})";
    QTest::newRow("no chat") << R"({"type":"typing","user_id":"u-bob"})";
    QTest::newRow("stop of a non-typist") << R"({"type":"typing","chat_id":"g1","user_id":"u-bob","action":"stop"})";
}

void TestChatListTyping::eventsThatShowNothing()
{
    QFETCH(QString, frame);
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    const ChatListState before = f.list->state();
    f.api.backend.sendTextToAll(frame);
    QVERIFY(f.push({}));
    QCOMPARE(f.list->state(), before);
}

void TestChatListTyping::disposalCancelsTheTimers()
{
    ChatListLiveFixture f;
    f.loadRows(typingRows());
    QVERIFY(f.push({typing("g1", "u-bob"), typing("p1", 7)}));
    QCOMPARE(f.list->state().typingByChat.size(), 2); // a numeric user id counts in its text form
    f.list->dispose();
    QVERIFY(f.list->state().typingByChat.isEmpty());
    f.api.clock.advance(10s);
    QVERIFY(f.push(typing("g1", "u-carol")));
    QVERIFY(f.list->state().typingByChat.isEmpty());
}

QTEST_GUILESS_MAIN(TestChatListTyping)
#include "tst_chat_list_typing.moc"
