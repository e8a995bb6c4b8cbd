/*
 * Follows text, location and wallet messages from the call on the list to the item shown, the
 * stored row, the offline queue and the request sent. The outcome decides what remains: a refusal
 * removes the item and its row, a network failure keeps them as failed, and a success moves them
 * to the server's id. The server's message can arrive both as the reply and as a socket echo, in
 * either order, and must still end as one item and one row. Where order matters, a test holds the
 * reply back on the fixture's clock and releases it by advancing the clock.
 */
#include <QtTest>

#include "features/chat/message_send_fixture.h"
#include "features/chat/utils/strict_crypto_error.h"
#include "support/png_bytes.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// A missing row gives nullopt, so a comparison fails cleanly where reading through an empty
// optional would be undefined.
std::optional<MessageStatus> storedStatus(const QString &id)
{
    const std::optional<MessageItem> row = message_list::storedMessageItem(id);
    return row ? std::optional<MessageStatus>(row->status) : std::nullopt;
}

} // namespace

class TestMessageListSending : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textOfflineIsQueuedAtOnce();
    void textRefusedLeavesListAndStore();
    void textNetworkFailureIsFailedAndQueued();
    void textSentBecomesTheServerMessage();
    void echoOrderKeepsOneItemAndOneRow_data();
    void echoOrderKeepsOneItemAndOneRow();
    void sendOutlivingTheListStillWritesTheStore();
    void location_data();
    void location();
    void strictCryptoTexts();
    void walletItems();
};

void TestMessageListSending::textOfflineIsQueuedAtOnce()
{
    MessageSendFixture f;
    // The connection is taken away before the queue is initialised, so the queue is offline from
    // its start.
    f.platform.connectivity.setKind(Connectivity::Kind::None);
    f.queue.initialize();
    // An empty result means there is no error to show: being queued does not count as a failure.
    QCOMPARE(f.await(f.list->sendTextMessage(heap("离线"))), std::nullopt);
    const MessageItem item = f.only();
    QCOMPARE(item.status, MessageStatus::Sending);
    QCOMPARE(item.senderName, QStringLiteral("我"));
    QVERIFY(item.isOutgoing);
    // fromString gives a null QUuid for text that is no uuid, so this checks that the local id is
    // a real one.
    QVERIFY(!QUuid::fromString(item.id).isNull());
    QCOMPARE(f.queue.messages().size(), 1);
    // The list item, the row and the queued message share one id, which is what ties them
    // together.
    QCOMPARE(f.queue.messages().first().id, item.id);
    QCOMPARE(storedStatus(item.id), std::optional<MessageStatus>(MessageStatus::Sending));
    QCOMPARE(f.backend.requestCount(kSendPath), 0);
}

void TestMessageListSending::textRefusedLeavesListAndStore()
{
    MessageSendFixture f;
    const QString refusal = heap("严格加密模式下，当前消息类型暂不支持发送");
    // The server's own text has to come back unchanged, because isStrictCryptoError works on the
    // text and not on the code 460.
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(460, refusal.toStdString()));
    const std::optional<QString> error = f.await(f.list->sendTextMessage(heap("hi")));
    QCOMPARE(error, std::optional<QString>(refusal));
    QVERIFY(isStrictCryptoError(*error));
    // A refusal is final: the item, its row and any queued copy must all be gone, and only the
    // returned error is left.
    QVERIFY(f.list->state().isEmpty());
    QCOMPARE(f.storedCount(), 0);
    QVERIFY(f.queue.messages().isEmpty());

    // A refusal without a text gets the fixed one.
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(403, ""));
    QCOMPARE(f.await(f.list->sendTextMessage(heap("hi"))), std::optional<QString>(QStringLiteral("发送失败，请稍后再试")));
}

