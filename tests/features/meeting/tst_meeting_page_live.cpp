/*
 * Opens a meeting page, sends it socket frames and checks what follows: reloads of the detail,
 * bars, dialogs, review posts and whether the user is still in the room. A test sets the server's
 * next answer first, then delivers the frame, because the frame may trigger a reload that reads
 * this answer. event() is used for frames about the open meeting, frame() where a test names the
 * meeting itself or leaves it out. Waiting is done by moving the screen's clock, so pauses can be
 * checked to the millisecond.
 */
#include <QtTest>

#include "app/global_event_handlers.h"
#include "features/meeting/meeting_live_fixture.h"
#include "features/meeting/pages/meeting_page/meeting_join_review.h"
#include "features/meeting/pages/meeting_page/meeting_payload.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// A Person without an id is the signed-in user, whom the frames below call "me". The two meetings
// differ in who is host, and with it in who may review join requests.
const Meeting kAsHost{.people = {Person{.role = "host"}, Person{.id = "u2", .name = "Bob"}}};
const Meeting kAsMember{.people = {Person{.id = "h", .name = "Hu", .role = "host"}, Person{}}};

// Empty text stands for a frame without fields. It needs its own case because Boost.JSON refuses
// to parse empty input.
boost::json::object parsed(const QString &text)
{
    return text.isEmpty() ? boost::json::object{} : boost::json::parse(text.toStdString()).as_object();
}

} // namespace

// The open meeting page following the socket's meeting events: silent reloads, the user's own
// removal and muting by the host, the host's queue of join requests (beside the root's own
// review) and the answer to the user's own request.
class TestMeetingPageLive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void framesAndPayloads_data();
    void framesAndPayloads();
    void dispatch_data();
    void dispatch();
    void afterClosingNoFrameArrives();
    void ownRemoval_data();
    void ownRemoval();
    void removalWhereThePageCannotPop();
    void hostMuteLocksAndReleases();
    void becomingHostLiftsTheLocks();
    void requestsAreReviewedOneAtATime();
    void requestWhileAnAnswerIsSent();
    void requestNamesAndMissingIds();
    void reviewReplies_data();
    void reviewReplies();
    void memberIgnoresRequests();
    void rootLeavesTheHostsPageAlone();
    void answerToMyRequest_data();
    void answerToMyRequest();
    void approvalJoinsAfterAPause();
    void reviewDialogKeyboardAndNames();
    void grabs();
};

// The type is read from the frame itself, but an object under "data" becomes the whole payload:
// with "m0" outside and 7 inside, the id is "7", a number read as text. If "data" is anything
// else, the frame's own fields count. A frame that is not an object yields neither type nor id,
// and no error.
void TestMeetingPageLive::framesAndPayloads_data()
{
    QTest::addColumn<QString>("frame"); // JSON, any value
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("meetingId");
    QTest::newRow("top level") << R"({"type":"meeting_ended","meeting_id":"m1"})" << "meeting_ended" << "m1";
    QTest::newRow("under data") << R"({"type":"x","meeting_id":"m0","data":{"meeting_id":7}})" << "x" << "7";
    QTest::newRow("data not an object") << R"({"type":"x","meeting_id":"m1","data":"m2"})" << "x" << "m1";
    QTest::newRow("an array") << R"([{"type":"x","meeting_id":"m1"}])" << "" << "";
    QTest::newRow("a text") << R"("meeting_ended")" << "" << "";
    QTest::newRow("no type") << R"({"meeting_id":"m1"})" << "" << "m1";
}

void TestMeetingPageLive::framesAndPayloads()
{
    QFETCH(QString, frame);
    QFETCH(QString, type);
    QFETCH(QString, meetingId);
    const boost::json::value value = boost::json::parse(frame.toStdString());
    QCOMPARE(meeting_payload::_extractEventType(value), type);
    QCOMPARE(meeting_payload::Fields(meeting_payload::_extractPayload(value)).text("meeting_id"), meetingId);
}

