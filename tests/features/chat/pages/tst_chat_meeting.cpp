/*
 * Drives ChatMeeting through ChatMeetingFixture, which stands in for the backend, the socket, the
 * clock, the frame scheduler, the router and the snack bars. A test scripts the server's answers
 * first, since showing a group conversation already sends the first load, and then takes the
 * meeting from shownMeeting(). It triggers work by a direct call or a pushed frame, lets the
 * replies settle, and only then compares banner, prompt, location or recorded requests. Delayed
 * replies arrive when a test advances the fixture's clock, and prompts appear when it draws a
 * frame.
 */
#include <QtTest>

#include <boost/json.hpp>

#include "features/chat/pages/chat_meeting_fixture.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Fixture = ChatMeetingFixture;

// Where accepting an invitation to m1 must lead: the meeting id is a path segment, while the
// chat's id and name travel in the query.
const QString kMeetingRoute = QStringLiteral("/meeting/m1?chat_id=c1&name=Chat");

// Boost.JSON throws on malformed text, and as_object() throws when the top level is not an object,
// so a broken literal in a row fails the test at once instead of looking like an ignored frame.
boost::json::object parsedObject(const QString &json)
{
    return boost::json::parse(json.toStdString()).as_object();
}

} // namespace

// The group conversation's meeting: the banner over the server's answer, loads that never
// overlap, the socket's meeting frames, the invitation prompt after the next frame, and the
// start from the type through the invitees to the meeting screen.
class TestChatMeeting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compactTitle_data();
    void compactTitle();
    void loadsInGroupsOnly_data();
    void loadsInGroupsOnly();
    void aLoadUnderWayDropsTriggers();
    void bannerFollowsTheServer_data();
    void bannerFollowsTheServer();
    void enterOpensTheBannersMeeting();
    void framesReloadOrAreIgnored_data();
    void framesReloadOrAreIgnored();
    void endedFrameHidesTheBannerAfterTheReload();
    void invitationWaitsForTheNextFrame();
    void invitationTexts_data();
    void invitationTexts();
    void eachInvitationPromptsOnce();
    void startFlow_data();
    void startFlow();
    void creationOutcome_data();
    void creationOutcome();
    void theServerCreatesTheMeeting();
    void aGonePageEndsTheStart_data();
    void aGonePageEndsTheStart();
};

// The maximum limits the kept text, not the result: the dots are added on top, so a cut title at
// 16 is 19 units long.
void TestChatMeeting::compactTitle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("trimmed") << "  周会  " << 16 << "周会";
    QTest::newRow("blank") << "   " << 16 << "";
    // The limit is inclusive: exactly 16 stays whole and gets no dots.
    QTest::newRow("exactly 16") << "一二三四五六七八九十一二三四五六" << 16 << "一二三四五六七八九十一二三四五六";
    QTest::newRow("20 in the banner") << "一二三四五六七八九十一二三四五六七八九十" << 16 << "一二三四五六七八九十一二三四五六...";
    // The invitation prompt allows 18 where the banner allows 16, so the same title loses two
    // characters there instead of four.
    QTest::newRow("20 in the prompt") << "一二三四五六七八九十一二三四五六七八九十" << 18
                                      << "一二三四五六七八九十一二三四五六七八...";
    // The raw text is 20 long, but the spaces go first and the remaining 16 fit. Measuring before
    // the trim would cut it.
    QTest::newRow("counted after the trim") << "  abcdefghijklmnop  " << 16 << "abcdefghijklmnop";
    // UTF-16 code units: an emoji counts two.
    QTest::newRow("code units") << QString::fromUtf8("😀😀😀😀😀😀😀😀😀") << 16 << QString::fromUtf8("😀😀😀😀😀😀😀😀...");
}

void TestChatMeeting::compactTitle()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(QString, expected);
    QCOMPARE(ChatMeeting::_compactMeetingTitle(text, maximum), expected);
}

void TestChatMeeting::loadsInGroupsOnly_data()
{
    QTest::addColumn<ChatType>("type");
    QTest::newRow("group") << ChatType::Group;
    QTest::newRow("private") << ChatType::Private;
    QTest::newRow("channel") << ChatType::Channel;
}

