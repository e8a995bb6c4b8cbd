#include <QtTest>

#include "features/chat/chat_list_live_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A private chat with Bob, a group, a channel, a muted group, two pinned chats; 1 unread each.
boost::json::array sampleRows()
{
    return {ChatListFixture::row("p1", 1, {{"type", 1}, {"target_uuid", "u-bob"}, {"unread_count", 1}}),
            ChatListFixture::row("g1", 2, {{"type", 2}, {"unread_count", 1}}),
            ChatListFixture::row("ch1", 3, {{"type", 3}, {"unread_count", 1}}),
            ChatListFixture::row("gm", 4, {{"type", 2}, {"unread_count", 1}, {"is_muted", true}}),
            ChatListFixture::row("pin1", 5, {{"type", 2}, {"is_pinned", true}, {"unread_count", 1}}),
            ChatListFixture::row("pin2", 6, {{"type", 2}, {"is_pinned", true}, {"unread_count", 1}})};
}

} // namespace

class TestChatListPushedMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void previewByMessageType_data();
    void previewByMessageType();
    void countsAndNotifies_data();
    void countsAndNotifies();
    void repeatedIdsChangeNothingUntil512NewerOnes();
    void rowsMoveToTheTopOfTheirOwnSection();
    void unknownChatLoadsTheListAndAppears();
    void soundFollowsTheChatType_data();
    void soundFollowsTheChatType();
    void toastTexts_data();
    void toastTexts();
    void failingSoundAndToastChangeNothing();
};

void TestChatListPushedMessages::previewByMessageType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text"); // "-" for no text
    QTest::addColumn<QString>("preview");
    QTest::addColumn<int>("kind");
    const auto kind = [](MessageContentType type) { return int(type); };
    QTest::newRow("text") << 1 << "你好" << "你好" << kind(MessageContentType::Text);
    QTest::newRow("image") << 2 << "x" << "[图片]" << kind(MessageContentType::Photo);
    QTest::newRow("video") << 3 << "-" << "[视频]" << kind(MessageContentType::Video);
    QTest::newRow("voice") << 4 << "-" << "[语音]" << kind(MessageContentType::Voice);
    QTest::newRow("file") << 5 << "a.pdf" << "[文件]" << kind(MessageContentType::File);
    QTest::newRow("location") << 6 << "-" << "[位置]" << kind(MessageContentType::Location);
    QTest::newRow("sticker") << 8 << "-" << "[表情]" << kind(MessageContentType::Sticker);
    QTest::newRow("contact card") << 10 << "-" << "[联系人名片]" << kind(MessageContentType::Contact);
    QTest::newRow("call with text") << 11 << "通话时长 01:02" << "通话时长 01:02" << kind(MessageContentType::Call);
    QTest::newRow("call without text") << 11 << "-" << "[通话]" << kind(MessageContentType::Call);
    QTest::newRow("red packet") << 12 << "{}" << "[红包]" << kind(MessageContentType::Text);
    QTest::newRow("transfer") << 13 << "{}" << "[转账]" << kind(MessageContentType::Text);
    QTest::newRow("system, resolved for the signed-in user")
        << 99 << R"({"type":"meeting_started","host_user_id":"u-alice","host_name":"王五"})" << "您发起了视频群会议"
        << kind(MessageContentType::Text);
    QTest::newRow("system without text") << 99 << "-" << "[系统消息]" << kind(MessageContentType::Text);
    QTest::newRow("another type") << 7 << "-" << "[消息]" << kind(MessageContentType::Text);
    QTest::newRow("empty text") << 1 << "" << "[消息]" << kind(MessageContentType::Text);
}

void TestChatListPushedMessages::previewByMessageType()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, preview);
    QFETCH(int, kind);
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    boost::json::object content;
    if (text != QLatin1String("-"))
        content["text"] = text.toStdString();
    QVERIFY(f.push(f.newMessage("m1", "g1", {{"type", type}, {"content", content}, {"seq", 77}})));
    const ChatItem row = f.chat(heapText("g1"));
    QCOMPARE(row.lastMessage.value_or(QStringLiteral("<none>")), preview);
    QCOMPARE(int(row.lastMessageType.value_or(MessageContentType::Text)), kind);
    QVERIFY(row.lastMessageType.has_value());
    QCOMPARE(row.lastMessageSeq, 77);
    QCOMPARE(row.lastMessageSender.value_or(QString()), QStringLiteral("Bob"));
    QCOMPARE(f.regularIds().first(), QStringLiteral("g1"));
}

