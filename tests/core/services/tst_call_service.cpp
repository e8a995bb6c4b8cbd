/*
 * Drives a CallService through whole calls by way of CallServiceFixture, which places, rings and
 * answers calls, delivers socket frames, fires the media SDK's events and moves a clock by hand. A
 * typical test brings the service to a phase, calls forget() to drop what the setup recorded,
 * triggers one event, and calls settle() before comparing state, server requests, SDK calls, the
 * awake hold and callbacks. An ended call usually keeps its phase until the next frame or a time
 * limit resets the record, so a test first sees the old phase and then draws the frame. A start or
 * an answer that fails is idle at once and leaves its error text in the record.
 */
#include <QtTest>

#include "core/services/call_service_fixture.h"
#include "core/services/rtc/rtc_video_view.h"
#include "core/utils/json/json_parse.h"
#include "support/log_capture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// What starts each transition, from the phase the row names.
enum class Step {
    StartSucceeds,
    StartFails,
    IncomingCall,
    // Arrives with id 8 while call 7 is connected.
    IncomingOfAnotherId,
    CallAccepted,
    // Fired as video becoming available, with no event for the peer entering the room.
    RemoteSeen,
    CancelCall,
    ConnectionTimeout,
    AcceptCall,
    RejectCall,
    RingTimeout,
    CallRejected,
    CallCancelled,
    CallEnded,
    EndCall,
    RemoteLeft,
    RtcError,
};

// The phases a row can start from. Outgoing and Connected are reached by placing a call, Incoming
// and Connecting by being rung.
enum class From { Idle, Outgoing, Incoming, Connecting, Connected };

// Gives the words used in the phase column, so a failed comparison shows a name rather than a
// number. The switch has no default, which lets a compiler warn when a new CallState is not
// handled.
const char *phaseName(CallState state)
{
    switch (state) {
    case CallState::Idle: return "idle";
    case CallState::Outgoing: return "outgoing";
    case CallState::Incoming: return "incoming";
    case CallState::Connecting: return "connecting";
    case CallState::Connected: return "connected";
    }
    return "";
}

} // namespace

// Qt Test columns need a metatype for their type. The macro has to stand at global scope, which is
// why it follows the unnamed namespace.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(From)

// The call service against the fake backend's frames and the fake media SDK.
class TestCallService : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void transitions_data();
    void transitions();
    void incomingFrames_data();
    void incomingFrames();
    void busyRejectLeavesTheRingingCallAlone();
    void unreadableIdRingsAndEndsWithoutTheServer();
    void peerSeenBeforeAcceptedConnects();
    void failedStartIsIdleAtOnceOtherEndsWaitForAFrame();
    void endedCallWaitsAtMostTheFrameLimit();
    void secondStartWhileOneRunsIsRefused();
    void startFailures_data();
    void startFailures();
    void togglesAndViews();
    void cameraChoiceIsApplied_data();
    void cameraChoiceIsApplied();
    void disposeDuringACallTellsTheServer();
    void rebuiltClientDisposesTheService();
    void cancelDuringAnswerLeavesNoRoom();
    void framesOfAnEarlierCallAreIgnored_data();
    void framesOfAnEarlierCallAreIgnored();
    void withoutAMediaRuntime();
    void wholeCallLogsNoSignature();
};

