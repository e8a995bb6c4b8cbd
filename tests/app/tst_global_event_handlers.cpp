/*
 * Sends server frames through a fake socket and checks what the application-wide handlers make of
 * them: dialogs, navigation, requests to the backend, or changes to the meeting and the session. A
 * test builds the fixture, usually connects the socket, registers the handlers and then delivers
 * frames; deliver() returns once the handlers have had the frame, so dialogs can be read at once.
 * Effects that need a request or a timer are waited for. The handlers are built after the fixture
 * and so go before it, while its socket still exists.
 */
#include <QtTest>

#include "app/global_event_handlers.h"
#include "app/root_fixture.h"
#include "core/router/app_locations.h"
#include "core/services/api/system_settings_notifier.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/device_service.h"
#include "core/services/meeting_session_service.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "features/discover/providers/discover_entries_provider.h"
#include "support/heap_text.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The types whose handler counts are checked below; a type missing here can be left registered
// unnoticed.
const char *const kTypes[] = {"discover_items_updated", "system_announcement", "meeting_invite",
                              "meeting_join_request", "meeting_ended", "meeting_title_updated",
                              "force_logout", "friend_request", "reconnected"};

// The handlers over the fixture, with the open chat the test sets.
struct Handlers
{
    // The callback reads activeChat each time it is asked, so a test can switch the open chat
    // after set-up. It holds this object's address, so a Handlers must stay where it was built.
    explicit Handlers(RootFixture &f)
        : handlers(f.container, [this] { return activeChat; })
    {
    }
    // Runs a second time in the test that disposes by hand, so dispose() has to bear being
    // repeated.
    ~Handlers() { handlers.dispose(); }

    // Registering does not need a connected socket. With a signed-in user it also starts the first
    // load of friend requests.
    void setupAll()
    {
        handlers.setupDiscoverSync();
        handlers.setupFriendRequestHandler();
        handlers.setupAnnouncementHandler();
        handlers.setupMeetingInviteHandler();
        handlers.setupMeetingJoinRequestHandler();
        handlers.setupMeetingStateHandlers();
        handlers.setupForceLogoutHandler();
    }

    // Declared before the handlers that read it, so it is built earlier and destroyed later. Empty
    // means no chat is open.
    std::optional<QString> activeChat;
    GlobalEventHandlers handlers;
};

// The chat is g1 in each invitation; the tests on the open chat depend on that.
boost::json::object invite(const char *meeting, const char *inviter)
{
    return {{"meeting_id", meeting}, {"chat_id", "g1"}, {"inviter_id", inviter}, {"inviter_name", "Amy"}};
}

// Folds a dialog into "title|text|button,button", so one comparison covers all three. The buttons
// keep their order, which is also the index choose() takes.
QStringList texts(const QList<AppDialogEntry> &dialogs)
{
    QStringList out;
    for (const AppDialogEntry &dialog : dialogs)
        out.append(dialog.title + QLatin1Char('|') + dialog.text + QLatin1Char('|') + dialog.buttons.join(QLatin1Char(',')));
    return out;
}

// Tests compare whole states, so the type is fixed to keep the id and title the only differences.
// Titles are read as UTF-8 because the tests use Chinese ones.
MeetingSessionState session(const char *meetingId, const char *title)
{
    MeetingSessionState state;
    state.meetingId = QString::fromLatin1(meetingId);
    state.title = QString::fromUtf8(title);
    state.meetingType = QStringLiteral("voice");
    return state;
}

} // namespace

class TestGlobalEventHandlers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void registersOnceAndDisposeRemovesAll();
    void invitationsAreShownOncePerMeetingAndInviter();
    void invitationText_data();
    void invitationText();
    void joinGoesToTheMeeting200msAfterClosing();
    void framesOfTheOpenChatAreNotRecorded();
    void requestsOfTheHostsOpenPageAreLeftToIt();
    void withoutARootViewTheDialogIsDroppedButRecorded();
    void joinRequestAnswers_data();
    void joinRequestAnswers();
    void meetingState();
    void forceLogout_data();
    void forceLogout();
    void announcement_data();
    void announcement();
    void friendRequestsAndDiscover();
    void setUpSignedOutLoadsNothing();
};

