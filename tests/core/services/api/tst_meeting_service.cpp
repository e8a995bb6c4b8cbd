/*
 * Runs the meeting service through an ApiClient against a fake backend, checking the request that
 * leaves and the response that comes back. A test first sets the backend's routes, then awaits the
 * operation through Fixture::answer, which moves the fixture's clock until the task has finished,
 * and last compares the recorded requests or the reply. Table-driven tests name an operation by a
 * string that Fixture::run turns into a call, and the differing reply types are reduced to one
 * Outcome. Routes must be set before the call, since the answer is consumed inside it. Each test
 * function, or row of a table, builds its own Fixture, so no recorded request carries over.
 */
#include <QtTest>

#include <boost/json.hpp>

#include <memory>

#include "core/services/api/api_client.h"
#include "core/services/api/api_test_helpers.h"
#include "core/services/api/meeting_service.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Shared by the route and by the request count, so that both look at the same path.
const QString kActivePath = QStringLiteral("/api/v1/meeting/active");

// What a request carried: "METHOD /path", each query value decoded in brackets, the body.
QString sentLine(const RecordedRequest &request)
{
    // A detail request for "m 1&x=2" becomes: GET /api/v1/meeting/detail meeting_id=[m 1&x=2]. The
    // brackets show where a value ends: had the id been put into the URL unescaped, the line would
    // read meeting_id=[m 1] x=[2] and the comparison would fail.
    QString line = QString::fromLatin1(request.method) + u' ' + request.path;
    for (const auto &[key, value] : request.query.queryItems(QUrl::FullyDecoded))
        line += u' ' + key + QStringLiteral("=[") + value + u']';
    // The body is added as the raw text that was sent, not parsed again, so a changed key order or
    // an extra key shows up as a difference. Without a body no trailing space is left, which the
    // GET rows rely on.
    if (!request.body.isEmpty())
        line += u' ' + QString::fromUtf8(request.body);
    return line;
}

} // namespace

// The meeting operations: what each sends (paths, queries, bodies in the server's key order,
// optional fields only when given), and what comes back: the records read leniently, the
// untyped replies as objects, a payload of the wrong shape as the client's own failure.
class TestMeetingService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void activeMeetingAsksForTheChat();
    // Qt Test pairs the slots by name: the one ending in _data fills the table first, then the
    // slot without the suffix runs once for each row. Renaming one without the other breaks the
    // pair.
    void activeMeetingReadsTheReply_data();
    void activeMeetingReadsTheReply();
    void activeMeetingFailures_data();
    void activeMeetingFailures();
    void operationsSendWhatTheServerExpects_data();
    void operationsSendWhatTheServerExpects();
    void typedRepliesAreRead();
    void objectRepliesKeepTheirFields();
    void payloadsOfTheWrongShapeFail_data();
    void payloadsOfTheWrongShapeFail();
    void failuresPassThrough_data();
    void failuresPassThrough();

private:
    // The operations answer with different ApiResponse types, which one table-driven test could
    // not hold in a single variable. These three values are what the tables compare.
    struct Outcome
    {
        qint64 code = 0;
        QString message;
        // Tells a success with "data":null (false) from a success with an empty object (true); the
        // code is 0 in both cases.
        bool hasData = false;
    };

    // Members are built in the order written and destroyed in reverse. The client has to come
    // before the service that is given it, and the fake backend and its clock in api are there
    // before both and outlast them.
    struct Fixture
    {
        ApiFixture api;
        std::shared_ptr<ApiClient> client = std::make_shared<ApiClient>();
        MeetingService service{client};

        // The answer, time moving on for the client's own waits (retries, the repeat guard).
        template<typename T>
        ApiResponse<T> answer(QCoro::Task<ApiResponse<T>> task)
        {
            // The task is started without waiting for it, and the holder that comes back gets its
            // value once the task ends. That leaves this function free to move the clock in the
            // meantime.
            const auto reply = started(std::move(task));
            // qFatal ends the whole test program. QVERIFY cannot be used here, because on failure
            // it returns without a value and this function has to return a response.
            if (!api.clock.advanceUntil([&] { return reply->has_value(); }, 100ms))
                qFatal("no answer");
            // Two dereferences: the first reaches the optional inside the holder, the second the
            // response in it. The loop above has made sure that the optional is filled.
            return std::move(**reply);
        }
        ApiResponse<MeetingActiveInfo> active(const QString &chatId) { return answer(service.getActiveMeeting(chatId)); }
        // Runs the operation of that name (the rows of operationsSendWhatTheServerExpects).
        Outcome run(const QString &operation);
    };
};