// Each row names a starting phase and a step, then what can be observed afterwards. An empty list
// is an expectation too: no such request, room call or callback may occur. The call under test has
// id 7.
void TestCallService::transitions_data()
{
    QTest::addColumn<From>("from");
    QTest::addColumn<Step>("step");
    QTest::addColumn<QString>("phase");         // right after the step
    QTest::addColumn<QStringList>("requests");  // to the call endpoints, by the step
    QTest::addColumn<QStringList>("sdk");       // room calls of the step
    // Whether the awake hold is in force after the step; rows that end a call expect it to be
    // released.
    QTest::addColumn<bool>("awake");
    QTest::addColumn<QStringList>("callbacks");
    QTest::addColumn<bool>("resetOnFrame");     // the next frame publishes the initial state

    // The reason replaces %1, so end.arg("hangup") gives POST /call/end
    // {"call_id":7,"reason":"hangup"}.
    const QString end = QStringLiteral(R"(POST /call/end {"call_id":7,"reason":"%1"})");
    // The scene is audio because the calls in this table are voice calls.
    const QStringList enter{"enterRoom(ch-7, audio)"};
    const QStringList leave{"exitRoom"};
    QTest::newRow("idle, start succeeds")
        << From::Idle << Step::StartSucceeds << "outgoing"
        << QStringList{R"(POST /call/create {"target_user_id":"u2","call_type":"voice"})"} << enter << true
        << QStringList() << false;
    // The server had already created call 7 when the start failed, so it is told to end it. No
    // frame is awaited: the phase is idle at once.
    QTest::newRow("idle, start fails")
        << From::Idle << Step::StartFails << "idle"
        << QStringList{R"(POST /call/create {"target_user_id":"u2","call_type":"voice"})", end.arg("client_error")}
        << QStringList() << false << QStringList() << false;
    // Ringing alone neither enters a room nor holds the device awake; both begin with the answer.
    QTest::newRow("idle, incoming call")
        << From::Idle << Step::IncomingCall << "incoming" << QStringList() << QStringList() << false
        << QStringList{"incoming Bob"} << false;
    // The second caller is turned away as busy, and the connected call keeps its phase, room and
    // awake hold.
    QTest::newRow("active, incoming call of another id")
        << From::Connected << Step::IncomingOfAnotherId << "connected"
        << QStringList{R"(POST /call/reject {"call_id":8,"reason":"busy"})"} << QStringList() << true << QStringList()
        << false;
    // Acceptance by itself only leads to connecting; the connected callback waits until the peer
    // is seen.
    QTest::newRow("outgoing, call accepted")
        << From::Outgoing << Step::CallAccepted << "connecting" << QStringList() << QStringList() << true
        << QStringList() << false;
    // Seeing the peer is enough: the call goes straight from outgoing to connected without an
    // accepted frame.
    QTest::newRow("outgoing, peer seen")
        << From::Outgoing << Step::RemoteSeen << "connected" << QStringList() << QStringList() << true
        << QStringList{"connected"} << false;
    QTest::newRow("connecting, peer seen")
        << From::Connecting << Step::RemoteSeen << "connected" << QStringList() << QStringList() << true
        << QStringList{"connected"} << false;
    // Giving up an unanswered call uses DELETE with the id in the path, and unlike a hang-up it
    // runs no ended callback.
    QTest::newRow("outgoing, cancelled") << From::Outgoing << Step::CancelCall << "outgoing"
                                         << QStringList{"DELETE /call/7"} << leave << false << QStringList() << true;
    QTest::newRow("outgoing, connection time-out")
        << From::Outgoing << Step::ConnectionTimeout << "outgoing" << QStringList{end.arg("connection_timeout")}
        << leave << false << QStringList{"ended connection_timeout"} << true;
    // Answering does not end the wait: a call that is connecting without a peer still times out.
    QTest::newRow("connecting, connection time-out")
        << From::Connecting << Step::ConnectionTimeout << "connecting" << QStringList{end.arg("connection_timeout")}
        << leave << false << QStringList{"ended connection_timeout"} << true;
    QTest::newRow("incoming, accepted") << From::Incoming << Step::AcceptCall << "connecting"
                                        << QStringList{R"(POST /call/accept {"call_id":7})"} << enter << true
                                        << QStringList() << false;
    // No room was entered while ringing, so there is none to leave, and the user's own refusal
    // runs no ended callback.
    QTest::newRow("incoming, rejected")
        << From::Incoming << Step::RejectCall << "incoming"
        << QStringList{R"(POST /call/reject {"call_id":7,"reason":"decline"})"} << QStringList() << false
        << QStringList() << true;
    // Sent as a reject like the user's refusal, with "timeout" in place of "decline".
    QTest::newRow("incoming, ring time-out")
        << From::Incoming << Step::RingTimeout << "incoming"
        << QStringList{R"(POST /call/reject {"call_id":7,"reason":"timeout"})"} << QStringList() << false
        << QStringList() << true;
    // The news came from the server, so nothing is sent back. The callback passes on the reason
    // from the frame, "busy".
    QTest::newRow("outgoing, call rejected") << From::Outgoing << Step::CallRejected << "outgoing" << QStringList()
                                             << leave << false << QStringList{"ended busy"} << true;
    // Even with no call up, the frame runs the callback and schedules a reset; there is just no
    // room to leave.
    QTest::newRow("idle, call rejected") << From::Idle << Step::CallRejected << "idle" << QStringList()
                                         << QStringList() << false << QStringList{"ended busy"} << true;
    // The frame carries no reason, so the callback gets "cancelled".
    QTest::newRow("incoming, call cancelled") << From::Incoming << Step::CallCancelled << "incoming"
                                              << QStringList() << QStringList() << false
                                              << QStringList{"ended cancelled"} << true;
    QTest::newRow("connected, call ended") << From::Connected << Step::CallEnded << "connected" << QStringList()
                                           << leave << false << QStringList{"ended remote"} << true;
    QTest::newRow("connected, end call") << From::Connected << Step::EndCall << "connected"
                                         << QStringList{end.arg("hangup")} << leave << false
                                         << QStringList{"ended hangup"} << true;
    // The setup for this phase never reports the peer as entered, yet the peer leaving still ends
    // the call.
    QTest::newRow("connecting, peer left") << From::Connecting << Step::RemoteLeft << "connecting"
                                           << QStringList{end.arg("remote_hangup")} << leave << false
                                           << QStringList{"ended remote_hangup"} << true;
    QTest::newRow("connected, media error") << From::Connected << Step::RtcError << "connected"
                                            << QStringList{end.arg("rtc_error")} << leave << false
                                            << QStringList{"ended rtc_error"} << true;
}

