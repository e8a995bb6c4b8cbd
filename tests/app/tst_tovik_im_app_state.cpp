#include <QtTest>

#include "app/app_fixture.h"
#include "app/call_pages.h"
#include "core/router/app_locations.h"
#include "core/services/api/api_client.h"
#include "core/services/call_service.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/chat/providers/message_list_store.h"
#include "features/contacts/providers/friend_request_provider.h"
#include "core/services/desktop_notification_service/desktop_notification_service.h"
#include "core/utils/json/json_write.h"
#include "support/heap_text.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

CallInfo ringingCall(qint64 id, const QString &name, CallType type)
{
    CallInfo info;
    info.callId = id;
    info.callerName = name;
    info.type = type;
    return info;
}

CallServiceState callIn(CallState state, const CallInfo &call)
{
    return CallServiceState::initial().copyWith(CallServiceState::Changes().setState(state).setCallInfo(call));
}

const QString kPushSettingsPath = QStringLiteral("/api/v1/user/push-settings");
const QString kSendPath = QStringLiteral("/api/v1/message/send");

const QStringList kSteps{"setupCallCallbacks", "setupPushNotifications", "setupUnreadBadgeSync",
                         "setupDiscoverSync", "setupFriendRequestHandler", "setupAnnouncementHandler",
                         "setupMeetingInviteHandler", "setupMeetingJoinRequestHandler",
                         "setupMeetingStateHandlers", "setupForceLogoutHandler", "bindOfflineMessageQueue",
                         "bindApiTokenRefreshToWebSocket", "bindPhoneRequiredRedirect"};

const char *const kTypes[] = {"discover_items_updated", "system_announcement", "meeting_invite",
                              "meeting_join_request", "meeting_ended", "meeting_title_updated",
                              "force_logout", "friend_request", "reconnected"};

QStringList stepNames(const TovikIMAppState &app, bool onlyFailed)
{
    QStringList out;
    for (const TovikIMAppState::StepResult &step : app.stepResults()) {
        if (!onlyFailed || !step.ok)
            out.append(QString::fromLatin1(step.name));
    }
    return out;
}

int rootHandlerCount(const WebSocketService &socket)
{
    int count = 0;
    for (const char *type : kTypes)
        count += socket.handlerCount(QString::fromLatin1(type));
    return count;
}

ChatItem listRow(const char *id, std::int64_t unread, ChatItemType type = ChatItemType::Private)
{
    ChatItem item;
    item.id = heapText(id);
    item.name = QStringLiteral("Chat ") + item.id;
    item.avatar = QStringLiteral("https://a/") + item.id + QStringLiteral(".png");
    item.unreadCount = unread;
    item.type = type;
    return item;
}

void setChats(ProviderContainer &container, QList<ChatItem> pinned, QList<ChatItem> regular)
{
    const auto list = container.read(chatListProvider);
    ChatListState state = list->state();
    state.pinnedChats = std::move(pinned);
    state.regularChats = std::move(regular);
    list->setState(std::move(state));
}

QStringList routeNames(const AppRouter &router)
{
    QStringList out;
    for (const PageEntry &page : router.pages())
        out.append(page.route.name);
    return out;
}

} // namespace

class TestTovikIMAppState : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void stepsRunOnceInOrder();
    void aFailingStepLeavesTheOthersBound();
    void ringingCallShowsTheToastAndThePage();
    void withoutMediaACallRingsAndAnsweringSaysWhy();
    void toastTap_data();
    void toastTap();
    void badgeCountsUnreadMessages();
    void settingsSyncAfterEachSignIn();
    void queuedTextAfterTheFirstFrame_data();
    void queuedTextAfterTheFirstFrame();
    void refreshedTokenReachesTheSocket();
    void phoneBindingDemand();
    void resumeReconnectsAndReloads();
    void resumeSignedOutLoadsNothing();
    void resumeWithARingingCallResetsTheStack();
};