// Compares the name with one branch after another and returns from the first match. The names are
// also used by the tables of payloadsOfTheWrongShapeFail and failuresPassThrough, so renaming one
// here means renaming it there as well. A name without a branch reaches qFatal and ends the
// program instead of failing a single row.
TestMeetingService::Outcome TestMeetingService::Fixture::run(const QString &operation)
{
    // Generic because the reply has another type from branch to branch. The code, the message and
    // the presence of data are copied into the Outcome, so nothing refers to the temporary
    // response after the return.
    const auto outcome = [](const auto &reply) { return Outcome{reply.code(), reply.message(), reply.data().has_value()}; };
    const QString m1 = QStringLiteral("m1");
    const QString u2 = QStringLiteral("u2");
    if (operation == u"create")
        return outcome(answer(service.createMeeting(QStringLiteral("g1"), {u2, QStringLiteral("u3")}, MeetingType::Voice,
                                                 QStringLiteral("产品群"))));
    if (operation == u"create video alone")
        return outcome(answer(service.createMeeting(QStringLiteral("g1"), {}, MeetingType::Video, QString())));
    // The space, "&" and "=" in the id all have a meaning in a URL, so this call only matches its
    // row if the service escapes the value.
    if (operation == u"detail")
        return outcome(answer(service.getMeetingDetail(QStringLiteral("m 1&x=2"))));
    if (operation == u"token")
        return outcome(answer(service.getMeetingToken(m1)));
    if (operation == u"join")
        return outcome(answer(service.joinMeeting(m1)));
    if (operation == u"leave")
        return outcome(answer(service.leaveMeeting(m1)));
    // Only white space, including a tab: the matching row expects no "reason" key, the same body
    // as for a call without a reason.
    if (operation == u"leave, a blank reason")
        return outcome(answer(service.leaveMeeting(m1, QStringLiteral("  \t "))));
    // The spaces around the word are there to be trimmed; the row expects "done".
    if (operation == u"end, a reason")
        return outcome(answer(service.endMeeting(m1, QStringLiteral(" done "))));
    if (operation == u"end")
        return outcome(answer(service.endMeeting(m1)));
    if (operation == u"invite")
        return outcome(answer(service.inviteMembers(m1, {u2})));
    if (operation == u"kick")
        return outcome(answer(service.kickMember(m1, u2)));
    // std::nullopt leaves a track out of the body, while false is a value that is sent. The four
    // mute calls cover both tracks given, each one alone, and neither.
    if (operation == u"mute audio only")
        return outcome(answer(service.muteMember(m1, u2, true, std::nullopt)));
    if (operation == u"mute video only")
        return outcome(answer(service.muteMember(m1, u2, std::nullopt, false)));
    if (operation == u"mute both")
        return outcome(answer(service.muteMember(m1, u2, false, true)));
    if (operation == u"mute neither")
        return outcome(answer(service.muteMember(m1, u2, std::nullopt, std::nullopt)));
    if (operation == u"transfer")
        return outcome(answer(service.transferHost(m1, u2)));
    if (operation == u"title")
        return outcome(answer(service.updateMeetingTitle(m1, QStringLiteral("新标题"))));
    // The decision comes first, before the meeting and the user, unlike the other calls on a
    // member. Here false is a refusal.
    if (operation == u"review, a reason")
        return outcome(answer(service.reviewJoinRequest(false, m1, u2, QStringLiteral(" 人满了 "))));
    if (operation == u"review")
        return outcome(answer(service.reviewJoinRequest(true, m1, u2)));
    qFatal("unknown operation");
}