// An event reloads the page when its payload names this meeting, whoever the event is about. An id
// under "data" hides the outer one, so m1 outside with m2 inside is another meeting. "reconnected"
// carries no id and reloads anyway, whereas a meeting event without an id is ignored.
void TestMeetingPageLive::dispatch_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<int>("loads");
    QTest::newRow("joined") << "meeting_member_joined" << R"({"meeting_id":"m1"})" << 1;
    QTest::newRow("left, under data") << "meeting_member_left" << R"({"data":{"meeting_id":"m1"}})" << 1;
    QTest::newRow("invite") << "meeting_invite" << R"({"meeting_id":"m1"})" << 1;
    QTest::newRow("ended") << "meeting_ended" << R"({"meeting_id":"m1"})" << 1;
    QTest::newRow("renamed") << "meeting_title_updated" << R"({"meeting_id":"m1","title":"x"})" << 1;
    QTest::newRow("someone else removed") << "meeting_member_kicked" << R"({"meeting_id":"m1","target_user_id":"u2"})" << 1;
    QTest::newRow("someone else muted") << "meeting_member_muted" << R"({"meeting_id":"m1","target_user_id":"u2"})" << 1;
    QTest::newRow("someone else hosts") << "meeting_host_changed" << R"({"meeting_id":"m1","target_user_id":"u2"})" << 1;
    QTest::newRow("reconnected") << "reconnected" << "" << 1;
    QTest::newRow("another meeting") << "meeting_member_joined" << R"({"meeting_id":"m2"})" << 0;
    QTest::newRow("another meeting under data") << "meeting_ended" << R"({"meeting_id":"m1","data":{"meeting_id":"m2"}})" << 0;
    QTest::newRow("no meeting") << "meeting_member_left" << "" << 0;
    QTest::newRow("my removal elsewhere") << "meeting_member_kicked" << R"({"meeting_id":"m2","target_user_id":"me"})" << 0;
    QTest::newRow("not a meeting event") << "friend_request" << R"({"meeting_id":"m1"})" << 0;
}

void TestMeetingPageLive::dispatch()
{
    QFETCH(QString, type);
    QFETCH(QString, fields);
    QFETCH(int, loads);
    LiveMeetingScreen s(kAsMember);
    QVERIFY(s.openLive());
    // Kept in a variable because the pointer from constData() is valid only as long as the array
    // lives.
    const QByteArray name = type.toLatin1();
    QVERIFY(s.frame(name.constData(), parsed(fields)));
    // The count starts after openLive(): rows that expect 0 hold although the page has just been
    // opened.
    QCOMPARE(s.requests(kDetailPath), loads);
    // Nothing else moved: the user stays in the room and in the session.
    QVERIFY(s.sdk.inRoom);
    QCOMPARE(s.sessions->state().meetingId, QStringLiteral("m1"));
    QVERIFY(s.dialogTexts().isEmpty());
}

// The frames still reach the socket, but no page may react to them. They are chosen to leave a
// trace if one did: a reload, the removal bar for "me", or a dialog, as the user was host here.
void TestMeetingPageLive::afterClosingNoFrameArrives()
{
    LiveMeetingScreen s(kAsHost);
    QVERIFY(s.openLive());
    s.model()->close();
    s.pass();
    QVERIFY(!s.model());
    for (const char *type : {"meeting_member_joined", "meeting_member_kicked", "meeting_join_request"})
        QVERIFY(s.event(type, {{"target_user_id", "me"}, {"request_user_id", "u3"}}));
    QVERIFY(s.frame("reconnected", {}));
    QVERIFY(s.screen.backend.expectNoRequest(kDetailPath));
    QVERIFY(s.dialogTexts().isEmpty());
    QVERIFY(!s.bars().contains(QStringLiteral("移出")));
}

// A removal that names nobody is taken as the user's own, unlike an answer to a join request,
// which is then ignored.
void TestMeetingPageLive::ownRemoval_data()
{
    QTest::addColumn<QString>("fields");
    QTest::newRow("named") << R"({"target_user_id":"me"})";
    QTest::newRow("by user_id") << R"({"user_id":"me"})";
    QTest::newRow("nobody named") << "";
    QTest::newRow("under data, nobody named") << R"({"data":{"meeting_id":"m1"}})";
}