void TestTovikIMAppState::stepsRunOnceInOrder()
{
    AppFixture f;
    QCOMPARE(rootHandlerCount(*f.socket), 0);
    f.start();
    QCOMPARE(stepNames(*f.app, false), kSteps);
    QCOMPARE(stepNames(*f.app, true), QStringList());
    // The stores' own handlers of these types (friend requests, the chat list's reconnect)
    // come on top of the root's nine.
    const int registered = rootHandlerCount(*f.socket);
    QVERIFY(registered >= 9);
    QCOMPARE(f.app->title(), QStringLiteral("Lanmere"));

    f.app->firstFrameShown();
    QCOMPARE(f.app->stepResults().size(), kSteps.size());
    QCOMPARE(rootHandlerCount(*f.socket), registered);

    f.app->dispose();
    QCOMPARE(rootHandlerCount(*f.socket), registered - 9);
}

void TestTovikIMAppState::aFailingStepLeavesTheOthersBound()
{
    // Without the desktop services the call callbacks, the toast taps and the badge fail.
    AppFixture f(RootFixture::Session::SignedIn, [](ProviderContainer &) -> std::shared_ptr<DesktopServices> {
        throw std::runtime_error("no desktop services");
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("root: (setupCallCallbacks|setupPushNotifications|setupUnreadBadgeSync) failed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("root: (setupCallCallbacks|setupPushNotifications|setupUnreadBadgeSync) failed"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("root: (setupCallCallbacks|setupPushNotifications|setupUnreadBadgeSync) failed"));
    f.start();
    QCOMPARE(stepNames(*f.app, true), kSteps.mid(0, 3));
    QVERIFY(f.connectSocket());
    QVERIFY(f.deliver("system_announcement", {{"title", "t"}}));
    QCOMPARE(f.openDialogs().size(), 1);
    const int registered = rootHandlerCount(*f.socket);
    f.app->dispose();
    QCOMPARE(rootHandlerCount(*f.socket), registered - 9);
}

void TestTovikIMAppState::ringingCallShowsTheToastAndThePage()
{
    AppFixture f;
    f.start();
    const auto calls = f.container.read(callServiceProvider);
    QVERIFY(calls->onIncomingCall());
    calls->onIncomingCall()(ringingCall(42, heapText("Amy"), CallType::Video));
    QTRY_COMPARE(f.toastFacility.shown.size(), 1);
    const Toast toast = f.toastFacility.shown.constFirst();
    QCOMPARE(toast.title, QStringLiteral("视频来电"));
    QCOMPARE(toast.body, QStringLiteral("Amy 正在呼叫您"));
    QCOMPARE(toast.payload, QStringLiteral("call:42"));
    QCOMPARE(routeNames(*f.router), (QStringList{"shell", "/incoming-call"}));

    // Answered: the call page takes the incoming page's place.
    calls->setState(callIn(CallState::Incoming, ringingCall(42, heapText("Amy"), CallType::Video)));
    calls->setState(callIn(CallState::Connected, ringingCall(42, heapText("Amy"), CallType::Video)));
    f.api.clock.advance(0ms);
    QCOMPARE(routeNames(*f.router), (QStringList{"shell", "/call"}));

    // A click on the call toast does nothing more.
    f.toastFacility.click(QStringLiteral("call:42"));
    f.api.clock.advance(1s);
    QCOMPARE(routeNames(*f.router), (QStringList{"shell", "/call"}));
    QCOMPARE(f.windowFacility.focuses, 0);
}

void TestTovikIMAppState::withoutMediaACallRingsAndAnsweringSaysWhy()
{
    AppFixture f;
    // The call service reaches the toasts through the static instance.
    DesktopNotificationService::setInstanceForTesting(&f.toasts);
    const auto restore = qScopeGuard([] { DesktopNotificationService::setInstanceForTesting(nullptr); });
    QVERIFY(f.connectSocket());
    f.start();
    const QString end = QStringLiteral("/api/v1/call/end");
    f.api.backend.setRoute("POST", end, FakeReply::envelope(0, "ok", boost::json::object{}));
    const boost::json::object call{{"call_id", 42}, {"channel_name", "ch-42"}, {"caller_id", "u2"},
                                   {"caller_name", "Amy"}, {"call_type", "video"}};
    QVERIFY(f.deliver("incoming_call", {{"data", call}}));
    QTRY_COMPARE(f.toastFacility.shown.size(), 1);
    QCOMPARE(f.toastFacility.shown.constFirst().payload, QStringLiteral("call:42"));
    QCOMPARE(routeNames(*f.router), (QStringList{"shell", "/incoming-call"}));

    const auto calls = f.container.read(callServiceProvider);
    QVERIFY(!finished(calls->acceptCall()));
    QCOMPARE(calls->state().state, CallState::Idle);
    QCOMPARE(calls->state().errorMessage, std::optional<QString>(QStringLiteral("音视频服务未启用")));
    // Nothing is accepted or ended on the server: the caller's own time-out ends it there.
    QVERIFY(f.api.backend.expectNoRequest(end));
    QVERIFY(f.api.backend.expectNoRequest(QStringLiteral("/api/v1/call/accept")));
}

void TestTovikIMAppState::toastTap_data()
{
    QTest::addColumn<std::optional<QString>>("payload");
    QTest::addColumn<QString>("location"); // "" when nothing opens

    const auto group = AppLocations::chat(QStringLiteral("g 1"), {QStringLiteral("Chat g 1"),
                                                               QStringLiteral("https://a/g 1.png"), ChatType::Group, {}, {}});
    const auto channel = AppLocations::chat(QStringLiteral("ch"), {QStringLiteral("Chat ch"),
                                                                QStringLiteral("https://a/ch.png"), ChatType::Channel, {}, {}});
    QTest::newRow("group held") << std::optional<QString>("g 1") << group;
    QTest::newRow("channel held") << std::optional<QString>("ch") << channel;
    QTest::newRow("unknown chat") << std::optional<QString>("../x?y=1")
                                  << AppLocations::chat(QStringLiteral("../x?y=1"), {{}, {}, ChatType::Private, {}, {}});
    QTest::newRow("call") << std::optional<QString>("call:7") << "";
    QTest::newRow("empty") << std::optional<QString>("") << "";
    QTest::newRow("absent") << std::optional<QString>() << "";
}

void TestTovikIMAppState::toastTap()
{
    QFETCH(std::optional<QString>, payload);
    QFETCH(QString, location);
    AppFixture f;
    f.start();
    setChats(f.container, {listRow("ch", 0, ChatItemType::Channel)}, {listRow("g 1", 0, ChatItemType::Group)});

    f.toastFacility.click(payload ? std::optional<QString>(heapText("") + *payload) : std::nullopt);
    f.api.clock.advance(299ms);
    QCOMPARE(f.router->location(), QStringLiteral("/home"));
    f.api.clock.advance(1ms);
    QCOMPARE(f.router->location(), location.isEmpty() ? QStringLiteral("/home") : location);
    // The window comes to the front with the chat.
    QCOMPARE(f.windowFacility.shows, location.isEmpty() ? 0 : 1);
    QCOMPARE(f.windowFacility.focuses, location.isEmpty() ? 0 : 1);
}

void TestTovikIMAppState::badgeCountsUnreadMessages()
{
    AppFixture f;
    f.start();
    QCOMPARE(f.trayFacility.toolTips, QStringList{"Lanmere"});
    setChats(f.container, {listRow("a", 3)}, {listRow("b", 2), listRow("c", 0)});
    QCOMPARE(f.trayFacility.toolTips.constLast(), QStringLiteral("Lanmere (5 条未读)"));
    const int sent = int(f.trayFacility.toolTips.size());

    // The same sum sends nothing.
    setChats(f.container, {listRow("a", 2)}, {listRow("b", 3), listRow("c", 0), listRow("d", -1)});
    QCOMPARE(f.trayFacility.toolTips.size(), sent);

    // Signing out shows none.
    auto out = started(f.auth->logout());
    QVERIFY(f.settle([&] { return out->has_value(); }));
    QCOMPARE(f.trayFacility.toolTips.constLast(), QStringLiteral("Lanmere"));
}

void TestTovikIMAppState::settingsSyncAfterEachSignIn()
{
    AppFixture f;
    f.api.backend.setRoute("PUT", kPushSettingsPath, FakeReply::envelope(0, "ok"));
    f.start();
    // Signed in at set-up: 2 s later.
    f.api.clock.advance(1999ms);
    QVERIFY(f.api.backend.expectNoRequest(kPushSettingsPath));
    f.api.clock.advance(1ms);
    QVERIFY(f.api.backend.waitForRequests(kPushSettingsPath, 1));

    // A refresh that stays signed in is no new sign-in.
    AuthState refreshed = f.auth->state();
    refreshed.token = heapText("fresh-token");
    f.auth->setState(refreshed);
    f.api.clock.advance(5s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.api.backend.requestCount(kPushSettingsPath), 1);

    // Out and in again: once more.
    auto out = started(f.auth->logout());
    QVERIFY(f.settle([&] { return out->has_value(); }));
    auto in = started(f.auth->loginWithToken(heapText("tok-again")));
    QVERIFY(f.settle([&] { return in->has_value(); }, 100ms));
    QVERIFY(**in);
    QVERIFY(f.requestsReach(kPushSettingsPath, 2));
    f.api.clock.advance(10s);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(f.api.backend.requestCount(kPushSettingsPath), 2);
}

void TestTovikIMAppState::queuedTextAfterTheFirstFrame_data()
{
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<int>("stored"); // the stored row's status afterwards

    const boost::json::object echoed{{"id", 7}, {"msg_id", "L1"}, {"chat_id", "c1"}, {"seq", 12},
                                     {"sender_id", "root-1"}, {"type", 1}, {"content", {{"text", "hi"}}},
                                     {"created_at", "2026-03-01T08:00:00Z"}};
    QTest::newRow("sent") << FakeReply::envelope(0, "ok", echoed)
                          << int(MessageStatus::Sending);
    QTest::newRow("refused: given up") << FakeReply::envelope(403, "禁止") << int(MessageStatus::Failed);
}

void TestTovikIMAppState::queuedTextAfterTheFirstFrame()
{
    QFETCH(FakeReply, reply);
    QFETCH(int, stored);
    AppFixture f;
    f.api.backend.setRoute("POST", kSendPath, reply);
    MessageItem item;
    item.id = heapText("L1");
    item.chatId = heapText("c1");
    item.content = heapText("hi");
    item.isOutgoing = true;
    item.status = MessageStatus::Sending;
    persistMessageItemsToIsarCache({item});

    // Queued while offline, before the root's first frame.
    f.api.platform.connectivity.setKind(Connectivity::Kind::None);
    f.queue.initialize();
    OfflineMessage text;
    text.id = heapText("L1");
    text.chatId = heapText("c1");
    text.content = heapText("hi");
    f.queue.enqueue(text);
    f.start();
    QVERIFY(!f.api.backend.waitForRequests(kSendPath, 1, 100));

    f.api.platform.connectivity.setKind(Connectivity::Kind::Wifi);
    QVERIFY(f.requestsReach(kSendPath, 1));
    QVERIFY(f.settle([&] { return f.queue.messages().isEmpty(); }, 100ms));
    QTRY_COMPARE(int(message_list::storedMessageItem(heapText("L1"))->status), stored);
    const boost::json::value &sent = *f.api.backend.requestsTo(kSendPath).constFirst().json;
    QCOMPARE(QString::fromStdString(std::string(sent.at("msg_id").as_string())), QStringLiteral("L1"));
}

void TestTovikIMAppState::refreshedTokenReachesTheSocket()
{
    AppFixture f;
    f.api.backend.setRoute("POST", kRefreshPath, FakeReply::envelope(0, "ok", boost::json::object{{"token", "token-2"}}));
    QVERIFY(f.connectSocket());
    f.start();
    const auto refreshed = started(f.client->refreshTokenSilently());
    QVERIFY(f.settle([&] { return refreshed->has_value(); }, 10ms));
    QCOMPARE(**refreshed, std::optional<QString>(QStringLiteral("token-2")));
    QVERIFY(f.api.backend.waitForWebSockets(2));
    QCOMPARE(f.api.backend.webSocket(1).query.queryItemValue(QStringLiteral("token")), QStringLiteral("token-2"));
}

void TestTovikIMAppState::phoneBindingDemand()
{
    AppFixture f;
    f.api.backend.setRoute("GET", "/api/v1/contact/list", FakeReply::envelope(403, "请先绑定手机号"));
    f.start();
    const int settingsFetches = f.api.backend.requestCount(kSettingsPath);
    // The server now wants a phone, which this user lacks: the settings say so once fetched again.
    f.api.backend.setRoute("GET", kSettingsPath,
                           FakeReply::envelope(0, "ok", boost::json::object{{"require_phone_bind", true}}));

    const ApiPath path("/contact/list");
    auto first = started(f.client->get(path));
    QVERIFY(f.settle([&] { return first->has_value(); }, 100ms));
    QVERIFY(f.requestsReach(kSettingsPath, settingsFetches + 1));
    QVERIFY(f.settle([&] { return f.router->location() == QLatin1String("/bind-phone"); }, 100ms));

    // Shown already: no second navigation.
    QSignalSpy stack(f.router.get(), &AppRouter::stackChanged);
    f.api.clock.advance(2s);
    auto second = started(f.client->get(path, {}, GetThrottle::WaitOut));
    QVERIFY(f.settle([&] { return second->has_value(); }, 100ms));
    QVERIFY(f.requestsReach(kSettingsPath, settingsFetches + 2));
    QCOMPARE(f.router->location(), QStringLiteral("/bind-phone"));
    QCOMPARE(stack.size(), 0);
}

void TestTovikIMAppState::resumeReconnectsAndReloads()
{
    AppFixture f;
    f.start();
    QVERIFY(f.requestsReach(kFriendRequestsPath, 1));
    QVERIFY(f.settle([&] { return !f.container.read(friendRequestProvider)->state().isLoading; }, 100ms));
    const int loads = f.api.backend.requestCount(kFriendRequestsPath);

    // A socket that was closed meanwhile comes back, and the requests are loaded again.
    QVERIFY(f.connectSocket());
    QCoro::waitFor(f.socket->disconnect(false));
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Paused);
    f.api.clock.advance(0ms);
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    QVERIFY(f.api.backend.waitForWebSockets(2));
    QVERIFY(f.requestsReach(kFriendRequestsPath, loads + 1));
}

void TestTovikIMAppState::resumeSignedOutLoadsNothing()
{
    AppFixture f(RootFixture::Session::SignedOut);
    f.start();
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Inactive);
    f.api.clock.advance(0ms);
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    QVERIFY(!f.settle([&] { return f.api.backend.requestCount(kFriendRequestsPath) > 0; }, 100ms));
    QCOMPARE(f.router->location(), QStringLiteral("/login"));
}

void TestTovikIMAppState::resumeWithARingingCallResetsTheStack()
{
    AppFixture f;
    f.start();
    const auto calls = f.container.read(callServiceProvider);
    calls->setState(callIn(CallState::Incoming, ringingCall(5, heapText("Bob"), CallType::Voice)));
    f.router->pushPage(QStringLiteral("UserProfilePage"), {});
    f.router->pushPage(QStringLiteral("ChatDetailPage"), {});

    f.api.platform.appLifecycle.setState(AppLifecycle::State::Paused);
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    f.api.clock.advance(0ms);
    QTRY_COMPARE(routeNames(*f.router), (QStringList{"shell", "/incoming-call"}));
    QCOMPARE(f.router->pages().constLast().route.inputs.value("callerName").toString(), QStringLiteral("Bob"));

    // Already on top: nothing changes.
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Paused);
    f.api.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    f.api.clock.advance(0ms);
    QVERIFY(f.api.backend.waitIdle());
    QCOMPARE(routeNames(*f.router), (QStringList{"shell", "/incoming-call"}));
}

QTEST_GUILESS_MAIN(TestTovikIMAppState)
#include "tst_tovik_im_app_state.moc"