// Builds the starting phase, clears the record, performs the step and compares the outcome with
// the row. Some steps also make checks of their own, such as the error text, before the common
// ones.
void TestCallService::transitions()
{
    QFETCH(From, from);
    QFETCH(Step, step);
    QFETCH(QString, phase);
    QFETCH(QStringList, requests);
    QFETCH(QStringList, sdk);
    QFETCH(bool, awake);
    QFETCH(QStringList, callbacks);
    QFETCH(bool, resetOnFrame);

    CallServiceFixture f;
    switch (from) {
    case From::Idle:
        break;
    case From::Outgoing:
        QVERIFY(f.placeCall());
        f.sdk.fireEnterRoom(1);
        break;
    case From::Incoming:
        QVERIFY(f.ring());
        break;
    // Connecting is reached from the answering side; the room is entered but no peer has been
    // reported.
    case From::Connecting:
        QVERIFY(f.ring());
        QVERIFY(f.answer());
        f.sdk.fireEnterRoom(1);
        break;
    case From::Connected:
        QVERIFY(f.placeCall());
        f.sdk.fireEnterRoom(1);
        f.sdk.fireRemoteUserEntered(QStringLiteral("peer"));
        QCOMPARE(f.service->state().state, CallState::Connected);
        break;
    }
    // Settling comes first, so that requests still under way from the setup are recorded and then
    // forgotten. In the other order they could turn up in the step's list.
    f.settle();
    f.forget();

    switch (step) {
    case Step::StartSucceeds:
        QVERIFY(f.placeCall());
        break;
    case Step::StartFails: {
        // The reply has an id and a channel but neither app id nor signature, so the credentials
        // are not valid while the id is known and can be ended.
        boost::json::object created{{"call_id", 7}, {"channel_name", "ch-7"}, {"provider", "tencent"}};
        f.api.backend.setRoute("POST", kCallCreatePath, FakeReply::envelope(0, "ok", created));
        QVERIFY(!f.placeCall());
        QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
        break;
    }
    case Step::IncomingCall:
        QVERIFY(f.ring());
        break;
    case Step::IncomingOfAnotherId:
        // ring() tells whether the service is ringing afterwards, so it is false here: the call
        // stays connected.
        QVERIFY(!f.ring(8));
        break;
    case Step::CallAccepted:
        // A frame without a call id is taken to be about the current call.
        QVERIFY(f.deliverFrameData("call_accepted", {}));
        break;
    case Step::RemoteSeen:
        f.sdk.fireVideoAvailable(QStringLiteral("peer"), true);
        // The first sight of the peer also records its room id and the connect time.
        QCOMPARE(f.service->state().callInfo->remoteRtcUserId, std::optional<QString>(QStringLiteral("peer")));
        QVERIFY(f.service->state().callInfo->connectTime);
        break;
    case Step::CancelCall:
        finished(f.service->cancelCall());
        break;
    case Step::ConnectionTimeout:
        // One millisecond short of the limit nothing may have been sent; the last millisecond sets
        // the time-out off.
        f.api.clock.advance(CallService::kConnectionTimeout - 1ms);
        QVERIFY(f.callRequests().isEmpty());
        f.api.clock.advance(1ms);
        f.settle();
        QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
        break;
    case Step::AcceptCall:
        QVERIFY(f.answer());
        break;
    case Step::RejectCall:
        finished(f.service->rejectCall());
        break;
    case Step::RingTimeout:
        // The same boundary check as for the connection time-out, now on the ringing limit.
        f.api.clock.advance(CallService::kRingTimeout - 1ms);
        QVERIFY(f.callRequests().isEmpty());
        f.api.clock.advance(1ms);
        f.settle();
        break;
    case Step::CallRejected:
        QVERIFY(f.deliverFrameData("call_rejected", {{"reason", "busy"}}));
        break;
    case Step::CallCancelled:
        QVERIFY(f.deliverFrameData("call_cancelled", {}));
        break;
    case Step::CallEnded:
        QVERIFY(f.deliverFrameData("call_ended", {{"reason", "remote"}}));
        break;
    case Step::EndCall:
        finished(f.service->endCall());
        break;
    case Step::RemoteLeft:
        f.sdk.fireRemoteUserLeft(QStringLiteral("peer"));
        break;
    case Step::RtcError:
        // The SDK's own text, "Camera busy", does not reach the user; the record holds the general
        // failure message instead.
        f.sdk.fireError(-1, QStringLiteral("Camera busy"));
        QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
        break;
    }
    // Lets the requests that the step started reach the backend before they are compared.
    f.settle();

    QCOMPARE(QString::fromLatin1(phaseName(f.service->state().state)), phase);
    QCOMPARE(f.callRequests(), requests);
    // The list puts entries before exits whatever their real order. That loses nothing here, since
    // no row expects both.
    QStringList room = f.sdk.callsTo("enterRoom") + f.sdk.callsTo("exitRoom");
    QCOMPARE(room, sdk);
    QCOMPARE(f.awake->held, awake);
    QCOMPARE(f.callbacks, callbacks);
    // A scheduled reset shows as a callback waiting for a frame, so rows with no reset also check
    // that none is waiting.
    QCOMPARE(f.frames->waitingCount() > 0, resetOnFrame);
    if (resetOnFrame) {
        QCOMPARE(f.frames->lastLimit(), std::optional<Scheduler::Duration>(CallService::kResetFrameLimit));
        f.frames->drawFrame();
        // The whole record is replaced, so an error text set by the step goes too.
        QCOMPARE(f.service->state(), CallServiceState::initial());
    }
}

