/*
 * Checks the call page from both ends. Three table-driven tests call the plain functions of
 * call_status for the label, the dots and the duration, with no screen at all. The others load a
 * page below, put the call service into some phase of a call, open the call page above it and read
 * the drawn items by object name. Time comes from the fixture's clock and frames are drawn by
 * hand, so a test must load, start the call, open, and then settle or draw before it reads a
 * result. What reached the server, the haptics log and the router's stack show the side effects.
 */
#include <QtTest>

#include "features/call/call_screen_fixture.h"
#include "features/call/pages/call_page_route.h"
#include "features/call/pages/call_page_view_model.h"
#include "features/call/pages/call_status.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The call page opened over the page below, as the conversation opens it after a call starts.
struct CallPageScreen : CallScreenFixture
{
    using CallScreenFixture::CallScreenFixture;

    // Pushed as the conversation pushes it; made at once, before its first frame.
    bool open()
    {
        // The push is started and not waited for. The page must exist as soon as this returns,
        // because the next line looks for its view model without settling first.
        startDetached(router->pushPage(call_page_route::kPage, {}, PageKind::IOSPage, call_page_route::kName));
        return model() != nullptr;
    }
    // Looked up afresh on each call, so it follows the top page: null when the stack has no top
    // item or when that page holds no such view model. Don't keep the pointer across a close.
    CallPageViewModel *model() const { return top() ? top()->findChild<CallPageViewModel *>() : nullptr; }
    QString status() const
    {
        // The dots are a separate item and count only while visible. An outgoing call reads "正在呼叫"
        // plus "." here, while a connected one reads "00:00" with no dots after it.
        const QQuickItem *dots = inTop(QStringLiteral("callStatusDots"));
        return textOf(QStringLiteral("callStatus")) + (dots && dots->isVisible() ? textOf(QStringLiteral("callStatusDots")) : QString());
    }
    // The button must exist in the top page, since the item found is used directly.
    bool highlighted(const QString &button) const { return inTop(button)->property("highlighted").toBool(); }
    // Every control named and reachable by Tab, from the mute button on.
    void checkKeyboardAccess(const QStringList &expected)
    {
        // A failed check returns from this helper only. The calling test is marked as failed but
        // carries on with its next line.
        QStringList unnamed = screen.unnamedFocusables();
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        // The walk starts at the mute button, so that button must exist in the layout under test.
        // The names are looked for one by one: their order and extra stops don't matter.
        const QStringList order = screen.tabOrder(inTop(QStringLiteral("callMuteButton")));
        for (const QString &name : expected)
            QVERIFY2(order.contains(name), qPrintable(order.join(u',')));
    }
};

// Builds call info by hand, with the same call id 7 that the expected requests in these tests
// carry. An empty remote means that the peer has not been seen in the room. The connect time is
// the moment of the call, so a duration counted from it starts at zero.
CallInfo scriptedCall(CallType type, std::optional<QString> remote)
{
    CallInfo info;
    info.callId = 7;
    info.channelName = QStringLiteral("ch-7");
    info.callerId = QStringLiteral("u2");
    info.callerName = QStringLiteral("Bob");
    info.type = type;
    info.connectTime = Timestamp::now();
    info.remoteRtcUserId = std::move(remote);
    return info;
}

} // namespace

// The call page: what it draws for each phase of the call, its controls, its duration, and
// how it closes.
class TestCallPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs a slot ending in _data first and then the slot of the same name once per row,
    // so the two names of a pair must stay in step.
    void statusAndEndButton_data();
    void statusAndEndButton();
    void dotsFollowThePulse_data();
    void dotsFollowThePulse();
    void durationFormat_data();
    void durationFormat();
    void withoutACallBlackForOneFrameThenClosed();
    void outgoingShowsOneDotAndCancels();
    void ringingAndConnectingStatus_data();
    void ringingAndConnectingStatus();
    void voiceCallCountsFromTheConnection();
    void videoLayoutPlaceholders_data();
    void videoLayoutPlaceholders();
    void cameraDeclinedBeforeTheCall();
    void minimiseLeavesTheCard();
    void callEndingClosesThePageOnce();
};

