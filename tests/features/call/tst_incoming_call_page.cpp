/*
 * Checks the page shown while a call comes in: its ringtone and vibration, and the ways it can
 * end. IncomingScreen rings the service, lets the application's CallPages push the page, and then
 * presses buttons or advances the clock. Most tests use the service the fixture builds, while
 * failed answers during ringing need ScriptedAnswerService, which refuses or throws without
 * changing the phase of the call. The haptics log tells the parts of the page apart: heavy is a
 * ring pulse, medium is a button press. A last test reads the bundled sound itself.
 */
#include <QtEndian>
#include <QtTest>

#include <stdexcept>

#include "app/call_pages.h"
#include "features/call/call_screen_fixture.h"
#include "features/call/pages/incoming_call_page_view_model.h"
#include "support/signed_in.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The form in which the tone player's log records a request: the word loop, then the source.
const QString kRingtone = QStringLiteral("loop qrc:/app/assets/sounds/ringtone.wav");

// A call service whose answer the test scripts; everything else is the real service's.
class ScriptedAnswerService final : public CallService
{
public:
    enum class Answer { refused, refusedWithText, throws };

    using CallService::CallService;

    // Leaves the call ringing in all three cases, which is what a real failure may not do. The
    // exception is kept by the task and comes out where the page awaits it. The error text is put
    // into the state before the refusal returns, so the page can already read it then.
    QCoro::Task<bool> acceptCall() override
    {
        ++accepts;
        if (answer == Answer::throws)
            throw std::runtime_error("the media runtime went away");
        if (answer == Answer::refusedWithText)
            setState(state().copyWith(CallServiceState::Changes().setErrorMessage(QStringLiteral("对方网络不佳，请稍后再试"))));
        co_return false;
    }

    Answer answer = Answer::refused;
    // Counts attempts, including those that throw, because it is raised first.
    int accepts = 0;
};

// The ringing page opened by the application's call pages over the page below.
struct IncomingScreen : CallScreenFixture
{
    using CallScreenFixture::CallScreenFixture;

    // Hands the fixture a factory that builds the scripted service in place of the usual one. The
    // answer is set before the service is given out.
    static std::shared_ptr<IncomingScreen> scripted(ScriptedAnswerService::Answer answer)
    {
        auto made = std::make_shared<IncomingScreen>(Runtime::FakeSdk, [answer](std::shared_ptr<ApiClient> client,
                                                                               CallServiceEnvironment environment) {
            auto service = std::make_shared<ScriptedAnswerService>(std::move(client), nullptr, std::move(environment));
            service->answer = answer;
            return std::shared_ptr<CallService>(service);
        });
        return made;
    }

    // Call ring() first: the call info is read from the service's state and must be there.
    bool open()
    {
        // Only the push: the call pages' own reaction to an answer is not part of this page.
        CallPages(screen.container).showIncomingCallPage(*service->state().callInfo);
        screen.settle();
        showTop();
        return model() != nullptr;
    }
    IncomingCallPageViewModel *model() const
    {
        return top() ? top()->findChild<IncomingCallPageViewModel *>() : nullptr;
    }
    // Heavy haptics are ring pulses, so their count tells how often the page vibrated.
    qsizetype pulses() const { return haptics.calls.count(QStringLiteral("heavy")); }
    // False as well when no tone player was made yet.
    bool ringing() const { return tone() && tone()->isLooping(); }
    // True for whichever application dialog is open. On this page the camera choice is the one
    // expected.
    bool cameraDialogOpen() { return !screen.container.read(appDialogsProvider)->state().isEmpty(); }
    bool cancelCameraDialog()
    {
        const bool clicked = screen.click(QStringLiteral("cameraCancelButton"));
        screen.settle();
        return clicked;
    }
    bool belowVisible() const
    {
        // The stand-in page below is the wallet's home.
        QQuickItem *page = screen.find(QStringLiteral("walletPage"));
        return page && page->isVisible();
    }
    // True means that the click reached the button, not that the page acted on it. Tests of a busy
    // page rely on this difference: the press succeeds and the logs stay unchanged.
    bool press(const char *button)
    {
        const bool clicked = clickInTop(QString::fromLatin1(button));
        screen.settle();
        return clicked;
    }
};

} // namespace