// Covers which incoming_call frames may ring. The id may be unreadable, but the channel, caller id
// and caller name must be present as text, and only the name may be empty.
void TestCallService::incomingFrames_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("rings");
    // Not looked at in rows that do not ring, where 0 is a filler.
    QTest::addColumn<qint64>("callId"); // -1: rings without one

    // The fixed part ends in a comma so that one more field can be appended, as in
    // "caller_name":"Bob","call_id":"42".
    const auto frame = [](const char *fields) {
        return QByteArray(R"({"channel_name":"ch","caller_id":"u2","caller_name":"Bob",)") + fields + "}";
    };
    QTest::newRow("id as text") << frame(R"("call_id":"42")") << true << qint64(42);
    QTest::newRow("unreadable id") << frame(R"("call_id":"x1")") << true << qint64(-1);
    // Compare the next row: an empty name is accepted, a missing one is not.
    QTest::newRow("empty caller name rings")
        << QByteArray(R"({"call_id":3,"channel_name":"ch","caller_id":"u2","caller_name":""})") << true << qint64(3);
    QTest::newRow("no caller name") << QByteArray(R"({"call_id":3,"channel_name":"ch","caller_id":"u2"})") << false
                                    << qint64(0);
    QTest::newRow("empty caller id")
        << QByteArray(R"({"call_id":3,"channel_name":"ch","caller_id":"","caller_name":"Bob"})") << false << qint64(0);
    QTest::newRow("empty channel")
        << QByteArray(R"({"call_id":3,"channel_name":"","caller_id":"u2","caller_name":"Bob"})") << false << qint64(0);
    // The number 5 is refused rather than shown as a name.
    QTest::newRow("caller name of another kind")
        << QByteArray(R"({"call_id":3,"channel_name":"ch","caller_id":"u2","caller_name":5})") << false << qint64(0);
    QTest::newRow("data not an object") << QByteArray(R"(["ch","u2","Bob"])") << false << qint64(0);
}

void TestCallService::incomingFrames()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, rings);
    QFETCH(qint64, callId);
    CallServiceFixture f;
    QVERIFY(f.deliver("incoming_call", *json::parseText(QString::fromUtf8(data))));
    QCOMPARE(f.service->state().state, rings ? CallState::Incoming : CallState::Idle);
    QCOMPARE(f.callbacks.size(), rings ? 1 : 0);
    if (rings) {
        // An unreadable id is stored as no id at all, not as a number such as 0 or -1.
        QCOMPARE(f.service->state().callInfo->callId,
                 callId < 0 ? std::optional<qint64>() : std::optional<qint64>(callId));
        QVERIFY(!f.service->state().callInfo->isOutgoing);
        // None of these frames names a call type, and the result is a voice call.
        QCOMPARE(f.service->state().callInfo->type, CallType::Voice);
    }
}

// While call 7 rings, a different call is refused as busy and a repeat of call 7 is ignored;
// neither may change the record or run a callback.
void TestCallService::busyRejectLeavesTheRingingCallAlone()
{
    CallServiceFixture f;
    QVERIFY(f.ring(7, "video"));
    const CallServiceState ringing = f.service->state();
    // The avatar is stored as a full address: the backend's base URL with the path behind it.
    QCOMPARE(ringing.callInfo->avatar, std::optional<QString>(f.api.backend.baseUrl() + "/uploads/b.png"));
    QVERIFY(ringing.isVideoEnabled);
    QCOMPARE(ringing.callInfo->type, CallType::Video);
    f.forget();

    QVERIFY(f.ring(8)); // still ringing: the first call
    QVERIFY(f.ring(7)); // the same call again: ignored
    // A single request shows that the repeated frame for call 7 was not answered with a reject of
    // its own.
    QCOMPARE(f.callRequests(), QStringList{R"(POST /call/reject {"call_id":8,"reason":"busy"})"});
    QCOMPARE(f.service->state(), ringing);
    QVERIFY(f.callbacks.isEmpty());
    // The ring time-out of the first call still runs.
    f.api.clock.advance(CallService::kRingTimeout);
    f.settle();
    QCOMPARE(f.callRequests().constLast(), QStringLiteral(R"(POST /call/reject {"call_id":7,"reason":"timeout"})"));
}

// A call whose id cannot be read still rings, but the server cannot be told which call to end.
// Ending it therefore runs the callback and sends no request.
void TestCallService::unreadableIdRingsAndEndsWithoutTheServer()
{
    CallServiceFixture f;
    QVERIFY(f.deliverFrameData("incoming_call", {{"call_id", "soon"}, {"channel_name", "ch-7"}, {"caller_id", "u2"},
                                                 {"caller_name", "Bob"}}));
    QCOMPARE(f.service->state().state, CallState::Incoming);
    QVERIFY(!f.service->state().callInfo->callId);
    finished(f.service->endCall());
    f.settle();
    QVERIFY(f.api.backend.expectNoRequest(kCallEndPath));
    QCOMPARE(f.callbacks.constLast(), QStringLiteral("ended hangup"));
}