void TestGlobalEventHandlers::registersOnceAndDisposeRemovesAll()
{
    RootFixture f;
    Handlers h(f);
    h.setupAll();
    // friend_request counts two: one handler from this set-up and one that the friend request
    // notifier registers for itself.
    for (const char *type : kTypes)
        QCOMPARE(f.socket->handlerCount(QString::fromLatin1(type)), type == QByteArray("friend_request") ? 2 : 1);

    // Setting up again must leave the counts as they are; doubled handlers would act twice on each
    // frame.
    h.setupAll();
    for (const char *type : kTypes)
        QCOMPARE(f.socket->handlerCount(QString::fromLatin1(type)), type == QByteArray("friend_request") ? 2 : 1);

    h.handlers.dispose();
    // The notifier's own friend_request handler is not the root's to remove, so one remains there
    // and none elsewhere.
    for (const char *type : kTypes)
        QCOMPARE(f.socket->handlerCount(QString::fromLatin1(type)), type == QByteArray("friend_request") ? 1 : 0);

    // After dispose a set-up registers again.
    h.handlers.setupMeetingStateHandlers();
    QCOMPARE(f.socket->handlerCount(QStringLiteral("meeting_ended")), 1);
}

void TestGlobalEventHandlers::invitationsAreShownOncePerMeetingAndInviter()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();

    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    // The pair m1 and u1 has been seen, so this one is dropped. The next frame has the same
    // meeting but inviter u2, a new pair, and makes the second dialog.
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    QCOMPARE(f.openDialogs().size(), 1);
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u2")));
    QCOMPARE(f.openDialogs().size(), 2);
    // Closing does not make the same invitation welcome again.
    f.choose(0);
    // choose() acts on the newest open dialog, so the first call closes u2's invitation and this
    // one u1's.
    f.choose(0);
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    // An invitation without a meeting id is ignored, even from an inviter not seen before.
    QVERIFY(f.deliver("meeting_invite", invite("", "u3")));
    QVERIFY(f.openDialogs().isEmpty());

    // Join requests keep their own record.
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"request_user_id", "u1"}}));
    // m1 with u1 is already on record as an invitation, yet the first join request with that pair
    // is shown; only its repeat is dropped.
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"request_user_id", "u1"}}));
    QCOMPARE(f.openDialogs().size(), 1);
}

void TestGlobalEventHandlers::invitationText_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("shown");

    // A missing type counts as video, and without a title the text ends before the colon.
    QTest::newRow("no type, no title") << R"({"meeting_id":"m","inviter_id":1,"inviter_name":"Amy"})"
                                       << "群会议邀请|Amy 邀请你加入视频群会议|稍后,加入";
    // The title is shown with its spaces; trimming serves only to tell whether it is blank, as the
    // next row shows.
    QTest::newRow("voice with a title") << R"({"meeting_id":"m","inviter_id":1,"inviter_name":"Amy","meeting_type":"voice","title":" 周会 "})"
                                        << "群会议邀请|Amy 邀请你加入语音群会议： 周会 |稍后,加入";
    QTest::newRow("blank title") << R"({"meeting_id":"m","inviter_id":1,"inviter_name":"Amy","meeting_type":"video","title":"  "})"
                                 << "群会议邀请|Amy 邀请你加入视频群会议|稍后,加入";
    // Ids may be numbers. The type is matched exactly, so "VOICE" is not "voice" and falls back to
    // video, and a missing name becomes 成员.
    QTest::newRow("no inviter name, numeric ids") << R"({"meeting_id":12,"inviter_id":3,"meeting_type":"VOICE"})"
                                                  << "群会议邀请|成员 邀请你加入视频群会议|稍后,加入";
    // The inviter's id is missing here and the invitation is still shown. Tags reach the dialog's
    // state unchanged.
    QTest::newRow("markup stays text") << R"({"meeting_id":"m","inviter_name":"<b>x</b>","title":"<img src=x>"})"
                                       << "群会议邀请|<b>x</b> 邀请你加入视频群会议：<img src=x>|稍后,加入";
}

