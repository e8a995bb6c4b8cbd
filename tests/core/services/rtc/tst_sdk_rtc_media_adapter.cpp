#include <QtTest>

#include <memory>

#include "core/services/rtc/sdk_rtc_media_adapter.h"
#include "core/services/rtc/unavailable_rtc_adapter.h"
#include "support/fake_rtc_sdk.h"
#include "support/manual_scheduler.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A complete set. Tests that need a faulty one copy it and clear a single field.
RTCCredentials validCredentials()
{
    RTCCredentials credentials;
    credentials.provider = QStringLiteral("tencent");
    credentials.sdkAppId = 1400;
    credentials.userSig = QStringLiteral("sig-secret");
    credentials.rtcUserId = QStringLiteral("me");
    credentials.roomId = QStringLiteral("room-7");
    return credentials;
}

// One adapter over the fake SDK, with what its callbacks reported.
struct AdapterFixture
{
    // The callbacks capture this, so a fixture must stay where it was built and not be copied or
    // moved.
    AdapterFixture()
    {
        RtcMediaCallbacks callbacks;
        callbacks.onJoined = [this] { events.append(QStringLiteral("joined")); };
        callbacks.onError = [this](const RtcError &error) { errors.append(error); };
        callbacks.onRemoteUserJoined = [this](const QString &id) { events.append(QStringLiteral("entered ") + id); };
        callbacks.onRemoteUserLeft = [this](const QString &id) { events.append(QStringLiteral("left ") + id); };
        callbacks.onRemoteVideoAvailable = [this](const QString &id, bool on) {
            // The flag is written as a number: true gives \"video peer 1\" and false gives \"video
            // peer 0\".
            events.append(QStringLiteral("video %1 %2").arg(id).arg(on));
        };
        callbacks.onRemoteAudioAvailable = [this](const QString &id, bool on) {
            events.append(QStringLiteral("audio %1 %2").arg(id).arg(on));
        };
        adapter = std::make_shared<SdkRtcMediaAdapter>(std::move(callbacks), sdk.instance(), clock);
    }

    // finished() yields the result of the task. An empty outcome is success and a filled one holds
    // the error, which is why tests write QVERIFY(!f.initialize()).
    RtcOutcome initialize(RTCCredentials credentials = validCredentials())
    {
        return finished(adapter->initialize(std::move(credentials)));
    }
    RtcOutcome join(RTCMediaMode mode = RTCMediaMode::Video) { return finished(adapter->join(mode)); }
    // Initialised and joined; the room entered when `entered`.
    void enter(RTCMediaMode mode = RTCMediaMode::Video, bool entered = true)
    {
        // A failing QVERIFY returns from this helper and not from the test that called it. The
        // failure is recorded, but the test goes on.
        QVERIFY(!initialize());
        QVERIFY(!join(mode));
        if (entered)
            sdk.fireEnterRoom(1);
    }

    ManualScheduler clock;
    FakeRtcSdk sdk;
    std::shared_ptr<SdkRtcMediaAdapter> adapter;
    QStringList events;
    QList<RtcError> errors;
};

} // namespace

// The media adapter over the SDK, driven through the fake SDK of the tests.
class TestSdkRtcMediaAdapter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stateErrorsAreResults();
    void joinEntersTheRoomWithTheCredentials();
    void enterResultBelowOneIsAnError();
    void viewsStartOnceWhicheverComesFirst_data();
    void viewsStartOnceWhicheverComesFirst();
    void remoteEventsReachTheCallbacks();
    void leaveIsSingleFlightAndWaitsAtMostFiveSeconds();
    void noCameraChoiceKeepsThePreviewOffUntilEnabled();
    void cameraListAndChoice();
    void unavailableAdapterIsHonest();
};