void TestCallPage::statusAndEndButton_data()
{
    // The enums travel as int and are cast back to CallState and CallType in the test.
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("end");
    QTest::newRow("outgoing") << int(CallState::Outgoing) << int(CallType::Voice) << "正在呼叫" << "取消";
    QTest::newRow("connecting") << int(CallState::Connecting) << int(CallType::Video) << "正在连接" << "挂断";
    // While a call is incoming the label names its kind, so video and voice each need a row.
    QTest::newRow("incoming video") << int(CallState::Incoming) << int(CallType::Video) << "视频通话" << "挂断";
    QTest::newRow("incoming voice") << int(CallState::Incoming) << int(CallType::Voice) << "语音通话" << "挂断";
    // No label once connected: the running duration takes that place on the page.
    QTest::newRow("connected") << int(CallState::Connected) << int(CallType::Voice) << "" << "挂断";
}

void TestCallPage::statusAndEndButton()
{
    QFETCH(int, state);
    QFETCH(int, type);
    QFETCH(QString, label);
    QFETCH(QString, end);
    QCOMPARE(call_status::label(CallState(state), CallType(type)), label);
    QCOMPARE(call_status::endLabel(CallState(state)), end);
    // Ties the flag to the text: endCancels must be true exactly where the button reads "取消",
    // which among these rows is the outgoing call alone.
    QCOMPARE(call_status::endCancels(CallState(state)), end == QStringLiteral("取消"));
}

void TestCallPage::dotsFollowThePulse_data()
{
    QTest::addColumn<double>("pulse");
    QTest::addColumn<QString>("dots");
    QTest::newRow("start of the second") << 0.0 << ".";
    // One second holds three steps. 0.34 lies just past a third (0.333), so the second dot is
    // already there.
    QTest::newRow("a third in") << 0.34 << "..";
    QTest::newRow("end of the second") << 0.99 << "...";
    // The range has to be clamped: 1.0 must not give a fourth dot, and a negative pulse must not
    // give an empty string.
    QTest::newRow("past the end") << 1.0 << "...";
    QTest::newRow("before the start") << -0.2 << ".";
    // NaN compares false with everything, so a plain range check can let it through. It must end
    // at one dot.
    QTest::newRow("not a number") << std::nan("") << ".";
}

void TestCallPage::dotsFollowThePulse()
{
    QFETCH(double, pulse);
    QFETCH(QString, dots);
    QCOMPARE(call_status::dots(pulse), dots);
}

void TestCallPage::durationFormat_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "00:00";
    QTest::newRow("a minute and five") << qint64(65) << "01:05";
    // Minutes are not wrapped at 60: 3600 / 60 = 60 with no rest gives "60:00", and 6005 = 100 *
    // 60 + 5 gives "100:05". Two digits are a minimum width, not a limit.
    QTest::newRow("an hour has no hour part") << qint64(3600) << "60:00";
    QTest::newRow("75 min 12 s") << qint64(75 * 60 + 12) << "75:12";
    QTest::newRow("three-digit minutes") << qint64(6005) << "100:05";
    // A negative span counts as zero, so no minus sign reaches the screen.
    QTest::newRow("a clock gone back") << qint64(-3) << "00:00";
}

void TestCallPage::durationFormat()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(call_status::formatDuration(seconds), text);
}

void TestCallPage::withoutACallBlackForOneFrameThenClosed()
{
    CallPageScreen s;
    QVERIFY(s.load());
    // Pushed by its path, as a route with no call behind it, and not through open().
    startDetached(s.router->push(QStringLiteral("/call")));
    s.screen.settle();
    QVERIFY(s.model());
    QCOMPARE(s.model()->layout(), QStringLiteral("blank"));
    QVERIFY(!s.inTop(QStringLiteral("callStatus"))->isVisible());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The page is still on the stack here: it may leave only after a frame was drawn.
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "call"}));
    s.drawFrame();
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    // Closed once: later frames take nothing more.
    s.drawFrame();
    s.drawFrame();
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.belowStays());
}