// Media can arrive before the accepted frame. The late frame must not move a connected call back
// to connecting or change anything else in the record.
void TestCallService::peerSeenBeforeAcceptedConnects()
{
    CallServiceFixture f;
    QVERIFY(f.placeCall());
    f.sdk.fireEnterRoom(1);
    f.sdk.fireAudioAvailable(QStringLiteral("peer"), true);
    QCOMPARE(f.service->state().state, CallState::Connected);
    const CallServiceState connected = f.service->state();
    QVERIFY(f.deliverFrameData("call_accepted", {{"call_id", 7}}));
    QCOMPARE(f.service->state(), connected);
    // Seen, the connection time-out no longer runs.
    f.api.clock.advance(CallService::kConnectionTimeout);
    f.settle();
    QVERIFY(f.api.backend.expectNoRequest(kCallEndPath));
    // One entry shows that the late frame did not announce the connection a second time.
    QCOMPARE(f.callbacks, QStringList{"connected"});
}

void TestCallService::failedStartIsIdleAtOnceOtherEndsWaitForAFrame()
{
    CallServiceFixture f;
    // The answer fails on the server's side, before any room is entered.
    f.api.backend.setRoute("POST", kCallAcceptPath, FakeReply::envelope(500, "boom"));
    QVERIFY(f.ring());
    QVERIFY(!f.answer());
    QCOMPARE(f.service->state().state, CallState::Idle);
    QVERIFY(!f.service->state().callInfo);
    QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
    // With no reset waiting, the error text stays in the record instead of vanishing on the next
    // frame.
    QCOMPARE(f.frames->waitingCount(), 0);

    // A call that ended otherwise is still shown until the next frame.
    QVERIFY(f.ring(9));
    finished(f.service->rejectCall());
    f.settle();
    QCOMPARE(f.service->state().state, CallState::Incoming);
    // Exactly one callback was waiting for this frame, the reset of the rejected call.
    QCOMPARE(f.frames->drawFrame(), 1);
    QCOMPARE(f.service->state(), CallServiceState::initial());
}

// Covers the case where no frame is drawn after a call ends. The reset is then due to the time
// limit alone, which the test checks to the millisecond.
void TestCallService::endedCallWaitsAtMostTheFrameLimit()
{
    CallServiceFixture f(CallServiceFixture::Runtime::FakeSdk, CallServiceFixture::Frames::Windows);
    QVERIFY(f.ring());
    finished(f.service->rejectCall());
    f.settle();
    f.api.clock.advance(CallService::kResetFrameLimit - 1ms);
    QCOMPARE(f.service->state().state, CallState::Incoming);
    f.api.clock.advance(1ms);
    QCOMPARE(f.service->state(), CallServiceState::initial());
    // So the next call is not refused as busy.
    QVERIFY(f.placeCall());
}

// Two starts at once would both try to create a call, so the second is refused while the first
// waits for its reply.
void TestCallService::secondStartWhileOneRunsIsRefused()
{
    CallServiceFixture f;
    // The server leaves this request unanswered, which keeps the first start under way for as long
    // as the test needs.
    f.api.backend.setRoute("POST", kCallCreatePath, FakeReply::hung());
    const auto first = started(f.service->startCall("u2", "Bob", std::nullopt, CallType::Voice));
    // Waits until the request has arrived; before that, the second start might not meet a running
    // one.
    QVERIFY(f.api.backend.waitForRequests(kCallCreatePath));
    QVERIFY(!finished(f.service->startCall("u3", "Cy", std::nullopt, CallType::Voice)));
    QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
    // The refusal is decided locally, so the server saw one create request.
    QCOMPARE(f.api.backend.requestCount(kCallCreatePath), 1);
    f.api.backend.removeRoute("POST", kCallCreatePath);
    f.api.backend.releaseHung();
    f.settle();
    // Checks that the first start comes to an end once its request is released, not whether it
    // succeeded.
    QVERIFY(first->has_value());
}