void TestGlobalEventHandlers::invitationText()
{
    QFETCH(QString, frame);
    QFETCH(QString, shown);
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    QVERIFY(f.deliver("meeting_invite", boost::json::parse(frame.toStdString()).as_object()));
    QCOMPARE(texts(f.openDialogs()), QStringList{shown});
    // An invitation can be closed without choosing a button, unlike an announcement.
    QVERIFY(f.openDialogs().constFirst().dismissible);
}

void TestGlobalEventHandlers::joinGoesToTheMeeting200msAfterClosing()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    const std::shared_ptr<AppRouter> router = f.container.read(appRouterProvider);
    // The start page has to be reached first, or its redirect could be taken for the effect of a
    // button.
    QVERIFY(f.settle([&] { return router->location() == QLatin1String("/home"); }));
    Handlers h(f);
    h.setupAll();

    // "稍后" only closes.
    QVERIFY(f.deliver("meeting_invite", invite("m0", "u1")));
    f.choose(0);
    // Five times the delay of a join, so a navigation started by mistake would have happened by
    // now.
    f.api.clock.advance(1s);
    QCOMPARE(router->location(), QStringLiteral("/home"));

    // The id holds a slash, dots and a query. Put into the location unescaped it could lead to
    // another page; it must arrive at the meeting page as the same text.
    QVERIFY(f.deliver("meeting_invite", {{"meeting_id", "../home?x=1"}, {"inviter_id", "u1"}}));
    f.choose(1);
    QVERIFY(f.openDialogs().isEmpty());
    f.api.clock.advance(199ms);
    // Lets a navigation that was started too early finish, so that the check at 199 ms can catch
    // it.
    QCoreApplication::processEvents();
    QCOMPARE(router->location(), QStringLiteral("/home"));
    f.api.clock.advance(1ms);
    // The clock is now at 200 ms after the choice. The router may need the event loop to get
    // there, hence the repeated comparison.
    QTRY_COMPARE(router->location(), AppLocations::meeting(QStringLiteral("../home?x=1")));
    QCOMPARE(router->pages().constLast().route.page, QStringLiteral("MeetingPage"));
    QCOMPARE(router->pages().constLast().route.inputs.value(QStringLiteral("meetingId")).toString(),
             QStringLiteral("../home?x=1"));
}

void TestGlobalEventHandlers::framesOfTheOpenChatAreNotRecorded()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    // The chat named in the frames below, so both are left to the open page.
    h.activeChat = heapText("g1");

    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"chat_id", "g1"}, {"request_user_id", "u2"}}));
    QVERIFY(f.openDialogs().isEmpty());

    // Another chat open: the same frames are shown, never seen before.
    h.activeChat = heapText("g2");
    // Had the first delivery been recorded, this repeat of m1 and u1 would be dropped and only one
    // dialog, or none, would open.
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"chat_id", "g1"}, {"request_user_id", "u2"}}));
    QCOMPARE(f.openDialogs().size(), 2);
}

void TestGlobalEventHandlers::requestsOfTheHostsOpenPageAreLeftToIt()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    const std::shared_ptr<MeetingSessionService> sessions = f.container.read(meetingSessionProvider);
    // Tells the handlers that a page is already reviewing the requests of m1; those of m2 still
    // get a dialog.
    sessions->setReviewingMeetingId(QStringLiteral("m1"));
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"request_user_id", "u2"}}));
    QVERIFY(f.openDialogs().isEmpty());
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m2"}, {"request_user_id", "u2"}}));
    QCOMPARE(f.openDialogs().size(), 1);
    // Not recorded while the page had it: once the page is gone the same request shows.
    sessions->setReviewingMeetingId(QString());
    // The dialog of m2 is still open, so this one makes two.
    QVERIFY(f.deliver("meeting_join_request", {{"meeting_id", "m1"}, {"request_user_id", "u2"}}));
    QCOMPARE(f.openDialogs().size(), 2);
}