void TestCallPage::outgoingShowsOneDotAndCancels()
{
    CallPageScreen s;
    QVERIFY(s.load());
    // The call is placed before the page opens, because the page takes its first text from the
    // service's state.
    QVERIFY(s.placeCall(CallType::Voice));
    QVERIFY(s.open());
    // Before the first frame: one dot, no pulse.
    QCOMPARE(s.status(), QStringLiteral("正在呼叫."));
    QVERIFY(!s.model()->pulsing());
    // The pulse starts with the page being shown, not with its creation.
    s.showTop();
    QVERIFY(s.model()->pulsing());
    QCOMPARE(s.textOf(QStringLiteral("callPeerName")), QStringLiteral("Bob"));
    QCOMPARE(s.textOf(QStringLiteral("callEndButton")), QStringLiteral("取消"));
    QVERIFY(s.inTop(QStringLiteral("callMuteButton"))->isVisible());
    // A voice call has no camera control.
    QVERIFY(!s.inTop(QStringLiteral("callVideoButton"))->isVisible());
    s.screen.grabBothThemes(QStringLiteral("call_page_outgoing"));
    s.checkKeyboardAccess({"callMuteButton", "callEndButton"});

    QVERIFY(s.clickInTop(QStringLiteral("callEndButton")));
    s.screen.settle();
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    // Hanging up before an answer withdraws the call with DELETE on its id. No end request is
    // posted.
    QCOMPARE(s.callRequests(), QStringList{"DELETE /call/7"});
    // The service resets after its frame, the page closes after the next one.
    s.drawFrame();
    s.drawFrame();
    QCOMPARE(s.service->state().state, CallState::Idle);
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.belowStays());
}

void TestCallPage::ringingAndConnectingStatus_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<QString>("status");
    QTest::newRow("ringing voice") << "voice" << false << "语音通话.";
    QTest::newRow("ringing video") << "video" << false << "视频通话.";
    QTest::newRow("answered, connecting") << "voice" << true << "正在连接.";
}

void TestCallPage::ringingAndConnectingStatus()
{
    QFETCH(QString, type);
    QFETCH(bool, answered);
    QFETCH(QString, status);
    CallPageScreen s;
    QVERIFY(s.load());
    // The Latin-1 copy lives until the end of this statement, so the pointer is good for this call
    // only.
    QVERIFY(s.ring(type.toLatin1().constData()));
    if (answered) {
        // Answered through the service, not through a button, and settled so that the state is
        // Connecting before the page opens.
        startDetached(s.service->acceptCall());
        s.screen.settle();
        QCOMPARE(s.service->state().state, CallState::Connecting);
    }
    QVERIFY(s.open());
    QCOMPARE(s.status(), status);
    QCOMPARE(s.textOf(QStringLiteral("callEndButton")), QStringLiteral("挂断"));
    // The camera button follows the call's type, not its phase. The answered row is a voice call
    // and so shows none.
    QCOMPARE(s.inTop(QStringLiteral("callVideoButton"))->isVisible(), type == QLatin1String("video"));
    if (answered)
        s.screen.grabBothThemes(QStringLiteral("call_page_connecting"));
}