// Showing a group conversation loads by itself, without any further trigger. The other chat types
// must not load even when asked to directly.
void TestChatMeeting::loadsInGroupsOnly()
{
    QFETCH(ChatType, type);
    Fixture f;
    // A running meeting is scripted for every type, so a request that did go out in a private chat
    // or channel would also raise the banner.
    f.answerActive(Fixture::running("m1", "周会", "Ada"));
    ChatMeeting &meeting = f.shownMeeting(type);
    if (type != ChatType::Group) {
        // Calls the load itself, because a check made only when the page is shown would miss
        // triggers that come later.
        meeting._loadActiveMeeting();
        QVERIFY(f.api.backend.expectNoRequest(kActiveMeetingPath));
        QVERIFY(!meeting.bannerShown());
        return;
    }
    // One load has happened although this test has not called for one: it came with showing the
    // group.
    QCOMPARE(f.activeLoads(), 1);
    QCOMPARE(f.api.backend.requestsTo(kActiveMeetingPath).first().queryValue(QStringLiteral("chat_id")),
             QStringLiteral("c1"));
    QVERIFY(meeting.bannerShown());
    QVERIFY(!meeting.isLoadingActiveMeeting());
}

void TestChatMeeting::aLoadUnderWayDropsTriggers()
{
    Fixture f;
    // The reply is held back for two seconds of the fixture's clock, which keeps the first load
    // open while the other triggers arrive.
    f.answerActive(Fixture::running("m1", "周会", "Ada").after(2s));
    ChatMeeting &meeting = f.shownMeeting();
    // The request must have reached the backend before the triggers below; otherwise they might be
    // tested against a load that has not begun.
    QVERIFY(f.api.backend.waitForRequests(kActiveMeetingPath));
    QVERIFY(meeting.isLoadingActiveMeeting());
    meeting._loadActiveMeeting();
    // A second kind of trigger, through the socket. It must be dropped by the same rule as the
    // direct call above.
    QVERIFY(f.push(Fixture::frame("meeting_started", {{"chat_id", "c1"}})));
    // Halfway through the delay there is still just one request, although two more triggers have
    // come in.
    f.api.clock.advance(1s);
    QCOMPARE(f.activeLoads(), 1);
    f.api.clock.advance(1s);
    f.settleReplies();
    QVERIFY(!meeting.isLoadingActiveMeeting());
    QVERIFY(meeting.bannerShown());
    // Dropped, not queued: nothing follows by itself; the next trigger loads again.
    f.later();
    f.settleReplies();
    QCOMPARE(f.activeLoads(), 1);
    // Shows that the loading flag was cleared with the reply; if it stayed set, this trigger would
    // be dropped too and the count would remain 1.
    f.reload([&] { meeting._loadActiveMeeting(); });
    QCOMPARE(f.activeLoads(), 2);
}

void TestChatMeeting::bannerFollowsTheServer_data()
{
    QTest::addColumn<QString>("reply"); // the whole reply body
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("running") << R"({"code":0,"data":{"has_active":true,"meeting_id":"m2","title":" 周会 ","host_name":"Ada"}})"
                             << true << "周会" << "主持人：Ada";
    // The text "1" counts as true for has_active. A title and a host made only of spaces count as
    // missing, so both lines show their fallback texts.
    QTest::newRow("blank title, blank host")
        << R"({"code":0,"data":{"has_active":"1","meeting_id":"m2","title":"  ","host_name":" "}})" << true
        << "群会议进行中" << "点击可直接进入";
    QTest::newRow("20-character title")
        << R"({"code":0,"data":{"has_active":true,"meeting_id":"m2","title":"一二三四五六七八九十一二三四五六七八九十"}})"
        << true << "一二三四五六七八九十一二三四五六..." << "点击可直接进入";
    // From here on the rows must clear a banner that is already showing, with both of its texts
    // empty.
    QTest::newRow("none running") << R"({"code":0,"data":{"has_active":false}})" << false << "" << "";
    QTest::newRow("no data") << R"({"code":0,"message":"ok"})" << false << "" << "";
    // A refusal is handled like no meeting: the old banner goes away rather than staying on
    // outdated data.
    QTest::newRow("refused") << R"({"code":403,"message":"不是群成员"})" << false << "" << "";
    // A value of another kind is taken as its text; only data that is not an object is unreadable.
    QTest::newRow("a number for the title") << R"({"code":0,"data":{"has_active":true,"title":7}})" << true << "7"
                                            << "点击可直接进入";
    // The list holds an object that says a meeting is running, but a list is not accepted in place
    // of the object, so nothing is read from it.
    QTest::newRow("unreadable data") << R"({"code":0,"data":[{"has_active":true}]})" << false << "" << "";
}