void TestMeetingPageLive::ownRemoval()
{
    QFETCH(QString, fields);
    LiveMeetingScreen s(kAsMember);
    QVERIFY(s.openLive());
    QCOMPARE(s.router->pages().size(), 2);
    boost::json::object frame = parsed(fields);
    // In the nested row the outer id is a wrong one, so the removal takes effect only if the id
    // under "data" is read.
    frame["meeting_id"] = frame.contains("data") ? "m0" : "m1";
    // Delivered without event(), which lets clock time pass. Here the clock must stand still until
    // the two advances below, which place the pop at exactly 250 ms.
    QVERIFY(deliverFrame(*s.socket, s.screen.backend, "meeting_member_kicked", frame));
    s.screen.settle();
    // Session, room and wake lock are given up at once and the bar is shown; only the page itself
    // waits for the pause.
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(!s.awake->held);
    QCOMPARE(s.bars(), QStringLiteral("你已被主持人移出会议"));
    s.screen.clock.advance(249ms);
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 2);
    s.screen.clock.advance(1ms);
    s.screen.settle();
    QCOMPARE(s.router->pages().size(), 1);
    QVERIFY(s.belowStays());
    // Gone without a reload or a reconnection.
    s.pass(10s);
    QVERIFY(s.screen.backend.expectNoRequest(kDetailPath));
    QVERIFY(s.screen.backend.expectNoRequest(kTokenPath));
}

// With no page to return to, the removed user stays on the meeting page. It must then reload and
// show the user as not joined, without entering the room again. The page is loaded by its route
// instead of openLive(), so the test has to connect the socket itself.
void TestMeetingPageLive::removalWhereThePageCannotPop()
{
    LiveMeetingScreen s(kAsMember);
    s.socket->connect(QStringLiteral("token-1"));
    QVERIFY(s.screen.backend.waitForWebSockets(1));
    // The backend having accepted the socket does not mean the client has noticed yet, so its own
    // state is awaited too.
    QVERIFY(QTest::qWaitFor([&] { return s.socket->state() == WSConnectionState::Connected; }));
    // The meeting page is the only page: there is nothing to pop back to.
    QVERIFY(s.load(AppLocations::meeting(QStringLiteral("m1"), QStringLiteral("g1"), std::nullopt), kMeetingRootQml));
    s.showTop();
    QVERIFY(s.model());
    s.entered();
    s.pass();
    // Forgets the requests of the opening, so that the single detail request counted at the end is
    // the reload after the removal.
    s.screen.backend.clearRequests();
    // Set before the frame arrives: were the old answer still in place, the reload would show the
    // user as a joined member again.
    s.answer(Meeting{.people = {kAsMember.people[0], Person{.status = "kicked"}}});
    QVERIFY(deliverFrame(*s.socket, s.screen.backend, "meeting_member_kicked", {{"meeting_id", "m1"}, {"target_user_id", "me"}}));
    s.screen.settle();
    QVERIFY(!s.sdk.inRoom);
    QVERIFY(s.sessions->state().meetingId.isEmpty());
    QCOMPARE(s.bars(), QStringLiteral("你已被主持人移出会议"));
    s.pass();
    // It stays, and shows what the server says now.
    QCOMPARE(s.router->pages().size(), 1);
    QVERIFY(s.model());
    QCOMPARE(s.requests(kDetailPath), 1);
    QVERIFY(!s.model()->joined());
    QVERIFY(!s.sdk.inRoom);
}