void TestGlobalEventHandlers::withoutARootViewTheDialogIsDroppedButRecorded()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    // The frames are handled while no view can show a dialog.
    f.dialogs->removeHost();
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    QVERIFY(f.deliver("system_announcement", {{"title", "t"}}));
    f.dialogs->addHost();
    // The invitation was recorded when it was dropped, so its repeat shows nothing. The
    // announcement is not kept for the view's return either.
    QVERIFY(f.deliver("meeting_invite", invite("m1", "u1")));
    QVERIFY(f.openDialogs().isEmpty());
}

void TestGlobalEventHandlers::joinRequestAnswers_data()
{
    QTest::addColumn<QString>("requester");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("sent"); // the review's body, or empty for none

    // Button 2 is 同意, 1 is 拒绝 and 0 is 稍后. The ids contain a space, which must reach the body
    // unchanged.
    QTest::newRow("approve") << "u 2" << 2 << R"({"meeting_id":"m 1","target_user_id":"u 2","approve":true})";
    QTest::newRow("reject") << "u 2" << 1 << R"({"meeting_id":"m 1","target_user_id":"u 2","approve":false})";
    QTest::newRow("later") << "u 2" << 0 << "";
    // Without a requester there is no one to decide about: the dialog closes and nothing is sent,
    // whichever button is chosen.
    QTest::newRow("approve without requester id") << "" << 2 << "";
    QTest::newRow("reject without requester id") << "" << 1 << "";
}

void TestGlobalEventHandlers::joinRequestAnswers()
{
    QFETCH(QString, requester);
    QFETCH(int, button);
    QFETCH(QString, sent);
    RootFixture f;
    f.api.backend.setRoute("POST", kReviewPath, FakeReply::envelope(0, "ok"));
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();

    boost::json::object frame{{"meeting_id", "m 1"}, {"request_name", "Bob"}};
    // The field is left out altogether in the rows without a requester, rather than sent as an
    // empty text.
    if (!requester.isEmpty())
        frame["request_user_id"] = requester.toStdString();
    QVERIFY(f.deliver("meeting_join_request", frame));
    QCOMPARE(texts(f.openDialogs()), QStringList{"入会申请|Bob 申请加入群会议，是否同意？|稍后,拒绝,同意"});
    f.choose(button);
    QVERIFY(f.openDialogs().isEmpty());
    if (sent.isEmpty()) {
        // A request that is never sent gives no signal, so the wait has to run out.
        QVERIFY(!f.api.backend.waitForRequests(kReviewPath, 1, 200));
    } else {
        QVERIFY(f.api.backend.waitForRequests(kReviewPath));
        // Compared as text, so the order of the fields counts as well as their values.
        QCOMPARE(QString::fromUtf8(f.api.backend.requestsTo(kReviewPath).constFirst().body), sent);
    }
}

void TestGlobalEventHandlers::meetingState()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    const auto meeting = f.container.read(meetingSessionProvider);
    meeting->setState(session("m1", "旧"));

    // Three frames that must change nothing: two name another meeting, and the third has the right
    // id but a blank title.
    QVERIFY(f.deliver("meeting_ended", {{"meeting_id", "m2"}}));
    QVERIFY(f.deliver("meeting_title_updated", {{"meeting_id", "m2"}, {"title", "别的"}}));
    QVERIFY(f.deliver("meeting_title_updated", {{"meeting_id", "m1"}, {"title", "   "}}));
    QCOMPARE(meeting->state(), session("m1", "旧"));

    // Here the title is trimmed before it is stored, while an invitation shows its title with the
    // spaces.
    QVERIFY(f.deliver("meeting_title_updated", {{"meeting_id", "m1"}, {"title", " 新 "}}));
    QCOMPARE(meeting->state(), session("m1", "新"));

    // An empty id does not stand for the current meeting, so m1 goes on.
    QVERIFY(f.deliver("meeting_ended", {{"meeting_id", ""}}));
    QCOMPARE(meeting->state().meetingId, QStringLiteral("m1"));
    QVERIFY(f.deliver("meeting_ended", {{"meeting_id", "m1"}}));
    // Ending the current meeting resets the whole state, the title and type included.
    QCOMPARE(meeting->state(), MeetingSessionState{});
}