// Every row starts with a banner for an older meeting and then loads the row's reply. A row that
// expects nothing therefore proves that the old banner was removed, not merely that none was
// shown.
void TestChatMeeting::bannerFollowsTheServer()
{
    QFETCH(QString, reply);
    QFETCH(bool, shown);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    Fixture f;
    f.answerActive(Fixture::running("m1", "旧会议", "Ada"));
    ChatMeeting &meeting = f.shownMeeting();
    QVERIFY(meeting.bannerShown());
    // Created after the first load, so the single change expected at the end belongs to the second
    // load alone.
    QSignalSpy changes(&meeting, &ChatMeeting::activeMeetingChanged);
    f.answerActive(FakeReply::jsonText(reply.toStdString()));
    f.reload([&] { meeting._loadActiveMeeting(); });
    QCOMPARE(meeting.bannerShown(), shown);
    QCOMPARE(meeting.bannerTitle(), title);
    QCOMPARE(meeting.bannerSubtitle(), subtitle);
    // One reload means one signal, whether the banner was replaced or removed. Title and subtitle
    // must therefore change together and not announce themselves separately.
    QCOMPARE(changes.size(), 1);
}

void TestChatMeeting::enterOpensTheBannersMeeting()
{
    Fixture f;
    QVERIFY(f.settle([&] { return f.location() == QStringLiteral("/home"); }));
    // The id holds a space and a slash on purpose. They must arrive as %20 and %2F, because a bare
    // slash would split the id into two path segments and lead to a different route.
    f.answerActive(Fixture::running("m 1/x", "周会", "Ada"));
    ChatMeeting &meeting = f.shownMeeting();
    meeting.enterActiveMeeting();
    f.settleReplies();
    // The id stays one segment.
    QCOMPARE(f.location(), QStringLiteral("/meeting/m%201%2Fx?chat_id=c1&name=Chat"));
}

// The rows settle two questions: which frame types count, and which chat id is believed. A frame
// that names no chat is taken to mean this one.
void TestChatMeeting::framesReloadOrAreIgnored_data()
{
    QTest::addColumn<ChatType>("type");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("reloads");
    const ChatType group = ChatType::Group;
    QTest::newRow("started here") << group << R"({"type":"meeting_started","chat_id":"c1"})" << true;
    QTest::newRow("ended here") << group << R"({"type":"meeting_ended","chat_id":"c1"})" << true;
    QTest::newRow("title updated here") << group << R"({"type":"meeting_title_updated","chat_id":"c1"})" << true;
    QTest::newRow("invite here") << group << R"({"type":"meeting_invite","chat_id":"c1","meeting_id":"m1"})" << true;
    QTest::newRow("no chat named") << group << R"({"type":"meeting_started"})" << true;
    // An empty id is treated like a missing one, not like the id of another chat.
    QTest::newRow("an empty chat id") << group << R"({"type":"meeting_started","chat_id":""})" << true;
    QTest::newRow("under data") << group << R"({"type":"meeting_started","data":{"chat_id":"c1"}})" << true;
    QTest::newRow("another chat") << group << R"({"type":"meeting_started","chat_id":"c2"})" << false;
    // When data is an object its chat_id is used before the one at the top level, so c2 wins
    // although the outer id would fit.
    QTest::newRow("another chat under data")
        << group << R"({"type":"meeting_started","chat_id":"c1","data":{"chat_id":"c2"}})" << false;
    // Here data is a plain string, so the top level is read and names c2. The matching text inside
    // data must not be taken for an id.
    QTest::newRow("data not an object: the top level")
        << group << R"({"type":"meeting_started","chat_id":"c2","data":"c1"})" << false;
    // A number must not pass for a missing id, since a missing one would reload. Read as text it
    // is 12, which is not c1.
    QTest::newRow("a number for the chat") << group << R"({"type":"meeting_started","chat_id":12})" << false;
    QTest::newRow("not a meeting frame") << group << R"({"type":"typing","chat_id":"c1"})" << false;
    // The frame names this very chat, so it is the chat type alone that stops it.
    QTest::newRow("in a private chat") << ChatType::Private << R"({"type":"meeting_started","chat_id":"c1"})" << false;
    QTest::newRow("in a channel") << ChatType::Channel << R"({"type":"meeting_started","chat_id":"c1"})" << false;
}