void TestMeetingPageLive::hostMuteLocksAndReleases()
{
    LiveMeetingScreen s(kAsMember);
    QVERIFY(s.openLive());
    // The server's record follows each event, as the server would have it.
    s.answer(Meeting{.people = {kAsMember.people[0], Person{.mutedAudio = true, .mutedVideo = true}}});
    // The mute acts in three places: the page's own state, the banner and the SDK. The last SDK
    // call is compared, since entering the room may have made earlier ones.
    QVERIFY(s.event("meeting_member_muted", {{"target_user_id", "me"}, {"muted_audio", true}, {"muted_video", true}}));
    QVERIFY(s.model()->audioMuted());
    QVERIFY(s.model()->videoOff());
    QCOMPARE(s.model()->hostMuteBanner(), QStringLiteral("主持人已限制你的音视频"));
    QCOMPARE(s.sdk.callsTo(QStringLiteral("muteLocalAudio")).constLast(), QStringLiteral("muteLocalAudio(1)"));
    // Unmuting oneself is refused while locked.
    s.model()->toggleMuteAudio();
    s.screen.settle();
    QVERIFY(s.model()->audioMuted());

    // Released: unmuted and the camera on again at once.
    s.answer(kAsMember);
    QVERIFY(s.event("meeting_member_muted", {{"target_user_id", "me"}, {"muted_audio", false}, {"muted_video", false}}));
    QVERIFY(!s.model()->audioMuted());
    QVERIFY(!s.model()->videoOff());
    QVERIFY(s.model()->hostMuteBanner().isEmpty());
    QCOMPARE(s.sdk.callsTo(QStringLiteral("muteLocalAudio")).constLast(), QStringLiteral("muteLocalAudio(0)"));

    // Only the JSON true mutes.
    for (const boost::json::value &notTrue : {boost::json::value("true"), boost::json::value(1)}) {
        // The text "true" and the number 1 are both read as not muted. The user is unmuted at this
        // point, so a looser reading would show at once.
        QVERIFY(s.event("meeting_member_muted", {{"target_user_id", "me"}, {"muted_audio", notTrue}}));
        QVERIFY(!s.model()->audioMuted());
    }
    // Another user's mute leaves mine alone.
    QVERIFY(s.event("meeting_member_muted", {{"target_user_id", "u2"}, {"muted_audio", true}}));
    QVERIFY(!s.model()->audioMuted());
}

void TestMeetingPageLive::becomingHostLiftsTheLocks()
{
    // The record has the user muted before the page opens, so the lock comes from the first load
    // and not from an event.
    const Meeting locked{.people = {kAsMember.people[0], Person{.mutedAudio = true}}};
    LiveMeetingScreen s(locked);
    QVERIFY(s.openLive());
    QVERIFY(s.rtcRoomLocked());
    // The reload is held back: the event alone lifts the locks.
    s.screen.backend.setRoute("GET", kDetailPath, locked.reply().after(5s));
    QVERIFY(s.event("meeting_host_changed", {{"target_user_id", "me"}}));
    QVERIFY(!s.rtcRoomLocked());
    // The reload has been sent, but its answer is 5 s away and would still say muted. The lifted
    // lock can therefore come from nothing but the event.
    QCOMPARE(s.requests(kDetailPath), 1);
}

void TestMeetingPageLive::requestsAreReviewedOneAtATime()
{
    LiveMeetingScreen s(kAsHost);
    s.screen.backend.setRoute("POST", kReviewPath, FakeReply::envelope(0, "ok"));
    QVERIFY(s.openLive());
    for (const char *id : {"a", "b", "c"})
        QVERIFY(s.event("meeting_join_request", {{"request_user_id", id}, {"request_name", std::string("N-") + id}}));
    // Title and text of a dialog are joined by "|". Of the three requests the first is on screen,
    // so queued() counts the two behind it and not the one being asked about.
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|N-a 申请加入会议，是否同意？"});
    QCOMPARE(s.model()->joinReview()->queued(), 2);

    // One press sends the answer, shows the bar, reloads the detail and brings up the next
    // request. The body carries the id "a" and not the name shown in the dialog.
    QVERIFY(s.press("joinRequestApprove"));
    QCOMPARE(s.bodies(kReviewPath), QStringList{R"({"meeting_id":"m1","target_user_id":"a","approve":true})"});
    QCOMPARE(s.bars(), QStringLiteral("已同意入会申请"));
    QCOMPARE(s.requests(kDetailPath), 1);
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|N-b 申请加入会议，是否同意？"});

    // "稍后处理" drops the request for good.
    QVERIFY(s.press("joinRequestLater"));
    // Still the one post for "a": putting a request off tells the server nothing.
    QCOMPARE(s.requests(kReviewPath), 1);
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|N-c 申请加入会议，是否同意？"});

    QVERIFY(s.press("joinRequestReject"));
    QCOMPARE(s.bodies(kReviewPath).constLast(), QStringLiteral(R"({"meeting_id":"m1","target_user_id":"c","approve":false})"));
    QVERIFY(s.dialogTexts().isEmpty());
    QCOMPARE(s.model()->joinReview()->queued(), 0);
    // The bars wait their turn.
    s.pass(10s);
    QCOMPARE(s.bars(), QStringLiteral("已同意入会申请|已拒绝入会申请"));
    QCOMPARE(s.requests(kReviewPath), 2);
    QVERIFY(s.dialogTexts().isEmpty());
}

