/*
 * Checks the value types and small rules that a call is built on, without a server or a media SDK.
 * The first tests cover how a CallServiceState is copied, minimized and restored; the others cover
 * reading the call type and credentials, deciding when a peer counts as present, comparing cameras
 * and choosing what to receive. Table-driven tests pair a _data function, which lists inputs and
 * expected results, with a function of the same name that Qt Test runs once per row.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "core/services/call_service_state.h"
#include "core/services/rtc/rtc_camera_device.h"
#include "core/services/rtc/rtc_connection_policy.h"
#include "core/services/rtc/rtc_credentials.h"
#include "core/services/rtc/rtc_receive_policy.h"
#include "core/utils/json/json_parse.h"

using namespace lanmere;

namespace {

// Derives the channel name from the id, so call(3) has the channel "room-3" and a copy can be
// checked for keeping it.
CallInfo call(qint64 id)
{
    CallInfo info;
    info.callId = id;
    info.channelName = QStringLiteral("room-") + QString::number(id);
    info.callerName = QStringLiteral("Amy");
    return info;
}

// The starting record for the copy tests: an incoming call with id 1 and an old error text, so a
// lost field is noticed.
CallServiceState ringing()
{
    return CallServiceState::initial().copyWith(
        CallServiceState::Changes().setState(CallState::Incoming).setCallInfo(call(1)).setErrorMessage("旧的"));
}

// The text must be valid JSON, because the result is dereferenced without a check.
boost::json::value parsed(const char *text)
{
    return *json::parseText(QString::fromUtf8(text));
}

} // namespace

// The call's records and the media policies, read as the call service and the adapter use them.
class TestCallRecords : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copyRules();
    void minimizedAndRestoredLeaveAnIdleRecordAlone();
    void callTypeOfAnIncomingCall_data();
    void callTypeOfAnIncomingCall();
    void credentials_data();
    void credentials();
    void presence_data();
    void presence();
    void cameraSelectionsCompareByBothFields();
    void receiveModeFollowsTheCallKind();
};

void TestCallRecords::copyRules()
{
    const CallServiceState before = ringing();

    // clearCallInfo wins over a callInfo given in the same copy.
    const CallServiceState cleared =
        before.copyWith(CallServiceState::Changes().setCallInfo(call(2)).setClearCallInfo());
    // Call 2 was set and cleared in the same set of changes, and neither it nor the earlier call 1
    // is left.
    QVERIFY(!cleared.callInfo);

    // No text given keeps the old one: a copy cannot empty the error.
    QCOMPARE(before.copyWith(CallServiceState::Changes().setIsMuted(true)).errorMessage,
             std::optional<QString>(QStringLiteral("旧的")));
    QCOMPARE(before.copyWith(CallServiceState::Changes().setErrorMessage("新的")).errorMessage,
             std::optional<QString>(QStringLiteral("新的")));

    // Only the named fields change.
    const CallServiceState muted = before.copyWith(CallServiceState::Changes().setIsMuted(true));
    QCOMPARE(muted.state, CallState::Incoming);
    QCOMPARE(muted.callInfo, before.callInfo);
    // Both video flags are on although nothing here set them: they come from the initial record.
    QVERIFY(muted.isMuted && muted.isVideoEnabled && muted.isRemoteVideoEnabled && !muted.isMinimized);

    // One initial record, with the Part's starting values.
    const CallServiceState &initial = CallServiceState::initial();
    // Compares addresses, not values: each call has to return a reference to the same object.
    QCOMPARE(&initial, &CallServiceState::initial());
    QCOMPARE(initial.state, CallState::Idle);
    QVERIFY(!initial.callInfo && !initial.errorMessage && !initial.isMuted && !initial.isMinimized);
    QVERIFY(initial.isVideoEnabled && initial.isRemoteVideoEnabled);

    // The one copy of a descriptor the service makes.
    const Timestamp at = Timestamp::fromMsSinceEpoch(5000);
    // Fills in the connect time and the peer's room id, and leaves the rest of the descriptor,
    // such as the channel, as it was.
    const CallInfo connected = call(3).copyWith(at, QStringLiteral("rtc-9"));
    QCOMPARE(connected.connectTime, std::optional<Timestamp>(at));
    QCOMPARE(connected.remoteRtcUserId, std::optional<QString>(QStringLiteral("rtc-9")));
    QCOMPARE(connected.channelName, QStringLiteral("room-3"));
}

void TestCallRecords::minimizedAndRestoredLeaveAnIdleRecordAlone()
{
    // The error text makes this record differ from the initial one, so the comparisons also show
    // that the text is kept.
    const CallServiceState idle = CallServiceState::initial().copyWith(CallServiceState::Changes().setErrorMessage("x"));
    QCOMPARE(idle.minimized(), idle);
    QVERIFY(!idle.minimized().isMinimized);
    QCOMPARE(idle.restored(), idle);

    // This local hides the helper call() for the rest of the function.
    const CallServiceState call = ringing();
    const CallServiceState small = call.minimized();
    QVERIFY(small.isMinimized);
    // Equality with the starting record shows that minimizing and restoring disturb no other
    // compared field.
    QCOMPARE(small.restored(), call);
}

// The match is exact: lower-case "video" gives a video call, and the other texts, including
// "VIDEO", "1" and the empty one, fall back to voice.
void TestCallRecords::callTypeOfAnIncomingCall_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("type");
    QTest::newRow("video") << "video" << int(CallType::Video);
    QTest::newRow("VIDEO") << "VIDEO" << int(CallType::Voice);
    QTest::newRow("1") << "1" << int(CallType::Voice);
    QTest::newRow("absent") << "" << int(CallType::Voice);
    QTest::newRow("voice") << "voice" << int(CallType::Voice);
}

void TestCallRecords::callTypeOfAnIncomingCall()
{
    QFETCH(QString, text);
    QFETCH(int, type);
    // The column holds the type as an int, so it is cast back before comparing.
    QCOMPARE(callTypeFromText(text), CallType(type));
    QCOMPARE(callTypeText(CallType::Video), QStringLiteral("video"));
    QCOMPARE(callTypeText(CallType::Voice), QStringLiteral("voice"));
}

// The expected app id and room id are given for invalid rows too, because fromJson() still fills
// in what it can read and leaves the verdict to isValid().
void TestCallRecords::credentials_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("sdkAppId");
    QTest::addColumn<QString>("roomId");
    QTest::addColumn<bool>("valid");

    // The text "12345" is read as the number 12345, and without a room_id the channel name "ch"
    // becomes the room.
    QTest::newRow("app id as text, room from channel")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":"12345","user_sig":"s","rtc_user_id":"u","channel_name":"ch"})")
        << qint64(12345) << "ch" << true;
    QTest::newRow("room id wins over channel")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":7,"user_sig":"s","rtc_user_id":"u","room_id":"r","channel_name":"ch"})")
        << qint64(7) << "r" << true;
    // A null room_id counts as a missing one, so it does not hide the channel name.
    QTest::newRow("null room id falls back to channel")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":7,"user_sig":"s","rtc_user_id":"u","room_id":null,"channel_name":"ch"})")
        << qint64(7) << "ch" << true;
    // The fields are complete and are read as usual; the provider alone makes the credentials
    // invalid.
    QTest::newRow("another provider")
        << QByteArray(R"({"provider":"agora","sdk_app_id":7,"user_sig":"s","rtc_user_id":"u","room_id":"r"})")
        << qint64(7) << "r" << false;
    QTest::newRow("no signature")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":7,"rtc_user_id":"u","room_id":"r"})") << qint64(7) << "r"
        << false;
    // Text that is no number gives the app id 0, which is not valid.
    QTest::newRow("app id not a number")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":"abc","user_sig":"s","rtc_user_id":"u","room_id":"r"})")
        << qint64(0) << "r" << false;
    // The number 5 is not turned into the text "5". The signature stays empty, so this row fails
    // like the one without a signature.
    QTest::newRow("mistyped texts are empty")
        << QByteArray(R"({"provider":"tencent","sdk_app_id":7,"user_sig":5,"rtc_user_id":"u","room_id":"r"})")
        << qint64(7) << "r" << false;
    // An array gives empty credentials with app id 0 instead of an error.
    QTest::newRow("not an object") << QByteArray("[1]") << qint64(0) << "" << false;
}

void TestCallRecords::credentials()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, sdkAppId);
    QFETCH(QString, roomId);
    QFETCH(bool, valid);
    const RTCCredentials credentials = RTCCredentials::fromJson(parsed(json.constData()));
    QCOMPARE(credentials.sdkAppId, sdkAppId);
    QCOMPARE(credentials.roomId, roomId);
    QCOMPARE(credentials.isValid(), valid);
}

// One flag is enough to count as present, but only together with an id that is not blank.
void TestCallRecords::presence_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<bool>("audio");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("video");
    QTest::addColumn<bool>("present");

    // The id is two spaces, so testing for an empty string alone would let this row through.
    QTest::newRow("blank id, every flag") << "  " << true << true << true << false;
    QTest::newRow("empty id") << "" << true << false << false << false;
    QTest::newRow("only video") << "u" << false << false << true << true;
    QTest::newRow("only audio") << "u" << true << false << false << true;
    QTest::newRow("entered") << "u" << false << true << false << true;
    QTest::newRow("nothing yet") << "u" << false << false << false << false;
}

void TestCallRecords::presence()
{
    QFETCH(QString, userId);
    QFETCH(bool, audio);
    QFETCH(bool, entered);
    QFETCH(bool, video);
    QFETCH(bool, present);
    // RtcPresence is filled by position, in the order audio, entered, video.
    QCOMPARE(shouldMarkRtcConnected(userId, RtcPresence{audio, entered, video}), present);
}

void TestCallRecords::cameraSelectionsCompareByBothFields()
{
    const RtcCameraSelection front = RtcCameraSelection::camera(QStringLiteral("cam-1"));
    QCOMPARE(front, RtcCameraSelection::camera(QStringLiteral("cam-1")));
    QVERIFY(front != RtcCameraSelection::camera(QStringLiteral("cam-2")));
    QVERIFY(front != RtcCameraSelection::noCamera());
    // Equal selections must hash alike, or a hash container could hold the same choice twice.
    QCOMPARE(qHash(front), qHash(RtcCameraSelection::camera(QStringLiteral("cam-1"))));
    // The same id declined is not the camera chosen.
    QVERIFY((RtcCameraSelection{QStringLiteral("cam-1"), true}) != front);
    QVERIFY(RtcCameraSelection::noCamera().disableVideo && !RtcCameraSelection::noCamera().deviceId);
    QCOMPARE((RtcCameraDevice{"a", "A"}), (RtcCameraDevice{"a", "A"}));
    // The name counts as well as the id, so a renamed device is a different one.
    QVERIFY((RtcCameraDevice{"a", "A"}) != (RtcCameraDevice{"a", "B"}));
}

// Both kinds of call turn on the first flag of the mode, and a voice call leaves the second off.
void TestCallRecords::receiveModeFollowsTheCallKind()
{
    QCOMPARE(rtcReceiveModeFor(RTCReceiveCallMode::Video), (RTCReceiveMode{true, true}));
    QCOMPARE(rtcReceiveModeFor(RTCReceiveCallMode::Voice), (RTCReceiveMode{true, false}));
}

QTEST_GUILESS_MAIN(TestCallRecords)
#include "tst_call_records.moc"
