/*
 * Runs the meeting page and its model in a QML scene against scripted detail, token, join, leave
 * and end routes. The fake media SDK records its calls and fires room events when told to. Two
 * sources steer the page: the detail from the server says whether the user is joined, and the
 * SDK's events say whether the room is really up. A test sets the routes, opens the page, reports
 * the room as entered where it needs a live one, and then acts through buttons or the model. Time
 * moves when the clock is advanced, so delays are checked to the millisecond, and replies have to
 * be replaced before the load that is to receive them.
 */
#include <QtTest>

#include <memory>

#include "features/meeting/meeting_screen_fixture.h"
#include "support/snack_bar_texts.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The snack bars' texts in one string. Comparing it with a single message also proves that there
// is no second one, as that would add "|" and its text.
QString bars(MeetingScreen &s)
{
    return barTexts(*s.screen.container.read(appSnackBarProvider)).join(u'|');
}

} // namespace

// The meeting page against the fake backend and the fake media SDK (or no media runtime):
// loading the detail, following it into and out of the media room with its back-off, the
// user's join, leave, end and minimise, the order of overlapping loads, and what it shows.
class TestMeetingPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The slots ending in "_data" fill the table for the slot of the same name, which then runs
    // once for each row.
    void firstLoad_data();
    void firstLoad();
    void silentFailureKeepsTheScreen();
    void entersTheRoomWhenJoined();
    void tokenFailuresBackOff();
    void roomFailures_data();
    void roomFailures();
    void mediaTypeOfTheRoom_data();
    void mediaTypeOfTheRoom();
    void detailWithoutMeLeavesTheRoom();
    void liftedLockKeepsTheMicrophoneMuted();
    void join_data();
    void join();
    void leave_data();
    void leave();
    void end_data();
    void end();
    void minimiseKeepsTheSessionAndReopenJoins();
    void backArrowClearsTheSession();
    void secondPressWhileBusyIsIgnored();
    void heldLoadAfterLeavingIsDropped_data();
    void heldLoadAfterLeavingIsDropped();
    void overlappingLoadsApplyInTurn();
    void withoutMediaRuntime();
    void titles_data();
    void titles();
    void endedMeeting();
    void videoGridPages();
    void participantsAndRoles();
    void connectingControlsWaitForTheRoom();
    void hostNotJoinedSeesJoinAndEnd();
    void keyboardAndNames();
    void grabs();
};

void TestMeetingPage::firstLoad_data()
{
    // "kind" chooses the reply, "message" is the server's text for a failure, and "shown" is what
    // the page makes of it.
    QTest::addColumn<QString>("kind"); // "ok", "failure", "empty"
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("content") << "ok" << "" << "";
    // A message of spaces counts as none, so the page's general text appears.
    QTest::newRow("blank_failure") << "failure" << " " << "加载会议失败";
    // An unknown server text is passed on unchanged, while the next two rows are known phrases
    // that get a text of the page's own.
    QTest::newRow("server_text") << "failure" << "会议不存在或已删除" << "会议不存在或已删除";
    QTest::newRow("full") << "failure" << "meeting is full" << "会议人数已满";
    QTest::newRow("approval") << "failure" << "approval required" << "已提交申请，等待主持人确认";
    // A success without any detail is not an error: it has its own place on the page and its own
    // text.
    QTest::newRow("no_detail") << "empty" << "" << "会议不存在";
}

// The first load is held back for a second, so the page can be checked both while it waits and
// after the answer.
void TestMeetingPage::firstLoad()
{
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    MeetingScreen s;
    // The copy is named so that the pointer handed to failure() stays valid while the reply is
    // built.
    const QByteArray text = message.toUtf8();
    FakeReply reply = kind == u"ok" ? Meeting{}.reply()
                      : kind == u"empty" ? FakeReply::envelope(0, "ok")
                                         : failure(text.constData());
    s.screen.backend.setRoute("GET", kDetailPath, reply.after(1s));
    QVERIFY(s.open());
    QVERIFY(s.shows(QStringLiteral("meetingLoading")));
    QVERIFY(!s.shows(QStringLiteral("meetingContent")));
    // Refreshing is barred while the first load is out and comes back with the content.
    QVERIFY(!s.enabled(QStringLiteral("meetingRefresh")));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(!s.shows(QStringLiteral("meetingLoading")));
    if (kind == u"ok") {
        QVERIFY(s.shows(QStringLiteral("meetingContent")));
        QVERIFY(s.enabled(QStringLiteral("meetingRefresh")));
        return;
    }
    if (kind == u"empty") {
        // The empty case ends here, as the steps further down are about the error's retry button.
        QCOMPARE(s.textOf(QStringLiteral("meetingMissing")), shown);
        QVERIFY(s.shows(QStringLiteral("meetingMissing")));
        return;
    }
    QCOMPARE(s.textOf(QStringLiteral("meetingErrorText")), shown);
    // "重试" loads again, with its spinner, and shows what comes.
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply().after(1s));
    // The route was changed before this tap, so the retry meets a good answer, again a second late
    // to let the spinner be seen.
    QVERIFY(s.tap(QStringLiteral("meetingRetry")));
    QVERIFY(s.shows(QStringLiteral("meetingLoading")));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QVERIFY(s.shows(QStringLiteral("meetingContent")));
    // The error has to give way to the content, not stay beside it.
    QVERIFY(!s.shows(QStringLiteral("meetingError")));
}

// The same failure is met twice: a silent load hides it, while one the user asked for shows it.
void TestMeetingPage::silentFailureKeepsTheScreen()
{
    MeetingScreen s;
    QVERIFY(s.open());
    s.entered();
    s.screen.backend.setRoute("GET", kDetailPath, failure("boom"));
    // The fixture's reload is the silent kind, unlike the model's reload() and the button in the
    // app bar.
    s.reload();
    // One load at opening and one silent load. The count proves that the failing request was
    // really made and the unchanged screen isn't due to a load that never ran.
    QCOMPARE(s.requests(kDetailPath), 2);
    QVERIFY(s.shows(QStringLiteral("meetingContent")));
    QVERIFY(!s.shows(QStringLiteral("meetingError")));
    QCOMPARE(s.model()->rtcStateText(), QStringLiteral("已连接"));
    // A failed load says nothing about the user's place in the meeting, so the media room is kept.
    QVERIFY(s.sdk.inRoom);
    // The app bar's refresh is not silent: its failure shows.
    QVERIFY(s.tap(QStringLiteral("meetingRefresh")));
    s.pass();
    QCOMPARE(s.textOf(QStringLiteral("meetingErrorText")), QStringLiteral("boom"));
}