void TestSdkRtcMediaAdapter::stateErrorsAreResults()
{
    AdapterFixture f;
    // Calls in the wrong order come back as error values, so nothing has to be caught.
    QCOMPARE(f.join(), RtcOutcome(RtcError{RtcError::Kind::NotInitialized, QStringLiteral("TRTC 尚未初始化")}));

    RTCCredentials invalid = validCredentials();
    invalid.userSig.clear();
    QCOMPARE(f.initialize(invalid),
             RtcOutcome(RtcError{RtcError::Kind::InvalidCredentials, QStringLiteral("腾讯音视频参数缺失")}));
    // The credentials are checked before the SDK is touched: after the refusal it has not seen a
    // single call, not even for the listener.
    QVERIFY(f.sdk.calls.isEmpty());

    QVERIFY(!f.initialize());
    QVERIFY(!f.join());
    // No enter event was fired, so the first join is still pending. The second is refused and does
    // not enter the room again, which keeps the count at 1.
    QCOMPARE(f.join(), RtcOutcome(RtcError{RtcError::Kind::Establishing, QStringLiteral("TRTC 通话正在建立")}));
    QCOMPARE(f.sdk.roomsEntered, 1);
    // The listener is made once and registered once.
    QVERIFY(!f.initialize());
    QCOMPARE(f.sdk.callsTo("addListener").size(), 1);
    QCOMPARE(f.sdk.listenerCount(), 1);
}

void TestSdkRtcMediaAdapter::joinEntersTheRoomWithTheCredentials()
{
    AdapterFixture f;
    f.enter(RTCMediaMode::Voice, false);
    // The complete list in its order: the listener is registered before the room is entered, so
    // the enter event cannot be missed. Local audio starts without waiting for that event, and a
    // voice call starts no preview.
    QCOMPARE(f.sdk.calls, (QStringList{"addListener", "setDefaultStreamRecvMode(1, 0)", "enterRoom(room-7, audio)",
                                       "startLocalAudio"}));
    QCOMPARE(f.sdk.lastEnter.sdkAppId, 1400);
    QCOMPARE(f.sdk.lastEnter.userId, QStringLiteral("me"));
    QCOMPARE(f.sdk.lastEnter.userSig, QStringLiteral("sig-secret"));
    // The numeric room id stays 0. The room is named by the string id, seen as room-7 in the
    // recorded call.
    QCOMPARE(f.sdk.lastEnter.roomId, 0u);
    QCOMPARE(f.sdk.lastEnter.role, RtcEnterRoomParams::Role::Anchor);
}

void TestSdkRtcMediaAdapter::enterResultBelowOneIsAnError()
{
    AdapterFixture f;
    f.enter(RTCMediaMode::Video, false);
    // The SDK reports the outcome as a number. 1 counts as entered elsewhere in these tests, and 0
    // must give an error and no joined event.
    f.sdk.fireEnterRoom(0);
    QCOMPARE(f.errors.size(), 1);
    QCOMPARE(f.errors.constFirst().kind, RtcError::Kind::EnterRoomFailed);
    QCOMPARE(f.errors.constFirst().text, QStringLiteral("TRTC enter room failed: 0"));
    QVERIFY(!f.events.contains(QStringLiteral("joined")));
    // The adapter does not leave on its own.
    QVERIFY(f.sdk.callsTo("exitRoom").isEmpty());

    f.sdk.fireError(-3301, QStringLiteral("socket closed"));
    // An SDK error keeps both its code and its text in the message, so neither is lost on the way
    // to the callback.
    QCOMPARE(f.errors.constLast().text, QStringLiteral("TRTC error -3301: socket closed"));
}

// Both orders occur in use: the call screen may be ready before or after the room is entered.
void TestSdkRtcMediaAdapter::viewsStartOnceWhicheverComesFirst_data()
{
    QTest::addColumn<bool>("viewFirst");
    QTest::newRow("view built before entering") << true;
    QTest::newRow("view built after entering") << false;
}