void TestMeetingService::activeMeetingAsksForTheChat()
{
    Fixture f;
    // The smallest useful answer: an object that says no meeting is running. It is still a success
    // with data.
    f.api.backend.setRoute("GET", kActivePath, FakeReply::envelope(0, "ok", boost::json::object{{"has_active", false}}));
    // An id that is not a plain word stays one query value.
    const ApiResponse<MeetingActiveInfo> reply = f.active(QStringLiteral("g 1&x=2"));
    QVERIFY(reply.isSuccess());
    const QList<RecordedRequest> sent = f.api.backend.requestsTo(kActivePath);
    // Exactly one request: neither a retry nor a second call may hide behind the right answer.
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().method, QByteArray("GET"));
    QCOMPARE(sent.first().queryValue(QStringLiteral("chat_id")), QStringLiteral("g 1&x=2"));
    // If the id had been cut at "&", the server would have seen a second parameter x with the
    // value 2.
    QVERIFY(sent.first().queryValue(QStringLiteral("x")).isEmpty());

    // Asked again at once (a second event right after the first), it waits for a fresh answer
    // rather than being turned away.
    f.api.backend.setRoute("GET", kActivePath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"has_active", true}, {"meeting_id", "m2"}}));
    // The route was replaced before this call, so hasActive and "m2" can only come from a new
    // request, not from the first reply kept somewhere. The test does not move the clock between
    // the calls; answer() does that while the second one waits.
    const ApiResponse<MeetingActiveInfo> again = f.active(QStringLiteral("g 1&x=2"));
    QVERIFY(again.isSuccess());
    QVERIFY(again.data() && again.data()->hasActive);
    QCOMPARE(again.data()->meetingId, QStringLiteral("m2"));
    // Two requests for two calls: the repeated one did reach the backend.
    QCOMPARE(f.api.backend.requestCount(kActivePath), 2);
}

void TestMeetingService::activeMeetingReadsTheReply_data()
{
    // Spliced into an envelope as it stands, so it may be any JSON value, also null or a list.
    QTest::addColumn<QString>("data"); // the reply's "data" as JSON
    QTest::addColumn<qint64>("code");
    // Where this is false, the four columns after it are fillers that the test does not compare.
    QTest::addColumn<bool>("hasData");
    QTest::addColumn<bool>("hasActive");
    QTest::addColumn<QString>("meetingId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hostName");

    QTest::newRow("running") << R"({"has_active":true,"meeting_id":"m1","title":"周会","host_name":"Ada"})" << qint64(0)
                             << true << true << "m1" << "周会" << "Ada";
    // As text only "1" means true: "0" and even "true" in the next rows read as false, while the
    // JSON literal true of the first row is true.
    QTest::newRow("the text 1") << R"({"has_active":"1","meeting_id":"m1"})" << qint64(0) << true << true << "m1" << ""
                                << "";
    QTest::newRow("the text 0") << R"({"has_active":"0","meeting_id":"m1"})" << qint64(0) << true << false << "m1"
                                << "" << "";
    QTest::newRow("the text true is not 1") << R"({"has_active":"true"})" << qint64(0) << true << false << "" << ""
                                            << "";
    QTest::newRow("false") << R"({"has_active":false})" << qint64(0) << true << false << "" << "" << "";
    // An empty object is still a record: no key is required, hasActive falls back to false and the
    // texts are empty.
    QTest::newRow("nothing said") << R"({})" << qint64(0) << true << false << "" << "" << "";
    QTest::newRow("nulls are absent") << R"({"has_active":true,"meeting_id":"m1","title":null,"host_name":null})"
                                      << qint64(0) << true << true << "m1" << "" << "";
    // "data":null is a success without a record, so the code stays 0. A caller cannot conclude
    // from isSuccess() alone that there is data to read.
    QTest::newRow("no data") << "null" << qint64(0) << false << false << "" << "" << "";
    // Only a payload that is not an object is refused, as the client's own failure.
    QTest::newRow("data not an object") << R"(["m1"])" << qint64(-1) << false << false << "" << "" << "";
    // Inside it, a value of another kind is taken as its text.
    QTest::newRow("a number for has_active") << R"({"has_active":1,"meeting_id":"m1"})" << qint64(0) << true << true
                                             << "m1" << "" << "";
    // The numbers 7 and 5 become the texts "7" and "5"; the record is not refused for them.
    QTest::newRow("a number for the title") << R"({"has_active":true,"meeting_id":7,"title":5})" << qint64(0) << true
                                            << true << "7" << "5" << "";
    // Even a nested object is accepted, and the host's name is then its JSON text. With no
    // "meeting_id" in the payload, the id stays empty.
    QTest::newRow("an object for the host") << R"({"has_active":true,"host_name":{"n":"Ada"}})" << qint64(0) << true
                                            << true << "" << "" << R"({"n":"Ada"})";
}