void TestMessageListSending::textNetworkFailureIsFailedAndQueued()
{
    MessageSendFixture f;
    // No reply at all, unlike the refusal above, leaves open whether a retry would work. The
    // message is therefore kept as failed and also queued.
    f.backend.setRoute("POST", kSendPath, FakeReply::dropped());
    const chat::ReplyInfo reply{heap("m0"), heap("Bob"), heap("quoted")};
    QCOMPARE(f.await(f.list->sendTextMessage(heap("你好"), {heap("bob")}, reply)), std::nullopt);
    const MessageItem item = f.only();
    QCOMPARE(item.status, MessageStatus::Failed);
    QCOMPARE(item.replyTo, std::optional<chat::ReplyInfo>(reply));
    QCOMPARE(storedStatus(item.id), std::optional<MessageStatus>(MessageStatus::Failed));
    QCOMPARE(f.queue.messages().size(), 1);
    const OfflineMessage queued = f.queue.messages().first();
    QCOMPARE(queued.id, item.id);
    QCOMPARE(queued.chatId, QStringLiteral("c1"));
    QCOMPARE(queued.type, OfflineMessageType::Text);
    QCOMPARE(queued.content, std::optional<QString>(QStringLiteral("你好")));
    // The attempt that just failed is not counted as a retry.
    QCOMPARE(queued.retryCount, 0);
    // The request carried the reply and the mentions; the queue keeps neither.
    const bj::object sent = f.body(kSendPath);
    // The local id goes out as msg_id, so a server that keeps it answers with an id the list
    // already knows.
    QCOMPARE(textAt(sent, "msg_id"), item.id);
    // The reply was made without a sender id, and that goes out as an empty string instead of
    // being left out.
    QCOMPARE(sent.at("reply_to"), bj::value(bj::object{{"msg_id", "m0"}, {"sender_id", ""}, {"sender_name", "Bob"}, {"content", "quoted"}}));
    QCOMPARE(sent.at("mentions"), bj::value(bj::array{"bob"}));
}

void TestMessageListSending::textSentBecomesTheServerMessage()
{
    MessageSendFixture f;
    QCOMPARE(f.await(f.list->sendTextMessage(heap("hi"))), std::nullopt);
    const MessageItem item = f.only();
    QCOMPARE(item.id, QStringLiteral("S1"));
    QCOMPARE(item.seq, 12);
    QCOMPARE(item.status, MessageStatus::Sent);
    QCOMPARE(item.content, QStringLiteral("hi"));
    // The row has moved from the local id to S1; a leftover would make the count two.
    QCOMPARE(f.storedCount(), 1);
    QCOMPARE(storedStatus(QStringLiteral("S1")), std::optional<MessageStatus>(MessageStatus::Sent));
    // No mentions and no reply go out when none were given.
    QVERIFY(!f.body(kSendPath).contains("mentions"));
    QVERIFY(!f.body(kSendPath).contains("reply_to"));
}

void TestMessageListSending::echoOrderKeepsOneItemAndOneRow_data()
{
    QTest::addColumn<QString>("order");
    // When true the server's message carries the request's msg_id, otherwise it is S1 and the list
    // has to pair the two in another way.
    QTest::addColumn<bool>("serverKeepsLocalId");
    QTest::addColumn<bool>("echoMatches"); // created at the send's time
    QTest::newRow("echo first, same id") << "echo" << true << true;
    QTest::newRow("echo first, other id, matched") << "echo" << false << true;
    // The hardest case: neither the id nor the time links the echo to the local item, so for a
    // while only the reply can tell that they are one message.
    QTest::newRow("echo first, other id, unmatched") << "echo" << false << false;
    // Once the reply is applied the item already has the server's id, so the later echo is
    // recognised by it.
    QTest::newRow("reply first, other id") << "reply" << false << true;
    QTest::newRow("reply first, same id") << "reply" << true << true;
}

void TestMessageListSending::echoOrderKeepsOneItemAndOneRow()
{
    QFETCH(QString, order);
    QFETCH(bool, serverKeepsLocalId);
    QFETCH(bool, echoMatches);
    MessageSendFixture f;
    QVERIFY(f.connectSocket());
    // Captured by reference and possibly changed in the route handler, so the echo and the final
    // checks use whatever id the server settled on.
    QString serverId = QStringLiteral("S1");
    f.backend.setRoute("POST", kSendPath, [&](const RecordedRequest &request) {
        if (serverKeepsLocalId)
            serverId = textAt(*request.json, "msg_id");
        bj::object message = f.message(serverId.toUtf8().constData(), 12, 0, "alice");
        message["content"] = {{"text", "hi"}};
        // An hour before the send, so the creation time no longer fits the local item.
        if (!echoMatches)
            message["created_at"] = (f.now() - 1h).toIso8601Utc();
        // In the echo rows the reply waits for one second of the fixture's clock, which leaves
        // room for the echo to come first.
        return FakeReply::envelope(0, "ok", message).after(order == QLatin1String("echo") ? 1s : 0s);
    });
    const auto sending = started(f.list->sendTextMessage(heap("hi")));
    // The echo must not be built before this point, since the handler sets serverId only when the
    // request arrives.
    QVERIFY(f.backend.waitForRequests(kSendPath));
    // Builds the same message as the reply, with the same id, seq 12 and time, and pushes it
    // through the socket.
    const auto echo = [&] {
        bj::object message = f.message(serverId.toUtf8().constData(), 12, 0, "alice");
        message["content"] = {{"text", "hi"}};
        if (!echoMatches)
            message["created_at"] = (f.now() - 1h).toIso8601Utc();
        return f.push(MessageListFixture::frame("new_message", {{"message", message}}));
    };
    if (order == QLatin1String("echo")) {
        QVERIFY(echo());
        // Releases the held reply, which now meets a list that has already seen the message.
        f.clock.advance(1s);
        QTRY_VERIFY(sending->has_value());
    } else {
        QTRY_VERIFY(sending->has_value());
        QVERIFY(echo());
    }
    QCOMPARE(f.ids(), QStringList{serverId});
    QCOMPARE(f.only().status, MessageStatus::Sent);
    QCOMPARE(f.storedCount(), 1);
    QVERIFY(message_list::storedMessageItem(serverId).has_value());
}