void TestSdkRtcMediaAdapter::viewsStartOnceWhicheverComesFirst()
{
    QFETCH(bool, viewFirst);
    AdapterFixture f;
    RtcVideoView *local = nullptr;
    RtcVideoView *remote = nullptr;
    const auto buildViews = [&] {
        local = f.adapter->buildLocalView();
        remote = f.adapter->buildRemoteView(QStringLiteral("peer"));
        // A view is of no use to the SDK until it has a native id, so building one and reporting
        // its id are separate steps.
        local->setNativeViewId(11); // as the surfaces report themselves
        remote->setNativeViewId(12);
    };
    f.enter(RTCMediaMode::Video, false);
    if (viewFirst)
        buildViews();
    // Holds for both rows. In the first, the view and its id are there and the room alone is still
    // lacking.
    QVERIFY(f.sdk.callsTo("startLocalPreview").isEmpty());
    f.sdk.fireEnterRoom(1);
    if (!viewFirst)
        buildViews();

    // One start per view in either order. Starting both on entering and on the id without a check
    // would show up here as two calls.
    QCOMPARE(f.sdk.callsTo("startLocalPreview"), QStringList{"startLocalPreview(1, 11)"});
    QCOMPARE(f.sdk.callsTo("startRemoteView"), QStringList{"startRemoteView(peer, 12)"});
    QVERIFY(local->isStreaming() && remote->isStreaming());
    // A view reports its id once.
    local->setNativeViewId(99);
    // The late id 99 is ignored: no second preview is started, and the one with id 11 stays.
    QCOMPARE(f.sdk.callsTo("startLocalPreview").size(), 1);
    QCOMPARE(f.events.count(QStringLiteral("joined")), 1);
}

void TestSdkRtcMediaAdapter::remoteEventsReachTheCallbacks()
{
    AdapterFixture f;
    f.enter();
    RtcVideoView *remote = f.adapter->buildRemoteView(QStringLiteral("peer"));
    remote->setNativeViewId(5);
    // Drops the calls made while entering, so that the list below holds just the reactions to the
    // events.
    f.sdk.calls.clear();

    f.sdk.fireRemoteUserEntered(QStringLiteral("peer"));
    f.sdk.fireAudioAvailable(QStringLiteral("peer"), true);
    f.sdk.fireVideoAvailable(QStringLiteral("peer"), false);
    f.sdk.fireVideoAvailable(QStringLiteral("peer"), true);
    f.sdk.fireRemoteUserLeft(QStringLiteral("peer"));
    QCOMPARE(f.events, (QStringList{"joined", "entered peer", "audio peer 1", "video peer 0", "video peer 1", "left peer"}));
    // Losing the remote video stops the view, and its return starts it again with the remembered
    // id 5. The user entering, the audio event and the user leaving cause no SDK call.
    QCOMPARE(f.sdk.calls, (QStringList{"stopRemoteView(peer)", "startRemoteView(peer, 5)"}));
}

void TestSdkRtcMediaAdapter::leaveIsSingleFlightAndWaitsAtMostFiveSeconds()
{
    AdapterFixture f;
    f.enter();
    // The fake now keeps back its exit notice, so the leave can end by its timeout alone.
    f.sdk.answersExit = false;
    const auto first = started(f.adapter->leave());
    // The second call joins the leave in progress. Each SDK call below is therefore made once, and
    // both callers are released together.
    const auto second = started(f.adapter->leave());
    QCOMPARE(f.sdk.callsTo("exitRoom").size(), 1);
    QCOMPARE(f.sdk.callsTo("stopLocalAudio").size(), 1);
    QCOMPARE(f.sdk.callsTo("stopLocalPreview").size(), 1);

    // No exit notice: the leave gives up after 5 s of virtual time, not before.
    f.clock.advance(4999ms);
    QVERIFY(!first->has_value() && !second->has_value());
    f.clock.advance(1ms);
    QVERIFY(first->has_value() && second->has_value());
    // The listener is removed even though no notice came, so later SDK events no longer reach the
    // adapter.
    QCOMPARE(f.sdk.listenerCount(), 0);

    // A third leave starts anew: out of the room, it only has nothing left to do.
    f.sdk.calls.clear();
    finished(f.adapter->leave());
    QVERIFY(f.sdk.calls.isEmpty());

    // After the leave the adapter enters a room again.
    QVERIFY(!f.initialize());
    QVERIFY(!f.join());
    QCOMPARE(f.sdk.roomsEntered, 2);
}