void TestGlobalEventHandlers::forceLogout_data()
{
    QTest::addColumn<QString>("frame"); // "$me" stands for this device's id
    QTest::addColumn<QString>("error"); // the session's error after it, "" when still signed in

    // A list that does not name this device leaves the session alone, and an entry that is a
    // number does no harm.
    QTest::newRow("only other devices") << R"({"device_ids":["other",7]})" << "";
    // One match in the list is enough, and the reason is trimmed before it becomes the session's
    // error.
    QTest::newRow("this device") << R"({"device_ids":["other","$me"],"reason":" 换机 "})" << "换机";
    // The user scope outweighs a list that names only another device. With no reason given, the
    // message is used.
    QTest::newRow("scope user") << R"({"scope":"user","device_ids":["other"],"message":"账号冻结"})" << "账号冻结";
    // all_devices outweighs the list too. Neither reason nor message is given, so the standard
    // text appears.
    QTest::newRow("all devices") << R"({"all_devices":true,"device_ids":["other"]})"
                                 << "您已被管理员强制下线，请重新登录";
    // A frame without a list is meant for every device, and an empty reason counts as none.
    QTest::newRow("no device list") << R"({"reason":""})" << "您已被管理员强制下线，请重新登录";
}

void TestGlobalEventHandlers::forceLogout()
{
    QFETCH(QString, frame);
    QFETCH(QString, error);
    RootFixture f;
    QVERIFY(f.state().isAuthenticated());
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();

    // The id is known only at run time, so the rows carry a placeholder that is replaced before
    // the frame is parsed.
    const QString me = *DeviceService::getDeviceId();
    frame.replace(QStringLiteral("$me"), me);
    QVERIFY(f.deliver("force_logout", boost::json::parse(frame.toStdString()).as_object()));
    if (error.isEmpty()) {
        // Staying signed in can only be shown by waiting for a sign-out that does not come.
        QVERIFY(!f.settle([&] { return !f.state().isAuthenticated(); }, 100ms));
        return;
    }
    // The sign-out finishes some time after the frame was handled, so the error is read only once
    // the status has changed.
    QVERIFY(f.settle([&] { return f.state().status == AuthStatus::Unauthenticated; }));
    QCOMPARE(f.state().error, std::optional<QString>(error));
}

void TestGlobalEventHandlers::announcement_data()
{
    QTest::addColumn<QString>("systemName"); // the settings' name; "-" when they have not loaded
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QStringList>("shown");

    // The title is built from the server's name, with Lanmere in its place while the settings are
    // not there.
    QTest::newRow("no title, settings not loaded") << "-" << R"({"content":"维护"})"
                                                    << QStringList{"Lanmere 系统公告|维护|我知道了"};
    // The name is trimmed. Missing content gives an empty text, seen as two bars in a row.
    QTest::newRow("no title, named server") << " 星聊 " << R"({})" << QStringList{"星聊 系统公告||我知道了"};
    // A null title counts as missing, and a name of spaces counts as no name.
    QTest::newRow("no title, blank name") << "  " << R"({"title":null})" << QStringList{"Lanmere 系统公告||我知道了"};
    QTest::newRow("own title") << "星聊" << R"({"title":"通知","content":"<b>x</b>"})"
                               << QStringList{"通知|<b>x</b>|我知道了"};
    // A title or content of the wrong type drops the whole frame; it is not replaced by a default.
    QTest::newRow("title not a text") << "-" << R"({"title":5,"content":"x"})" << QStringList{};
    QTest::newRow("content not a text") << "-" << R"({"content":{"a":1}})" << QStringList{};
}