// The ringing page: the ring and the vibration, rejecting, answering with its camera step, the
// ways an answer fails, and closing when the call stops ringing.
class TestIncomingCallPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ringsOverThePageBelow_data();
    void ringsOverThePageBelow();
    void ringsOverAConversation();
    void rejectStopsTheRingAndPostsTheRejection();
    void cancelledCameraDialogKeepsRinging();
    void failedAnswerWhileTheCallRings_data();
    void failedAnswerWhileTheCallRings();
    void failedAnswerAfterTheCallStoppedRinging_data();
    void failedAnswerAfterTheCallStoppedRinging();
    void answerGivesThePlaceToTheCallPage();
    void callerCancels_data();
    void callerCancels();
    void withoutAudioOutputStillShowsAndVibrates();
    void theRingtoneIsAShortMonoWave();
};

void TestIncomingCallPage::ringsOverThePageBelow_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("status");
    QTest::newRow("voice") << "voice" << "Bob" << "语音来电...";
    QTest::newRow("video") << "video" << "Bartholomew Alexander Montgomery-Wetherington the Third" << "视频来电...";
    QTest::newRow("no name") << "voice" << "" << "语音来电...";
}

void TestIncomingCallPage::ringsOverThePageBelow()
{
    QFETCH(QString, type);
    QFETCH(QString, name);
    QFETCH(QString, status);
    IncomingScreen s;
    QVERIFY(s.load());
    QVERIFY(s.ring(type.toLatin1().constData(), name.toUtf8().constData()));
    QVERIFY(s.open());
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/incoming-call"}));
    QCOMPARE(s.textOf(QStringLiteral("incomingCallerName")), name);
    QCOMPARE(s.textOf(QStringLiteral("incomingStatus")), status);
    QCOMPARE(s.model()->answerGlyph(), type == QLatin1String("video") ? QStringLiteral("videocam") : QStringLiteral("call"));
    // A looping ring, and a heavy pulse at once and every 1500 ms.
    QCOMPARE(s.tone()->asked, QStringList{kRingtone});
    QVERIFY(s.ringing());
    QCOMPARE(s.pulses(), 1);
    // One millisecond short of the period there must be no second pulse. The next step completes
    // the 1500 ms and brings it.
    s.screen.clock.advance(1499ms);
    QCOMPARE(s.pulses(), 1);
    s.screen.clock.advance(1ms);
    QCOMPARE(s.pulses(), 2);
    s.screen.clock.advance(1500ms);
    QCOMPARE(s.pulses(), 3);
    QVERIFY(s.belowVisible());

    // The row's name becomes part of the picture's name: "no name" gives incoming_call_no_name.
    s.screen.grabBothThemes(QStringLiteral("incoming_call_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QStringList unnamed = s.screen.unnamedFocusables();
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    const QStringList order = s.screen.tabOrder(s.inTop(QStringLiteral("incomingRejectButton")));
    QVERIFY2(order.contains("incomingAcceptButton"), qPrintable(order.join(u',')));
}

// As the user meets it most: over the conversation open at the time, which stays drawn.
void TestIncomingCallPage::ringsOverAConversation()
{
    IncomingScreen s;
    // Startup and sign-in come before the load, so that the conversation's route opens for a
    // signed-in user.
    s.screen.waitForStartup(true);
    signIn(s.screen.container);
    QVERIFY(s.load(QStringLiteral("/chat/c1?name=Amy&type=private")));
    QVERIFY(s.ring("video", "Amy"));
    QVERIFY(s.open());
    QCOMPARE(s.routeNames(), (QStringList{"chatDetail", "/incoming-call"}));
    QQuickItem *conversation = s.screen.find(QStringLiteral("chatTopBar"));
    QVERIFY(conversation && conversation->isVisible());
    s.screen.grabBothThemes(QStringLiteral("incoming_call_over_conversation"));
}

void TestIncomingCallPage::rejectStopsTheRingAndPostsTheRejection()
{
    IncomingScreen s;
    QVERIFY(s.load());
    // The reply takes two seconds, which opens a window in which the page is busy.
    s.screen.backend.setRoute("POST", kCallRejectPath, FakeReply::envelope(0, "ok", boost::json::object{}).after(2s));
    QVERIFY(s.ring());
    QVERIFY(s.open());
    QVERIFY(s.press("incomingRejectButton"));
    // One pulse from opening the page and one press. Later comparisons with the same list prove
    // that nothing was added.
    QCOMPARE(s.haptics.calls, (QStringList{"heavy", "medium"}));
    QVERIFY(!s.ringing());
    // While the rejection is under way, both buttons do nothing.
    QVERIFY(s.press("incomingRejectButton"));
    QVERIFY(s.press("incomingAcceptButton"));
    // A full pulse period passes while the request is still open. The log stays the same, so the
    // vibration stopped with the press and not with the reply.
    s.screen.clock.advance(1500ms);
    s.screen.settle();
    QCOMPARE(s.haptics.calls, (QStringList{"heavy", "medium"}));
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/incoming-call"}));

    // 1500 + 500 = 2000 ms, the moment of the reply. Only now does the page close.
    s.screen.clock.advance(500ms);
    s.screen.settle();
    QCOMPARE(s.callRequests(), QStringList{R"(POST /call/reject {"call_id":7,"reason":"decline"})"});
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.belowStays());
    s.screen.clock.advance(3s);
    QCOMPARE(s.pulses(), 1);
}

void TestIncomingCallPage::cancelledCameraDialogKeepsRinging()
{
    IncomingScreen s;
    // One camera is enough to have something to choose from when the video call is answered.
    s.sdk.cameras = {{QStringLiteral("Integrated Camera"), QStringLiteral("cam-1")}};
    QVERIFY(s.load());
    QVERIFY(s.ring("video"));
    QVERIFY(s.open());
    // The second round shows that a cancelled dialog leaves the page ready to answer again.
    for (int round = 0; round < 2; ++round) {
        QVERIFY(s.press("incomingAcceptButton"));
        QVERIFY(s.cameraDialogOpen());
        // The ring goes on under the dialog.
        s.screen.clock.advance(1500ms);
        // One pulse on opening, then one for each 1500 ms, twice per round. Round 0 sees 1 + 1 = 2
        // here and ends at 3, and round 1 sees 4.
        QCOMPARE(s.pulses(), 2 + 2 * round);
        QVERIFY(s.ringing());
        if (round == 0)
            s.screen.grab(QStringLiteral("incoming_call_camera_dialog"));
        QVERIFY(s.cancelCameraDialog());
        QVERIFY(!s.cameraDialogOpen());
        s.screen.clock.advance(1500ms);
        QVERIFY(s.ringing());
        // Had the page stayed busy, the next press on the accept button would do nothing.
        QVERIFY(!s.model()->busy());
    }
    // Neither a request nor a pending camera is left by the two cancelled attempts.
    QVERIFY(s.screen.backend.expectNoRequest(kCallAcceptPath));
    QVERIFY(!s.service->pendingDesktopCameraSelection());
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/incoming-call"}));
    QVERIFY(s.press("incomingRejectButton"));
    QCOMPARE(s.callRequests(), QStringList{R"(POST /call/reject {"call_id":7,"reason":"decline"})"});
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
}

void TestIncomingCallPage::failedAnswerWhileTheCallRings_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::newRow("the service's text") << int(ScriptedAnswerService::Answer::refusedWithText) << "对方网络不佳，请稍后再试";
    QTest::newRow("no text") << int(ScriptedAnswerService::Answer::refused) << "接听失败，请重试";
    QTest::newRow("an exception") << int(ScriptedAnswerService::Answer::throws) << "接听出错，请重试";
}