// The rows fail at successive stages: the configuration, the server's refusal, then an unusable
// reply. What was reached decides which requests are expected.
void TestCallService::startFailures_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("created"); // empty: the server refuses with "对方不在线"
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("requests");

    const QByteArray ready = R"({"enabled":true,"provider":"tencent","sdk_app_id":1400})";
    const QString create = QStringLiteral(R"(POST /call/create {"target_user_id":"u2","call_type":"video"})");
    // A configuration that does not allow the call stops it before anything is created, so no
    // request is expected.
    QTest::newRow("calls disabled") << QByteArray(R"({"enabled":false,"provider":"tencent","sdk_app_id":1400})")
                                    << QByteArray() << "通话失败，请重试" << QStringList();
    QTest::newRow("another provider") << QByteArray(R"({"enabled":true,"provider":"agora","sdk_app_id":1400})")
                                      << QByteArray() << "通话失败，请重试" << QStringList();
    // The server's own message is shown to the user in place of the general one, and as no call
    // was created there is nothing to end.
    QTest::newRow("server refuses") << ready << QByteArray() << "对方不在线" << QStringList{create};
    // Text is not accepted as an id here, although an incoming frame may carry one as "42".
    // Without an id no end request can be sent.
    QTest::newRow("id of another kind")
        << ready << QByteArray(R"({"call_id":"7","channel_name":"ch","provider":"tencent"})") << "通话失败，请重试"
        << QStringList{create};
    // The credentials are complete and even name a room, but the missing channel name still fails
    // the start. The id was readable, so the server is told to end the call.
    QTest::newRow("no channel, id known")
        << ready << QByteArray(R"({"call_id":7,"provider":"tencent","sdk_app_id":1,"user_sig":"s","rtc_user_id":"u","room_id":"r"})")
        << "通话失败，请重试"
        << QStringList{create, R"(POST /call/end {"call_id":7,"reason":"client_error"})"};
}

void TestCallService::startFailures()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, created);
    QFETCH(QString, error);
    QFETCH(QStringList, requests);
    CallServiceFixture f;
    // The row's text is placed unchanged inside the reply envelope, so it can hold values of the
    // wrong kind.
    f.api.backend.setRoute("GET", kCallConfigPath, FakeReply::jsonText(R"({"code":0,"message":"ok","data":)" + config.toStdString() + "}"));
    f.api.backend.setRoute("POST", kCallCreatePath,
                           created.isEmpty() ? FakeReply::envelope(1, "对方不在线")
                                             : FakeReply::jsonText(R"({"code":0,"message":"ok","data":)" + created.toStdString() + "}"));
    QVERIFY(!finished(f.service->startCall("u2", "Bob", std::nullopt, CallType::Video)));
    f.settle();
    QCOMPARE(f.service->state().state, CallState::Idle);
    QCOMPARE(f.service->state().errorMessage, std::optional<QString>(error));
    QCOMPARE(f.callRequests(), requests);
    // None of these failures may get as far as entering a room or holding the device awake.
    QCOMPARE(f.sdk.roomsEntered, 0);
    QVERIFY(!f.awake->held);
}

// Follows the toggles and views first with no call and then in a video call, where a change has to
// reach the SDK as well as the record.
void TestCallService::togglesAndViews()
{
    CallServiceFixture f;
    // Without an adapter: mute only flips the record; video needs a video call.
    f.service->toggleMute();
    QVERIFY(f.service->state().isMuted);
    f.service->toggleVideo();
    QVERIFY(f.service->state().isVideoEnabled);
    QVERIFY(!f.service->getLocalView());

    // Turns mute off again, so that the toggle during the call is the one that turns it on.
    f.service->toggleMute();
    QVERIFY(f.placeCall(CallType::Video));
    f.sdk.fireEnterRoom(1);
    f.service->toggleMute();
    f.service->toggleVideo();
    f.settle();
    QVERIFY(f.service->state().isMuted);
    QVERIFY(!f.service->state().isVideoEnabled);
    // The search matches both SDK calls by their common beginning. An argument of 1 means muted,
    // so switching video off also sends 1.
    QCOMPARE(f.sdk.callsTo("mute"), (QStringList{"muteLocalAudio(1)", "muteLocalVideo(1)"}));

    QVERIFY(!f.service->getRemoteView()); // nobody seen yet
    f.sdk.fireRemoteUserEntered(QStringLiteral("peer"));
    RtcVideoView *remote = f.service->getRemoteView();
    QVERIFY(remote);
    // The view is tied to the peer's room id, which is why there was none before the peer was
    // seen.
    QCOMPARE(remote->roomUserId(), QStringLiteral("peer"));

    f.service->minimizeCall();
    QVERIFY(f.service->state().isMinimized);
    f.service->restoreCall();
    QVERIFY(!f.service->state().isMinimized);
    QVERIFY(!finished(f.service->restoreIncomingCallFromSystem()));
}

// Three outcomes of a camera chosen before the call: declined, accepted by the SDK, or refused by
// it. Only a refusal leaves an error text.
void TestCallService::cameraChoiceIsApplied_data()
{
    QTest::addColumn<QString>("camera"); // empty: the no-camera choice
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("sendsVideo");
    QTest::addColumn<QVariant>("error");

    QTest::newRow("no camera") << "" << false << false << QVariant();
    QTest::newRow("chosen camera") << "cam-2" << false << true << QVariant();
    QTest::newRow("camera the SDK refuses") << "cam-2" << true << false
                                            << QVariant(QStringLiteral("所选摄像头不可用，已关闭本地视频"));
}