void TestMeetingService::activeMeetingReadsTheReply()
{
    QFETCH(QString, data);
    QFETCH(qint64, code);
    QFETCH(bool, hasData);
    QFETCH(bool, hasActive);
    QFETCH(QString, meetingId);
    QFETCH(QString, title);
    QFETCH(QString, hostName);
    Fixture f;
    // The row's text takes the place of %1: {} gives {"code":0,"message":"ok","data":{}}. The
    // server's code is therefore 0 in each row, and a -1 can only have been made on the client's
    // side.
    f.api.backend.setRoute("GET", kActivePath,
                           FakeReply::jsonText(QStringLiteral(R"({"code":0,"message":"ok","data":%1})").arg(data).toStdString()));
    const ApiResponse<MeetingActiveInfo> reply = f.active(QStringLiteral("g1"));
    QCOMPARE(reply.code(), code);
    // The envelope said "ok", so this text shows that the client replaced the server's message
    // along with the code.
    if (code != 0)
        QCOMPARE(reply.message(), QStringLiteral("发生未知错误"));
    QCOMPARE(reply.data().has_value(), hasData);
    // Guards the dereferences below, as the optional is empty in the rows without data.
    if (hasData) {
        QCOMPARE(reply.data()->hasActive, hasActive);
        QCOMPARE(reply.data()->meetingId, meetingId);
        QCOMPARE(reply.data()->title, title);
        QCOMPARE(reply.data()->hostName, hostName);
    }
}

void TestMeetingService::activeMeetingFailures_data()
{
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<qint64>("code");
    // An empty text stands for a message the client words itself; the test then asks only that
    // there is one.
    QTest::addColumn<QString>("message");
    QTest::newRow("refused") << FakeReply::envelope(403, "不是群成员") << qint64(403) << "不是群成员";
    // The payload is well formed and says a meeting is active, yet the refusal must win: the test
    // expects no data whatever the code is.
    QTest::newRow("refused with data") << FakeReply::envelope(500, "busy", boost::json::object{{"has_active", true}})
                                       << qint64(500) << "busy";
    // The connection yields no answer at all here, while in the next row it yields one that is not
    // JSON. Both end as -1, so the code does not tell a caller which of the two happened.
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
    // Holds for refusals and broken answers alike, which lets callers test data() without looking
    // at the code first.
    QVERIFY(!reply.data());
    if (!message.isEmpty())
        QCOMPARE(reply.message(), message);
    else
        QVERIFY(!reply.message().isEmpty());
}