void TestChatListPushedMessages::countsAndNotifies_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("openChat");
    QTest::addColumn<qint64>("unread");
    QTest::addColumn<bool>("notifies");
    QTest::newRow("from a peer") << "g1" << "u-bob" << 1 << "" << qint64(2) << true;
    QTest::newRow("own") << "g1" << "u-alice" << 1 << "" << qint64(1) << false;
    QTest::newRow("open chat") << "g1" << "u-bob" << 1 << "g1" << qint64(1) << true;
    QTest::newRow("another chat open") << "g1" << "u-bob" << 1 << "p1" << qint64(2) << true;
    QTest::newRow("open chat, own") << "g1" << "u-alice" << 1 << "g1" << qint64(1) << false;
    QTest::newRow("muted") << "gm" << "u-bob" << 1 << "" << qint64(2) << false;
    QTest::newRow("muted and open") << "gm" << "u-bob" << 1 << "gm" << qint64(1) << false;
    QTest::newRow("system from a peer") << "g1" << "u-bob" << 99 << "" << qint64(1) << true;
    QTest::newRow("own system") << "g1" << "u-alice" << 99 << "" << qint64(1) << false;
}

void TestChatListPushedMessages::countsAndNotifies()
{
    QFETCH(QString, chatId);
    QFETCH(QString, sender);
    QFETCH(int, type);
    QFETCH(QString, openChat);
    QFETCH(qint64, unread);
    QFETCH(bool, notifies);
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    if (!openChat.isEmpty())
        f.list->activeChatId = openChat;
    QVERIFY(f.push(f.newMessage("m1", chatId.toStdString(), {{"sender_id", sender.toStdString()}, {"type", type}})));
    QCOMPARE(f.chat(chatId).unreadCount, unread);
    QCOMPARE(f.chat(chatId).lastMessage.value_or(QString()).isEmpty(), false);
    QCOMPARE(f.tones->asked.size(), notifies ? 1 : 0);
    QCOMPARE(f.toasts.shown.size(), notifies ? 1 : 0);

    // The row reaches the store after the pass.
    f.api.clock.advance(0ms);
    QCOMPARE(f.stored(chatId)->unreadCount, unread);
    QCOMPARE(f.stored(chatId)->lastMessage, f.chat(chatId).lastMessage);
}

void TestChatListPushedMessages::repeatedIdsChangeNothingUntil512NewerOnes()
{
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    QVERIFY(f.push(f.newMessage("m-first", "g1")));
    QCOMPARE(f.chat(heapText("g1")).unreadCount, 2);
    f.endTone();
    const ChatListState before = f.list->state();
    QVERIFY(f.push(f.newMessage("m-first", "g1", {{"content", boost::json::object{{"text", "changed"}}}})));
    QCOMPARE(f.list->state(), before);
    QCOMPARE(f.tones->asked.size(), 1);
    QCOMPARE(f.toasts.shown.size(), 1);

    // 511 newer ids still remember it; the 512th pushes it out.
    for (int batch = 0; batch < 7; ++batch) {
        const int count = batch < 6 ? 80 : 31;
        for (int i = 0; i < count; ++i)
            f.api.backend.sendTextToAll(json::writeString(
                f.newMessage("other-" + std::to_string(batch) + "-" + std::to_string(i), "ch1")));
        QVERIFY(f.push({}));
    }
    QCOMPARE(f.chat(heapText("ch1")).unreadCount, 1 + 511);
    QVERIFY(f.push(f.newMessage("m-first", "g1")));
    QCOMPARE(f.chat(heapText("g1")).unreadCount, 2);
    QVERIFY(f.push(f.newMessage("other-512", "ch1")));
    QVERIFY(f.push(f.newMessage("m-first", "g1")));
    QCOMPARE(f.chat(heapText("g1")).unreadCount, 3);

    // A message without an id is new every time.
    QVERIFY(f.push({f.newMessage("", "p1"), f.newMessage("", "p1")}));
    QCOMPARE(f.chat(heapText("p1")).unreadCount, 3);
}

void TestChatListPushedMessages::rowsMoveToTheTopOfTheirOwnSection()
{
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    QCOMPARE(f.pinnedIds(), (QStringList{"pin1", "pin2"}));
    const QStringList regular = f.regularIds();
    QVERIFY(f.push(f.newMessage("m1", "pin2")));
    QCOMPARE(f.pinnedIds(), (QStringList{"pin2", "pin1"}));
    QCOMPARE(f.regularIds(), regular);
    QVERIFY(f.push(f.newMessage("m2", "gm")));
    QCOMPARE(f.pinnedIds(), (QStringList{"pin2", "pin1"}));
    QCOMPARE(f.regularIds(), (QStringList{"gm", "p1", "g1", "ch1"}));
}