void TestCallPage::voiceCallCountsFromTheConnection()
{
    CallPageScreen s;
    QVERIFY(s.load());
    // The long name puts the layout under strain in the picture taken at the end.
    QVERIFY(s.placeCall(CallType::Voice, QStringLiteral("Bartholomew Alexander Montgomery-Wetherington the Third")));
    QVERIFY(s.open());
    s.showTop();
    s.screen.clock.advance(5s); // ringing time is not call time
    // The count starts here: the five seconds above must not show, so the first text is "00:00"
    // and not "00:05".
    QVERIFY(s.connect());
    QCOMPARE(s.status(), QStringLiteral("00:00"));
    QVERIFY(!s.inTop(QStringLiteral("callStatusDots"))->isVisible());
    QVERIFY(!s.model()->pulsing());
    for (const char *shown : {"00:01", "00:02"}) {
        // Advancing the clock fires the timer, and settling lets the new text reach the item.
        // Without the second step the old second could still be read.
        s.screen.clock.advance(1s);
        s.screen.settle();
        QCOMPARE(s.status(), QString::fromLatin1(shown));
    }
    // 1 + 1 + 73 = 75 seconds since the connection, which is "01:15".
    s.screen.clock.advance(73s);
    s.screen.settle();
    QCOMPARE(s.status(), QStringLiteral("01:15"));
    // A voice call keeps the centred layout and offers no minimise.
    QCOMPARE(s.model()->layout(), QStringLiteral("centred"));
    QVERIFY(!s.inTop(QStringLiteral("callMinimizeButton"))->isVisible());

    QVERIFY(s.clickInTop(QStringLiteral("callMuteButton")));
    s.screen.settle();
    QVERIFY(s.service->state().isMuted);
    // The button names what a press would do next, so a muted call offers to unmute.
    QCOMPARE(s.textOf(QStringLiteral("callMuteButton")), QStringLiteral("取消静音"));
    QVERIFY(s.highlighted(QStringLiteral("callMuteButton")));
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    s.screen.grabBothThemes(QStringLiteral("call_page_connected_voice"));
}

void TestCallPage::videoLayoutPlaceholders_data()
{
    QTest::addColumn<QString>("remote"); // empty: not seen in the room
    QTest::addColumn<bool>("remoteVideo");
    QTest::addColumn<QString>("placeholder"); // empty: the picture shows
    QTest::addColumn<QString>("grab");

    QTest::newRow("picture") << "peer" << true << "" << "picture";
    QTest::newRow("peer's camera off") << "peer" << false << "对方已关闭摄像头" << "camera_off";
    // The absent peer wins over the video flag: remote video is on in this row, yet the waiting
    // text shows and not a picture.
    QTest::newRow("peer not in the room") << "" << true << "等待对方接听..." << "waiting";
}

void TestCallPage::videoLayoutPlaceholders()
{
    QFETCH(QString, remote);
    QFETCH(bool, remoteVideo);
    QFETCH(QString, placeholder);
    CallPageScreen s;
    QVERIFY(s.load());
    QVERIFY(s.placeCall(CallType::Video));
    QVERIFY(s.connect());
    // The state as the service could publish it, over the service's real adapter.
    s.service->setState(s.service->state().copyWith(
        CallServiceState::Changes()
            .setCallInfo(scriptedCall(CallType::Video, remote.isEmpty() ? std::nullopt : std::optional<QString>(remote)))
            .setIsRemoteVideoEnabled(remoteVideo)));
    // Opened after the state was replaced, so the page meets the finished state at its creation.
    QVERIFY(s.open());
    s.showTop();
    QCOMPARE(s.model()->layout(), QStringLiteral("video"));
    // Placeholder and remote picture exclude each other. The empty expected text stands for the
    // picture.
    QCOMPARE(s.inTop(QStringLiteral("callRemotePlaceholder"))->isVisible(), !placeholder.isEmpty());
    QCOMPARE(s.inTop(QStringLiteral("callRemoteVideo"))->isVisible(), placeholder.isEmpty());
    if (!placeholder.isEmpty())
        QCOMPARE(s.textOf(QStringLiteral("callRemotePlaceholderText")), placeholder);
    else
        QVERIFY(s.model()->remoteView()->isStreaming()); // the surface gave the view its id
    // The own camera sends: the preview shows it.
    QVERIFY(s.inTop(QStringLiteral("callLocalVideo"))->isVisible());
    QCOMPARE(s.textOf(QStringLiteral("callVideoDuration")), QStringLiteral("00:00"));
    QCOMPARE(s.textOf(QStringLiteral("callEndButton")), QStringLiteral("挂断"));
    QFETCH(QString, grab);
    s.screen.grabBothThemes(QStringLiteral("call_page_video_") + grab);
    s.checkKeyboardAccess({"callMinimizeButton", "callMuteButton", "callVideoButton", "callEndButton"});
}