void TestMeetingPageLive::requestWhileAnAnswerIsSent()
{
    LiveMeetingScreen s(kAsHost);
    // The second's delay keeps the first answer on its way while the next request comes in. If the
    // returning reply closed whatever dialog is open, Ben's request would be lost.
    s.screen.backend.setRoute("POST", kReviewPath, FakeReply::envelope(0, "ok").after(1s));
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "a"}, {"request_name", "Ann"}}));
    QVERIFY(s.press("joinRequestApprove"));
    // The answer is on its way; a new request is asked about at once.
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "b"}, {"request_name", "Ben"}}));
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|Ben 申请加入会议，是否同意？"});
    // The first answer comes back: still one dialog, and it is Ben's.
    s.pass(1s);
    QCOMPARE(s.bars(), QStringLiteral("已同意入会申请"));
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|Ben 申请加入会议，是否同意？"});
    QVERIFY(s.press("joinRequestReject"));
    s.pass(10s);
    QCOMPARE(s.bodies(kReviewPath), (QStringList{R"({"meeting_id":"m1","target_user_id":"a","approve":true})",
                                                 R"({"meeting_id":"m1","target_user_id":"b","approve":false})"}));
    QVERIFY(s.dialogTexts().isEmpty());
}

void TestMeetingPageLive::requestNamesAndMissingIds()
{
    LiveMeetingScreen s(kAsHost);
    QVERIFY(s.openLive());
    // Without a user id there is nobody to answer for, so a missing or an empty one drops the
    // request even though it has a name.
    QVERIFY(s.event("meeting_join_request", {{"request_name", "无名"}}));
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", ""}, {"request_name", "空"}}));
    QVERIFY(s.dialogTexts().isEmpty());
    // A number is accepted as an id and read as text. The blank name is replaced by that id,
    // giving "42" in the dialog.
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", 42}, {"request_name", "  "}}));
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|42 申请加入会议，是否同意？"});
    // Dismissed beside the buttons: no answer, nothing sent.
    s.dialogs()->dismiss(s.dialogs()->state().constFirst().id);
    s.pass();
    QVERIFY(s.dialogTexts().isEmpty());
    QVERIFY(s.screen.backend.expectNoRequest(kReviewPath));
    // A name is plain text.
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u5"}, {"request_name", "<b>Eve</b>"}}));
    QVERIFY(s.screen.findText(QStringLiteral("<b>Eve</b> 申请加入会议，是否同意？")));
}

// A refusal without text gets the review's own fallback, not the one for joining. Texts about a
// full meeting are translated as on joining, and others are shown as the server sent them.
void TestMeetingPageLive::reviewReplies_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("silent failure") << " " << "处理申请失败";
    QTest::newRow("server text") << "申请已过期" << "申请已过期";
    QTest::newRow("full") << "meeting is full" << "会议人数已满";
}

void TestMeetingPageLive::reviewReplies()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    LiveMeetingScreen s(kAsHost);
    // Held in a variable for the constData() below. UTF-8 is needed because one row's message is
    // Chinese.
    const QByteArray text = message.toUtf8();
    s.screen.backend.setRoute("POST", kReviewPath, failure(text.constData()));
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u5"}, {"request_name", "Eve"}}));
    QVERIFY(s.press("joinRequestApprove"));
    QCOMPARE(s.requests(kReviewPath), 1);
    QCOMPARE(s.bars(), shown);
    // Not asked again; the page reloads as after a success.
    QVERIFY(s.dialogTexts().isEmpty());
    QCOMPARE(s.requests(kDetailPath), 1);
}