void TestMessageListSending::sendOutlivingTheListStillWritesTheStore()
{
    MessageSendFixture f;
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok", serverMessage("S1", {{"text", "hi"}})).after(1s));
    // Shows when the list is really gone, without holding it.
    std::weak_ptr<MessageListNotifier> weak = f.list;
    const auto sending = started(f.list->sendTextMessage(heap("hi")));
    QVERIFY(f.backend.waitForRequests(kSendPath));
    // Read now, as the list is given up before the send ends.
    const QString localId = f.only().id;
    f.list->dispose();
    f.list.reset(); // the send still holds it
    QVERIFY(!weak.expired());
    // The reply reaches a list that is already disposed. It can no longer show the message, but
    // the row must still move from the local id to S1.
    f.clock.advance(1s);
    QTRY_VERIFY(sending->has_value());
    QVERIFY(!message_list::storedMessageItem(localId));
    QCOMPARE(storedStatus(QStringLiteral("S1")), std::optional<MessageStatus>(MessageStatus::Sent));
    // The finished send drops the last reference, so an unfinished one is all that kept the list
    // alive.
    QTRY_VERIFY(weak.expired());
    // Puts a live list back into the fixture in place of the one given up above.
    f.list = std::make_shared<MessageListNotifier>(heap("c1"), f.chat, f.socket, f.client, heap("alice"), f.clock);
}

void TestMessageListSending::location_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("error"); // empty: none
    // The word local stands for one item whose generated id is not compared. An empty list means
    // the item was removed.
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stored");
    QTest::newRow("sent") << FakeReply::envelope(0, "ok", serverMessage("S1", {{"text", "x"}}, 6)) << "" << QStringList{"S1"}
                          << int(MessageStatus::Sent) << 1;
    // The status of 0 is only a filler, since it is not compared when there are no ids.
    QTest::newRow("refused without text") << FakeReply::envelope(403, "") << "发送位置失败，请稍后再试" << QStringList{} << 0 << 0;
    QTest::newRow("refused") << FakeReply::envelope(403, "禁止发送位置") << "禁止发送位置" << QStringList{} << 0 << 0;
    // A code of -1 is handled like a lost connection and not like a refusal: the item stays as
    // failed, and the fixed text is returned in place of the server's.
    QTest::newRow("code -1") << FakeReply::envelope(-1, "忙") << "发送位置失败，请检查网络后重试" << QStringList{"local"}
                             << int(MessageStatus::Failed) << 1;
    // A success code without a message gives nothing to replace the local item with, so it ends
    // the same way.
    QTest::newRow("code 0 without a message") << FakeReply::envelope(0, "ok") << "发送位置失败，请检查网络后重试"
                                              << QStringList{"local"} << int(MessageStatus::Failed) << 1;
}