void TestChatMeeting::framesReloadOrAreIgnored()
{
    QFETCH(ChatType, type);
    QFETCH(QString, frame);
    QFETCH(bool, reloads);
    Fixture f;
    ChatMeeting &meeting = f.shownMeeting(type);
    // A group has already loaded when it was shown, the other types have not. Counting from here
    // lets one check serve both.
    const int before = f.activeLoads();
    f.later();
    meeting._handleMeetingWsChanged(parsedObject(frame));
    if (reloads) {
        QVERIFY(f.api.backend.waitForRequests(kActiveMeetingPath, before + 1));
        f.settleReplies();
        // Waiting for one more request does not rule out a second; the exact count after settling
        // does.
        QCOMPARE(f.activeLoads(), before + 1);
    } else {
        // Settles before counting, so that a request set off by the frame has the time to be
        // recorded.
        f.settleReplies();
        QCOMPARE(f.activeLoads(), before);
    }
}

// The frame only sets off a load and does not hide anything itself. The banner keeps following the
// server's answer, which comes one second later here.
void TestChatMeeting::endedFrameHidesTheBannerAfterTheReload()
{
    Fixture f;
    f.answerActive(Fixture::running("m1", "周会", "Ada"));
    ChatMeeting &meeting = f.shownMeeting();
    QVERIFY(meeting.bannerShown());
    // Replaces the answer for the next load. The running meeting from the first load is already on
    // the page.
    f.answerActive(FakeReply::envelope(0, "ok", boost::json::object{{"has_active", false}}).after(1s));
    f.later();
    // Through the socket, as the server sends it.
    QVERIFY(f.push(Fixture::frame("meeting_ended", {{"chat_id", "c1"}, {"meeting_id", "m1"}})));
    // The first request came with showing the page, the second comes from the frame.
    QVERIFY(f.api.backend.waitForRequests(kActiveMeetingPath, 2));
    QVERIFY(meeting.bannerShown()); // until the server says so
    f.api.clock.advance(1s);
    f.settleReplies();
    QVERIFY(!meeting.bannerShown());
}

void TestChatMeeting::invitationWaitsForTheNextFrame()
{
    Fixture f;
    QVERIFY(f.settle([&] { return f.location() == QStringLiteral("/home"); }));
    ChatMeeting &meeting = f.shownMeeting();
    // The spy starts before the frame is pushed, so the later count of 1 covers the whole way from
    // socket to prompt.
    QSignalSpy prompts(&meeting, &ChatMeeting::invitePromptChanged);
    f.later();
    QVERIFY(f.push(Fixture::frame("meeting_invite", {{"chat_id", "c1"},
                                                     {"meeting_id", "m1"},
                                                     {"inviter_id", "u-bob"},
                                                     {"inviter_name", "Bob"},
                                                     {"title", "周会"}})));
    // The network has gone quiet and there is still no prompt, which shows that it waits for a
    // frame and not for a reply.
    f.settleReplies();
    QVERIFY(!meeting.hasInvitePrompt());
    // Exactly one callback is queued for the coming frame, namely the prompt.
    QCOMPARE(f.frames->waitingCount(), 1);
    // A hidden window draws no frame: the prompt comes anyway, a moment later.
    QVERIFY(f.frames->lastLimit() == ChatMeeting::kPromptFrameLimit);
    QCOMPARE(f.frames->drawFrame(), 1);
    QVERIFY(meeting.hasInvitePrompt());
    QCOMPARE(prompts.size(), 1);
    // The frame has no meeting_type, and the text calls it a video meeting.
    QCOMPARE(meeting.invitePromptText(), QStringLiteral("Bob 邀请你加入视频群会议"));
    QCOMPARE(meeting.invitePromptMeetingLine(), QStringLiteral("会议：周会"));

    // Accepting does two things: it takes the prompt away and opens the meeting named in the
    // invitation.
    meeting.answerInvitePrompt(true);
    f.settleReplies();
    QVERIFY(!meeting.hasInvitePrompt());
    QCOMPARE(f.location(), kMeetingRoute);
}