// Follows the way from a detail that lists the user as joined, through the token request, into the
// room, and on to the local controls.
void TestMeetingPage::entersTheRoomWhenJoined()
{
    MeetingScreen s;
    QVERIFY(s.open());
    // The default detail lists the user as joined, so opening the page is enough to ask for a
    // token, once.
    QCOMPARE(s.requests(kTokenPath), 1);
    QCOMPARE(s.screen.backend.requestsTo(kTokenPath).constFirst().queryValue(QStringLiteral("meeting_id")),
             QStringLiteral("m1"));
    QCOMPARE(s.sdk.roomsEntered, 1);
    // Room, user and signature come from the token reply and must reach the SDK unchanged.
    QCOMPARE(s.sdk.lastEnter.strRoomId, QStringLiteral("room-1"));
    QCOMPARE(s.sdk.lastEnter.userId, QStringLiteral("r-me"));
    QCOMPARE(s.sdk.lastEnter.userSig, QStringLiteral("sig"));
    QVERIFY(s.sdk.callsTo(QStringLiteral("enterRoom")).constFirst().endsWith(QStringLiteral("video)")));
    // The screen is kept awake from the moment of entering, before the room is confirmed.
    QVERIFY(s.awake->held);
    QCOMPARE(s.model()->rtcStateText(), QStringLiteral("连接中"));
    // enterRoom has been called, but until the SDK reports success the controls stay disabled;
    // entered() brings that report.
    QVERIFY(!s.enabled(QStringLiteral("meetingMute")));
    s.entered();
    QCOMPARE(s.model()->rtcStateText(), QStringLiteral("已连接"));
    QVERIFY(s.enabled(QStringLiteral("meetingMute")));
    QCOMPARE(s.textOf(QStringLiteral("meetingRtcPill")), QStringLiteral("已连接"));
    // With the room up there is nothing left to explain, so both the hint and the notice are gone.
    QVERIFY(!s.shows(QStringLiteral("meetingRtcHint")));
    QVERIFY(!s.shows(QStringLiteral("meetingRtcNotice")));
    // The session follows the detail with the page's own chat id and name.
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    // The page was opened with chat id g1, which wins over the detail's own; titles() shows what
    // happens when the page has none.
    QCOMPARE(s.sessions->state().chatId, QStringLiteral("g1"));
    QCOMPARE(s.sessions->state().chatName, QStringLiteral("产品群"));
    QVERIFY(s.sessions->state().isJoined);
    QVERIFY(!s.sessions->state().isMinimized);
    // The local controls drive the adapter.
    QVERIFY(s.tap(QStringLiteral("meetingMute")));
    QCOMPARE(s.textOf(QStringLiteral("meetingMute")), QStringLiteral("取消静音"));
    // Just the last call counts, because entering the room may have set the microphone already.
    QCOMPARE(s.sdk.callsTo(QStringLiteral("muteLocalAudio")).constLast(), QStringLiteral("muteLocalAudio(1)"));
    QVERIFY(s.tap(QStringLiteral("meetingVideo")));
    QCOMPARE(s.textOf(QStringLiteral("meetingVideo")), QStringLiteral("开启视频"));
    QVERIFY(s.tap(QStringLiteral("meetingSwitchCamera")));
    QCOMPARE(s.sdk.callsTo(QStringLiteral("switchCamera")).size(), 1);
    // A further load while in the room asks for nothing more.
    s.reload();
    // The detail is fetched a second time, but the token count stays at one: a room that is up
    // isn't entered again.
    QCOMPARE(s.requests(kDetailPath), 2);
    QCOMPARE(s.requests(kTokenPath), 1);
}

// The delays grow over repeated token failures: 1, 2, 2 and then 4 seconds. A successful entry
// takes the count back to the first step.
void TestMeetingPage::tokenFailuresBackOff()
{
    MeetingScreen s;
    // Set before opening, so the very first token request already fails.
    s.screen.backend.setRoute("GET", kTokenPath, failure(""));
    QVERIFY(s.open());
    QCOMPARE(s.notice(), QStringLiteral("网络波动，1 秒后第 1 次重连"));
    QCOMPARE(s.requests(kTokenPath), 1);
    // Each pair holds the seconds to wait before the next attempt and the notice once that attempt
    // has failed too. The notice names the delay that follows, so the 2 announced in the first
    // pair is the wait of the second.
    const QList<std::pair<int, const char *>> steps{{1, "网络波动，2 秒后第 2 次重连"},
                                                    {2, "网络波动，2 秒后第 3 次重连"},
                                                    {2, "网络波动，4 秒后第 4 次重连"}};
    // The request made at opening. It's counted up with each step to compare against the backend's
    // total.
    int asked = 1;
    for (const auto &[wait, next] : steps) {
        // Nothing is asked before the delay is over.
        s.screen.clock.advance(std::chrono::milliseconds(wait * 1000 - 1));
        // One millisecond short of the delay, for example 1999 of 2000, no further request may
        // have gone out.
        s.screen.settle();
        QCOMPARE(s.requests(kTokenPath), asked);
        s.screen.clock.advance(1ms);
        s.screen.settle();
        // The last millisecond sets it off. The count is raised within the comparison, so this
        // line both expects one more request and remembers it for the next round.
        QCOMPARE(s.requests(kTokenPath), ++asked);
        QCOMPARE(s.notice(), QString::fromUtf8(next));
    }
    QCOMPARE(s.sdk.roomsEntered, 0);
    // The fourth attempt gets in; the count starts again.
    s.screen.backend.setRoute("GET", kTokenPath, roomReply());
    // Runs out the 4 seconds announced by the last notice; the route was mended in the meantime.
    s.screen.clock.advance(4s);
    s.screen.settle();
    QCOMPARE(s.sdk.roomsEntered, 1);
    QCOMPARE(s.notice(), QString());
    s.entered();
    // An error after a good entry starts a new series: 1 second and attempt 1 again, not a fifth
    // step.
    s.sdk.fireError(-1, QStringLiteral("lost"));
    s.screen.settle();
    QCOMPARE(s.notice(), QStringLiteral("网络波动，1 秒后第 1 次重连"));
    s.screen.clock.advance(1s);
    s.screen.settle();
    QCOMPARE(s.sdk.roomsEntered, 2);
    // The lost room is left once before the second entry, so the SDK isn't asked to enter a room
    // on top of another.
    QCOMPARE(s.sdk.callsTo(QStringLiteral("exitRoom")).size(), 1);
}

void TestMeetingPage::roomFailures_data()
{
    // "fault" says where the way into the room breaks: missing credentials in the token reply, an
    // error from the SDK, or a join call that fails.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("notices"); // as they follow each other
    // Counted from the failure to the next token request. The third row takes 1100 because arming
    // the retry costs 100 ms before its second begins.
    QTest::addColumn<int>("retryAfterMs");
    QTest::newRow("credentials_missing") << "credentials" << QStringList{"音视频参数缺失，请稍后重试", "网络波动，1 秒后第 1 次重连"} << 1000;
    QTest::newRow("sdk_error") << "error" << QStringList{"网络波动，音视频重连中", "网络波动，1 秒后第 1 次重连"} << 1000;
    QTest::newRow("join_call_fails") << "join" << QStringList{"音视频连接失败，正在重试", "网络波动，1 秒后第 1 次重连"} << 1100;
}