void TestMessageListSending::location()
{
    QFETCH(FakeReply, reply);
    QFETCH(QString, error);
    QFETCH(QStringList, ids);
    QFETCH(int, status);
    QFETCH(int, stored);
    MessageSendFixture f;
    f.backend.setRoute("POST", kSendPath, reply);
    const std::optional<QString> result = f.await(f.list->sendLocationMessage(heap("上海市"), 31.2, 121.5));
    QCOMPARE(result, error.isEmpty() ? std::nullopt : std::optional<QString>(error));
    QCOMPARE(f.list->state().size(), ids.size());
    QCOMPARE(f.storedCount(), stored);
    // With no ids there is no item to read, so these checks run only for the rows that keep one.
    if (!ids.isEmpty()) {
        const MessageItem item = f.only();
        if (ids.first() != QLatin1String("local"))
            QCOMPARE(item.id, ids.first());
        QCOMPARE(int(item.status), status);
        QCOMPARE(item.content, QStringLiteral("我的位置"));
        QCOMPARE(item.address, std::optional<QString>(QStringLiteral("上海市")));
        QCOMPARE(storedStatus(item.id), std::optional<MessageStatus>(MessageStatus(status)));
    }
    // Checked for every row, because the request is the same whatever the server answers.
    const bj::object sent = f.body(kSendPath);
    QCOMPARE(sent.at("type"), bj::value(6));
    QCOMPARE(sent.at("content"), bj::value(bj::object{{"location", {{"latitude", 31.2}, {"longitude", 121.5}, {"title", "我的位置"}, {"address", "上海市"}}}}));
}

void TestMessageListSending::strictCryptoTexts()
{
    QVERIFY(isStrictCryptoError(heap("对方没有可用的加密设备")));
    QVERIFY(isStrictCryptoError(heap("消息加密模式正在同步，请稍后")));
    QVERIFY(!isStrictCryptoError(heap("你已被禁言")));
    // Other texts are only trimmed, here of the leading blanks and the trailing blank and newline.
    QCOMPARE(strictCryptoDisplayMessage(heap("  设备公钥缺失 \n")), QStringLiteral("设备公钥缺失"));
    // This text is replaced by a longer explanation, and the blanks around it must not stop it
    // from being recognised.
    QCOMPARE(strictCryptoDisplayMessage(heap(" 消息加密模式正在同步 ")),
             QStringLiteral("严格加密配置刚刚发生变化，正在校验双方设备密钥。请双方重新登录后再重试。"));
}

void TestMessageListSending::walletItems()
{
    MessageSendFixture f;
    QVERIFY(f.connectSocket());
    // A server red packet already held: the local copy is dropped and not written.
    MessageItem server = MessageListFixture::stored("S9", 9, 10s);
    server.type = MessageItemType::RedPacket;
    // The two copies are paired by the id inside the JSON, not by the whole text: the local one
    // below also has an amount and still counts as the same packet.
    server.content = heap(R"({"id":"rp1"})");
    f.list->setState({server});
    f.list->addRedPacketMessage(heap(R"({"id":"rp1","amount":"5"})"), heap("a.png"), heap("Alice"));
    QCOMPARE(f.list->state(), QList<MessageItem>{server});
    // setState fills only the list, so the server's packet has no row either and the count stays
    // at 0.
    QCOMPARE(f.storedCount(), 0);

    // Another one shows and is written, then the server's message takes its place.
    f.list->addRedPacketMessage(heap(R"({"id":"rp2"})"), heap("a.png"), heap("Alice"));
    QCOMPARE(f.list->state().size(), 2);
    // The newest item comes first, so this is the packet just added.
    const MessageItem local = f.list->state().first();
    QVERIFY(local.id.startsWith(QLatin1String("local_rp_")));
    QCOMPARE(local.status, MessageStatus::Sent);
    QVERIFY(local.isRead);
    QCOMPARE(local.senderName, QStringLiteral("Alice"));
    QCOMPARE(local.senderAvatar, std::optional<QString>(QStringLiteral("a.png")));
    QVERIFY(message_list::storedMessageItem(local.id).has_value());
    bj::object message = f.message("S10", 10, 0, "alice");
    // The server sends a red packet as type 12, with its JSON as the text. The id rp2 in it is
    // what links it to the local copy.
    message["type"] = 12;
    message["content"] = {{"text", R"({"id":"rp2"})"}};
    QVERIFY(f.push(MessageListFixture::frame("new_message", {{"message", message}})));
    // The echo is handled a little later, hence the retrying compare. S10 stands where the local
    // item stood, newest first, and the item with the local_rp_ id is gone.
    QTRY_COMPARE(f.ids(), (QStringList{"S10", "S9"}));

    // A transfer takes the same way in, with an id prefix of its own and, here, no avatar.
    f.list->addTransferMessage(std::nullopt, heap("我"), heap(R"({"id":"tf1"})"));
    QVERIFY(f.list->state().first().id.startsWith(QLatin1String("local_tf_")));
    QCOMPARE(f.list->state().first().type, MessageItemType::Transfer);
}

QTEST_GUILESS_MAIN(TestMessageListSending)
#include "tst_message_list_sending.moc"