void TestSdkRtcMediaAdapter::noCameraChoiceKeepsThePreviewOffUntilEnabled()
{
    AdapterFixture f;
    QVERIFY(!f.initialize());
    // Chosen before joining, so that the camera is not switched on even briefly when the room is
    // entered.
    QVERIFY(finished(f.adapter->selectCamera(RtcCameraSelection::noCamera())));
    QVERIFY(!f.join());
    f.sdk.fireEnterRoom(1);
    f.adapter->buildLocalView()->setNativeViewId(3);
    QVERIFY(f.sdk.callsTo("startLocalPreview").isEmpty());

    // Enabling video lifts the earlier choice. The preview starts with id 3, which the view
    // reported while the camera was off, so the id must have been kept.
    finished(f.adapter->setVideoEnabled(true));
    QCOMPARE(f.sdk.callsTo("muteLocalVideo"), QStringList{"muteLocalVideo(0)"});
    QCOMPARE(f.sdk.callsTo("startLocalPreview"), QStringList{"startLocalPreview(1, 3)"});
}

void TestSdkRtcMediaAdapter::cameraListAndChoice()
{
    AdapterFixture f;
    // The pairs are name first, then id. A camera without a name is listed under a placeholder,
    // and one without an id is left out because it could not be selected. Three entries therefore
    // become two.
    f.sdk.cameras = {{QStringLiteral(""), QStringLiteral("cam-1")},
                     {QStringLiteral("Rear"), QStringLiteral("")},
                     {QStringLiteral("USB"), QStringLiteral("cam-2")}};
    f.sdk.refusedCameras = {QStringLiteral("cam-2")};
    const std::optional<QList<RtcCameraDevice>> cameras = finished(f.adapter->getCameraDevices());
    QCOMPARE(cameras, (std::optional<QList<RtcCameraDevice>>(
                          QList<RtcCameraDevice>{{"cam-1", "未命名摄像头"}, {"cam-2", "USB"}})));

    QVERIFY(finished(f.adapter->selectCamera(RtcCameraSelection::camera(QStringLiteral("cam-1")))));
    // Refused by the SDK, which was asked. The next selection names no camera and does not ask for
    // none either, so it is turned down before the SDK is called, and just two calls are recorded.
    QVERIFY(!finished(f.adapter->selectCamera(RtcCameraSelection::camera(QStringLiteral("cam-2")))));
    QVERIFY(!finished(f.adapter->selectCamera(RtcCameraSelection{QString(), false})));
    QCOMPARE(f.sdk.callsTo("setCurrentCameraDevice"),
             (QStringList{"setCurrentCameraDevice(cam-1)", "setCurrentCameraDevice(cam-2)"}));
}

void TestSdkRtcMediaAdapter::unavailableAdapterIsHonest()
{
    const QList<RtcSdkCamera> system{{QStringLiteral("Built-in"), QStringLiteral("video0")},
                                     {QStringLiteral(""), QStringLiteral("video1")},
                                     {QStringLiteral("Ghost"), QStringLiteral("")}};
    // The camera list comes from a function here, since there is no SDK to ask.
    UnavailableRtcAdapter adapter({}, [system] { return system; });
    // Even complete credentials get the unavailable error, and joining gives the same.
    QCOMPARE(finished(adapter.initialize(validCredentials())), RtcOutcome(RtcError::unavailable()));
    QCOMPARE(finished(adapter.join(RTCMediaMode::Voice)), RtcOutcome(RtcError::unavailable()));
    QCOMPARE(RtcError::unavailable().text, QStringLiteral("音视频服务未启用"));
    QVERIFY(!adapter.buildLocalView());
    QVERIFY(!adapter.buildRemoteView(QStringLiteral("peer")));
    // Choosing no camera can be honoured without a service. Choosing a real one fails, even though
    // that camera is in the list.
    QVERIFY(finished(adapter.selectCamera(RtcCameraSelection::noCamera())));
    QVERIFY(!finished(adapter.selectCamera(RtcCameraSelection::camera(QStringLiteral("video0")))));
    // The same rules as for the SDK list: an empty name gets the placeholder, and an entry without
    // an id is dropped.
    QCOMPARE(finished(adapter.getCameraDevices()),
             (std::optional<QList<RtcCameraDevice>>(
                 QList<RtcCameraDevice>{{"video0", "Built-in"}, {"video1", "未命名摄像头"}})));
    finished(adapter.leave());
}

QTEST_GUILESS_MAIN(TestSdkRtcMediaAdapter)
#include "tst_sdk_rtc_media_adapter.moc"