// The first notice in a row may be replaced at once by the next, so the test records the notices
// as they change instead of reading the one that stands at the end.
void TestMeetingPage::roomFailures()
{
    QFETCH(QString, fault);
    QFETCH(QStringList, notices);
    QFETCH(int, retryAfterMs);
    MeetingScreen s;
    if (fault == u"credentials")
        s.screen.backend.setRoute("GET", kTokenPath, roomReply("video", false));
    if (fault == u"join") // a runtime whose SDK never comes: initialising works, the join call fails
        s.screen.container.overrideWithValue(rtcMediaAdapterFactoryProvider,
                                             std::make_shared<RtcMediaAdapterFactory>(
                                                 []() -> QCoro::Task<RtcSdk *> { co_return nullptr; }, s.screen.clock));
    // The page is opened by hand here: recording has to begin before the first detail arrives, and
    // a finished opening would already have passed the first notices.
    QVERIFY(s.load(QStringLiteral("/wallet"), kMeetingRootQml));
    // The delay leaves a gap between the page's appearance and the failure, in which
    // recordNotices() is put in place.
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply().after(1s));
    // The push is started without being awaited, so the test goes on while the page is open.
    startDetached(s.router->push(AppLocations::meeting(QStringLiteral("m1"))));
    s.showTop();
    s.recordNotices();
    s.screen.clock.advance(1s);
    s.screen.settle();
    // The SDK's error is meant to strike a room that is up, so the entry is confirmed first.
    if (fault == u"error") {
        s.entered();
        s.sdk.fireError(-3301, QStringLiteral("lost"));
        s.screen.settle();
    }
    if (fault == u"join") {
        // The retry is armed only 100 ms after the failure.
        QCOMPARE(s.notice(), notices.first());
        s.screen.clock.advance(99ms);
        s.screen.settle();
        QCOMPARE(s.notice(), notices.first());
    }
    // The missing millisecond after the 99 for the failed join, and nothing for the other two,
    // whose retry is armed already.
    s.screen.clock.advance(std::chrono::milliseconds(fault == u"join" ? 1 : 0));
    s.screen.settle();
    // Notices before the fault are skipped by starting at the first expected one. From there on
    // the list must match to its end, so an extra notice fails too.
    QCOMPARE(s.notices.mid(s.notices.indexOf(notices.first())), notices);
    const int asked = s.requests(kTokenPath);
    // For the failed join 100 ms have already passed, so 1100 - 100 = 1000 remain. The other rows
    // wait their 1000 in full.
    s.screen.clock.advance(std::chrono::milliseconds(retryAfterMs - (fault == u"join" ? 100 : 0)));
    s.screen.settle();
    // Compared with the count just before the wait, as the faults differ in how many tokens were
    // requested until then.
    QCOMPARE(s.requests(kTokenPath), asked + 1);
}

void TestMeetingPage::mediaTypeOfTheRoom_data()
{
    // Both the detail and the token reply can name a media type, and the scene passed to the SDK
    // has to settle on one.
    QTest::addColumn<QString>("detailType");
    QTest::addColumn<QString>("tokenType");
    QTest::addColumn<QString>("scene");
    // An empty type in the token reply gives way to the detail's: "voice" becomes the audio scene.
    QTest::newRow("empty_takes_detail") << "voice" << "" << "audio";
    // The token's type wins over the detail's when it has one, and its letter case doesn't matter.
    QTest::newRow("capital_voice") << "video" << "VOICE" << "audio";
    QTest::newRow("video") << "voice" << "video" << "video";
    // A type of spaces is treated like an empty one.
    QTest::newRow("empty_video_detail") << "video" << " " << "video";
}

void TestMeetingPage::mediaTypeOfTheRoom()
{
    QFETCH(QString, detailType);
    QFETCH(QString, tokenType);
    QFETCH(QString, scene);
    MeetingScreen s;
    const QByteArray detail = detailType.toLatin1();
    const QByteArray token = tokenType.toLatin1();
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.type = detail.constData()}.reply());
    s.screen.backend.setRoute("GET", kTokenPath, roomReply(token.constData()));
    QVERIFY(s.open());
    // Comparing the whole list also shows that the room was entered just once.
    QCOMPARE(s.sdk.callsTo(QStringLiteral("enterRoom")), QStringList{QStringLiteral("enterRoom(room-1, %1)").arg(scene)});
    // A voice room starts with the camera off and offers no video buttons.
    s.entered();
    QCOMPARE(s.model()->videoOff(), scene == u"audio");
}

// A detail that no longer lists the user as joined takes the page out of the room and switches off
// its own reconnecting.
void TestMeetingPage::detailWithoutMeLeavesTheRoom()
{
    MeetingScreen s;
    // The token fails first, so that a pending reconnect is seen before the entry; the later check
    // that it's off then means something.
    s.screen.backend.setRoute("GET", kTokenPath, failure(""));
    QVERIFY(s.open());
    QVERIFY(s.model()->rtcRoom()->reconnectPending());
    s.screen.backend.setRoute("GET", kTokenPath, roomReply());
    s.screen.clock.advance(1s);
    s.screen.settle();
    s.entered();
    QVERIFY(s.awake->held);
    // The user's own entry is still in the list, but with the status "left": being listed isn't
    // enough.
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.status = "left"}}}.reply());
    s.reload();
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(!s.awake->held);
    QVERIFY(!s.model()->rtcRoom()->autoReconnect());
    QCOMPARE(s.model()->rtcStateText(), QStringLiteral("未连接"));
    s.screen.backend.clearRequests();
    // Longer than each delay seen in tokenFailuresBackOff(), so a retry that was still armed would
    // show up as a token request.
    s.screen.clock.advance(30s);
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
    QCOMPARE(s.sdk.roomsEntered, 1);
}

// The host's mute is a lock on top of the user's own switch. Lifting it gives back the right to
// unmute but doesn't open the microphone.
void TestMeetingPage::liftedLockKeepsTheMicrophoneMuted()
{
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.mutedAudio = true}}}.reply());
    QVERIFY(s.open());
    s.entered();
    QVERIFY(s.shows(QStringLiteral("meetingHostMuteBanner")));
    QCOMPARE(s.model()->hostMuteBanner(), QStringLiteral("主持人已将你音频静音"));
    QVERIFY(s.model()->audioMuted());
    // Unmuting is refused while the host's lock holds.
    QVERIFY(s.tap(QStringLiteral("meetingMute")));
    // The tap goes through as a click, but the state doesn't change and a snack bar gives the
    // reason.
    QVERIFY(s.model()->audioMuted());
    QVERIFY(bars(s).contains(QStringLiteral("你已被主持人静音，暂时不能自行解除")));
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply());
    // This load brings a detail without the host's mute, which is how the page learns that the
    // lock is lifted.
    s.reload();
    QCOMPARE(s.model()->hostMuteBanner(), QString());
    QVERIFY(!s.shows(QStringLiteral("meetingHostMuteBanner")));
    // Still muted after the lock has gone. Opening the microphone at this point would send the
    // user's voice without their doing.
    QVERIFY(s.model()->audioMuted());
    QCOMPARE(s.textOf(QStringLiteral("meetingMute")), QStringLiteral("取消静音"));
    QVERIFY(s.tap(QStringLiteral("meetingMute")));
    QVERIFY(!s.model()->audioMuted());
    // The last call to the SDK carries 0, so the unmuting reached the media side and not just the
    // button's label.
    QCOMPARE(s.sdk.callsTo(QStringLiteral("muteLocalAudio")).constLast(), QStringLiteral("muteLocalAudio(0)"));
}