void TestChatMeeting::invitationTexts_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line");
    QTest::newRow("voice")
        << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob","meeting_type":"voice","title":"周会"})"
        << "Bob 邀请你加入语音群会议" << "会议：周会";
    // No title at all brings in the chat's own name, here Chat. The empty and blank titles further
    // down are different: they drop the line altogether.
    QTest::newRow("no kind: video") << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob"})"
                                    << "Bob 邀请你加入视频群会议" << "会议：Chat";
    // Only "voice" gives the voice wording. Any other value, even one that sounds related, falls
    // back to video like a missing one.
    QTest::newRow("another kind: video")
        << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob","meeting_type":"audio","title":"周会"})"
        << "Bob 邀请你加入视频群会议" << "会议：周会";
    QTest::newRow("an empty title: no line")
        << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob","title":""})"
        << "Bob 邀请你加入视频群会议" << "";
    QTest::newRow("a blank title: no line")
        << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob","title":"   "})"
        << "Bob 邀请你加入视频群会议" << "";
    // The first 18 of 20 characters are kept and the dots follow; the label in front is not
    // counted.
    QTest::newRow("a 20-character title")
        << R"({"type":"meeting_invite","meeting_id":"m1","inviter_name":"Bob","title":"一二三四五六七八九十一二三四五六七八九十"})"
        << "Bob 邀请你加入视频群会议" << "会议：一二三四五六七八九十一二三四五六七八...";
    // Without an inviter name the sentence still needs a subject, so the general word for a group
    // member is used.
    QTest::newRow("no inviter name") << R"({"type":"meeting_invite","meeting_id":"m1","title":"周会"})"
                                     << "群成员 邀请你加入视频群会议" << "会议：周会";
    QTest::newRow("under data")
        << R"({"type":"meeting_invite","data":{"chat_id":"c1","meeting_id":"m1","inviter_name":"Bob","meeting_type":"voice","title":"周会"}})"
        << "Bob 邀请你加入语音群会议" << "会议：周会";
}

// Most of these frames name no chat, which counts as this conversation. Had they been ignored,
// there would be no prompt to read after the frame is drawn.
void TestChatMeeting::invitationTexts()
{
    QFETCH(QString, frame);
    QFETCH(QString, text);
    QFETCH(QString, line);
    Fixture f;
    ChatMeeting &meeting = f.shownMeeting();
    f.later();
    meeting._handleMeetingWsChanged(parsedObject(frame));
    // The prompt is queued for the next frame, so its texts can be read only after this.
    QCOMPARE(f.frames->drawFrame(), 1);
    QCOMPARE(meeting.invitePrompts().size(), 1);
    QCOMPARE(meeting.invitePromptText(), text);
    QCOMPARE(meeting.invitePromptMeetingLine(), line);
    QCOMPARE(meeting.invitePrompts().first().meetingId, QStringLiteral("m1"));
    // An invitation also reloads the active meeting; its reply is let in before the fixture goes
    // away.
    f.settleReplies();
}

void TestChatMeeting::eachInvitationPromptsOnce()
{
    Fixture f;
    QVERIFY(f.settle([&] { return f.location() == QStringLiteral("/home"); }));
    ChatMeeting &meeting = f.shownMeeting();
    // Hands the fields straight to the invitation handler and draws a frame each time, so a prompt
    // that was queued by one call is showing before the next call is made.
    const auto invite = [&](const char *meetingId, const char *inviterId, const char *name) {
        meeting._handleMeetingInviteEvent(
            {{"meeting_id", meetingId}, {"inviter_id", inviterId}, {"inviter_name", name}, {"title", "周会"}});
        f.frames->drawFrame();
    };
    invite("m1", "u-bob", "Bob");
    invite("m1", "u-bob", "Bob");     // again: once is enough
    invite("m1", "u-carol", "Carol"); // another inviter: asked again
    invite("", "u-dan", "Dan");       // no meeting: nothing
    // Four calls give two prompts: the repeat from the same inviter and the one without a meeting
    // id add nothing.
    QCOMPARE(meeting.invitePrompts().size(), 2);
    // An invitation is remembered as meeting id and inviter id joined by a colon. The key needs
    // both parts: with the meeting alone, Carol's invitation to m1 would be swallowed by Bob's.
    QCOMPARE(meeting.seenMeetingInvites(), QSet<QString>({"m1:u-bob", "m1:u-carol"}));
    // Prompts are answered in the order they came, so Bob's shows first and Carol's waits behind
    // it.
    QCOMPARE(meeting.invitePromptText(), QStringLiteral("Bob 邀请你加入视频群会议"));
    // "稍后": nothing opens, the next one shows.
    meeting.answerInvitePrompt(false);
    f.settleReplies();
    QCOMPARE(f.location(), QStringLiteral("/home"));
    QCOMPARE(meeting.invitePromptText(), QStringLiteral("Carol 邀请你加入视频群会议"));
    meeting.answerInvitePrompt(true);
    f.settleReplies();
    // Both prompts are for m1, so the place reached proves that the acceptance counts, while the
    // declined one before it left the user at home.
    QCOMPARE(f.location(), kMeetingRoute);
    QVERIFY(!meeting.hasInvitePrompt());
}