void TestMeetingPageLive::memberIgnoresRequests()
{
    LiveMeetingScreen s(kAsMember);
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u5"}, {"request_name", "Eve"}}));
    QVERIFY(s.dialogTexts().isEmpty());
    // For a member a join request does not even reload the page, though other events of this
    // meeting do.
    QCOMPARE(s.requests(kDetailPath), 0);
    // Made host: the request of before stays forgotten; a new one is reviewed.
    s.answer(Meeting{.people = {Person{.id = "h", .name = "Hu"}, Person{.role = "host"}}});
    // The record and the event agree: the answer set above already has the user as host, so the
    // reload cannot take the role back.
    QVERIFY(s.event("meeting_host_changed", {{"target_user_id", "me"}}));
    QVERIFY(s.model()->host());
    QVERIFY(s.dialogTexts().isEmpty());
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u6"}, {"request_name", "Fay"}}));
    QCOMPARE(s.dialogTexts(), QStringList{"入会申请|Fay 申请加入会议，是否同意？"});
}

// Two listeners hear the same socket, and a request must be asked about exactly once. The wording
// tells them apart: the root's dialog says 群会议, the page's 会议. Both roles are run, since the page
// takes requests over only while its user is the host.
void TestMeetingPageLive::rootLeavesTheHostsPageAlone()
{
    for (const bool asHost : {true, false}) {
        LiveMeetingScreen s(asHost ? kAsHost : kAsMember);
        GlobalEventHandlers root(s.screen.container, [] { return std::optional<QString>(); });
        root.setupMeetingJoinRequestHandler();
        QVERIFY(s.openLive());
        QVERIFY(s.event("meeting_join_request", {{"chat_id", "g1"}, {"request_user_id", "u5"}, {"request_name", "Eve"}}));
        // One dialog for one request: the page's for its host, else the root's.
        QCOMPARE(s.dialogTexts(), QStringList{asHost ? "入会申请|Eve 申请加入会议，是否同意？"
                                                     : "入会申请|Eve 申请加入群会议，是否同意？"});
        // Each dialog is dismissed before the next frame, so that the following comparison sees
        // one dialog and can tell which side opened it.
        s.dialogs()->dismiss(s.dialogs()->state().constFirst().id);
        s.pass();
        // Another meeting's request is the root's, whoever has this page open.
        QVERIFY(s.frame("meeting_join_request", {{"meeting_id", "m2"}, {"request_user_id", "u5"}, {"request_name", "Eve"}}));
        QCOMPARE(s.dialogTexts(), QStringList{"入会申请|Eve 申请加入群会议，是否同意？"});
        s.dialogs()->dismiss(s.dialogs()->state().constFirst().id);
        // The page closed: the root reviews this meeting's requests again.
        s.model()->close();
        s.pass();
        // The sessions object holds the id of the meeting under review by its page. It has to be
        // empty after closing, or requests for this meeting would be left to a page that is gone.
        QVERIFY(s.sessions->reviewingMeetingId().isEmpty());
        QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u6"}, {"request_name", "Fay"}}));
        QCOMPARE(s.dialogTexts(), QStringList{"入会申请|Fay 申请加入群会议，是否同意？"});
        // Disposed in each round, before the screen and its container go out of scope and the next
        // round builds new ones.
        root.dispose();
    }
}

// Approval takes the JSON true; the text "true" or a missing field counts as a refusal. A refusal
// shows its reason, trimmed, and a blank reason gives the standard text. The user may be named by
// target_user_id or request_user_id, and an answer naming someone else or nobody shows nothing.
void TestMeetingPageLive::answerToMyRequest_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("shown");
    QTest::newRow("rejected") << R"({"target_user_id":"me","approved":false})" << "主持人已拒绝你的入会申请";
    QTest::newRow("blank reason") << R"({"target_user_id":"me","reason":"  "})" << "主持人已拒绝你的入会申请";
    QTest::newRow("reason") << R"({"target_user_id":"me","approved":false,"reason":" 人已满 "})" << "人已满";
    QTest::newRow("approved as text") << R"({"target_user_id":"me","approved":"true"})" << "主持人已拒绝你的入会申请";
    QTest::newRow("by request id") << R"({"request_user_id":"me","approved":true})" << "主持人已同意，正在加入会议";
    QTest::newRow("someone else") << R"({"target_user_id":"u2","approved":true})" << "";
    QTest::newRow("nobody") << R"({"approved":true})" << "";
}