void TestMeetingService::operationsSendWhatTheServerExpects_data()
{
    QTest::addColumn<QString>("operation");
    // The expected sentLine(). A row that does not begin with "GET " is a POST, and the test adds
    // that word.
    QTest::addColumn<QString>("sent");

    const QString api = QStringLiteral("/api/v1/meeting");
    // The call passes no limit on participants, so the 32 in the body comes from the service. The
    // key order is part of the expectation, since the body is compared as text.
    QTest::newRow("create") << "create"
                            << api + R"(/create {"chat_id":"g1","meeting_type":"voice","title":"产品群",)"
                                     R"("invitee_user_ids":["u2","u3"],"max_participants":32})";
    // An empty title and an empty list are sent as "" and [], not left out, in contrast to a blank
    // reason.
    QTest::newRow("create video alone")
        << "create video alone"
        << api + R"(/create {"chat_id":"g1","meeting_type":"video","title":"","invitee_user_ids":[],"max_participants":32})";
    // An id that is not a plain word stays one query value.
    QTest::newRow("detail") << "detail" << "GET " + api + "/detail meeting_id=[m 1&x=2]";
    QTest::newRow("token") << "token" << "GET " + api + "/token meeting_id=[m1]";
    QTest::newRow("join") << "join" << api + R"(/join {"meeting_id":"m1"})";
    QTest::newRow("leave") << "leave" << api + R"(/leave {"meeting_id":"m1"})";
    // The same line as for plain "leave": a reason of blanks counts as none.
    QTest::newRow("leave, a blank reason") << "leave, a blank reason" << api + R"(/leave {"meeting_id":"m1"})";
    QTest::newRow("end, a reason") << "end, a reason" << api + R"(/end {"meeting_id":"m1","reason":"done"})";
    QTest::newRow("end") << "end" << api + R"(/end {"meeting_id":"m1"})";
    QTest::newRow("invite") << "invite" << api + R"(/invite {"meeting_id":"m1","invitee_user_ids":["u2"]})";
    QTest::newRow("kick") << "kick" << api + R"(/member/kick {"meeting_id":"m1","target_user_id":"u2"})";
    QTest::newRow("mute audio only") << "mute audio only"
                                     << api + R"(/member/mute {"meeting_id":"m1","target_user_id":"u2","muted_audio":true})";
    // "muted_video":false has to appear. Code that tested the value instead of whether one was
    // given would drop the key, and the request would look like "mute neither".
    QTest::newRow("mute video only") << "mute video only"
                                     << api + R"(/member/mute {"meeting_id":"m1","target_user_id":"u2","muted_video":false})";
    QTest::newRow("mute both") << "mute both"
                               << api + R"(/member/mute {"meeting_id":"m1","target_user_id":"u2",)"
                                        R"("muted_audio":false,"muted_video":true})";
    // With neither track given the request is still sent, carrying just the two ids.
    QTest::newRow("mute neither") << "mute neither"
                                  << api + R"(/member/mute {"meeting_id":"m1","target_user_id":"u2"})";
    QTest::newRow("transfer") << "transfer" << api + R"(/host/transfer {"meeting_id":"m1","target_user_id":"u2"})";
    QTest::newRow("title") << "title" << api + R"(/title {"meeting_id":"m1","title":"新标题"})";
    QTest::newRow("review, a reason") << "review, a reason"
                                      << api + R"(/join-request/review {"meeting_id":"m1","target_user_id":"u2",)"
                                               R"("approve":false,"reason":"人满了"})";
    // Without a reason the key is absent, not empty, and "approve" is sent whichever way the
    // decision went.
    QTest::newRow("review") << "review"
                            << api + R"(/join-request/review {"meeting_id":"m1","target_user_id":"u2","approve":true})";
}

void TestMeetingService::operationsSendWhatTheServerExpects()
{
    QFETCH(QString, operation);
    QFETCH(QString, sent);
    // Must come before the path is cut out below, because only with the method in front is the
    // path the second word of the line.
    if (!sent.startsWith(QLatin1String("GET ")))
        sent.prepend(QStringLiteral("POST "));
    Fixture f;
    // Every meeting path answers an empty success.
    f.api.backend.setRoute("GET", QStringLiteral("/api/v1/meeting/detail"), FakeReply::envelope(0, "ok"));
    f.api.backend.setRoute("GET", QStringLiteral("/api/v1/meeting/token"), FakeReply::envelope(0, "ok"));
    // Takes the second word: "POST /api/v1/meeting/leave {...}" gives "/api/v1/meeting/leave". For
    // a GET row this adds a POST route that the operation does not use.
    const QString path = sent.section(u' ', 1, 1);
    f.api.backend.setRoute("POST", path, FakeReply::envelope(0, "ok"));
    const Outcome outcome = f.run(operation);
    QCOMPARE(outcome.code, qint64(0));
    const QList<RecordedRequest> requests = f.api.backend.requests();
    // Checked before first() is called, which needs a list that is not empty.
    QCOMPARE(requests.size(), 1);
    QCOMPARE(sentLine(requests.first()), sent);
    // The GET rows have no body whose type could be declared, so they are left out.
    if (requests.first().method == "POST")
        QCOMPARE(requests.first().header("Content-Type"), QByteArray("application/json"));
}