// Each row scripts the three places where a start can end or go on: the type sheet, the members
// reply and the picker. The picker column is a list of steps divided by spaces.
void TestChatMeeting::startFlow_data()
{
    QTest::addColumn<QString>("members"); // the members reply body
    QTest::addColumn<int>("type");        // the sheet's answer
    QTest::addColumn<QString>("picker");  // what the user does in the picker; "" when none shows
    QTest::addColumn<bool>("creates");
    QTest::addColumn<QStringList>("invitees");
    QTest::addColumn<QString>("bar");

    // Four entries, of which two can be picked: u-alice is the user and one entry has an empty id.
    // QStringLiteral joins the two raw strings into one JSON text.
    const QString four = QStringLiteral(
        R"({"code":0,"data":[{"user_id":"u-bob","nickname":"Bob"},{"user_id":"u-alice","nickname":"小明"},)"
        R"({"user_id":"","nickname":"nobody"},{"user_id":"u-carol","nickname":"Carol"}]})");
    const int voice = int(MeetingType::Voice);
    const int video = int(MeetingType::Video);
    // -1 is a sheet closed without a choice. Nothing may follow, not even the request for the
    // members.
    QTest::newRow("sheet closed") << four << -1 << "" << false << QStringList() << "";
    // Carol is picked before Bob although Bob comes first in the reply, so the invitees must keep
    // the order of picking.
    QTest::newRow("picked in order") << four << video << "u-carol u-bob confirm" << true
                                     << QStringList({"u-carol", "u-bob"}) << "";
    // Skipping still creates the meeting but throws away the selection: Bob was toggled and is not
    // invited. Cancelling and closing, in the next two rows, create nothing.
    QTest::newRow("跳过") << four << voice << "u-bob skip" << true << QStringList() << "";
    QTest::newRow("取消") << four << voice << "u-bob cancel" << false << QStringList() << "";
    QTest::newRow("closed picker") << four << voice << "u-bob dismiss" << false << QStringList() << "";
    // With nobody left to choose from there is no picker, and the meeting is created straight away
    // without invitees.
    QTest::newRow("the only member") << R"({"code":0,"data":[{"user_id":"u-alice","nickname":"小明"}]})" << voice
                                     << "" << true << QStringList() << "";
    // A refused member list does not stop the start: no picker, no message, no invitees, but a
    // meeting. The next row cannot be parsed at all, and that ends the start with a message.
    QTest::newRow("members refused") << R"({"code":403,"message":"无权限"})" << video << "" << true << QStringList()
                                     << "";
    QTest::newRow("members unreadable") << R"({"code":0,"data":[)" << video << "" << false << QStringList()
                                        << "加载群成员失败";
}