void TestCallPage::cameraDeclinedBeforeTheCall()
{
    CallPageScreen s;
    QVERIFY(s.load());
    // Must be set before the call is placed, which is when the choice is taken up.
    s.service->setPendingDesktopCameraSelection(RtcCameraSelection::noCamera());
    QVERIFY(s.placeCall(CallType::Video));
    QVERIFY(s.open());
    // Two wordings for one button: "开启视频" while the call is not yet connected and "视频" afterwards.
    // It is highlighted in both cases, since highlighting marks the camera as off.
    QCOMPARE(s.textOf(QStringLiteral("callVideoButton")), QStringLiteral("开启视频"));
    QVERIFY(s.highlighted(QStringLiteral("callVideoButton")));
    QVERIFY(s.connect());
    s.showTop();
    QCOMPARE(s.model()->layout(), QStringLiteral("video"));
    QVERIFY(!s.inTop(QStringLiteral("callLocalVideo"))->isVisible());
    QCOMPARE(s.textOf(QStringLiteral("callLocalPlaceholderText")), QStringLiteral("摄像头已关闭"));
    QVERIFY(s.highlighted(QStringLiteral("callVideoButton")));
    QCOMPARE(s.textOf(QStringLiteral("callVideoButton")), QStringLiteral("视频"));

    // Turned on from the page: the preview comes, the button is plain.
    QVERIFY(s.clickInTop(QStringLiteral("callVideoButton")));
    s.screen.settle();
    QVERIFY(s.service->state().isVideoEnabled);
    QVERIFY(!s.highlighted(QStringLiteral("callVideoButton")));
    QVERIFY(s.inTop(QStringLiteral("callLocalVideo"))->isVisible());
}

void TestCallPage::minimiseLeavesTheCard()
{
    CallPageScreen s;
    QVERIFY(s.load());
    QVERIFY(s.placeCall(CallType::Video));
    QVERIFY(s.connect());
    QVERIFY(s.open());
    s.showTop();
    QVERIFY(s.clickInTop(QStringLiteral("callMinimizeButton")));
    s.screen.settle();
    // Minimising is a state of the service. The page leaves the stack, and the card is found on
    // the screen instead.
    QVERIFY(s.service->state().isMinimized);
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.screen.find(QStringLiteral("callCard")));
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    // The call goes on.
    QCOMPARE(s.service->state().state, CallState::Connected);
    // Nothing was sent to the server, so leaving the page did not hang up.
    QVERIFY(s.callRequests().isEmpty());
}

void TestCallPage::callEndingClosesThePageOnce()
{
    CallPageScreen s;
    QVERIFY(s.load());
    QVERIFY(s.placeCall(CallType::Voice));
    QVERIFY(s.connect());
    QVERIFY(s.open());
    s.showTop();
    // Both the end callback and the idle state ask to close: the page goes, the one below stays.
    s.sdk.fireRemoteUserLeft(QStringLiteral("peer"));
    s.screen.settle();
    // The peer leaving makes this side report the end, with a reason of its own. The list holds
    // one entry, so the report goes out once.
    QCOMPARE(s.callRequests(), QStringList{R"(POST /call/end {"call_id":7,"reason":"remote_hangup"})"});
    // Two frames are enough for the reset and the close, as in the outgoing test. The other two
    // would expose a second close taking the page below.
    for (int frame = 0; frame < 4; ++frame)
        s.drawFrame();
    QCOMPARE(s.service->state().state, CallState::Idle);
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.belowStays());
    QVERIFY(s.barTexts().isEmpty()); // a call page shows no message of its own
}

QTEST_MAIN(TestCallPage)
#include "tst_call_page.moc"
