#include <QtTest>

#include <boost/json.hpp>

#include <memory>

#include "core/services/api/api_client.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/meeting_service.h"
#include "support/log_capture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

const QString kActivePath = QStringLiteral("/api/v1/meeting/active");

} // namespace

// The meeting operations the conversation needs: the running meeting of a chat, read from
// what the server says however it says it, and a creation that this build refuses itself.
class TestMeetingService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void activeMeetingAsksForTheChat();
    void activeMeetingReadsTheReply_data();
    void activeMeetingReadsTheReply();
    void activeMeetingFailures_data();
    void activeMeetingFailures();
    void creatingIsRefusedWithoutARequest();

private:
    struct Fixture
    {
        ApiFixture api;
        std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>();
        MeetingService service{client};

        // The answer, time moving on for the client's own waits (retries, the repeat guard).
        ApiResponse<MeetingActiveInfo> active(const QString &chatId)
        {
            const auto reply = started(service.getActiveMeeting(chatId));
            if (!api.clock.advanceUntil([&] { return reply->has_value(); }, 100ms))
                qFatal("no answer");
            return std::move(**reply);
        }
    };
};

void TestMeetingService::activeMeetingAsksForTheChat()
{
    Fixture f;
    f.api.backend.setRoute("GET", kActivePath, FakeReply::envelope(0, "ok", boost::json::object{{"has_active", false}}));
    // An id that is not a plain word stays one query value.
    const ApiResponse<MeetingActiveInfo> reply = f.active(QStringLiteral("g 1&x=2"));
    QVERIFY(reply.isSuccess());
    const QList<RecordedRequest> sent = f.api.backend.requestsTo(kActivePath);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("GET"));
    QCOMPARE(sent.first().queryValue(QStringLiteral("chat_id")), QStringLiteral("g 1&x=2"));
    QVERIFY(sent.first().queryValue(QStringLiteral("x")).isEmpty());

    // Asked again at once (a second event right after the first), it waits for a fresh answer
    // rather than being turned away.
    f.api.backend.setRoute("GET", kActivePath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"has_active", true}, {"meeting_id", "m2"}}));
    const ApiResponse<MeetingActiveInfo> again = f.active(QStringLiteral("g 1&x=2"));
    QVERIFY(again.isSuccess());
    QVERIFY(again.data() && again.data()->hasActive);
    QCOMPARE(again.data()->meetingId, QStringLiteral("m2"));
    QCOMPARE(f.api.backend.requestCount(kActivePath), 2);
}

void TestMeetingService::activeMeetingReadsTheReply_data()
{
    QTest::addColumn<QString>("data"); // the reply's "data" as JSON
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<bool>("hasActive");
    QTest::addColumn<QString>("meetingId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QString>("logged"); // the field named in the log, "" for none

    QTest::newRow("running") << R"({"has_active":true,"meeting_id":"m1","title":"周会","host_name":"Ada"})" << true
                             << true << "m1" << "周会" << "Ada" << "";
    QTest::newRow("the text 1") << R"({"has_active":"1","meeting_id":"m1"})" << true << true << "m1" << "" << "" << "";
    QTest::newRow("the text 0") << R"({"has_active":"0","meeting_id":"m1"})" << true << false << "m1" << "" << "" << "";
    QTest::newRow("the text true is not 1") << R"({"has_active":"true"})" << true << false << "" << "" << "" << "";
    QTest::newRow("false") << R"({"has_active":false})" << true << false << "" << "" << "" << "";
    QTest::newRow("nothing said") << R"({})" << true << false << "" << "" << "" << "";
    QTest::newRow("nulls are absent") << R"({"has_active":true,"meeting_id":"m1","title":null,"host_name":null})"
                                      << true << true << "m1" << "" << "" << "";
    QTest::newRow("no data") << "null" << false << false << "" << "" << "" << "";
    QTest::newRow("data not an object") << R"(["m1"])" << false << false << "" << "" << "" << "data";
    QTest::newRow("a number for has_active") << R"({"has_active":1,"meeting_id":"m1"})" << false << false << "" << ""
                                             << "" << "has_active";
    QTest::newRow("a number for the title") << R"({"has_active":true,"meeting_id":"m1","title":5})" << false << false
                                            << "" << "" << "" << "title";
    QTest::newRow("an object for the host") << R"({"has_active":true,"host_name":{"n":"Ada"}})" << false << false << ""
                                            << "" << "" << "host_name";
}

void TestMeetingService::activeMeetingReadsTheReply()
{
    QFETCH(QString, data);
    QFETCH(bool, hasData);
    QFETCH(bool, hasActive);
    QFETCH(QString, meetingId);
    QFETCH(QString, title);
    QFETCH(QString, hostName);
    QFETCH(QString, logged);
    Fixture f;
    f.api.backend.setRoute("GET", kActivePath,
                           FakeReply::jsonText(QStringLiteral(R"({"code":0,"message":"ok","data":%1})").arg(data).toStdString()));
    LogCapture log;
    const ApiResponse<MeetingActiveInfo> reply = f.active(QStringLiteral("g1"));
    log.stop();
    QVERIFY(reply.isSuccess());
    QCOMPARE(reply.data().has_value(), hasData);
    if (hasData) {
        QCOMPARE(reply.data()->hasActive, hasActive);
        QCOMPARE(reply.data()->meetingId, meetingId);
        QCOMPARE(reply.data()->title, title);
        QCOMPARE(reply.data()->hostName, hostName);
    }
    const QStringList lines = log.lines().filter(QStringLiteral("lanmere.meeting"));
    if (logged.isEmpty()) {
        QVERIFY2(lines.isEmpty(), qPrintable(lines.join(u'\n')));
    } else {
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().contains(logged), qPrintable(lines.first()));
    }
}

void TestMeetingService::activeMeetingFailures_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << FakeReply::envelope(403, "不是群成员") << qint64(403) << "不是群成员";
    QTest::newRow("refused with data") << FakeReply::envelope(500, "busy", boost::json::object{{"has_active", true}})
                                       << qint64(500) << "busy";
    QTest::newRow("dropped") << FakeReply::dropped() << qint64(-1) << "";
    QTest::newRow("not JSON") << FakeReply::raw("<html>", "text/html") << qint64(-1) << "";
}

void TestMeetingService::activeMeetingFailures()
{
    QFETCH(FakeReply, answer);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    Fixture f;
    f.api.backend.setRoute("GET", kActivePath, answer);
    const ApiResponse<MeetingActiveInfo> reply = f.active(QStringLiteral("g1"));
    QCOMPARE(reply.code(), code);
    QVERIFY(!reply.data());
    if (!message.isEmpty())
        QCOMPARE(reply.message(), message);
    else
        QVERIFY(!reply.message().isEmpty());
}

void TestMeetingService::creatingIsRefusedWithoutARequest()
{
    Fixture f;
    const ApiResponse<MeetingCreateResult> reply = finished(
        f.service.createMeeting(QStringLiteral("g1"), {QStringLiteral("u2")}, MeetingType::Voice, QStringLiteral("群")));
    QVERIFY(!reply.isSuccess());
    QVERIFY(!reply.data());
    QCOMPARE(reply.message(), QStringLiteral("此功能暂未开放"));
    QVERIFY(f.api.backend.expectNoRequest(QStringLiteral("/api/v1/meeting/create")));
}

QTEST_GUILESS_MAIN(TestMeetingService)
#include "tst_meeting_service.moc"