void TestIncomingCallPage::failedAnswerWhileTheCallRings()
{
    QFETCH(int, answer);
    QFETCH(QString, text);
    const auto s = IncomingScreen::scripted(ScriptedAnswerService::Answer(answer));
    // The cast holds because scripted() put exactly this type into the fixture.
    auto *service = static_cast<ScriptedAnswerService *>(s->service.get());
    QVERIFY(s->load());
    QVERIFY(s->ring());
    QVERIFY(s->open());
    QVERIFY(s->press("incomingAcceptButton"));
    QCOMPARE(service->accepts, 1);
    QCOMPARE(s->barTexts(), QStringList{text});
    // Ready again: vibrating anew, without the ring.
    QCOMPARE(s->haptics.calls, (QStringList{"heavy", "medium", "heavy"}));
    s->screen.clock.advance(1500ms);
    QCOMPARE(s->pulses(), 3);
    QVERIFY(!s->ringing());
    // Still one request for the sound: the ring was not started a second time.
    QCOMPARE(s->tone()->asked, QStringList{kRingtone});
    QCOMPARE(s->routeNames(), (QStringList{"wallet", "/incoming-call"}));
    s->screen.grab(QStringLiteral("incoming_call_answer_failed"));
    // A second attempt reaches the service, so the failure also freed the buttons.
    QVERIFY(s->press("incomingAcceptButton"));
    QCOMPARE(service->accepts, 2);
}