void TestMeetingPage::join_data()
{
    QTest::addColumn<QString>("reply"); // "ok", "approval", "invalid", "full"
    QTest::addColumn<QString>("bar");
    // How many times the media room is entered in the whole test: at once, after the reload, or
    // not at all.
    QTest::addColumn<int>("roomsEntered");
    QTest::addColumn<QString>("notice");
    QTest::newRow("joined") << "ok" << "已加入会议" << 1 << "";
    // The request was accepted but the host still has to agree, so there is no room to enter yet.
    QTest::newRow("approval") << "approval" << "已提交申请，等待主持人确认" << 0 << "";
    // The room is entered by the reload after the join, through the token route.
    QTest::newRow("invalid_credentials") << "invalid" << "已加入会议（RTC 连接中）" << 1 << "音视频参数缺失，请稍后重试";
    // The reply further down reads "Meeting is full" with a capital, while firstLoad() uses a
    // small letter; both give the same text.
    QTest::newRow("full") << "full" << "会议人数已满" << 0 << "";
}

// Starts from an invited user, presses join and compares the bar, the room and the requests that
// follow.
void TestMeetingPage::join()
{
    QFETCH(QString, reply);
    QFETCH(QString, bar);
    QFETCH(int, roomsEntered);
    QFETCH(QString, notice);
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.status = "invited"}}}.reply());
    // The join reply carries room credentials of its own; the rows vary whether they are complete,
    // whether approval is needed and whether the join is refused.
    s.screen.backend.setRoute("POST", kJoinPath,
                              reply == u"ok"         ? roomReply()
                              : reply == u"approval" ? roomReply("video", true, true)
                              : reply == u"invalid"  ? roomReply("video", false)
                                                     : failure("Meeting is full", 400));
    QVERIFY(s.open());
    QVERIFY(s.shows(QStringLiteral("meetingJoin")));
    QVERIFY(!s.shows(QStringLiteral("meetingLeave")));
    QCOMPARE(s.textOf(QStringLiteral("meetingRtcHint")), QStringLiteral("你尚未加入会议，加入后将自动连接音视频。"));
    // An invited user isn't in the meeting, so merely opening the page must not ask for a token.
    QCOMPARE(s.requests(kTokenPath), 0);
    s.recordNotices();
    // What the reload after the join finds: joined, unless the join went nowhere.
    if (reply != u"full" && reply != u"approval")
        s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply());
    // Taken before the tap, so that loads caused by the join can be counted apart from those of
    // the opening.
    const int loads = s.requests(kDetailPath);
    QVERIFY(s.tap(QStringLiteral("meetingJoin")));
    s.pass();
    QCOMPARE(bars(s), bar);
    QCOMPARE(s.sdk.roomsEntered, roomsEntered);
    // A refusal changes nothing on the server and brings no reload. The other three replies do,
    // the pending approval included.
    QCOMPARE(s.requests(kDetailPath), loads + (reply == u"full" ? 0 : 1));
    // The notice may be gone again by now, so it's sought among the recorded ones and not on the
    // page.
    if (!notice.isEmpty())
        QVERIFY(s.notices.contains(notice));
    if (reply == u"invalid") {
        // The reload finds the user joined and out of the room: the token route this time.
        QCOMPARE(s.requests(kTokenPath), 1);
        QCOMPARE(s.sdk.lastEnter.strRoomId, QStringLiteral("room-1"));
    } else {
        // With good credentials in the join reply the room is entered from that reply, and a token
        // request would be a needless second trip.
        QCOMPARE(s.requests(kTokenPath), 0);
    }
}

void TestMeetingPage::leave_data()
{
    // The same steps for a leave the server accepts and one it refuses; the media room is given up
    // in both.
    QTest::addColumn<bool>("refused");
    QTest::newRow("left") << false;
    QTest::newRow("refused") << true;
}

void TestMeetingPage::leave()
{
    QFETCH(bool, refused);
    MeetingScreen s;
    QVERIFY(s.open());
    s.entered();
    // Begins as true so that a handler that is never called fails the check further down instead
    // of passing it.
    bool inRoomAtLeave = true;
    // The handler runs when the request arrives, which is the moment to see whether the room has
    // already been left.
    s.screen.backend.setRoute("POST", kLeavePath, [&](const RecordedRequest &) {
        inRoomAtLeave = s.sdk.inRoom;
        return refused ? failure("") : FakeReply::envelope(0, "ok");
    });
    // What the reload after the leave will find: a refused leave means that the server still has
    // the user as joined.
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.people = {Person{.status = refused ? "joined" : "left"}}}.reply());
    QVERIFY(s.tap(QStringLiteral("meetingLeave")));
    s.pass();
    // The microphone and camera are given up before the server is asked, so a slow or refused
    // reply doesn't keep the user on air.
    QVERIFY(!inRoomAtLeave);
    QVERIFY(!s.awake->held);
    QCOMPARE(bars(s), refused ? QStringLiteral("离开会议失败") : QStringLiteral("已离开会议"));
    // The reload after a leave keeps the running meeting as the page's session, not joined.
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    // The flag follows the reloaded detail: after a refusal the server still counts the user in,
    // although the media room is down.
    QCOMPARE(s.sessions->state().isJoined, refused);
    // Down it stays: no retry of its own, whatever the time.
    s.screen.backend.clearRequests();
    s.screen.clock.advance(30s);
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
    // In the refused case the reload does list the user as joined, and still the room isn't
    // entered again straight after the press.
    QCOMPARE(s.sdk.roomsEntered, 1);
    if (!refused) {
        QVERIFY(s.shows(QStringLiteral("meetingJoin")));
        return;
    }
    // A later load that still lists the user as joined enters again.
    s.reload();
    // The hold lasts just for the reload that belongs to the leave. The next one follows the
    // detail as usual, giving the second entry.
    QCOMPARE(s.sdk.roomsEntered, 2);
}

void TestMeetingPage::end_data()
{
    // The list gives the replies in order, so its length is also the number of end requests
    // expected.
    QTest::addColumn<QStringList>("replies"); // "ended", "cancelled" or a failure's message
    QTest::addColumn<QString>("bar");
    QTest::newRow("first_try") << QStringList{"ended"} << "会议已结束";
    // A cancelled request is tried once more by itself, while the refusal in the last row is not.
    QTest::newRow("retried") << QStringList{"cancelled", "ended"} << "会议已结束";
    // When the second try fails as well, the text of the first failure is shown and "busy" isn't.
    QTest::newRow("retry_fails") << QStringList{"cancelled", "busy"} << "请求已取消";
    QTest::newRow("refused") << QStringList{""} << "结束会议失败";
}

