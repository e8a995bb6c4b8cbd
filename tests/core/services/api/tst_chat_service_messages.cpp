/*
 * Runs the chat service's message calls against a scripted backend and checks both the requests
 * that reach it and the results handed back. A test builds a ChatServiceFixture, sets routes and
 * usually f.cryptoMode, awaits calls and then reads the recorded requests. The mode decides the
 * path of a send or edit: in the clear modes the text travels under "content", in strict mode a
 * sealed "e2ee" takes its place or the call ends with code 460 before anything is posted. Time is
 * the fixture's clock, so a test has to move it by hand before a repeated call reads the settings
 * again.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/api/api_client_provider.h"
#include "core/services/api/chat_service_fixture.h"
#include "core/services/api/chat_service_provider.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/websocket_service_provider.h"
#include "core/state/provider_container.h"
#include "support/log_capture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;
namespace bj = boost::json;

namespace {

// The number selects the key pair: device 1 is Bob's in these tests, so privateKey(1) opens what
// was sealed for him. Device 0 is used for Alice, the account the service itself reads as.
constexpr auto &privateKey = lanmere::testing::e2eeTestPrivateKey;

// The clear body and the opened payload are both compared with this value's toJson(), so its
// fields can change without touching the checks.
ReplyInfo quoted()
{
    return {heap("m0"), heap("bob"), heap("Bob"), heap("上一条")};
}

// Sets the text alone. The send test compares the whole "content" object with {"text": ...}, so
// another field set here would show up as a difference there.
MessageContent textContent(const char *text)
{
    MessageContent content;
    content.text = heap(text);
    return content;
}

// The text is "hi" whatever was sent, so a result that reads "hi" was built from the server's
// reply and not from the content passed in.
FakeReply sentReply(const char *msgId = "m-1")
{
    return FakeReply::envelope(0, "ok", serverMessage(msgId, {{"text", "hi"}}));
}

// A send or an edit of "x" as message "m-1" in "c1": its code and message.
QCoro::Task<std::pair<qint64, QString>> sendOrEdit(std::shared_ptr<ChatService> chat, bool edit)
{
    // Named locals live in the coroutine's frame, so they outlast the suspension at co_await, as
    // does the shared_ptr taken by value that keeps the service alive until the call has ended.
    const QString chatId = heap("c1");
    const QString msgId = heap("m-1");
    // The two calls answer with different response types. Reducing both to code and message gives
    // one return type, so a single test body can check sends and edits alike.
    if (edit) {
        const QString text = heap("x");
        const ApiResponse<> edited = co_await chat->editMessage(chatId, msgId, text);
        co_return std::pair(edited.code(), edited.message());
    }
    const MessageContent content = textContent("x");
    const ApiResponse<Message> sent = co_await chat->sendMessage(chatId, content, 1, msgId);
    co_return std::pair(sent.code(), sent.message());
}

// Matches a part of a line, so it serves both ways: to find a field's name in a log line, and to
// prove that a message's text turns up nowhere in one. With nothing captured the answer is false.
bool logged(const LogCapture &capture, const QString &text)
{
    return std::any_of(capture.lines().cbegin(), capture.lines().cend(),
                       [&](const QString &line) { return line.contains(text); });
}

} // namespace

// Qt Test runs the slots in the order declared here and calls a slot once for each row of its
// _data partner. The fixture is a local of the slot, so no row sees the requests, clock or mode
// left by another. A new data slot must carry the exact name of its test plus _data, or its rows
// are not used.
class TestChatServiceMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void clearModesSendThePlainPayload_data();
    void clearModesSendThePlainPayload();
    void strictModeSealsForTheChatsDevices();
    void strictModeRefusesWithoutPosting_data();
    void strictModeRefusesWithoutPosting();
    void strictFailureTexts_data();
    void strictFailureTexts();
    void modeChangeRefusalIsRetriedOnceAfterARefresh_data();
    void modeChangeRefusalIsRetriedOnceAfterARefresh();
    void aSecondSendWithinTheWindowReadsTheMemoryCopy();
    void sendReplyThatBreaksTheRulesIsAReadFailure();
    void incomingSealedMessages_data();
    void incomingSealedMessages();
    void incomingMessageThatBreaksTheRulesIsLoggedByField();
    void messageLists_data();
    void messageLists();
    void simpleOperationsSendTheirRequests();
    void providerFollowsItsCollaborators();
};

// The "keys" column is compared as a list, so it fixes the order of the keys in the body as well
// as their presence.
void TestChatServiceMessages::clearModesSendThePlainPayload_data()
{
    QTest::addColumn<QByteArray>("mode");
    QTest::addColumn<QString>("msgId");
    QTest::addColumn<QStringList>("keys");
    const QStringList all{"chat_id", "type", "msg_id", "content", "reply_to", "mentions"};
    // An empty msgId leaves the key out of the body altogether; it is not sent as an empty string.
    QStringList withoutId = all;
    withoutId.removeAll("msg_id");
    QTest::newRow("plain") << QByteArray("plain") << "m-1" << all;
    QTest::newRow("compatible") << QByteArray("compatible") << "m-1" << all;
    // A mode the client doesn't know must not block sending: "legacy" gives the same body as
    // "plain".
    QTest::newRow("unknown mode reads as plain") << QByteArray("legacy") << "m-1" << all;
    QTest::newRow("empty msgId") << QByteArray("plain") << "" << withoutId;
}

// Sends and then edits in a mode without sealing, and compares the bodies value by value. The
// edit's route answers without data, since an edit hands back just a code and a message.
void TestChatServiceMessages::clearModesSendThePlainPayload()
{
    QFETCH(QByteArray, mode);
    QFETCH(QString, msgId);
    QFETCH(QStringList, keys);
    ChatServiceFixture f;
    f.cryptoMode = mode.toStdString();
    f.backend.setRoute("POST", kSendPath, sentReply());
    f.backend.setRoute("POST", kEditPath, FakeReply::envelope(0, "edited"));

    // The mentions list is passed empty on purpose. It reaches the body as [], unlike an empty
    // msgId, whose key is dropped.
    const auto sent = f.await(f.chat->sendMessage(heap("c1"), textContent("你好"), 1, heap(msgId.toUtf8()), quoted(), QStringList()));
    QVERIFY(sent.isSuccess());
    QCOMPARE(sent.data()->msgId, QStringLiteral("m-1"));
    QCOMPARE(sent.data()->content.text, QStringLiteral("hi"));
    const bj::object body = f.body(kSendPath);
    QCOMPARE(keysOf(body), keys);
    QCOMPARE(body.at("chat_id"), bj::value("c1"));
    QCOMPARE(body.at("type"), bj::value(1));
    QCOMPARE(body.at("content"), bj::value(bj::object{{"text", "你好"}}));
    QCOMPARE(body.at("reply_to"), bj::value(quoted().toJson()));
    QCOMPARE(body.at("mentions"), bj::value(bj::array()));
    // Clear modes, "compatible" included, must not ask for the chat's device keys.
    QCOMPARE(f.backend.requestCount(kDeviceKeysPath), 0);

    // Without this step the edit would fall inside the window of the send's settings read and be
    // served from memory, and the count of 2 below would stay at 1.
    f.clock.advance(300ms);
    const auto edited = f.await(f.chat->editMessage(heap("c1"), heap("m-1"), heap("改过")));
    QCOMPARE(edited.message(), QStringLiteral("edited"));
    // An edit carries its text as a bare string under "content", whereas a send wraps it in an
    // object.
    QCOMPARE(bj::value(f.body(kEditPath)), bj::parse(R"({"chat_id":"c1","msg_id":"m-1","content":"改过"})"));
    QCOMPARE(f.backend.requestCount(kSettingsPath), 2); // every send and edit reads the mode afresh
}

// Takes the sealed body from the recorded request and opens it with the recipient's key, so what
// Bob can read is proved apart from the service's own reading of the echo. The edit afterwards
// follows the same path with less inside the seal.
void TestChatServiceMessages::strictModeSealsForTheChatsDevices()
{
    ChatServiceFixture f;
    f.cryptoMode = "strict";
    // The server echoes the sealed body back, as it stores it.
    f.backend.setRoute("POST", kSendPath, [](const RecordedRequest &request) {
        bj::object echoed = serverMessage("m-1", {});
        // With the clear content gone from the echo, the text found in the result further down can
        // come from nowhere but the opened seal.
        echoed.erase("content");
        echoed["e2ee"] = request.json->at("e2ee");
        return FakeReply::envelope(0, "ok", echoed);
    });

    const auto sent = f.await(f.chat->sendMessage(heap("c1"), textContent("机密"), 1, heap("m-1"), quoted(), QStringList{heap("bob")}));
    QVERIFY2(sent.isSuccess(), qPrintable(sent.message()));
    const bj::object body = f.body(kSendPath);
    // Content, reply and mentions are missing from the outer keys because they travel inside the
    // seal. The type stays readable outside it.
    QCOMPARE(keysOf(body), (QStringList{"chat_id", "type", "msg_id", "e2ee"}));

    // Bob opens what Alice sealed, with everything that travelled inside.
    const auto payload = E2EEPayload::fromJson(body.at("e2ee"));
    QVERIFY(payload);
    const auto opened = E2EEMessageCipher::open(*payload, "bob", {&privateKey(1)});
    QVERIFY(opened);
    QCOMPARE(bj::value(opened->content), bj::value(bj::object{{"text", "机密"}}));
    QCOMPARE(*opened->replyTo, quoted().toJson());
    QCOMPARE(*opened->mentions, QStringList{"bob"});
    // And the sender reads its own echo opened.
    QCOMPARE(sent.data()->content.text, QStringLiteral("机密"));
    QCOMPARE(sent.data()->replyTo, quoted());

    // Lets the edit read the mode from the server again rather than from the copy the send left
    // behind.
    f.clock.advance(300ms);
    f.backend.setRoute("POST", kEditPath, FakeReply::envelope(0, "ok"));
    QVERIFY(f.await(f.chat->editMessage(heap("c1"), heap("m-1"), heap("新的"))).isSuccess());
    const bj::object edit = f.body(kEditPath);
    QCOMPARE(keysOf(edit), (QStringList{"chat_id", "msg_id", "e2ee"}));
    const auto editOpened = E2EEMessageCipher::open(*E2EEPayload::fromJson(edit.at("e2ee")), "bob", {&privateKey(1)});
    QCOMPARE(bj::value(editOpened->content), bj::value(bj::object{{"text", "新的"}}));
    // An edit seals the new text alone. Reply and mentions must be absent, not empty, so that the
    // receiver can tell "not part of this edit" from "none".
    QVERIFY(!editOpened->replyTo && !editOpened->mentions);
}

// The type rows run with an empty device list too, yet expect the text about the type. They
// thereby fix the order of the checks: the type is judged before missing devices are reported.
void TestChatServiceMessages::strictModeRefusesWithoutPosting_data()
{
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("sticker") << qint64(8) << "严格加密模式下，当前消息类型暂不支持发送";
    QTest::newRow("red packet") << qint64(12) << "严格加密模式下，当前消息类型暂不支持发送";
    // The value is 4294967296 + 1 = 4294967297, whose low 32 bits are 1. Cut to a 32-bit int it
    // would pass as type 1, which strict mode accepts, and the row would get the text about
    // missing devices instead.
    QTest::newRow("beyond the int range") << (qint64(1) << 32 | 1) << "严格加密模式下，当前消息类型暂不支持发送";
    QTest::newRow("no devices") << qint64(1)
                                << "严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后，再重新进入会话发送。";
}

void TestChatServiceMessages::strictModeRefusesWithoutPosting()
{
    QFETCH(qint64, type);
    QFETCH(QString, message);
    ChatServiceFixture f;
    f.cryptoMode = "strict";
    // Both members are listed but neither has a device, so there is nobody to seal for.
    f.backend.setRoute("GET", kDeviceKeysPath,
                       FakeReply::envelope(0, "ok", bj::object{{"members", {"alice", "bob"}}, {"devices", bj::array()}}));
    const auto result = f.await(f.chat->sendMessage(heap("c1"), textContent("x"), type));
    // The 460 is the client's own: the send path has no request, so no server answer can have
    // supplied it.
    QCOMPARE(result.code(), 460);
    QCOMPARE(result.message(), message);
    QVERIFY(!result.data());
    QCOMPARE(f.backend.requestCount(kSendPath), 0);
}

// The first column is what the server says when it refuses the device keys; the other two are what
// the user gets to read after a send and after an edit. The wording differs for the two because
// each one names the action to repeat.
void TestChatServiceMessages::strictFailureTexts_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<QString>("send");
    QTest::addColumn<QString>("edit");
    QTest::newRow("not upgraded") << QByteArray("会话内仍有设备未升级到加密版本，请先更新客户端后再发送")
                                  << "严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再发送。"
                                  << "严格加密模式下，会话里仍有设备未升级到加密版本。请双方更新到最新版客户端，并重新登录后再重试编辑。";
    QTest::newRow("registration") << QByteArray("注册设备密钥失败")
                                  << "严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试发送消息。"
                                  << "严格加密模式下，本机加密密钥注册失败。请重新登录一次后，再重试编辑消息。";
    // Two different causes share this advice, a public key that could not be saved and a database
    // not yet upgraded, so the texts are kept in variables for the three rows that expect them.
    const QString storeSend = "严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重新发送消息。";
    const QString storeEdit = "严格加密模式下，服务端设备密钥存储尚未升级完成。请重启最新后端服务后，再重试编辑消息。";
    QTest::newRow("public key not saved") << QByteArray("保存设备公钥失败") << storeSend << storeEdit;
    QTest::newRow("database") << QByteArray("数据库未升级") << storeSend << storeEdit;
    QTest::newRow("sealing") << QByteArray("加密封装失败，请稍后重试")
                             << "严格加密模式下，本次消息加密封装失败。请稍后重试，或重新进入会话后再试。"
                             << "严格加密模式下，本次编辑的加密封装失败。请稍后重试，或重新进入会话后再试。";
    // The first matching row wins.
    QTest::newRow("two causes") << QByteArray("注册设备密钥失败：没有可用的加密设备")
                                << "严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后，再重新进入会话发送。"
                                << "严格加密模式下，对方当前还没有可用的加密设备，请让对方登录最新版客户端后再重试编辑。";
    // Both the prefix and the blanks around the rest are removed: "Exception:  对方已被封禁 " becomes
    // "对方已被封禁".
    QTest::newRow("exception prefix") << QByteArray("Exception:  对方已被封禁 ") << "对方已被封禁" << "对方已被封禁";
    // A known cause is still recognised behind the prefix and gets its full text.
    QTest::newRow("exception prefix, cause") << QByteArray("Exception: 数据库未升级") << storeSend << storeEdit;
    // Stripping would leave nothing here, so the original text is kept: the user must not be shown
    // an empty message.
    QTest::newRow("only the prefix") << QByteArray("Exception:") << "Exception:" << "Exception:";
    // A text with no known cause goes through as the server wrote it.
    QTest::newRow("none matches") << QByteArray("不是会话成员") << "不是会话成员" << "不是会话成员";
}

// The server refuses the keys with code 1, but both calls end with 460, the code that marks a
// strict failure found before posting. Only the message tells the causes apart.
void TestChatServiceMessages::strictFailureTexts()
{
    QFETCH(QByteArray, failure);
    QFETCH(QString, send);
    QFETCH(QString, edit);
    ChatServiceFixture f;
    f.cryptoMode = "strict";
    // The encryption service fails with the server's text when the chat's keys are refused.
    f.backend.setRoute("GET", kDeviceKeysPath, FakeReply::envelope(1, failure.toStdString()));

    // Type 2 is accepted in strict mode, so the call gets past the type check and reaches the
    // request for the keys.
    const auto sent = f.await(f.chat->sendMessage(heap("c1"), textContent("x"), 2));
    QCOMPARE(sent.code(), 460);
    QCOMPARE(sent.message(), send);
    // Moves past the window of the send's reads, so that the edit asks the server itself and meets
    // the refusal on its own.
    f.clock.advance(300ms);
    const auto edited = f.await(f.chat->editMessage(heap("c1"), heap("m1"), heap("y")));
    QCOMPARE(edited.code(), 460);
    QCOMPARE(edited.message(), edit);
    QCOMPARE(f.backend.requestCount(kSendPath) + f.backend.requestCount(kEditPath), 0);
}

// The "retried" column is true where the refusal is the one that belongs to the operation. Each
// operation has its own strict text, and the text for the other one doesn't count, even though the
// mode really has changed.
void TestChatServiceMessages::modeChangeRefusalIsRetriedOnceAfterARefresh_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QByteArray>("refusal");
    QTest::addColumn<QByteArray>("modeAfter");
    QTest::addColumn<bool>("retried");
    // The blanks around this refusal check that it is trimmed before it is compared.
    QTest::newRow("send, encryption switched off")
        << false << QByteArray(" 当前系统已关闭消息加密 ") << QByteArray("plain") << true;
    QTest::newRow("send, strict now") << false << QByteArray("严格加密模式下，消息必须使用端到端加密发送")
                                      << QByteArray("strict") << true;
    QTest::newRow("send, edit text") << false << QByteArray("严格加密模式下，编辑消息必须使用端到端加密")
                                     << QByteArray("strict") << false;
    QTest::newRow("edit, encryption switched off") << true << QByteArray("当前系统已关闭消息加密")
                                                   << QByteArray("plain") << true;
    QTest::newRow("edit, strict now") << true << QByteArray("严格加密模式下，编辑消息必须使用端到端加密")
                                      << QByteArray("strict") << true;
    QTest::newRow("edit, send text") << true << QByteArray("严格加密模式下，消息必须使用端到端加密发送")
                                     << QByteArray("strict") << false;
    // The mode changes in this row too. That it is not retried shows that the refusal's text
    // decides, not the state of the server.
    QTest::newRow("other refusal") << false << QByteArray("发送太频繁") << QByteArray("strict") << false;
}

// Plays a server that changes mode between the client's read of the settings and its post. The
// call must read the mode again, build the body anew for it and post once more, but just once.
void TestChatServiceMessages::modeChangeRefusalIsRetriedOnceAfterARefresh()
{
    QFETCH(bool, edit);
    QFETCH(QByteArray, refusal);
    QFETCH(QByteArray, modeAfter);
    QFETCH(bool, retried);
    ChatServiceFixture f;
    const QString path = edit ? kEditPath : kSendPath;
    // The starting mode is the opposite of the one switched to: "strict" before "plain", and
    // "plain" before "strict".
    const std::string before = modeAfter == "plain" ? "strict" : "plain";
    f.cryptoMode = before;
    // The server switched modes: it refuses what comes in the old mode, and answers the
    // settings in the new one from then on.
    f.backend.setRoute("POST", path, [&](const RecordedRequest &request) {
        // The switch happens on arrival of the post, when the service has already read the old
        // mode. Made any earlier, the first body would already be in the new mode and nothing
        // would be refused.
        f.cryptoMode = modeAfter.toStdString();
        // Picks the key that the old mode's body holds, "e2ee" for strict and "content" for plain.
        // The retried body has the other key and so gets through.
        if (request.json->as_object().contains(before == "strict" ? "e2ee" : "content"))
            return FakeReply::envelope(1, refusal.toStdString());
        return edit ? FakeReply::envelope(0, "ok") : sentReply();
    });

    // The call is started and not awaited, because a retry stays pending until the clock is moved.
    // Awaiting it here would leave no place to move it.
    const auto result = started(sendOrEdit(f.chat, edit));
    QVERIFY(f.backend.waitForRequests(path, 1));
    if (!retried) {
        QTRY_VERIFY(result->has_value());
        QCOMPARE((*result)->first, 1);
        // A single settings read means that no refresh was even tried.
        QCOMPARE(f.backend.requestCount(kSettingsPath), 1);
        return;
    }
    // The refresh waits out the REST client's window since the send's own read of the mode.
    QVERIFY(f.backend.waitIdle());
    // The backend is idle and there is still no result, so it is the clock that holds the call
    // back.
    QVERIFY(!result->has_value());
    QCOMPARE(f.backend.requestCount(kSettingsPath), 1);
    f.clock.advance(300ms);
    QTRY_VERIFY(result->has_value());
    QCOMPARE((*result)->first, 0);
    // One read before the first post and one for the refresh. The posts likewise number two, the
    // refused one and the retry.
    QCOMPARE(f.backend.requestCount(kSettingsPath), 2);
    QCOMPARE(f.backend.requestCount(path), 2);
    QVERIFY(f.body(path).contains(modeAfter == "strict" ? "e2ee" : "content"));

    // A second refusal of the same kind comes back unchanged: one retry at most.
    f.backend.setRoute("POST", path, FakeReply::envelope(1, refusal.toStdString()));
    // Needed so that the second call reads the new mode from the server. The further step below,
    // after its first post, releases the refresh.
    f.clock.advance(300ms);
    const auto again = started(sendOrEdit(f.chat, edit));
    QVERIFY(f.backend.waitForRequests(path, 3));
    f.clock.advance(300ms);
    QTRY_VERIFY(again->has_value());
    QCOMPARE((*again)->first, 1);
    // The result is compared with the trimmed refusal, which matters for the row that has blanks
    // at its ends.
    QCOMPARE((*again)->second, QString::fromUtf8(refusal).trimmed());
    // The totals run from the start of the test: two posts and two settings reads by the first
    // call, and the same again by the second. Another retry would make it five posts.
    QCOMPARE(f.backend.requestCount(path), 4);
    QCOMPARE(f.backend.requestCount(kSettingsPath), 4);
}

// The counterpart to the 300ms steps elsewhere: only 100ms pass between these sends, so the second
// one works with the mode the first one read.
void TestChatServiceMessages::aSecondSendWithinTheWindowReadsTheMemoryCopy()
{
    ChatServiceFixture f;
    f.cryptoMode = "compatible";
    f.backend.setRoute("POST", kSendPath, sentReply());
    QVERIFY(f.await(f.chat->sendMessage(heap("c1"), textContent("one"), 1)).isSuccess());
    f.clock.advance(100ms);
    f.cryptoMode = "strict"; // not seen: the repeated read is refused and the memory copy serves
    const auto second = f.await(f.chat->sendMessage(heap("c1"), textContent("two"), 1));
    QVERIFY(second.isSuccess());
    QCOMPARE(f.backend.requestCount(kSettingsPath), 1);
    QCOMPARE(f.backend.requestCount(kSendPath), 2);
    // The body is still in the clear though the server now says "strict", which proves that the
    // mode came from memory.
    QVERIFY(f.body(kSendPath).contains("content"));
}

// Separates three outcomes a caller must tell apart: an object that can't be read, data that is no
// object, and a refusal by the server. None of them yields a message, but their codes differ.
void TestChatServiceMessages::sendReplyThatBreaksTheRulesIsAReadFailure()
{
    ChatServiceFixture f;
    bj::object broken = serverMessage("m-1", {{"text", "hi"}});
    // A number written as text is not converted. One such field makes the whole message
    // unreadable.
    broken["seq"] = "12";
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok", broken));
    const auto result = f.await(f.chat->sendMessage(heap("c1"), textContent("x"), 1));
    // The server answered with code 0; the client replaces it with -1 and a general text, since it
    // has no message to show for that success.
    QCOMPARE(result.code(), -1);
    QCOMPARE(result.message(), QStringLiteral("发生未知错误"));
    QVERIFY(!result.data());

    // Code 0 with data that is no object, and a refusal, come back without a message.
    f.clock.advance(300ms);
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(0, "ok", bj::array{1}));
    const auto noObject = f.await(f.chat->sendMessage(heap("c1"), textContent("x"), 1));
    // Code 0 alone doesn't promise a message, so callers have to look at data() before they use
    // it.
    QCOMPARE(noObject.code(), 0);
    QVERIFY(!noObject.data());
    f.clock.advance(300ms);
    f.backend.setRoute("POST", kSendPath, FakeReply::envelope(403, "你已被禁言"));
    const auto muted = f.await(f.chat->sendMessage(heap("c1"), textContent("x"), 1));
    QCOMPARE(muted.code(), 403);
    QCOMPARE(muted.message(), QStringLiteral("你已被禁言"));
}

// Covers what becomes of a sealed frame. If it opens, the inner content is shown. If not, clear
// content that has something in it is kept, and otherwise a placeholder named after the type
// appears as a text message, type 1, without its reply.
void TestChatServiceMessages::incomingSealedMessages_data()
{
    QTest::addColumn<QByteArray>("sealedFor"); // "me", "bob" or "" for a broken payload
    QTest::addColumn<qint64>("type");
    QTest::addColumn<QByteArray>("plainContent");
    QTest::addColumn<qint64>("expectedType");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<bool>("keepsReply");
    // "{}" gives a frame whose content is there but blank. The row "no content key" passes an
    // empty byte array instead, which makes the test remove the key. Both count as nothing to
    // show.
    const QByteArray empty = "{}";
    QTest::newRow("opened") << QByteArray("me") << qint64(2) << empty << qint64(2) << "opened text" << true;
    QTest::newRow("image") << QByteArray("bob") << qint64(2) << empty << qint64(1) << "[加密图片]" << false;
    QTest::newRow("video") << QByteArray("bob") << qint64(3) << empty << qint64(1) << "[加密视频]" << false;
    QTest::newRow("voice") << QByteArray("bob") << qint64(4) << empty << qint64(1) << "[加密语音]" << false;
    QTest::newRow("file") << QByteArray("bob") << qint64(5) << empty << qint64(1) << "[加密文件]" << false;
    QTest::newRow("location") << QByteArray("bob") << qint64(6) << empty << qint64(1) << "[加密位置]" << false;
    QTest::newRow("contact card") << QByteArray("bob") << qint64(10) << empty << qint64(1) << "[加密名片]" << false;
    // Types without a label of their own, such as 1 and 8, get the general placeholder.
    QTest::newRow("text") << QByteArray("bob") << qint64(1) << empty << qint64(1) << "[加密消息]" << false;
    QTest::newRow("sticker") << QByteArray("bob") << qint64(8) << empty << qint64(1) << "[加密消息]" << false;
    QTest::newRow("no content key") << QByteArray("bob") << qint64(3) << QByteArray() << qint64(1) << "[加密视频]" << false;
    QTest::newRow("broken payload") << QByteArray("") << qint64(2) << empty << qint64(1) << "[加密图片]" << false;
    // Clear content next to a seal that can't be opened wins over the placeholder, and type and
    // reply stay as they were.
    QTest::newRow("plain content kept") << QByteArray("bob") << qint64(2) << QByteArray(R"({"text":"caption"})")
                                        << qint64(2) << "caption" << true;
}

void TestChatServiceMessages::incomingSealedMessages()
{
    QFETCH(QByteArray, sealedFor);
    QFETCH(qint64, type);
    QFETCH(QByteArray, plainContent);
    QFETCH(qint64, expectedType);
    QFETCH(QString, expectedText);
    QFETCH(bool, keepsReply);
    ChatServiceFixture f;
    // The reply inside the seal has the id "m9" and the one outside it "plain", so the checks at
    // the end can tell which of the two was taken.
    const bj::object openedReply{{"msg_id", "m9"}, {"sender_id", "bob"}, {"sender_name", "Bob"}, {"content", "q"}};
    bj::object frame = serverMessage("m-5", {}, type);
    if (plainContent.isEmpty())
        frame.erase("content");
    else
        frame["content"] = bj::parse(plainContent.toStdString());
    frame["reply_to"] = bj::object{{"msg_id", "plain"}};
    frame["mentions"] = bj::array{"plain"};
    // Three cases: an object with nothing but a version, which is no complete payload; a seal for
    // Alice's device 0, which the service can open; and a seal for Bob's device 1, which it can't.
    if (sealedFor.isEmpty())
        frame["e2ee"] = bj::object{{"version", 1}};
    else
        frame["e2ee"] = ChatServiceFixture::sealedFor({ChatServiceFixture::device(sealedFor == "me" ? "alice" : "bob",
                                                                                     sealedFor == "me" ? 0 : 1)},
                                                       {{"text", "opened text"}}, openedReply, {"carol"});

    const auto message = f.await(f.chat->parseIncomingMessage(frame));
    QVERIFY(message);
    QCOMPARE(message->type, expectedType);
    QCOMPARE(message->content.text, expectedText);
    QCOMPARE(message->replyTo.has_value(), keepsReply);
    if (sealedFor == "me")
        QCOMPARE(message->replyTo->msgId, QStringLiteral("m9"));
    else if (keepsReply)
        QCOMPARE(message->replyTo->msgId, QStringLiteral("plain"));
}

// Reads frames that are odd in one place each and searches the log afterwards. A read failure must
// name the field at fault but must not repeat what the message says.
void TestChatServiceMessages::incomingMessageThatBreaksTheRulesIsLoggedByField()
{
    ChatServiceFixture f;
    // Has to exist before the frames are read, since the checks further down look for lines
    // written by those calls.
    LogCapture capture;
    // Opened, but what it opened to has no reply or mentions: the plain ones go.
    bj::object frame = serverMessage("m-1", {{"text", "明文"}});
    frame["reply_to"] = bj::object{{"msg_id", "plain"}};
    frame["e2ee"] = ChatServiceFixture::sealedFor({ChatServiceFixture::device("alice", 0)}, {{"text", "密文"}});
    const auto opened = f.await(f.chat->parseIncomingMessage(frame));
    QVERIFY(opened && !opened->replyTo);
    QCOMPARE(opened->content.text, QStringLiteral("密文"));

    // Not sealed: read as it is.
    bj::object plain = serverMessage("m-2", {{"text", "秘密内容"}});
    QCOMPARE(*f.await(f.chat->parseIncomingMessage(plain)), *Message::fromJson(plain));
    // An "e2ee" that is no object doesn't count as a seal, so the clear content is read as usual.
    plain["e2ee"] = "not an object";
    QCOMPARE(f.await(f.chat->parseIncomingMessage(plain))->content.text, QStringLiteral("秘密内容"));

    // A fallback type that is no number, and a field of the wrong kind: read failures.
    bj::object badType = serverMessage("m-3", {}, 2);
    // The empty seal can't be opened, so the type is needed to choose a placeholder. As text it
    // can't serve for that, and the frame is given up.
    badType["type"] = "2";
    badType["e2ee"] = bj::object{};
    QVERIFY(!f.await(f.chat->parseIncomingMessage(badType)));
    bj::object badSeq = serverMessage("m-4", {{"text", "秘密内容"}});
    badSeq["seq"] = bj::array{};
    QVERIFY(!f.await(f.chat->parseIncomingMessage(badSeq)));
    QVERIFY(logged(capture, QStringLiteral("unreadable message: type: expected")));
    QVERIFY(logged(capture, QStringLiteral("unreadable message: seq: expected")));
    // The frame with the bad "seq" carried this very text, so its failure could have leaked it.
    QVERIFY(!logged(capture, QStringLiteral("秘密内容")));

    // A real type is cut towards zero.
    bj::object realType = serverMessage("m-6", {}, 0);
    realType["type"] = 3.9;
    realType["e2ee"] = bj::object{};
    // 3.9 becomes 3, the type with the video label. Rounded it would be 4, and the label would be
    // "[加密语音]".
    QCOMPARE(f.await(f.chat->parseIncomingMessage(realType))->content.text, QStringLiteral("[加密视频]"));
}

// Most rows hold for both endpoints and are made in a loop with a prefix in their names. The rows
// after it show where the two differ: a sync may wrap its list in an object under "messages",
// while the list endpoint must answer with the bare array.
void TestChatServiceMessages::messageLists_data()
{
    QTest::addColumn<bool>("sync");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<bool>("readFailure");
    QTest::addColumn<QStringList>("ids");
    const bj::value one = serverMessage("a", {{"text", "1"}});
    const bj::value two = serverMessage("b", {{"text", "2"}});
    bj::object bad = serverMessage("c", {});
    bad["created_at"] = "yesterday";
    const QStringList none;
    for (const bool sync : {false, true}) {
        const char *name = sync ? "sync: " : "list: ";
        // The return type is spelled out because the lambda would otherwise deduce a value, and
        // the columns must be streamed into the row that Qt Test holds.
        const auto row = [&](const char *what) -> QTestData & { return QTest::newRow(QByteArray(name).append(what).constData()); };
        // Elements that are no object are passed over, but an object that breaks the rules fails
        // the whole list, as the next row shows. A gap in the messages is therefore reported and
        // not hidden.
        row("elements that are no object skipped") << sync << FakeReply::envelope(0, "ok", bj::array{one, 5, "x", two})
                                                   << qint64(0) << false << QStringList{"a", "b"};
        row("a message that breaks the rules") << sync << FakeReply::envelope(0, "ok", bj::array{one, bad})
                                               << qint64(-1) << true << none;
        row("data of the wrong kind") << sync << FakeReply::envelope(0, "ok", bj::value("x")) << qint64(-1) << true
                                      << none;
        row("no data") << sync << FakeReply::envelope(0, "ok") << qint64(0) << false << none;
        row("server refusal") << sync << FakeReply::envelope(404, "会话不存在") << qint64(404) << false << none;
    }
    QTest::newRow("sync: messages null") << true << FakeReply::envelope(0, "ok", bj::object{{"messages", nullptr}})
                                         << qint64(0) << false << none;
    // Sent as b, a and expected as b, a: the client keeps the server's order and does not sort.
    QTest::newRow("sync: messages wrapped") << true << FakeReply::envelope(0, "ok", bj::object{{"messages", {two, one}}})
                                            << qint64(0) << false << QStringList{"b", "a"};
    QTest::newRow("sync: messages no list") << true << FakeReply::envelope(0, "ok", bj::object{{"messages", 1}})
                                            << qint64(-1) << true << none;
    QTest::newRow("list: an object") << false << FakeReply::envelope(0, "ok", bj::object{{"messages", {one}}})
                                     << qint64(-1) << true << none;
}

// Calls the endpoint the row asks for and checks the result, then the request. After a read
// failure it returns early, since there is no list to look at.
void TestChatServiceMessages::messageLists()
{
    QFETCH(bool, sync);
    QFETCH(FakeReply, reply);
    QFETCH(qint64, code);
    QFETCH(bool, readFailure);
    QFETCH(QStringList, ids);
    ChatServiceFixture f;
    f.backend.setRoute(sync ? "POST" : "GET", sync ? "/api/v1/message/sync" : "/api/v1/message/list", reply);
    const auto result = sync ? f.await(f.chat->syncMessages(heap("c/1"), 41))
                             : f.await(f.chat->getMessages(heap("c/1"), 41));
    QCOMPARE(result.code(), code);
    if (readFailure) {
        QCOMPARE(result.message(), QStringLiteral("发生未知错误"));
        QVERIFY(!result.data()); // unlike a failed request, which carries an empty list
        return;
    }
    // A refused request and an answer without data still carry a list, an empty one, so callers
    // can loop over it.
    QVERIFY(result.data());
    QStringList got;
    for (const Message &message : *result.data())
        got.append(message.msgId);
    QCOMPARE(got, ids);

    const RecordedRequest request = f.backend.requests().last();
    if (sync) {
        QCOMPARE(bj::value(*request.json), bj::parse(R"({"chat_id":"c/1","last_seq":41})"));
    } else {
        // The same 41 is sent as "before_seq" here and as "last_seq" by the sync. The limit of 30
        // is the call's default. The query is decoded for the comparison, so the slash in the id
        // appears as it is.
        QCOMPARE(request.query.query(QUrl::FullyDecoded), QStringLiteral("chat_id=c/1&before_seq=41&limit=30"));
    }
}

// Makes all calls first and compares the complete record of requests at the end, so a request too
// many, too few or out of order fails the test as well.
void TestChatServiceMessages::simpleOperationsSendTheirRequests()
{
    ChatServiceFixture f;
    for (const char *path : {"/api/v1/message/read", "/api/v1/message/revoke", "/api/v1/message/reaction/add",
                             "/api/v1/message/reaction/remove"})
        f.backend.setRoute("POST", path, FakeReply::envelope(0, "ok"));
    // The chat id "../admin" must stay a single path segment. Its slash therefore arrives as %2F;
    // sent as it is, it would turn the id into steps through the path.
    const QString pinPath = QStringLiteral("/api/v1/chat/..%2Fadmin/pin-message");
    f.backend.setRoute("POST", pinPath, FakeReply::envelope(0, "pinned"));
    f.backend.setRoute("DELETE", pinPath, FakeReply::envelope(0, "unpinned"));
    f.backend.setRoute("GET", pinPath, FakeReply::envelope(0, "ok", bj::object{{"message_id", "m1"}, {"text", "置顶"}}));
    // The two replies are served in turn. The second has a number as its msg_id and so makes the
    // second forward a read failure.
    f.backend.setRoute("POST", "/api/v1/message/forward",
                       QList<FakeReply>{FakeReply::envelope(0, "ok", serverMessage("f1", {{"text", "转"}})),
                                        FakeReply::envelope(0, "ok", bj::object{{"msg_id", 3}})});

    QVERIFY(f.await(f.chat->markAsRead(heap("c1"), 9)).isSuccess());
    QVERIFY(f.await(f.chat->revokeMessage(heap("c1"), heap("m1"))).isSuccess());
    QVERIFY(f.await(f.chat->addReaction(heap("c1"), heap("m1"), heap("👍"))).isSuccess());
    QVERIFY(f.await(f.chat->removeReaction(heap("c1"), heap("m1"), heap("👍"))).isSuccess());
    const QString hostile = heap("../admin");
    QCOMPARE(f.await(f.chat->pinMessage(hostile, heap("m1"))).message(), QStringLiteral("pinned"));
    QCOMPARE(f.await(f.chat->unpinMessage(hostile)).message(), QStringLiteral("unpinned"));
    const auto pinned = f.await(f.chat->getPinnedMessage(hostile));
    QCOMPARE(textAt(*pinned.data(), "text"), QStringLiteral("置顶"));
    const auto forwarded = f.await(f.chat->forwardMessage(heap("c1"), heap("m1"), heap("c2")));
    QCOMPARE(forwarded.data()->msgId, QStringLiteral("f1"));
    const auto unreadable = f.await(f.chat->forwardMessage(heap("c1"), heap("m1"), heap("c2")));
    QCOMPARE(unreadable.code(), -1);
    QCOMPARE(unreadable.message(), QStringLiteral("发生未知错误"));

    QStringList bodies;
    // A request without a body ends in the blank after its path, which is why the DELETE and GET
    // lines below have one at the end.
    for (const RecordedRequest &request : f.backend.requests())
        bodies.append(QString::fromLatin1(request.method) + u' ' + request.path + u' '
                      + (request.json ? QString::fromStdString(bj::serialize(*request.json)) : QString()));
    // The list holds no settings request: these operations, forwarding included, don't read the
    // encryption mode.
    QCOMPARE(bodies, (QStringList{
                         R"(POST /api/v1/message/read {"chat_id":"c1","msg_seq":9})",
                         R"(POST /api/v1/message/revoke {"chat_id":"c1","msg_id":"m1"})",
                         R"(POST /api/v1/message/reaction/add {"chat_id":"c1","msg_id":"m1","emoji":"👍"})",
                         R"(POST /api/v1/message/reaction/remove {"chat_id":"c1","msg_id":"m1","emoji":"👍"})",
                         R"(POST /api/v1/chat/..%2Fadmin/pin-message {"message_id":"m1"})",
                         R"(DELETE /api/v1/chat/..%2Fadmin/pin-message )",
                         R"(GET /api/v1/chat/..%2Fadmin/pin-message )",
                         R"(POST /api/v1/message/forward {"source_chat_id":"c1","source_msg_id":"m1","target_chat_id":"c2"})",
                         R"(POST /api/v1/message/forward {"source_chat_id":"c1","source_msg_id":"m1","target_chat_id":"c2"})",
                     }));
}

// The service is cached by the container and must be dropped when something it was built from is
// replaced, or callers would go on using the old collaborators.
void TestChatServiceMessages::providerFollowsItsCollaborators()
{
    ChatServiceFixture f;
    f.backend.setRoute("POST", kSendPath, sentReply());
    // Declared after the fixture, so it is destroyed first, while the f that its factory refers to
    // still exists.
    ProviderContainer container;
    container.overrideWithValue(apiClientProvider, f.client);
    // A factory and not a fixed value, so that a new socket service can be made after the
    // invalidation below.
    container.overrideWith(webSocketServiceProvider, [&](ProviderContainer &) {
        return std::make_shared<WebSocketService>(f.platform.connectivity, f.platform.appLifecycle);
    });

    const auto first = container.read(chatServiceProvider);
    QVERIFY(f.await(first->sendMessage(heap("c1"), textContent("x"), 1)).isSuccess());
    QCOMPARE(f.backend.requestCount(kSendPath), 1);
    QCOMPARE(container.read(chatServiceProvider), first);

    container.invalidate(webSocketServiceProvider);
    // Invalidating the socket service removes the chat service right away, not at the next read.
    QVERIFY(!container.contains(chatServiceProvider));
    const auto second = container.read(chatServiceProvider);
    // The first service is still held here, so the new one can't have been given its address and
    // comparing the pointers is conclusive.
    QVERIFY(second != first);
    container.invalidate(systemSettingsServiceProvider);
    QVERIFY(container.read(chatServiceProvider) != second);
}

// A core application is enough, as nothing here needs a window. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestChatServiceMessages)
#include "tst_chat_service_messages.moc"