void TestMeetingService::typedRepliesAreRead()
{
    Fixture f;
    // The values are deliberately uneven: a limit sent as text, a relative avatar path, and a list
    // that mixes one participant with a number and a null.
    f.api.backend.setRoute(
        "GET", QStringLiteral("/api/v1/meeting/detail"),
        FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"meeting_id":"m1","chat_id":"g1","title":"周会",)"
                            R"("meeting_type":"voice","status":"active","max_participants":"20",)"
                            R"("start_time":"2024-05-01T10:00:00Z","participants":[{"user_id":"u1","role":"host",)"
                            R"("status":"joined","user_avatar":"/uploads/a.png"},5,null]}})"));
    const ApiResponse<MeetingDetail> detail = f.answer(f.service.getMeetingDetail(QStringLiteral("m1")));
    QVERIFY(detail.isSuccess());
    QVERIFY(detail.data());
    QCOMPARE(detail.data()->chatId, std::optional<QString>(QStringLiteral("g1")));
    QCOMPARE(detail.data()->meetingType, QStringLiteral("voice"));
    // The text "20" is read as the number 20.
    QCOMPARE(detail.data()->maxParticipants, qint64(20));
    // Of the three entries only the object is kept. 5 and null are skipped and do not fail the
    // record, whereas a "participants" that is no list at all does, as payloadsOfTheWrongShapeFail
    // shows.
    QCOMPARE(detail.data()->participants.size(), 1);
    QCOMPARE(detail.data()->participants.first().role, QStringLiteral("host"));
    // A path starting with "/" gets the backend's base URL in front, so the record holds an
    // address that can be loaded as it is.
    QCOMPARE(detail.data()->participants.first().avatar, std::optional<QString>(f.api.backend.baseUrl() + "/uploads/a.png"));

    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/meeting/join"),
                           FakeReply::jsonText(R"({"code":0,"message":"ok","data":{"meeting_id":"m1","channel_name":"ch-1",)"
                                               R"("provider":"tencent","sdk_app_id":1400,"user_sig":"sig",)"
                                               R"("rtc_user_id":"r1","approval_required":"1"}})"));
    const ApiResponse<MeetingJoinResult> join = f.answer(f.service.joinMeeting(QStringLiteral("m1")));
    QVERIFY(join.isSuccess());
    QVERIFY(join.data());
    QCOMPARE(join.data()->channelName, QStringLiteral("ch-1"));
    // Sent as the text "1", which counts as true here just as it does for has_active.
    QVERIFY(join.data()->approvalRequired);
    // Without "room_id" the channel is the room.
    QVERIFY(join.data()->credentials);
    QCOMPARE(join.data()->credentials->roomId, QStringLiteral("ch-1"));
}

void TestMeetingService::objectRepliesKeepTheirFields()
{
    Fixture f;
    // The reply mixes a text and a number, to show that the object comes through with its kinds
    // intact.
    f.api.backend.setRoute("POST", QStringLiteral("/api/v1/meeting/end"),
                           FakeReply::envelope(0, "ok", boost::json::object{{"end_reason", "host_ended"}, {"duration", 61}}));
    const MeetingService::Reply reply = f.answer(f.service.endMeeting(QStringLiteral("m1")));
    QVERIFY(reply.isSuccess());
    QVERIFY(reply.data());
    // Compared as JSON values, so the kind counts too: the text "61" would not equal the number
    // 61. at() throws if the key is absent, so a lost field cannot pass unnoticed.
    QCOMPARE(reply.data()->at("end_reason"), boost::json::value("host_ended"));
    QCOMPARE(reply.data()->at("duration"), boost::json::value(61));
}

void TestMeetingService::payloadsOfTheWrongShapeFail_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("data"); // the reply's "data" as JSON
    QTest::addColumn<qint64>("code");
    QTest::addColumn<bool>("hasData");
    // The record inside the list is a good one, but it is not unwrapped: the payload itself must
    // be an object.
    QTest::newRow("detail, a list") << "detail" << R"([{"meeting_id":"m1"}])" << qint64(-1) << false;
    // A wrong kind for the list as a whole fails the complete record, although the meeting's id
    // could be read.
    QTest::newRow("detail, participants a text") << "detail" << R"({"meeting_id":"m1","participants":"x"})" << qint64(-1)
                                                 << false;
    QTest::newRow("detail, no data") << "detail" << "null" << qint64(0) << false;
    QTest::newRow("join, a text") << "join" << R"("m1")" << qint64(-1) << false;
    QTest::newRow("token, a number") << "token" << "5" << qint64(-1) << false;
    QTest::newRow("create, a list") << "create" << "[]" << qint64(-1) << false;
    QTest::newRow("leave, a number") << "leave" << "5" << qint64(-1) << false;
    // For operations with an untyped reply, null is a success without data and {} in the next row
    // a success with an empty object. Only other kinds, such as a number or a list, are failures.
    QTest::newRow("leave, no data") << "leave" << "null" << qint64(0) << false;
    QTest::newRow("leave, an empty object") << "leave" << "{}" << qint64(0) << true;
    QTest::newRow("review, a list") << "review" << "[true]" << qint64(-1) << false;
}