// Cancels the question once, then confirms it, follows the possible second try, and in the good
// case waits for the delayed reload.
void TestMeetingPage::end()
{
    QFETCH(QStringList, replies);
    QFETCH(QString, bar);
    const int requests = int(replies.size());
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.role = "host"}}}.reply());
    QList<FakeReply> answers;
    for (const QString &reply : replies) {
        const QByteArray message = reply.toUtf8();
        // The reason is wrapped in spaces on purpose: the page is expected to show it trimmed.
        answers.append(reply == u"ended" ? FakeReply::envelope(0, "ok", boost::json::object{{"end_reason", " 主持人结束 "}})
                       : reply == u"cancelled" ? FakeReply::envelope(-1, "请求已取消")
                                               : failure(message.constData()));
    }
    // Given as a list, the replies are used one after the other, one for each request.
    s.screen.backend.setRoute("POST", kEndPath, answers);
    QVERIFY(s.open());
    s.entered();
    // Asked first; "取消" sends nothing.
    QVERIFY(s.tap(QStringLiteral("meetingEnd")));
    QVERIFY(s.screen.findText(QStringLiteral("确认结束当前会议吗？")));
    QVERIFY(s.screen.click(QStringLiteral("meetingEndCancel")));
    s.screen.settle();
    // Cancelling must leave the server unasked and the room as it was.
    QVERIFY(s.screen.backend.expectNoRequest(kEndPath));
    QVERIFY(s.sdk.inRoom);

    QVERIFY(s.tap(QStringLiteral("meetingEnd")));
    QVERIFY(s.screen.click(QStringLiteral("meetingEndConfirm")));
    s.screen.settle();
    QCOMPARE(s.requests(kEndPath), 1);
    if (requests == 2) {
        // The second try comes 300 ms after the first reply: nothing at 299, the request with the
        // last millisecond.
        s.screen.clock.advance(299ms);
        s.screen.settle();
        QCOMPARE(s.requests(kEndPath), 1);
        s.screen.clock.advance(1ms);
        s.screen.settle();
    }
    QCOMPARE(s.requests(kEndPath), requests);
    QCOMPARE(bars(s), bar);
    // Unlike a leave, a failed end keeps the user in the room, because the meeting is still
    // running.
    if (bar != u"会议已结束") {
        QVERIFY(s.sdk.inRoom);
        QCOMPARE(s.model()->statusText(), QStringLiteral("进行中"));
        return;
    }
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(!s.awake->held);
    // The session is cleared by the reply itself, before a new detail has been loaded.
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    // The page shows the end at once from the reply, status and reason included; the reload merely
    // confirms it later.
    QCOMPARE(s.model()->statusText(), QStringLiteral("已结束"));
    QCOMPARE(s.model()->endReason(), QStringLiteral("主持人结束"));
    QVERIFY(!s.shows(QStringLiteral("meetingRtcCard")));
    // The reload 600 ms later.
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.status = "ended", .reason = "主持人结束", .people = {Person{.role = "host"}}}.reply());
    // Counted just before the wait, so exactly one more load is expected when the 600 ms are over.
    const int loads = s.requests(kDetailPath);
    s.screen.clock.advance(599ms);
    s.screen.settle();
    QCOMPARE(s.requests(kDetailPath), loads);
    s.screen.clock.advance(1ms);
    s.screen.settle();
    QCOMPARE(s.requests(kDetailPath), loads + 1);
    // The reloaded detail still lists the host as joined, yet an ended meeting must neither come
    // back as a session nor lead to a second entry.
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    QCOMPARE(s.sdk.roomsEntered, 1);
}

// Minimising closes the page and its media but keeps the meeting in the session, so the card can
// bring both back.
void TestMeetingPage::minimiseKeepsTheSessionAndReopenJoins()
{
    MeetingScreen s;
    QVERIFY(s.open());
    s.entered();
    QVERIFY(s.tap(QStringLiteral("meetingMinimize")));
    // The top page has changed, so the fixture has to look at the new one before its routes and
    // items are read.
    s.showTop();
    QVERIFY(s.routeNames().size() == 1);
    QVERIFY(s.sessions->state().isMinimized);
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    // The minimised meeting has no media of its own: the room is left and the screen may sleep
    // again.
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(!s.awake->held);
    // The card takes the user back, and the page enters the room again.
    QQuickItem *open = s.shownCard(QStringLiteral("meetingOverlayLoader"), QStringLiteral("meetingCard"));
    QVERIFY(open);
    // The button is sought inside the card found above, and the click fails cleanly if it isn't
    // there, as value(0) is then null.
    QVERIFY(s.screen.clickItem(s.screen.findAll(QStringLiteral("meetingCardOpen"), open).value(0)));
    s.showTop();
    s.pass();
    QVERIFY(s.model());
    // A second entry, made by a new page; nothing of the first room is carried over.
    QCOMPARE(s.sdk.roomsEntered, 2);
    QVERIFY(s.sdk.inRoom);
    QVERIFY(!s.sessions->state().isMinimized);
    // The chat id had to survive the whole round: from the page to the session, into the card's
    // address and back to the page.
    QCOMPARE(s.sessions->state().chatId, QStringLiteral("g1"));
}

// Going back ends the session where minimising keeps it, so no card is left behind.
void TestMeetingPage::backArrowClearsTheSession()
{
    MeetingScreen s;
    QVERIFY(s.open());
    s.entered();
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    QVERIFY(s.clickInTop(QStringLiteral("pageBack")));
    s.showTop();
    QCOMPARE(s.routeNames().size(), 1);
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(!s.awake->held);
    // Nothing of the page runs on: no reconnect, no load.
    s.screen.backend.clearRequests();
    // Long enough for the retry delays seen above to run out, should one of them still be armed.
    s.screen.clock.advance(60s);
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
    QVERIFY(s.screen.backend.expectNoRequest(kDetailPath));
}

// While one action is under way the model drops further ones, whichever they are.
void TestMeetingPage::secondPressWhileBusyIsIgnored()
{
    MeetingScreen s;
    // An invited host has both the join and the end button, so two kinds of action can be tried
    // against each other.
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.people = {Person{.role = "host", .status = "invited"}}}.reply());
    // The delay keeps the join open while the other calls come in.
    s.screen.backend.setRoute("POST", kJoinPath, roomReply().after(1s));
    QVERIFY(s.open());
    // The model is called directly: a click on a disabled button would prove just the button and
    // not the guard behind it.
    s.model()->joinMeeting();
    s.model()->joinMeeting();
    s.model()->leaveMeeting();
    s.model()->endMeeting();
    s.screen.settle();
    QVERIFY(!s.enabled(QStringLiteral("meetingJoin")));
    QVERIFY(!s.enabled(QStringLiteral("meetingEnd")));
    QVERIFY(!s.enabled(QStringLiteral("meetingMinimize")));
    QCOMPARE(s.requests(kJoinPath), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kLeavePath));
    // endMeeting() was dropped before its question, so there is no dialog to confirm later either.
    QVERIFY(!s.screen.findText(QStringLiteral("确认结束当前会议吗？")));
    s.screen.clock.advance(1s);
    s.screen.settle();
    // Calls made in the busy time aren't kept for later: after the reply the count is still one.
    QCOMPARE(s.requests(kJoinPath), 1);
    // The page must still be there as well as idle, since a busy flag left standing would lock its
    // buttons for good.
    QVERIFY(s.model() && !s.model()->busy());
}