void TestCallService::cameraChoiceIsApplied()
{
    QFETCH(QString, camera);
    QFETCH(bool, refused);
    QFETCH(bool, sendsVideo);
    QFETCH(QVariant, error);
    CallServiceFixture f;
    if (refused)
        f.sdk.refusedCameras = {camera};
    // The choice has to be made before placing the call, since it is kept as pending and applied
    // when the call starts.
    f.service->setPendingDesktopCameraSelection(camera.isEmpty() ? RtcCameraSelection::noCamera()
                                                                 : RtcCameraSelection::camera(camera));
    // A refused camera does not fail the call: it goes on without local video.
    QVERIFY(f.placeCall(CallType::Video));
    QCOMPARE(f.service->state().isVideoEnabled, sendsVideo);
    QCOMPARE(f.service->state().errorMessage,
             error.isValid() ? std::optional<QString>(error.toString()) : std::optional<QString>());
    // Without a camera the SDK is not asked to select one; a refused camera was asked for once and
    // not retried.
    QCOMPARE(f.sdk.callsTo("setCurrentCameraDevice"),
             camera.isEmpty() ? QStringList() : QStringList{QStringLiteral("setCurrentCameraDevice(%1)").arg(camera)});
    f.sdk.fireEnterRoom(1);
    // The view exists even when no video is sent. Giving it a native window id is what starts the
    // preview, and only if video is on; 21 is an arbitrary id.
    f.service->getLocalView()->setNativeViewId(21);
    QCOMPARE(f.sdk.callsTo("startLocalPreview").size(), sendsVideo ? 1 : 0);
}

// Disposing has to leave nothing behind: the server is told, the room is left, the SDK listener is
// removed and the awake hold is released.
void TestCallService::disposeDuringACallTellsTheServer()
{
    CallServiceFixture f;
    QVERIFY(f.placeCall());
    f.sdk.fireEnterRoom(1);
    QVERIFY(f.awake->held);
    f.forget();
    f.service->dispose();
    // The end request is still delivered although the service has already been disposed.
    f.settle();
    QCOMPARE(f.callRequests(), QStringList{R"(POST /call/end {"call_id":7,"reason":"service_disposed"})"});
    QCOMPARE(f.sdk.callsTo("exitRoom").size(), 1);
    QCOMPARE(f.sdk.listenerCount(), 0);
    QVERIFY(!f.awake->held);
    QVERIFY(f.callbacks.isEmpty()); // the slots were cleared

    // Disposed: nothing more moves.
    QVERIFY(!finished(f.service->startCall("u2", "Bob", std::nullopt, CallType::Voice)));
    f.service->restoreCall();
    QVERIFY(f.api.backend.expectNoRequest(kCallCreatePath));
}

// The service depends on the API client, so rebuilding the client must dispose the old service and
// take its socket handlers away. Otherwise two services would answer the same frame.
void TestCallService::rebuiltClientDisposesTheService()
{
    CallServiceFixture f;
    // Keeps the old service alive after the container lets go of it, so that its state can still
    // be checked.
    const std::shared_ptr<CallService> old = f.service;
    const QStringList types{"incoming_call", "call_accepted", "call_rejected", "call_ended", "call_cancelled"};
    for (const QString &type : types)
        QCOMPARE(f.socket->handlerCount(type), 1);
    f.container.invalidate(apiClientProvider);
    QVERIFY(old->isDisposed());
    for (const QString &type : types)
        QCOMPARE(f.socket->handlerCount(type), 0);
    // Reading the provider again builds the new service, and follow() points the fixture at it.
    f.follow(f.container.read(callServiceProvider));
    QVERIFY(f.service != old);

    // Only the new service hears the socket.
    QVERIFY(f.ring());
    QCOMPARE(old->state().state, CallState::Idle);
    // One entry means that one service handled the frame.
    QCOMPARE(f.callbacks, QStringList{"incoming Bob"});
}

// The caller gives up while the answer is still waiting for the server. The reply then brings good
// credentials for a call that is over, and they must not be used to enter its room.
void TestCallService::cancelDuringAnswerLeavesNoRoom()
{
    CallServiceFixture f;
    // The reply is held back for one second on the test's clock, which leaves time to deliver the
    // cancellation.
    f.api.backend.setRoute("POST", kCallAcceptPath,
                           QList<FakeReply>{FakeReply::envelope(0, "ok", roomCredentials("ch-7")).after(1s)});
    QVERIFY(f.ring());
    const auto answer = started(f.service->acceptCall());
    // Makes sure the accept request is under way before the cancellation arrives.
    QVERIFY(f.api.backend.waitForRequests(kCallAcceptPath));
    QVERIFY(f.deliverFrameData("call_cancelled", {{"call_id", 7}}));
    QCOMPARE(f.callbacks.constLast(), QStringLiteral("ended cancelled"));

    // Lets the delayed reply through.
    f.api.clock.advance(1s);
    f.settle();
    QVERIFY(answer->has_value());
    // The first star reaches the optional result and the second its value: the answer finished and
    // reports failure.
    QCOMPARE(**answer, false);
    QCOMPARE(f.sdk.roomsEntered, 0);
    QVERIFY(!f.sdk.inRoom);
    QVERIFY(!f.awake->held);
    f.frames->drawFrame();
    QCOMPARE(f.service->state(), CallServiceState::initial());
}

