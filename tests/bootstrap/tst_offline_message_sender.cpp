/*
 * Checks how the offline sender turns one queued message into a request and the reply into a
 * result for the queue. Each row gives a message and a canned reply; the test sends it through a
 * ChatService on the fake backend, then compares the result, the number of requests and the body
 * that went out.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "bootstrap/offline_message_sender.h"
#include "core/services/api/chat_service_fixture.h"
#include "core/services/api/chat_service_provider.h"
#include "core/state/provider_container.h"

using namespace lanmere;
using namespace lanmere::testing;
namespace bj = boost::json;

// Lets the test data columns, which go through Qt's meta-type system, carry these enums.
Q_DECLARE_METATYPE(lanmere::OfflineMessageSendResult)
Q_DECLARE_METATYPE(lanmere::OfflineMessageType)

class TestOfflineMessageSender : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sendsQueuedTexts_data();
    void sendsQueuedTexts();
};

// Retry stands for a negative code and for a code 0 whose message is absent or unreadable; code
// 403 and HTTP status 503 are permanent. The last three rows fail permanently before any request,
// although the backend would have answered ok, so their result cannot come from the reply.
void TestOfflineMessageSender::sendsQueuedTexts_data()
{
    using Result = OfflineMessageSendResult;
    QTest::addColumn<OfflineMessageType>("type");
    QTest::addColumn<QString>("content"); // "-" for none
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<Result>("result");
    QTest::addColumn<bool>("sent");
    const FakeReply ok = FakeReply::envelope(0, "ok", serverMessage("q-1", {{"text", "  你好 "}}));
    // A text where the sequence number belongs makes the message unreadable while the envelope
    // around it stays valid.
    bj::object unreadable = serverMessage("q-1", {});
    unreadable["seq"] = "x";
    const auto text = OfflineMessageType::Text;
    QTest::newRow("sent") << text << "  你好 " << ok << Result::Success << true;
    QTest::newRow("code 0 without a message") << text << "你好" << FakeReply::envelope(0, "ok") << Result::Retry << true;
    QTest::newRow("negative code") << text << "你好" << FakeReply::envelope(-1, "忙") << Result::Retry << true;
    QTest::newRow("server error status") << text << "你好" << FakeReply::raw("down", "text/plain", 503) << Result::PermanentFailure
                                         << true;
    QTest::newRow("reply that does not read") << text << "你好" << FakeReply::envelope(0, "ok", unreadable) << Result::Retry
                                              << true;
    QTest::newRow("refused") << text << "你好" << FakeReply::envelope(403, "你已被禁言") << Result::PermanentFailure << true;
    QTest::newRow("blank") << text << " \n\t " << ok << Result::PermanentFailure << false;
    QTest::newRow("no text") << text << "-" << ok << Result::PermanentFailure << false;
    QTest::newRow("an image") << OfflineMessageType::Image << "你好" << ok << Result::PermanentFailure << false;
}

void TestOfflineMessageSender::sendsQueuedTexts()
{
    QFETCH(OfflineMessageType, type);
    QFETCH(QString, content);
    QFETCH(FakeReply, reply);
    QFETCH(OfflineMessageSendResult, result);
    QFETCH(bool, sent);
    ChatServiceFixture f;
    f.backend.setRoute("POST", kSendPath, reply);
    ProviderContainer container;
    container.overrideWithValue(chatServiceProvider, f.chat);
    const OfflineMessageQueue::Sender send = offlineMessageSender(container);

    OfflineMessage message;
    message.id = heap("q-1");
    message.chatId = heap("c1");
    message.type = type;
    // The "-" row leaves the content as a new OfflineMessage has it, which differs from the blank
    // row, where a text is set but holds only white space.
    if (content != QLatin1String("-"))
        message.content = QString::fromUtf8(content.toUtf8());
    QCOMPARE(f.await(send(message)), result);
    QCOMPARE(f.backend.requestCount(kSendPath), sent ? 1 : 0);
    // The "sent" row has blanks around its text, so comparing with the full content shows that
    // nothing is trimmed on the way out.
    if (sent) {
        // The queued id goes out as the message id, the text as typed.
        const bj::object body = f.body(kSendPath);
        QCOMPARE(textAt(body, "msg_id"), QStringLiteral("q-1"));
        QCOMPARE(textAt(body.at("content"), "text"), content);
        QCOMPARE(body.at("type"), bj::value(1));
    }
}

QTEST_GUILESS_MAIN(TestOfflineMessageSender)
#include "tst_offline_message_sender.moc"