void TestMeetingPage::heldLoadAfterLeavingIsDropped_data()
{
    QTest::addColumn<bool>("host"); // ends instead of leaving
    QTest::newRow("leave") << false;
    QTest::newRow("end") << true;
}

// An answer sent off before the user left still says "joined". Applied late, it would put the user
// back into the room and the session.
void TestMeetingPage::heldLoadAfterLeavingIsDropped()
{
    QFETCH(bool, host);
    MeetingScreen s;
    const char *role = host ? "host" : "member";
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.role = role}}}.reply());
    QVERIFY(s.open());
    s.entered();
    // A silent load whose answer (still joined, still running) is held back, then the answer
    // of the reload after the action: what is true by then.
    const Meeting now = host ? Meeting{.status = "ended", .people = {Person{.role = role}}}
                             : Meeting{.people = {Person{.role = role, .status = "left"}}};
    s.screen.backend.setRoute("GET", kDetailPath,
                              QList<FakeReply>{Meeting{.people = {Person{.role = role}}}.reply().after(10s), now.reply()});
    // Takes the first answer of the list, the outdated one held for 10 seconds. The second waits
    // for the reload.
    s.model()->refreshSilently();
    s.pass();
    // The opening's load and the silent one; the held request has to be out before the user acts.
    QCOMPARE(s.requests(kDetailPath), 2);
    if (host) {
        QVERIFY(s.tap(QStringLiteral("meetingEnd")));
        QVERIFY(s.screen.click(QStringLiteral("meetingEndConfirm")));
        s.screen.settle();
    } else {
        QVERIFY(s.tap(QStringLiteral("meetingLeave")));
    }
    // The session is emptied by the action itself, while the outdated answer is still on its way.
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    // From here on the count covers just what follows the action.
    s.screen.backend.clearRequests();
    // Well past the 10 seconds of the held answer, so both it and the reload behind it have been
    // dealt with.
    s.pass(30s);
    // The held answer came, and the reload's after it.
    QCOMPARE(s.requests(kDetailPath), 1);
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
    QVERIFY(!s.sessions->state().isJoined);
    // After a leave the running meeting comes back as the page's session, not joined. After an end
    // it stays empty.
    QCOMPARE(s.sessions->state().meetingId.isEmpty(), host);
    QVERIFY(!s.sdk.inRoom);
    QCOMPARE(s.sdk.roomsEntered, 1);
    QCOMPARE(s.model()->active(), !host);
    // This follows the reloaded detail: the host's entry still says joined although the meeting
    // has ended, the member's says left.
    QCOMPARE(s.model()->joined(), host);
}

// Loads are queued and not run side by side, so an earlier answer can't overwrite a later one.
void TestMeetingPage::overlappingLoadsApplyInTurn()
{
    MeetingScreen s;
    QVERIFY(s.open());
    // The refresh button while a pull's load is out: its own request follows that answer, and
    // what stands in the end is its answer.
    s.screen.backend.setRoute("GET", kDetailPath,
                              QList<FakeReply>{Meeting{.title = "先"}.reply().after(1s), Meeting{.title = "后"}.reply().after(1s)});
    // Sends the second request, which holds the answer titled "先" for a second.
    s.model()->refreshSilently();
    s.pass();
    QCOMPARE(s.requests(kDetailPath), 2);
    s.model()->reload();
    s.pass();
    // The refresh has been asked for but not sent: it waits for the load already out.
    QCOMPARE(s.requests(kDetailPath), 2);
    s.pass(1s);
    QCOMPARE(s.model()->screenTitle(), QStringLiteral("先"));
    // The first answer has been applied and has let the waiting load go, which makes three.
    QCOMPARE(s.requests(kDetailPath), 3);
    s.pass(1s);
    QCOMPARE(s.model()->screenTitle(), QStringLiteral("后"));
    // The loading mark falls once the last load in the queue is through.
    QVERIFY(!s.model()->loading());
}

// The server side of the page has to work where there is no media engine, with the controls
// visible but out of use.
void TestMeetingPage::withoutMediaRuntime()
{
    MeetingScreen s(CallScreenFixture::Runtime::Production);
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.status = "invited"}}}.reply());
    QVERIFY(s.open());
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply());
    QVERIFY(s.tap(QStringLiteral("meetingJoin")));
    s.pass();
    // Joined on the server, but no media: the join says so beside the engine's notice.
    QCOMPARE(bars(s), QStringLiteral("已加入会议（RTC 连接中）"));
    QCOMPARE(s.textOf(QStringLiteral("meetingRtcNoticeText")), QStringLiteral("音视频引擎初始化失败"));
    QVERIFY(!s.shows(QStringLiteral("meetingRtcHint")));
    QVERIFY(s.shows(QStringLiteral("meetingMute")));
    QVERIFY(!s.enabled(QStringLiteral("meetingMute")));
    QVERIFY(!s.enabled(QStringLiteral("meetingVideo")));
    // Joining on the server doesn't count as a connection; the state follows the media room.
    QCOMPARE(s.model()->rtcStateText(), QStringLiteral("未连接"));
    QVERIFY(!s.awake->held);
    // Not merely released again: the screen was never asked to stay awake.
    QCOMPARE(s.awake->enables, 0);
    s.screen.clock.advance(60s);
    s.reload();
    // Neither the passing time nor a further load asks for a token, as there is no engine that
    // could use it.
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
    QCOMPARE(s.textOf(QStringLiteral("meetingRtcNoticeText")), QStringLiteral("音视频引擎初始化失败"));
    // The rest works as ever: leaving.
    QVERIFY(s.tap(QStringLiteral("meetingLeave")));
    s.pass();
    // The bar of the join may still be in the list, so the last text is the one to check.
    QCOMPARE(barTexts(*s.screen.container.read(appSnackBarProvider)).constLast(), QStringLiteral("已离开会议"));
}

void TestMeetingPage::titles_data()
{
    QTest::addColumn<QString>("title");
    // A QVariant can say "no name given" by being null, which an empty string couldn't tell apart
    // from an empty name.
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("overview");
    // Nineteen characters, one more than the overview takes: it keeps the first eighteen and adds
    // "...", while the app bar holds the whole title.
    const QString nineteen = QStringLiteral("一二三四五六七八九十一二三四五六七八九");
    QTest::newRow("nineteen") << nineteen << QVariant(QStringLiteral("产品群")) << nineteen
                              << QStringLiteral("一二三四五六七八九十一二三四五六七八...");
    // Without a title the app bar falls back on the chat's name, but the overview goes straight to
    // the general "群会议".
    QTest::newRow("name_stands_in") << "" << QVariant(QStringLiteral("产品群")) << "产品群" << "群会议";
    QTest::newRow("nothing") << "" << QVariant() << "群会议" << "群会议";
}