void TestIncomingCallPage::failedAnswerAfterTheCallStoppedRinging_data()
{
    QTest::addColumn<bool>("production");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("requests");
    // Without a media runtime the answer fails before it reaches the server, hence the empty list.
    QTest::newRow("no media runtime") << true << "音视频服务未启用" << QStringList{};
    QTest::newRow("the server refuses the answer") << false << "通话失败，请重试"
                                                   << QStringList{R"(POST /call/accept {"call_id":7})"};
}

// Sound behaviour kept instead of ringing on: once the failed answer left the call idle, the
// page closes rather than vibrate for a call that no longer exists.
void TestIncomingCallPage::failedAnswerAfterTheCallStoppedRinging()
{
    QFETCH(bool, production);
    QFETCH(QString, text);
    QFETCH(QStringList, requests);
    IncomingScreen s(production ? CallScreenFixture::Runtime::Production : CallScreenFixture::Runtime::FakeSdk);
    // Set for both rows, though only the row with the fake SDK gets as far as this reply.
    s.screen.backend.setRoute("POST", kCallAcceptPath, FakeReply::envelope(500, "internal"));
    QVERIFY(s.load());
    QVERIFY(s.ring());
    QVERIFY(s.open());
    QVERIFY(s.press("incomingAcceptButton"));
    // This is what separates these cases from the scripted ones: the real service has dropped the
    // call by the time the failure is known.
    QCOMPARE(s.service->state().state, CallState::Idle);
    QCOMPARE(s.callRequests(), requests);
    // The page goes; its text stays on the window's bar.
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    QVERIFY(s.belowStays());
    QCOMPARE(s.barTexts(), QStringList{text});
    QVERIFY(!s.ringing());
    // Two more pulses would fall into these three seconds if the timer outlived the page.
    s.screen.clock.advance(3s);
    QCOMPARE(s.pulses(), 1);
}

void TestIncomingCallPage::answerGivesThePlaceToTheCallPage()
{
    IncomingScreen s;
    // The delay keeps the answer under way long enough to press the buttons and draw a frame in
    // between.
    s.screen.backend.setRoute("POST", kCallAcceptPath, FakeReply::envelope(0, "ok", roomCredentials("ch-7")).after(1s));
    QVERIFY(s.load());
    QVERIFY(s.ring());
    QVERIFY(s.open());
    // Counts changes of the stack from here on, after the ringing page was pushed.
    QSignalSpy changes(s.router.get(), &AppRouter::stackChanged);
    QVERIFY(s.press("incomingAcceptButton"));
    QVERIFY(!s.ringing());
    // While the answer runs, presses do nothing and the page stays although the call left
    // the ringing state.
    QCOMPARE(s.service->state().state, CallState::Connecting);
    s.drawFrame();
    QVERIFY(s.press("incomingRejectButton"));
    QVERIFY(s.press("incomingAcceptButton"));
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/incoming-call"}));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.callRequests(), QStringList{R"(POST /call/accept {"call_id":7})"});
    QCOMPARE(s.routeNames(), (QStringList{"wallet", "/call"}));
    QCOMPARE(s.router->pages().constLast().route.page, QStringLiteral("CallPage"));
    // Without a transition, as one page takes the other's place and nothing slides in.
    QCOMPARE(s.router->pages().constLast().route.kind, PageKind::NoTransition);
    QVERIFY(s.belowStays());
    // One change for the whole exchange: the ringing page is replaced in a single step, so the
    // page below never becomes the top in between.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(s.haptics.calls, (QStringList{"heavy", "medium"}));
    s.screen.clock.advance(3s);
    QCOMPARE(s.pulses(), 1);
}