void TestMeetingService::payloadsOfTheWrongShapeFail()
{
    QFETCH(QString, operation);
    QFETCH(QString, data);
    QFETCH(qint64, code);
    QFETCH(bool, hasData);
    Fixture f;
    const FakeReply reply =
        FakeReply::jsonText(QStringLiteral(R"({"code":0,"message":"ok","data":%1})").arg(data).toStdString());
    // All the routes get the same reply and the row's operation picks one of them. A new row for
    // another operation needs its path added to one of these two lists.
    for (const char *path : {"detail", "token"})
        f.api.backend.setRoute("GET", QStringLiteral("/api/v1/meeting/") + QLatin1String(path), reply);
    for (const char *path : {"create", "join", "leave", "join-request/review"})
        f.api.backend.setRoute("POST", QStringLiteral("/api/v1/meeting/") + QLatin1String(path), reply);
    const Outcome outcome = f.run(operation);
    QCOMPARE(outcome.code, code);
    QCOMPARE(outcome.hasData, hasData);
    // The server's own message survives only with code 0. In the other rows "ok" has been
    // replaced, although the envelope arrived with code 0 as well.
    QCOMPARE(outcome.message, code == 0 ? QStringLiteral("ok") : QStringLiteral("发生未知错误"));
}

void TestMeetingService::failuresPassThrough_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<FakeReply>("answer");
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message"); // "" for the client's own text, whatever it is
    // The server's code and wording must reach the caller unchanged, since the message may be
    // shown to the user.
    QTest::newRow("leave refused") << "leave" << FakeReply::envelope(403, "不在会议中") << qint64(403) << "不在会议中";
    QTest::newRow("end refused with data")
        << "end" << FakeReply::envelope(409, "会议已结束", boost::json::object{{"end_reason", "x"}}) << qint64(409)
        << "会议已结束";
    // A refusal is not read: its data cannot turn it into the client's own failure.
    QTest::newRow("detail refused, data of the wrong shape")
        << "detail" << FakeReply::jsonText(R"({"code":404,"message":"会议不存在","data":[1]})") << qint64(404)
        << "会议不存在";
    // No envelope arrives, so there is no server code to pass on and the client reports -1 with a
    // text of its own.
    QTest::newRow("join dropped") << "join" << FakeReply::dropped() << qint64(-1) << "";
    QTest::newRow("detail not JSON") << "detail" << FakeReply::raw("<html>", "text/html") << qint64(-1) << "";
    QTest::newRow("kick refused") << "kick" << FakeReply::envelope(500, "服务繁忙") << qint64(500) << "服务繁忙";
}

void TestMeetingService::failuresPassThrough()
{
    QFETCH(QString, operation);
    QFETCH(FakeReply, answer);
    QFETCH(qint64, code);
    QFETCH(QString, message);
    Fixture f;
    f.api.backend.setRoute("GET", QStringLiteral("/api/v1/meeting/detail"), answer);
    // These paths, with the GET route above, cover the operations named in the rows. An operation
    // added to the table must have its path here too.
    for (const char *path : {"leave", "end", "join", "member/kick"})
        f.api.backend.setRoute("POST", QStringLiteral("/api/v1/meeting/") + QLatin1String(path), answer);
    const Outcome outcome = f.run(operation);
    QCOMPARE(outcome.code, code);
    // Also covers the rows whose refusal carried a payload: it is dropped, whether its shape was
    // right or wrong.
    QVERIFY(!outcome.hasData);
    if (!message.isEmpty())
        QCOMPARE(outcome.message, message);
    else
        QVERIFY(!outcome.message.isEmpty());
}

// Builds a main() with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMeetingService)
#include "tst_meeting_service.moc"