void TestMeetingPage::titles()
{
    QFETCH(QString, title);
    QFETCH(QVariant, name);
    QFETCH(QString, bar);
    QFETCH(QString, overview);
    MeetingScreen s;
    const QByteArray utf8 = title.toUtf8();
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.title = utf8.constData()}.reply());
    // A null name is passed on as a missing one, and the chat id is left out in all rows.
    QVERIFY(s.open(std::nullopt, name.isNull() ? std::nullopt : std::optional<QString>(name.toString())));
    QCOMPARE(s.top()->property("title").toString(), bar);
    QCOMPARE(s.textOf(QStringLiteral("meetingOverviewTitle")), overview);
    // Without a chat id of the page's own, the session takes the detail's.
    QCOMPARE(s.sessions->state().chatId, QStringLiteral("g-detail"));
    // A missing name reaches the session as an empty string.
    QCOMPARE(s.sessions->state().chatName, name.toString());
}

// A meeting that is already over when the page opens shows its facts and its people, and none of
// the ways to act on it.
void TestMeetingPage::endedMeeting()
{
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.status = "ended", .reason = "超时", .people = {Person{.role = "host", .status = "left"}}}
                                  .reply());
    QVERIFY(s.open());
    QCOMPARE(s.textOf(QStringLiteral("meetingStatusPill")), QStringLiteral("已结束"));
    // The order of the chips counts as well. The only person has left, and the member count still
    // says 1.
    QCOMPARE(s.chips(), (QStringList{"状态：已结束", "成员：1/16", "RTC：未连接", "原因：超时"}));
    QVERIFY(!s.shows(QStringLiteral("meetingJoin")));
    QVERIFY(!s.shows(QStringLiteral("meetingLeave")));
    QVERIFY(!s.shows(QStringLiteral("meetingEnd")));
    QVERIFY(!s.shows(QStringLiteral("meetingRtcCard")));
    QVERIFY(!s.shows(QStringLiteral("meetingMinimize")));
    QVERIFY(s.shows(QStringLiteral("meetingParticipants")));
    QCOMPARE(s.textOf(QStringLiteral("meetingParticipantStatus")), QStringLiteral("已离开"));
    // An ended meeting isn't taken as the session, so closing the page can't leave a card for it.
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    QCOMPARE(s.requests(kTokenPath), 0);
}

// Fills the video grid past one page and empties it again, watching the tiles, the dots and the
// chosen page.
void TestMeetingPage::videoGridPages()
{
    MeetingScreen s(CallScreenFixture::Runtime::FakeSdk, QSize(860, 900));
    QVERIFY(s.open());
    s.entered();
    for (int i = 1; i <= 6; ++i)
        s.sdk.fireRemoteUserEntered(QStringLiteral("r-%1").arg(i));
    s.screen.settle();
    QCOMPARE(s.model()->gridColumns(), 2);
    // Six others and the user make 7 tiles; at 6 to a page that is 2 pages.
    QCOMPARE(s.model()->videoPageCount(), 2);
    QCOMPARE(s.screen.findAll(QStringLiteral("meetingVideoDot"), s.top()).size(), 2);
    QVERIFY(s.shows(QStringLiteral("meetingVideoDots")));
    QVERIFY(s.chips().contains(QStringLiteral("远端：6")));
    // The local tile first, then the others by id; the last page filled up with empty places.
    const QVariantList second = s.model()->pageTiles(1);
    QCOMPARE(second.size(), 6);
    // The first page holds the user and r-1 to r-5, so r-6 opens the second and five empty places
    // follow it.
    QCOMPARE(second.value(0).value<MeetingVideoTile>().name, QStringLiteral("r-6"));
    QCOMPARE(second.value(1).value<MeetingVideoTile>().kind, QStringLiteral("empty"));
    QCOMPARE(s.model()->pageTiles(0).value(0).value<MeetingVideoTile>().name, QStringLiteral("本人"));
    // Drawn as such: the own tile, the others' with their names, the rest empty.
    QCOMPARE(s.screen.findAll(QStringLiteral("meetingTile_local"), s.top()).size(), 1);
    QCOMPARE(s.screen.findAll(QStringLiteral("meetingTile_remote"), s.top()).size(), 6);
    // Two pages have 12 places, 7 of them are taken, and 12 - 7 = 5 are drawn empty.
    QCOMPARE(s.screen.findAll(QStringLiteral("meetingTile_empty"), s.top()).size(), 5);
    // Goes to the page that is about to vanish, to see where the view ends up.
    s.model()->setVideoPage(1);
    s.screen.settle();
    // Three leave, so the user and three others remain: 4 tiles, one page.
    for (int i = 4; i <= 6; ++i)
        s.sdk.fireRemoteUserLeft(QStringLiteral("r-%1").arg(i));
    s.screen.settle();
    QCOMPARE(s.model()->videoPageCount(), 1);
    // The chosen page is past the end for a moment; it's brought back to 0 with the next frame and
    // not when the tiles change, so a frame has to be drawn before the check.
    QCOMPARE(s.model()->videoPage(), 1);
    s.drawFrame();
    QCOMPARE(s.model()->videoPage(), 0);
    QVERIFY(!s.shows(QStringLiteral("meetingVideoDots")));
}

// Covers a host, the user with an empty name and an invited guest, in the list as well as on the
// video tiles.
void TestMeetingPage::participantsAndRoles()
{
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.people = {Person{.id = "h", .name = "Host", .role = "host"},
                                                 Person{.id = kMe, .name = "", .mutedAudio = true},
                                                 Person{.id = "x", .name = "Xu", .status = "invited"}}}
                                  .reply());
    QVERIFY(s.open());
    QStringList rows;
    const QList<QQuickItem *> names = s.screen.findAll(QStringLiteral("meetingParticipantName"), s.top());
    const QList<QQuickItem *> statuses = s.screen.findAll(QStringLiteral("meetingParticipantStatus"), s.top());
    const QList<QQuickItem *> roles = s.screen.findAll(QStringLiteral("meetingParticipantRole"), s.top());
    QCOMPARE(names.size(), 3);
    // The three lists are read side by side by index, so a row without its status or role item
    // would break the pairing.
    for (int i = 0; i < names.size(); ++i)
        rows.append(names[i]->property("text").toString() + u':' + statuses[i]->property("text").toString() + u':'
                    + roles[i]->property("text").toString());
    // An empty name falls back on the user's id, "me", and the host's mute is added to the status
    // after a slash.
    QCOMPARE(rows, (QStringList{"Host:已加入:主持人", "me:已加入 / 音频静音:成员", "Xu:已邀请:成员"}));
    QCOMPARE(s.textOf(QStringLiteral("meetingParticipantCount")), QStringLiteral("3"));
    QVERIFY(s.chips().contains(QStringLiteral("成员：3/16")));
    // The name tags of the room's pictures come from the participants.
    s.entered();
    // The room knows people by other ids than the participant list. r-h belongs to the host and
    // gets that name, while r-stranger belongs to no one and keeps its id.
    s.sdk.fireRemoteUserEntered(QStringLiteral("r-h"));
    s.sdk.fireRemoteUserEntered(QStringLiteral("r-stranger"));
    s.screen.settle();
    const QVariantList tiles = s.model()->videoTiles();
    QCOMPARE(tiles.value(1).value<MeetingVideoTile>().name, QStringLiteral("Host"));
    QCOMPARE(tiles.value(2).value<MeetingVideoTile>().name, QStringLiteral("r-stranger"));
    QCOMPARE(s.model()->hostMuteBanner(), QStringLiteral("主持人已将你音频静音"));
}