void TestChatMeeting::startFlow()
{
    QFETCH(QString, members);
    QFETCH(int, type);
    QFETCH(QString, picker);
    QFETCH(bool, creates);
    QFETCH(QStringList, invitees);
    QFETCH(QString, bar);
    Fixture f;
    f.answerMembers(FakeReply::jsonText(members.toStdString()));
    ChatMeeting &meeting = f.shownMeeting();
    QSignalSpy sheets(&meeting, &ChatMeeting::startOptionsRequested);
    QSignalSpy pickers(&meeting, &ChatMeeting::invitePickerRequested);
    // The start keeps running while it waits for the user. The returned handle gets its value only
    // when the whole flow has ended, which the has_value() checks rely on.
    const auto flow = started(meeting._showMeetingStartOptionsCompact());
    QCOMPARE(sheets.size(), 1);
    // A second start while the sheet is open does nothing.
    meeting.showMeetingStartOptions();
    QCOMPARE(sheets.size(), 1);
    meeting.chooseMeetingType(type);
    if (type < 0) {
        // A closed sheet ends the flow within the call, without any reply to wait for.
        QVERIFY(flow->has_value());
        QVERIFY(f.api.backend.expectNoRequest(chatPath("c1", "members")));
    } else {
        QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "members")));
        f.settleReplies();
    }
    // Rows with an empty picker column must not have asked for one, so a picker shown needlessly
    // fails here.
    QCOMPARE(pickers.size(), picker.isEmpty() ? 0 : 1);
    if (!picker.isEmpty()) {
        MemberPickerViewModel *shown = meeting.picker();
        QVERIFY(shown);
        QCOMPARE(shown->availableText(), QStringLiteral("可选 2 人")); // not the user, not the one without id
        QCOMPARE(shown->confirmText(), QStringLiteral("发起"));
        QCOMPARE(shown->title(), QStringLiteral("邀请群成员"));
        for (const QString &step : picker.split(u' ')) {
            // Steps that begin with u- toggle a member. The others are called by name through Qt's
            // meta-object, and invokeMethod returns false for an unknown name, so a misspelled
            // step fails the row.
            if (step.startsWith(QLatin1String("u-")))
                shown->toggle(step);
            else
                QVERIFY(QMetaObject::invokeMethod(shown, qPrintable(step)));
        }
        f.settleReplies();
    }
    QVERIFY(flow->has_value());
    // The handle alone says only that the flow ended. Whether it ended with a meeting shows in
    // what the scripted service recorded, and never more than one creation is allowed.
    QCOMPARE(f.meetings->creations.size(), creates ? 1 : 0);
    if (creates) {
        const ScriptedMeetingService::Creation &creation = f.meetings->creations.first();
        QCOMPARE(creation.chatId, QStringLiteral("c1"));
        QCOMPARE(creation.invitees, invitees);
        QCOMPARE(int(creation.type), type);
        // The user is not asked for a title; the chat's name is used.
        QCOMPARE(creation.title, QStringLiteral("Chat"));
    }
    QCOMPARE(f.lastBar(), bar);
    // A failure to load members is shown at the bottom edge, unlike a failed creation, which uses
    // the floating form.
    if (!bar.isEmpty())
        QVERIFY(f.bars->state().last().form == SnackBarForm::bottomEdge);
}

void TestChatMeeting::creationOutcome_data()
{
    QTest::addColumn<qint64>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("withData");
    QTest::addColumn<QString>("bar");
    QTest::newRow("created") << qint64(0) << "ok" << true << "";
    // The server's own reason is shown word for word. An empty one is replaced by the general text
    // in the next row.
    QTest::newRow("refused with a reason") << qint64(409) << "会议进行中" << false << "会议进行中";
    QTest::newRow("refused without one") << qint64(500) << "" << false << "发起会议失败";
    // Code 0 alone is not enough: without a meeting in the reply there is nothing to open, so this
    // counts as a failure too.
    QTest::newRow("success without data") << qint64(0) << "" << false << "发起会议失败";
}

void TestChatMeeting::creationOutcome()
{
    QFETCH(qint64, code);
    QFETCH(QString, message);
    QFETCH(bool, withData);
    QFETCH(QString, bar);
    Fixture f;
    QVERIFY(f.settle([&] { return f.location() == QStringLiteral("/home"); }));
    ChatMeeting &meeting = f.shownMeeting();
    f.meetings->reply = ApiResponse<MeetingCreateResult>(
        code, message,
        withData ? std::optional<MeetingCreateResult>(createdMeeting("m9", "周会")) : std::nullopt);
    // Starts at the last step, past sheet and picker, and runs it to its end before anything is
    // compared.
    finished(meeting._startMeeting(MeetingType::Voice, {QStringLiteral("u-bob")}));
    f.settleReplies();
    QCOMPARE(f.lastBar(), bar);
    if (!bar.isEmpty()) {
        QVERIFY(f.bars->state().last().form == SnackBarForm::floating);
        // After a failure the page is as before: no banner for a meeting that does not exist, and
        // the user is still at home.
        QVERIFY(!meeting.bannerShown());
        QCOMPARE(f.location(), QStringLiteral("/home"));
        return;
    }
    // The banner at once, hosted by the user, and the meeting on top.
    QVERIFY(meeting.bannerShown());
    QCOMPARE(meeting.activeMeeting()->meetingId, QStringLiteral("m9"));
    QCOMPARE(meeting.bannerTitle(), QStringLiteral("周会"));
    // The host's name is the user's own, since whoever starts the meeting hosts it.
    QCOMPARE(meeting.bannerSubtitle(), QStringLiteral("主持人：小明"));
    QCOMPARE(f.location(), QStringLiteral("/meeting/m9?chat_id=c1&name=Chat"));
}