void TestIncomingCallPage::callerCancels_data()
{
    QTest::addColumn<bool>("dialogOpen");
    QTest::newRow("ringing") << false;
    QTest::newRow("camera dialog open") << true;
}

void TestIncomingCallPage::callerCancels()
{
    QFETCH(bool, dialogOpen);
    IncomingScreen s;
    QVERIFY(s.load());
    QVERIFY(s.ring("video"));
    QVERIFY(s.open());
    if (dialogOpen) {
        QVERIFY(s.press("incomingAcceptButton"));
        QVERIFY(s.cameraDialogOpen());
    }
    // The cancellation comes in through the service, as the caller's doing, and not through a
    // button on this page.
    startDetached(s.service->handleCallCancelled());
    s.screen.settle();
    // The service resets after its frame, the page closes after the next one.
    s.drawFrame();
    s.drawFrame();
    QCOMPARE(s.routeNames(), QStringList{"wallet"});
    // The open dialog goes with the page, and its pending answer must not turn into an accept
    // request.
    QVERIFY(!s.cameraDialogOpen());
    QVERIFY(!s.ringing());
    QVERIFY(s.screen.backend.expectNoRequest(kCallAcceptPath));
    s.screen.clock.advance(3s);
    QCOMPARE(s.pulses(), 1);
}

void TestIncomingCallPage::withoutAudioOutputStillShowsAndVibrates()
{
    IncomingScreen s;
    // Set before the load, so that the player already has no device when the page asks it to play.
    s.toneStart = AlertTonePlayer::Start::noDevice;
    QVERIFY(s.load());
    QVERIFY(s.ring());
    QVERIFY(s.open());
    QVERIFY(s.inTop(QStringLiteral("incomingAcceptButton"))->isVisible());
    // The request was made and failed quietly. Vibration does not depend on it, as the second
    // pulse below shows.
    QCOMPARE(s.tone()->asked, QStringList{kRingtone});
    QVERIFY(!s.tone()->isPlaying());
    s.screen.clock.advance(1500ms);
    QCOMPARE(s.pulses(), 2);
}

// The sound player takes WAV only: the ring is a 16-bit mono PCM file of a few seconds.
void TestIncomingCallPage::theRingtoneIsAShortMonoWave()
{
    // The same resource as in kRingtone, written with the ":" prefix that QFile takes in place of
    // "qrc:".
    QFile file(QStringLiteral(":/app/assets/sounds/ringtone.wav"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray wave = file.readAll();
    // 44 bytes is the size of the plain WAV header, and the fixed offsets below may be read only
    // if the file is longer.
    QVERIFY(wave.size() > 44);
    // WAV numbers are little-endian, so they are converted and not read in the machine's own
    // order.
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wave.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wave.constData() + at); };
    QCOMPARE(wave.mid(0, 4), QByteArray("RIFF"));
    // Eight bytes cover two tags in a row, so the format block must come first.
    QCOMPARE(wave.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u16(20), quint16(1)); // PCM
    QCOMPARE(u16(22), quint16(1)); // mono
    QCOMPARE(u16(34), quint16(16));
    // The sound data has to follow the format block directly, with no other block between them.
    QCOMPARE(wave.mid(36, 4), QByteArray("data"));
    // Length in bytes over bytes per second: two bytes per sample, one channel, times the sample
    // rate. At 22050 samples per second, 88200 bytes would be 88200 / 44100 = 2 seconds.
    const double seconds = double(u32(40)) / (2.0 * u32(24));
    QVERIFY2(seconds >= 1 && seconds <= 4, qPrintable(QString::number(seconds)));
    // The stated length must reach exactly to the end of the file, so it is neither cut short nor
    // followed by other blocks.
    QCOMPARE(qsizetype(u32(40)), wave.size() - 44);
}

QTEST_MAIN(TestIncomingCallPage)
#include "tst_incoming_call_page.moc"