void TestMeetingPageLive::answerToMyRequest()
{
    QFETCH(QString, fields);
    QFETCH(QString, shown);
    LiveMeetingScreen s(kAsMember);
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request_reviewed", parsed(fields)));
    QCOMPARE(s.bars(), shown);
    // A refusal reloads the page just as an approval does. For an approval the reload comes after
    // a pause of 250 ms, which event() has already let pass.
    QCOMPARE(s.requests(kDetailPath), shown.isEmpty() ? 0 : 1);
}

// The user starts as invited, so opening the page enters no room. The approval is announced at
// once, but the reload, and with it the joining, waits 250 ms.
void TestMeetingPageLive::approvalJoinsAfterAPause()
{
    const Meeting waiting{.people = {kAsMember.people[0], Person{.status = "invited"}}};
    LiveMeetingScreen s(waiting);
    QVERIFY(s.openLive());
    QCOMPARE(s.sdk.roomsEntered, 0);
    s.answer(kAsMember);
    QVERIFY(deliverFrame(*s.socket, s.screen.backend, "meeting_join_request_reviewed",
                         {{"data", {{"meeting_id", "m1"}, {"target_user_id", "me"}, {"approved", true}}}}));
    s.screen.settle();
    QCOMPARE(s.bars(), QStringLiteral("主持人已同意，正在加入会议"));
    s.screen.clock.advance(249ms);
    s.screen.settle();
    QCOMPARE(s.requests(kDetailPath), 0);
    s.screen.clock.advance(1ms);
    s.screen.settle();
    QCOMPARE(s.requests(kDetailPath), 1);
    // The single reload finds the user joined, which leads to one token request and one entry into
    // the room. Counting each guards against joining twice.
    QVERIFY(s.model()->joined());
    QCOMPARE(s.requests(kTokenPath), 1);
    QCOMPARE(s.sdk.roomsEntered, 1);
}

void TestMeetingPageLive::reviewDialogKeyboardAndNames()
{
    LiveMeetingScreen s(kAsHost);
    s.screen.backend.setRoute("POST", kReviewPath, FakeReply::envelope(0, "ok"));
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request", {{"request_user_id", "u5"}, {"request_name", "Eve"}}));
    // "同意" has the focus when the dialog opens.
    QVERIFY(s.screen.find(QStringLiteral("joinRequestApprove"))->hasActiveFocus());
    QVERIFY2(s.screen.unnamedFocusables().isEmpty(), qPrintable(s.screen.unnamedFocusables().join(u' ')));
    // The order is collected starting from one of the dialog's buttons, and all three must be
    // reachable by Tab.
    const QStringList order = s.screen.tabOrder(s.screen.find(QStringLiteral("joinRequestLater")));
    for (const char *name : {"joinRequestLater", "joinRequestReject", "joinRequestApprove"})
        QVERIFY2(order.contains(QString::fromLatin1(name)), qPrintable(order.join(u' ')));
    // Enter on "同意" approves.
    s.screen.find(QStringLiteral("joinRequestApprove"))->forceActiveFocus(Qt::TabFocusReason);
    // The focus was set anew just before, so the key press does not depend on where the walk
    // through the tab order left it.
    s.screen.key(Qt::Key_Return);
    s.pass();
    QCOMPARE(s.bodies(kReviewPath), QStringList{R"({"meeting_id":"m1","target_user_id":"u5","approve":true})"});
}

// Takes pictures in both themes and compares nothing itself. The overlong name shows how the
// dialog copes with long text, and the pointer is moved away so that no hover effect gets into the
// picture.
void TestMeetingPageLive::grabs()
{
    LiveMeetingScreen s(kAsHost, QSize(900, 900));
    QVERIFY(s.openLive());
    QVERIFY(s.event("meeting_join_request",
                    {{"request_user_id", "u5"}, {"request_name", "一位名字非常非常长的申请人（来自合作伙伴公司市场部）"}}));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("meeting_join_request_review"));
}

// Unlike the layout test, this one shows real pages with focus and keys, so it needs a full GUI
// application.
QTEST_MAIN(TestMeetingPageLive)
#include "tst_meeting_page_live.moc"