// The running call has id 7. A frame that names another id must not end it, while one without an
// id is taken to mean the current call.
void TestCallService::framesOfAnEarlierCallAreIgnored_data()
{
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("ends");

    QTest::newRow("ended, earlier id") << QByteArray("call_ended") << QByteArray(R"({"call_id":6})") << false;
    // An id sent as text is compared by its number, so "6" is recognised as another call.
    QTest::newRow("ended, earlier id as text") << QByteArray("call_ended") << QByteArray(R"({"call_id":"6"})") << false;
    QTest::newRow("ended, no id") << QByteArray("call_ended") << QByteArray("{}") << true;
    QTest::newRow("ended, this id") << QByteArray("call_ended") << QByteArray(R"({"call_id":7})") << true;
    QTest::newRow("rejected, earlier id") << QByteArray("call_rejected") << QByteArray(R"({"call_id":6})") << false;
    QTest::newRow("cancelled, earlier id") << QByteArray("call_cancelled") << QByteArray(R"({"call_id":6})") << false;
    // The id is right, but a reason that is not text makes the whole frame ignored, so the call
    // goes on.
    QTest::newRow("ended, reason of another kind")
        << QByteArray("call_ended") << QByteArray(R"({"call_id":7,"reason":3})") << false;
}

void TestCallService::framesOfAnEarlierCallAreIgnored()
{
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, ends);
    CallServiceFixture f;
    QVERIFY(f.placeCall());
    f.sdk.fireEnterRoom(1);
    f.sdk.fireRemoteUserEntered(QStringLiteral("peer"));
    f.forget();
    QVERIFY(f.deliver(type.constData(), *json::parseText(QString::fromUtf8(data))));
    // The three checks have to agree: a frame either ends the call fully, with callback, room exit
    // and awake release, or has no effect.
    QCOMPARE(f.callbacks.isEmpty(), !ends);
    QCOMPARE(f.sdk.callsTo("exitRoom").size(), ends ? 1 : 0);
    QCOMPARE(f.awake->held, !ends);
    QVERIFY(f.api.backend.expectNoRequest(kCallEndPath)); // the server ended it itself
}

// Without a media runtime no call can be carried. Starting one is refused before the peer is rung,
// and an incoming call still rings but cannot be answered.
void TestCallService::withoutAMediaRuntime()
{
    CallServiceFixture f(CallServiceFixture::Runtime::Production);
    QVERIFY(!f.service->hasMediaRuntime());
    // The server allows calls, but this build cannot carry them: not ready, nobody is rung.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt > 1)
            f.api.clock.advance(1s); // a second tap, past the client's 300 ms GET throttle
        QVERIFY(!finished(f.service->startCall("u2", "Bob", std::nullopt, CallType::Video)));
        QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
        QCOMPARE(f.api.backend.requestCount(kCallConfigPath), attempt); // asked afresh each time
    }
    QVERIFY(f.api.backend.expectNoRequest(kCallCreatePath));
    QVERIFY(f.callRequests().isEmpty());

    // A call still rings; answering says why and asks the server nothing.
    QVERIFY(f.ring());
    QCOMPARE(f.callbacks, QStringList{"incoming Bob"});
    f.forget();
    // The record becomes idle at once with a text that names the missing media service, not the
    // general failure message.
    QVERIFY(!f.answer());
    QCOMPARE(f.service->state().state, CallState::Idle);
    QVERIFY(!f.service->state().callInfo);
    QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("音视频服务未启用")));
    QVERIFY(f.api.backend.expectNoRequest(kCallAcceptPath));
    QVERIFY(f.callRequests().isEmpty());
    QVERIFY(!f.awake->held);
    // Counts how often the hold was taken, so even a brief one during the failed answer would
    // show.
    QCOMPARE(f.awake->enables, 0);
    // No ring time-out is left to reject the call later.
    f.api.clock.advance(CallService::kRingTimeout);
    f.settle();
    QVERIFY(f.api.backend.expectNoRequest(kCallRejectPath));
}

// Runs an outgoing call that fails and an incoming one that is answered and hung up, then searches
// the captured log for the user signature.
void TestCallService::wholeCallLogsNoSignature()
{
    // Created before the fixture and stopped after the inner block ends, so lines logged while the
    // fixture is torn down are searched too.
    LogCapture log;
    {
        CallServiceFixture f;
        QVERIFY(f.placeCall(CallType::Video));
        f.sdk.fireEnterRoom(1);
        f.sdk.fireRemoteUserEntered(QStringLiteral("peer"));
        f.sdk.fireError(-7, QStringLiteral("network lost"));
        f.settle();
        QCOMPARE(f.service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
        // Resets the failed call; until then the next ring would be refused as busy.
        f.frames->drawFrame();
        QVERIFY(f.ring(10));
        QVERIFY(f.answer());
        // Without this check the search below would also pass if the signature had never been
        // used.
        QCOMPARE(f.sdk.lastEnter.userSig, QString::fromLatin1(kUserSig)); // it did reach the SDK
        finished(f.service->endCall());
        f.settle();
    }
    log.stop();
    // The line is passed on as the failure message, so a failing run shows which one held the
    // signature.
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QLatin1String(kUserSig)), qPrintable(line));
}

QTEST_GUILESS_MAIN(TestCallService)
#include "tst_call_service.moc"