void TestChatListPushedMessages::unknownChatLoadsTheListAndAppears()
{
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    const int requests = f.listRequests();
    boost::json::array rows = sampleRows();
    rows.push_back(ChatListFixture::row("new", 0, {{"type", 2}, {"last_msg_text", "来自服务器"}}));
    f.answerList(std::move(rows));
    // Right after the load, inside its debounce window: the load comes when the window ends.
    QVERIFY(f.push(f.newMessage("m1", "new")));
    QVERIFY(!f.list->state().allChats().isEmpty());
    f.api.clock.advance(500ms);
    QVERIFY(QTest::qWaitFor([&] { return f.regularIds().contains(QStringLiteral("new")); }));
    QCOMPARE(f.listRequests(), requests + 1);
    QCOMPARE(f.chat(heapText("new")).lastMessage.value_or(QString()), QStringLiteral("来自服务器"));
    QCOMPARE(f.tones->asked.size(), 0);
}

void TestChatListPushedMessages::soundFollowsTheChatType_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<QString>("enabled"); // the one kind of notification left on
    QTest::addColumn<bool>("plays");
    QTest::newRow("private, private on") << "p1" << "private" << true;
    QTest::newRow("private, group on") << "p1" << "group" << false;
    QTest::newRow("group, group on") << "g1" << "group" << true;
    QTest::newRow("group, channel on") << "g1" << "channel" << false;
    QTest::newRow("channel, channel on") << "ch1" << "channel" << true;
    QTest::newRow("channel, private on") << "ch1" << "private" << false;
}

void TestChatListPushedMessages::soundFollowsTheChatType()
{
    QFETCH(QString, chatId);
    QFETCH(QString, enabled);
    QFETCH(bool, plays);
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    NotificationSoundSettings settings = f.sounds->state();
    settings.messageNotification = enabled == QLatin1String("private");
    settings.groupNotification = enabled == QLatin1String("group");
    settings.channelNotification = enabled == QLatin1String("channel");
    f.sounds->saveSettings(settings);
    QVERIFY(f.push(f.newMessage("m1", chatId.toStdString())));
    QCOMPARE(f.tones->asked.size(), plays ? 1 : 0);
    QCOMPARE(f.toasts.shown.size(), 1);
}

void TestChatListPushedMessages::toastTexts_data()
{
    QTest::addColumn<QString>("chatId");
    QTest::addColumn<bool>("showPreview");
    QTest::addColumn<QString>("body");
    QTest::newRow("group with previews") << "g1" << true << "Bob: text m1";
    QTest::newRow("private with previews") << "p1" << true << "text m1";
    QTest::newRow("channel with previews") << "ch1" << true << "text m1";
    QTest::newRow("group without previews") << "g1" << false << "您收到一条群消息";
    QTest::newRow("private without previews") << "p1" << false << "您收到一条新消息";
    QTest::newRow("channel without previews") << "ch1" << false << "频道有新消息";
}

void TestChatListPushedMessages::toastTexts()
{
    QFETCH(QString, chatId);
    QFETCH(bool, showPreview);
    QFETCH(QString, body);
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    f.setShowPreview(showPreview);
    QVERIFY(f.push(f.newMessage("m1", chatId.toStdString())));
    QCOMPARE(f.toasts.shown.size(), 1);
    QCOMPARE(f.toasts.shown[0].body, body);
    QCOMPARE(f.toasts.shown[0].title, QStringLiteral("chat ") + chatId);
    QCOMPARE(f.toasts.shown[0].payload, chatId);
}

void TestChatListPushedMessages::failingSoundAndToastChangeNothing()
{
    ChatListLiveFixture f;
    f.loadRows(sampleRows());
    f.tones->nextStart = AlertTonePlayer::Start::failed;
    f.toasts.failShows = true;
    QVERIFY(f.push(f.newMessage("m1", "g1")));
    QCOMPARE(f.chat(heapText("g1")).unreadCount, 2);
    QCOMPARE(f.regularIds().first(), QStringLiteral("g1"));
    QCOMPARE(f.tones->asked.size(), 1);

    // The next message is handled and notified as usual.
    f.tones->nextStart = AlertTonePlayer::Start::started;
    f.toasts.failShows = false;
    QVERIFY(f.push(f.newMessage("m2", "p1")));
    QCOMPARE(f.chat(heapText("p1")).unreadCount, 2);
    QCOMPARE(f.tones->asked.size(), 2);
    QCOMPARE(f.toasts.shown.size(), 1);
}

QTEST_GUILESS_MAIN(TestChatListPushedMessages)
#include "tst_chat_list_pushed_messages.moc"