// Goes the whole way from the type sheet to the HTTP request. The other start tests read their
// result from the scripted service, while here the reply and the sent body pass through the fake
// backend.
void TestChatMeeting::theServerCreatesTheMeeting()
{
    Fixture f(false);
    const QString createPath = QStringLiteral("/api/v1/meeting/create");
    f.api.backend.setRoute("POST", createPath,
                           FakeReply::envelope(0, "ok",
                                               boost::json::object{{"meeting_id", "m9"},
                                                                   {"chat_id", "c1"},
                                                                   {"channel_name", "ch-9"},
                                                                   {"meeting_type", "video"},
                                                                   {"title", "周会"}}));
    ChatMeeting &meeting = f.shownMeeting();
    const auto flow = started(meeting._showMeetingStartOptionsCompact());
    meeting.chooseMeetingType(int(MeetingType::Video));
    // The picker exists only after the member list has arrived, so both waits must come before it
    // is used below.
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "members")));
    f.settleReplies();
    meeting.picker()->toggle(QStringLiteral("u-carol"));
    meeting.picker()->confirm();
    QVERIFY(f.api.backend.waitForRequests(createPath));
    f.settleReplies();
    QVERIFY(flow->has_value());
    const QList<RecordedRequest> sent = f.api.backend.requestsTo(createPath);
    // One confirmation must lead to one request; a second would create a second meeting.
    QCOMPARE(sent.size(), 1);
    // Both sides are parsed before the comparison, so the order of the keys in the sent text does
    // not matter, while an extra or missing key still fails.
    QCOMPARE(parsedObject(QString::fromUtf8(sent.first().body)),
             parsedObject(QStringLiteral(R"({"chat_id":"c1","meeting_type":"video","title":"Chat",)"
                                         R"("invitee_user_ids":["u-carol"],"max_participants":32})")));
    QVERIFY(meeting.bannerShown());
    // The banner takes its title from the server's reply. The request had sent Chat, so the two
    // can be told apart.
    QCOMPARE(meeting.bannerTitle(), QStringLiteral("周会"));
    QCOMPARE(f.location(), QStringLiteral("/meeting/m9?chat_id=c1&name=Chat"));
}

void TestChatMeeting::aGonePageEndsTheStart_data()
{
    QTest::addColumn<bool>("atPicker");
    QTest::newRow("the type sheet open") << false;
    QTest::newRow("the picker open") << true;
}

// Leaves the page while the start is waiting for the user, once at each waiting point. In both
// cases the flow must come to an end, and no meeting may be created.
void TestChatMeeting::aGonePageEndsTheStart()
{
    QFETCH(bool, atPicker);
    Fixture f;
    ChatMeeting &meeting = f.shownMeeting();
    const auto flow = started(meeting._showMeetingStartOptionsCompact());
    if (atPicker) {
        meeting.chooseMeetingType(int(MeetingType::Voice));
        QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "members")));
        f.settleReplies();
        QVERIFY(meeting.picker());
        // A QPointer turns null when its object is destroyed, which makes the check after the
        // reset possible without touching the old picker.
        const QPointer<MemberPickerViewModel> picker = meeting.picker();
        // This destroys the page, and the picker has to go with it. The meeting reference must not
        // be used from here on in this branch.
        f.page.reset();
        QVERIFY(!picker);
    } else {
        // Only disposed, not destroyed, so the page can still be called. That is the case of an
        // answer arriving late.
        f.page->dispose();
        // Late answers find nothing to go on with.
        meeting.chooseMeetingType(int(MeetingType::Voice));
        meeting.showMeetingStartOptions();
        QVERIFY(f.api.backend.expectNoRequest(chatPath("c1", "members")));
    }
    // The handle is held by the test and outlives the page, so it can still tell that the flow did
    // not stay suspended.
    QVERIFY(flow->has_value());
    f.settleReplies();
    QVERIFY(f.meetings->creations.isEmpty());
}

// Unlike the guiless variant, this macro sets up a GUI application when the GUI module is linked
// in.
QTEST_MAIN(TestChatMeeting)
#include "tst_chat_meeting.moc"