void TestGlobalEventHandlers::announcement()
{
    QFETCH(QString, systemName);
    QFETCH(QString, frame);
    QFETCH(QStringList, shown);
    RootFixture f;
    QVERIFY(f.connectSocket());
    const auto settings = f.container.read(systemSettingsProvider);
    if (systemName == QLatin1String("-")) {
        // Set by hand, so the outcome does not depend on whether a load of the settings has
        // finished.
        settings->setState({std::nullopt, true});
    } else {
        SystemSettings named;
        named.systemName = systemName;
        settings->setState({named, false});
    }
    Handlers h(f);
    h.setupAll();
    QVERIFY(f.deliver("system_announcement", boost::json::parse(frame.toStdString()).as_object()));
    QCOMPARE(texts(f.openDialogs()), shown);
    if (shown.isEmpty())
        return;
    // Only its button closes it, and every frame has its own dialog.
    QVERIFY(!f.openDialogs().constFirst().dismissible);
    // The same frame a second time: announcements are not checked for repeats, so a second dialog
    // opens.
    QVERIFY(f.deliver("system_announcement", boost::json::parse(frame.toStdString()).as_object()));
    QCOMPARE(f.openDialogs().size(), 2);
}

void TestGlobalEventHandlers::friendRequestsAndDiscover()
{
    RootFixture f;
    QVERIFY(f.connectSocket());
    Handlers h(f);
    h.setupAll();
    // Signed in: the set-up loads once.
    QVERIFY(f.api.backend.waitForRequests(kFriendRequestsPath, 1));
    const auto requests = f.container.read(friendRequestProvider);
    // The load has to be over before the next frame, or the counts below would depend on timing.
    QVERIFY(f.settle([&] { return !requests->state().isLoading; }, 100ms));

    // The notifier's own handler and the root's share one load.
    QVERIFY(f.deliver("friend_request", {{"request_id", 3}}));
    QVERIFY(f.settle([&] { return !requests->state().isLoading; }, 100ms));
    // One request from the set-up and one for the frame, although two handlers received it.
    QCOMPARE(f.api.backend.requestCount(kFriendRequestsPath), 2);

    QVERIFY(f.deliver("reconnected"));
    QVERIFY(f.settle([&] { return !requests->state().isLoading; }, 100ms));
    // A reconnection loads once more, which makes three.
    QCOMPARE(f.api.backend.requestCount(kFriendRequestsPath), 3);

    // The discover entries are fetched again, even right after their first fetch.
    const auto entries = f.container.read(discoverEntriesProvider);
    QVERIFY(f.api.backend.waitForRequests(kDiscoveryPath, 1));
    QVERIFY(f.settle([&] { return !entries->state().isLoading; }, 100ms));
    // The first answer was an empty list. The new one is in place before the frame, so the single
    // entry at the end proves that the second answer was used.
    f.api.backend.setRoute("GET", kDiscoveryPath,
                           FakeReply::envelope(0, "ok", boost::json::array{{{"title", "Docs"}, {"url", "https://d"}}}));
    QVERIFY(f.deliver("discover_items_updated"));
    QVERIFY(f.settle([&] { return !entries->state().isLoading; }, 100ms));
    QCOMPARE(f.api.backend.requestCount(kDiscoveryPath), 2);
    QCOMPARE(entries->state().entries.size(), 1);
}

void TestGlobalEventHandlers::setUpSignedOutLoadsNothing()
{
    // No session is remembered, so the fixture settles without a user.
    RootFixture f(RootFixture::Session::SignedOut);
    QVERIFY(!f.state().isAuthenticated());
    Handlers h(f);
    h.setupAll();
    // Registering is all that happens: the first load of friend requests is skipped when no one is
    // signed in.
    QVERIFY(!f.api.backend.waitForRequests(kFriendRequestsPath, 1, 200));
}

QTEST_GUILESS_MAIN(TestGlobalEventHandlers)
#include "tst_global_event_handlers.moc"