// Between the call to enter and the SDK's report the controls are there but can't be used, neither
// by click nor through the model.
void TestMeetingPage::connectingControlsWaitForTheRoom()
{
    MeetingScreen s;
    QVERIFY(s.open());
    QVERIFY(s.chips().contains(QStringLiteral("RTC：连接中")));
    QCOMPARE(s.textOf(QStringLiteral("meetingRtcHint")), QStringLiteral("正在连接音视频..."));
    // The control's name is passed as the message, so a failure tells which of the three it was.
    for (const char *control : {"meetingMute", "meetingVideo", "meetingSwitchCamera"}) {
        QVERIFY2(s.shows(QString::fromLatin1(control)), control);
        QVERIFY2(!s.enabled(QString::fromLatin1(control)), control);
    }
    // Not even the model lets them through.
    s.model()->toggleMuteAudio();
    s.screen.settle();
    // A change accepted now would be out of step with a room that isn't up yet.
    QVERIFY(!s.model()->audioMuted());
    QVERIFY(s.sdk.callsTo(QStringLiteral("muteLocalAudio(1)")).isEmpty());
}

// Being the host and being in the meeting are separate: a host who is merely invited may end the
// meeting without joining it.
void TestMeetingPage::hostNotJoinedSeesJoinAndEnd()
{
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath,
                              Meeting{.people = {Person{.role = "host", .status = "invited"}}}.reply());
    QVERIFY(s.open());
    QVERIFY(s.shows(QStringLiteral("meetingJoin")));
    QVERIFY(s.shows(QStringLiteral("meetingEnd")));
    QVERIFY(!s.shows(QStringLiteral("meetingLeave")));
    // The picture grid and the local controls belong to a joined user, and being the host doesn't
    // bring them.
    QVERIFY(!s.shows(QStringLiteral("meetingVideoGrid")));
    QVERIFY(!s.shows(QStringLiteral("meetingLocalControls")));
    QVERIFY(s.sessions->state().isHost);
}

// A joined host has the largest set of buttons at once, so names and order are checked there.
void TestMeetingPage::keyboardAndNames()
{
    MeetingScreen s;
    s.screen.backend.setRoute("GET", kDetailPath, Meeting{.people = {Person{.role = "host"}}}.reply());
    QVERIFY(s.open());
    s.entered();
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    const QStringList order = s.screen.tabOrder(s.inTop(QStringLiteral("meetingRefresh")));
    for (const char *name : {"meetingRefresh", "meetingMinimize", "meetingLeave", "meetingEnd", "meetingMute",
                             "meetingVideo", "meetingSwitchCamera"})
        QVERIFY2(order.contains(QString::fromLatin1(name)), qPrintable(order.join(u' ')));
    // The meeting's own actions come before the media controls when moving by Tab.
    QVERIFY(order.indexOf(QStringLiteral("meetingLeave")) < order.indexOf(QStringLiteral("meetingMute")));
}

void TestMeetingPage::grabs()
{
    {
        // Each block has a screen of its own, torn down at its closing brace, so no state reaches
        // the next picture.
        MeetingScreen s;
        // The clock isn't advanced here, so the answer stays out and the page remains in its
        // loading state for the grab.
        s.screen.backend.setRoute("GET", kDetailPath, Meeting{}.reply().after(5s));
        QVERIFY(s.open());
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_page_loading"));
    }
    {
        MeetingScreen s;
        s.screen.backend.setRoute("GET", kDetailPath, failure(""));
        QVERIFY(s.open());
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_page_error"));
    }
    // Chosen to strain the layout: a very long title, a very long name, an empty one, and a
    // mixture of roles, mutes and statuses.
    const Meeting busy{.title = "第三季度全体产品与研发联合评审会议（含海外分部与合作伙伴）",
                       .people = {Person{.id = "h", .name = "主持人小周", .role = "host"},
                                  Person{.id = kMe, .name = "Ada", .mutedAudio = true},
                                  Person{.id = "b", .name = "一个名字特别特别特别特别特别特别长的参会成员", .status = "invited"},
                                  Person{.id = "c", .name = "", .status = "left", .mutedVideo = true}}};
    // The same meeting in a wide and in a narrow window, to see both arrangements of the page.
    for (const QSize size : {QSize(1280, 900), QSize(700, 1000)}) {
        MeetingScreen s(CallScreenFixture::Runtime::FakeSdk, size);
        s.screen.backend.setRoute("GET", kDetailPath, busy.reply());
        QVERIFY(s.open());
        s.entered();
        // r-d matches no participant, so the picture also has a tile named by its id.
        for (const char *id : {"r-h", "r-b", "r-c", "r-d"})
            s.sdk.fireRemoteUserEntered(QString::fromLatin1(id));
        s.screen.settle();
        // Makes sure the four tiles are in place before the grab, as a picture without them would
        // say nothing about the grid.
        QCOMPARE(s.screen.findAll(QStringLiteral("meetingTile_remote"), s.top()).size(), 4);
        s.screen.movePointerAway();
        s.screen.grabBothThemes(size.width() > 1000 ? QStringLiteral("meeting_page_active_wide")
                                                    : QStringLiteral("meeting_page_active_narrow"));
    }
    {
        MeetingScreen s;
        s.screen.backend.setRoute("GET", kDetailPath,
                                  Meeting{.status = "ended", .title = "", .reason = "主持人结束了会议",
                                          .people = {Person{.status = "left"}}}.reply());
        // Opened without a chat id or a name and with an empty title, so the picture shows the
        // general texts.
        QVERIFY(s.open(std::nullopt, std::nullopt));
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_page_ended"));
    }
    {
        // A voice meeting the user has joined, with no media engine to carry it.
        MeetingScreen s(CallScreenFixture::Runtime::Production);
        s.screen.backend.setRoute("GET", kDetailPath, Meeting{.type = "voice"}.reply());
        QVERIFY(s.open());
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("meeting_page_no_runtime"));
    }
}

// Supplies main() for this test program. The moc file below has to be included here, as the class
// with Q_OBJECT isn't declared in a header.
QTEST_MAIN(TestMeetingPage)
#include "tst_meeting_page.moc"
