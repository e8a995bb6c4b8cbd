/*
 * Runs the conversation page's header, menu actions, call starter and toast list against a fake
 * backend, a scripted call service and a clock that moves only when told to. A test usually sets
 * the backend's replies, opens a page, lets the replies settle, triggers one action and then
 * compares the router, the snack bars, the shell panel and the recorded requests. Replies have to
 * be set before the page opens or before a held request is released, because opening the page is
 * what loads the chat's details. The tests share no state, as each builds its own fixture with its
 * own container.
 */
#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <boost/json.hpp>

#include <tuple>

#include "core/router/app_locations.h"
#include "core/services/call_service.h"
#include "features/call/widgets/desktop_camera_selection_dialog_view_model.h"
#include "features/chat/pages/chat_detail_page/chat_call_start.h"
#include "features/chat/pages/chat_detail_page/chat_header.h"
#include "features/chat/pages/chat_detail_page/chat_header_actions.h"
#include "features/chat/pages/chat_detail_page/chat_top_toasts.h"
#include "features/chat/pages/chat_detail_page/chat_typing_users.h"
#include "features/chat/pages/chat_detail_page_fixture.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "shared/utils/snackbar_utils.h"
#include "shared/widgets/app_dialogs.h"
#include "support/snack_bar_texts.h"
#include "support/recording_haptics.h"
#include "support/scripted_call_service.h"
#include "support/task_result.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// Adds to the page fixture what the header's actions reach: a recording call service, hosts for
// snack bars and dialogs, the router and a haptics recorder. The base is constructed first, so the
// member initialisers below can already read from its container.
struct Fixture : ChatDetailPageFixture
{
    Fixture()
    {
        // The page's call starter must get the scripted service, so the override is in place
        // before a test opens a page.
        container.overrideWithValue<CallService>(callServiceProvider, calls);
        bars->addHost();
        dialogs->addHost();
        // The camera dialog is answered as the test says, once it is open.
        QObject::connect(dialogs.get(), &NotifierBase::stateChanged, dialogs.get(), [this] {
            // The same signal also fires when the last dialog closes, and then there is nothing to
            // answer.
            if (dialogs->state().isEmpty())
                return;
            const int dialog = dialogs->state().constLast().id;
            // The answer is queued so that it runs from the event loop and not inside the state
            // change that announced the dialog. The id is copied now, while cameraChosen is read
            // only when the answer runs.
            QMetaObject::invokeMethod(dialogs.get(), [this, dialog] {
                dialogs->choose(dialog, cameraChosen ? DesktopCameraSelectionDialogViewModel::kNextButton
                                                     : DesktopCameraSelectionDialogViewModel::kCancelButton);
            }, Qt::QueuedConnection);
        });
    }

    // Sets the reply to later detail requests for c1; it does not load anything itself. Code 0
    // marks success.
    void answerDetails(boost::json::object details)
    {
        api.backend.setRoute("GET", chatPath("c1"), FakeReply::envelope(0, "ok", details));
    }
    // The page as its view makes it, with the hooks it sets itself.
    ChatDetailPageState &openOwn(ChatType type, const QVariant &action = {}, bool embedded = true)
    {
        // The page name "Chat" and avatar page.png differ on purpose from the row's "chat c1" and
        // from the details' values, so a test can tell which source won. Every property is set
        // before componentComplete(), in the order a QML engine would keep. The fixture owns the
        // page, so the returned reference lasts until another page replaces it or the fixture
        // ends.
        page = std::make_unique<ChatDetailPageState>();
        page->setChatId(heapText("c1"));
        page->setName(heapText("Chat"));
        page->setAvatar(QStringLiteral("https://x/page.png"));
        page->setChatType(int(type));
        page->setAction(action);
        page->setEmbedded(embedded);
        page->setContainer(container);
        page->componentComplete();
        return *page;
    }
    void setUnread(const char *chatId, qint64 unread)
    {
        // Works on a local copy of the state, looks for the chat among both pinned and regular
        // rows, and writes the whole state back once at the end, so one call is one state change.
        // An unknown id changes no row.
        ChatListState state = list->state();
        for (QList<ChatItem> *section : {&state.pinnedChats, &state.regularChats}) {
            for (ChatItem &item : *section) {
                if (item.id == QLatin1String(chatId)) {
                    ChatItem::Changes changes;
                    changes.unreadCount = unread;
                    item = item.copyWith(changes);
                }
            }
        }
        list->setState(state);
    }
    QStringList barTexts() const { return testing::barTexts(*bars); }
    const RoutePage &topRoute() const { return router->pages().constLast().route; }
    bool atHome()
    {
        // Tests that count pages or compare locations wait for this first, because their numbers
        // start from the home page as the only one. It gives false if the router does not get
        // there.
        return settle([&] { return router->location() == QStringLiteral("/home"); });
    }

    // The container holds this same object through the override, so a test scripts its answers and
    // reads its recorded starts here.
    std::shared_ptr<ScriptedCallService> calls = std::make_shared<ScriptedCallService>();
    std::shared_ptr<AppSnackBar> bars = container.read(appSnackBarProvider);
    std::shared_ptr<AppDialogs> dialogs = container.read(appDialogsProvider);
    // True answers the camera dialog with Next, false with Cancel. Set it before the call starts.
    bool cameraChosen = true;
    std::shared_ptr<AppRouter> router = container.read(appRouterProvider);
    RecordingHaptics haptics;
};

ContactItem contact(const char *id, const char *uuid, const char *name)
{
    // The avatar is the same for every contact made here; only id, uuid and name vary.
    ContactItem item;
    item.id = QString::fromUtf8(id);
    item.uuid = QString::fromUtf8(uuid);
    item.name = QString::fromUtf8(name);
    item.avatar = QStringLiteral("https://x/bob.png");
    return item;
}

} // namespace

// The conversation's header object and what its taps do, on the page object over the fake
// backend.
class TestChatHeader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in this order, and for a test with a matching _data slot it calls
    // that one first and then repeats the test for each row.
    void headerFollowsDetailsContactsAndTypists();
    void backBadgeSignalsOnlyItsChanges();
    void chatInfo_data();
    void chatInfo();
    void menuEntriesFollowTheRole_data();
    void menuEntriesFollowTheRole();
    void editEntryOpensTheShellPanel_data();
    void editEntryOpensTheShellPanel();
    void favouritesPushTheAccountsPage();
    void leave_data();
    void leave();
    void calls_data();
    void calls();
    void callWithoutAPeerAwaitsTheDetailsOnce_data();
    void callWithoutAPeerAwaitsTheDetailsOnce();
    void thisBuildsCallServiceRefuses();
    void videoActionStartsACallAfterTheFirstFrame();
    void topToastComesAndGoesOnTheClock();
};

void TestChatHeader::headerFollowsDetailsContactsAndTypists()
{
    // Takes one page through loading, loaded, typing and a failed reload. Each stage starts from
    // what the one before left, so the steps cannot be reordered.
    Fixture f;
    f.answerDetails({{"name", "Robert"}, {"target_user_id", "u7"}, {"online_count", 1}, {"avatar", "https://x/r.png"}});
    // The contact's uuid "u7" equals the details' target_user_id while its id is "70", so the name
    // Bob can only be found by matching on the uuid.
    f.container.read(contactListProvider)->setState({contact("70", "u7", "Bob")});
    ChatDetailPageState &page = f.openOwn(ChatType::Private);
    ChatHeader *header = page.header();
    QVERIFY(header);
    // Before the details: the row's name, the page's avatar (the row has none), the loading mark.
    QCOMPARE(header->title(), QStringLiteral("chat c1"));
    QCOMPARE(header->avatar(), QStringLiteral("https://x/page.png"));
    QCOMPARE(header->subtitleText(), QStringLiteral("..."));

    // Attached after the loading state was checked, so it counts only what the arriving details
    // cause.
    QSignalSpy changed(header, &ChatHeader::changed);
    f.settleReplies();
    QVERIFY(!changed.isEmpty());
    // The details name the peer, a contact: its name and avatar win over the details'.
    QCOMPARE(header->title(), QStringLiteral("Bob"));
    QCOMPARE(header->avatar(), QStringLiteral("https://x/bob.png"));
    QCOMPARE(header->avatarId(), QStringLiteral("u7"));
    // The online mark is delivered as the highlight and the plain subtitle stays empty;
    // online_count is 1 here.
    QCOMPARE(header->subtitleText(), QString());
    QCOMPARE(header->subtitleHighlight(), QStringLiteral("在线"));

    // Typing takes the place of the online mark, and stopping brings the mark back without loading
    // the details again.
    page.typing()->start(QStringLiteral("u7"), QStringLiteral("Bob"));
    QCOMPARE(header->subtitleText(), QStringLiteral("对方正在输入..."));
    QVERIFY(header->typing());
    page.typing()->stop(QStringLiteral("u7"));
    QCOMPARE(header->subtitleHighlight(), QStringLiteral("在线"));
    QVERIFY(!header->typing());

    // A failed reload leaves the subtitle empty; without the details' target the peer is
    // unknown, and the title falls back to the row.
    f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::jsonText("{\"code\":"));
    f.later();
    f.container.invalidate(chatDetailProvider(QStringLiteral("c1")));
    QVERIFY(f.settle([&] { return header->subtitleText() != QStringLiteral("..."); }));
    QCOMPARE(header->subtitleText(), QString());
    QCOMPARE(header->subtitleHighlight(), QString());
    QCOMPARE(header->title(), QStringLiteral("chat c1"));
}

void TestChatHeader::backBadgeSignalsOnlyItsChanges()
{
    Fixture f;
    ChatDetailPageState &page = f.openOwn(ChatType::Group);
    ChatHeader *header = page.header();
    // c1 (3 unread) is this chat; c2 holds 1.
    QCOMPARE(header->backBadge(), QStringLiteral("1"));
    QSignalSpy badge(header, &ChatHeader::backBadgeChanged);
    // The badge leaves out the open chat: the start value is 1, not 3 + 1 = 4, and raising c1 to
    // 70 must not even emit the signal.
    f.setUnread("c1", 70);
    QCOMPARE(badge.size(), 0);
    f.setUnread("c2", 99);
    QCOMPARE(badge.size(), 1);
    QCOMPARE(header->backBadge(), QStringLiteral("99"));
    // 99 is the last count shown as a number. 100 turns into "99+", and 0 gives an empty text, not
    // "0". The steps 1 to 99, 99 to 100 and 100 to 0 make the three signals counted at the end.
    f.setUnread("c2", 100);
    QCOMPARE(header->backBadge(), QStringLiteral("99+"));
    f.setUnread("c2", 0);
    QCOMPARE(header->backBadge(), QString());
    QCOMPARE(badge.size(), 3);
}

void TestChatHeader::chatInfo_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("embedded");

    QTest::newRow("private, embedded") << int(ChatType::Private) << true;
    QTest::newRow("private, routed") << int(ChatType::Private) << false;
    QTest::newRow("group, embedded") << int(ChatType::Group) << true;
    QTest::newRow("group, routed") << int(ChatType::Group) << false;
    QTest::newRow("channel, embedded") << int(ChatType::Channel) << true;
    QTest::newRow("channel, routed") << int(ChatType::Channel) << false;
}

void TestChatHeader::chatInfo()
{
    // The same tap has two outcomes: an embedded page fills the shell's profile panel and leaves
    // the route alone, a routed page pushes a profile route and leaves the panel alone. Both
    // halves are checked in either case.
    QFETCH(int, type);
    QFETCH(bool, embedded);
    Fixture f;
    // The slash, ampersand, spaces and non-ASCII character are there to break a location that is
    // put together without encoding.
    f.answerDetails({{"name", "A&B 群"}, {"target_user_id", "u/7"}, {"avatar", "https://x/a b.png"}});
    QVERIFY(f.atHome());
    ChatDetailPageState &page = f.openOwn(ChatType(type), {}, embedded);
    f.settleReplies();
    const auto panel = f.container.read(desktopProfileProvider);
    // Kept so that the routed rows can show the panel was not touched.
    const DesktopProfileRef before = panel->state();

    page.headerActions()->_showChatInfo();
    const QString name = QStringLiteral("A&B 群");
    const QString avatar = QStringLiteral("https://x/a b.png");
    if (embedded) {
        const DesktopProfileInfo &info = *panel->state();
        QCOMPARE(info.name, std::optional<QString>(name));
        QCOMPARE(info.avatar, std::optional<QString>(avatar));
        if (ChatType(type) == ChatType::Private) {
            QCOMPARE(info.desktopPanelType, DesktopPanelType::user);
            // For a private chat the panel is about the peer, so its id is the target user and the
            // chat id travels separately. For groups and channels the chat id is the subject
            // itself.
            QCOMPARE(info.id, QStringLiteral("u/7"));
            QCOMPARE(info.chatId, std::optional<QString>(QStringLiteral("c1")));
        } else {
            QCOMPARE(info.desktopPanelType,
                     ChatType(type) == ChatType::Group ? DesktopPanelType::group : DesktopPanelType::channel);
            QCOMPARE(info.id, QStringLiteral("c1"));
        }
        QCOMPARE(f.router->location(), QStringLiteral("/home"));
        return;
    }
    QCOMPARE(panel->state(), before);
    // The expected location comes from the same builder as the real one, so an encoding mistake
    // would show on both sides and still compare equal. The literal prefixes below catch that.
    QString expected;
    if (ChatType(type) == ChatType::Private) {
        expected = AppLocations::userProfile(QStringLiteral("u/7"), name, avatar, QStringLiteral("c1"));
        // One encoded segment; the chat id last.
        QVERIFY2(expected.startsWith(QStringLiteral("/user/u%2F7?name=")), qPrintable(expected));
        QVERIFY(expected.endsWith(QStringLiteral("&chat_id=c1")));
    } else if (ChatType(type) == ChatType::Group) {
        expected = AppLocations::groupProfile(QStringLiteral("c1"), name, avatar);
        // Left unencoded, the & would end the name at "A" and turn the rest into another query
        // parameter.
        QVERIFY(expected.startsWith(QStringLiteral("/group/c1/profile?name=A%26B")));
    } else {
        expected = AppLocations::channelProfile(QStringLiteral("c1"), name, avatar);
    }
    QCOMPARE(f.router->location(), expected);
}

void TestChatHeader::menuEntriesFollowTheRole_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("role"); // -1: the details are still loading
    QTest::addColumn<QString>("first");

    // Roles 2 and 3 get the manage entry in front; role 1, or a role not yet known, starts with
    // search.
    QTest::newRow("group member") << int(ChatType::Group) << 1 << "search";
    QTest::newRow("group admin") << int(ChatType::Group) << 2 << "manage";
    QTest::newRow("channel owner") << int(ChatType::Channel) << 3 << "manage";
    QTest::newRow("admin, still loading") << int(ChatType::Channel) << -1 << "search";
}

void TestChatHeader::menuEntriesFollowTheRole()
{
    QFETCH(int, type);
    QFETCH(int, role);
    QFETCH(QString, first);
    Fixture f;
    // In the loading row this reply names an admin but is replaced by the hung one before the page
    // opens, so the menu is built without a role and must not offer manage.
    f.answerDetails({{"name", "群"}, {"my_role", role < 0 ? 2 : role}});
    if (role < 0)
        f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::hung());
    ChatDetailPageState &page = f.openOwn(ChatType(type));
    if (role >= 0)
        f.settleReplies();
    const QVariantList entries = page.headerActions()->_showMoreOptions();
    QCOMPARE(entries.constFirst().toMap().value(QStringLiteral("value")).toString(), first);
    // Leaving is the last entry whatever the role; only its wording depends on group or channel.
    const QVariantMap leave = entries.constLast().toMap();
    QCOMPARE(leave.value(QStringLiteral("text")).toString(),
             ChatType(type) == ChatType::Channel ? QStringLiteral("取消订阅") : QStringLiteral("退出群组"));
    if (first == QLatin1String("manage")) {
        QCOMPARE(entries.constFirst().toMap().value(QStringLiteral("text")).toString(),
                 ChatType(type) == ChatType::Channel ? QStringLiteral("管理频道") : QStringLiteral("管理群组"));
    }
    // "leave" only asks.
    QSignalSpy asked(page.headerActions(), &ChatHeaderActions::leaveConfirmRequested);
    // The page count, together with the absent leave request below, shows that the entry stops at
    // the question. The request itself is sent by _leaveChat().
    const int pages = int(f.router->pages().size());
    page.headerActions()->chooseMenuEntry(QStringLiteral("leave"));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(f.router->pages().size(), pages);
    QVERIFY(f.api.backend.expectNoRequest(chatPath("c1", "leave")));
    if (role < 0)
        f.api.backend.releaseHung();
}

void TestChatHeader::editEntryOpensTheShellPanel_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("embedded");

    QTest::newRow("group, embedded") << int(ChatType::Group) << true;
    QTest::newRow("channel, routed") << int(ChatType::Channel) << false;
}

void TestChatHeader::editEntryOpensTheShellPanel()
{
    QFETCH(int, type);
    QFETCH(bool, embedded);
    Fixture f;
    QVERIFY(f.atHome());
    const auto pushed = started(f.router->push(AppLocations::chat(QStringLiteral("c1"))));
    // Home plus the chat. The routed case has to come back down to one page, the embedded case
    // stays at two.
    QCOMPARE(f.router->pages().size(), 2);
    ChatDetailPageState &page = f.openOwn(ChatType(type), {}, embedded);

    // Chosen directly, without building the menu first.
    page.headerActions()->chooseMenuEntry(QStringLiteral("manage"));
    const DesktopProfileInfo &info = *f.container.read(desktopProfileProvider)->state();
    QCOMPARE(info.desktopPanelType,
             ChatType(type) == ChatType::Channel ? DesktopPanelType::channelEdit : DesktopPanelType::groupEdit);
    QCOMPARE(info.id, QStringLiteral("c1"));
    // Routed, the conversation makes way for the shell that shows the panel.
    QCOMPARE(f.router->pages().size(), embedded ? 2 : 1);
    // Compares two truths at once: the routed page must end at home, and the embedded one must not
    // have moved there.
    QCOMPARE(f.router->location() == QStringLiteral("/home"), !embedded);
}

void TestChatHeader::favouritesPushTheAccountsPage()
{
    Fixture f;
    QVERIFY(f.atHome());
    ChatDetailPageState &page = f.openOwn(ChatType::Group);
    page.headerActions()->chooseMenuEntry(QStringLiteral("favorites"));
    QCOMPARE(f.router->pages().size(), 2);
    QCOMPARE(f.topRoute().page, QStringLiteral("FavoriteMessagesPage"));
    // The account handed to the page is the uuid of the signed-in user.
    QCOMPARE(f.topRoute().inputs.value(QStringLiteral("account")).toString(), QStringLiteral("u-alice"));
    QVERIFY(f.barTexts().isEmpty());
    // Back to home alone, so the count of 1 below means that nothing was pushed.
    f.router->pop();

    // A session without a usable uuid opens nothing.
    AuthState state = f.auth->state();
    // Two spaces are not an empty string, so a plain emptiness check would let this uuid through;
    // blanks have to count as missing.
    state.user->uuid = QStringLiteral("  ");
    f.auth->setState(state);
    page.headerActions()->_openFavoriteMessages();
    QCOMPARE(f.router->pages().size(), 1);
    QCOMPARE(f.barTexts(), QStringList{QStringLiteral("当前账号信息异常，请重新登录后再试")});
    QCOMPARE(f.bars->state().constFirst().type, SnackBarType::warning);
}

void TestChatHeader::leave_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<FakeReply>("reply");
    QTest::addColumn<QString>("bar"); // empty: left, at the chat list

    // Code 0 is success. Any message that comes with a refusal is shown word for word, and an
    // empty one is replaced by the general failure text.
    QTest::newRow("left") << int(ChatType::Group) << FakeReply::envelope(0, "ok") << "";
    QTest::newRow("refused with a reason") << int(ChatType::Channel) << FakeReply::envelope(403, "群主不能退出")
                                           << "群主不能退出";
    QTest::newRow("refused without one") << int(ChatType::Group) << FakeReply::envelope(500, "")
                                         << "操作失败，请重试";
}

void TestChatHeader::leave()
{
    QFETCH(int, type);
    QFETCH(FakeReply, reply);
    QFETCH(QString, bar);
    Fixture f;
    QVERIFY(f.atHome());
    const auto pushed = started(f.router->push(AppLocations::chat(QStringLiteral("c1"))));
    ChatDetailPageState &page = f.openOwn(ChatType(type), {}, false);
    const bool channel = ChatType(type) == ChatType::Channel;
    // The question uses the page's own name "Chat". Channels speak of unsubscribing, groups of
    // leaving.
    QCOMPARE(page.headerActions()->leaveQuestion(), channel ? QStringLiteral("取消订阅「Chat」？") : QStringLiteral("退出「Chat」？"));
    QCOMPARE(page.headerActions()->leaveNote(), channel ? QStringLiteral("取消订阅后将不再接收此频道的消息")
                                                        : QStringLiteral("退出后将不再接收此群组的消息"));
    QCOMPARE(page.headerActions()->leaveAction(), channel ? QStringLiteral("取消订阅") : QStringLiteral("退出群组"));
    f.api.backend.setRoute("POST", chatPath("c1", "leave"), reply);

    page.headerActions()->_leaveChat();
    f.settleReplies();
    QCOMPARE(f.api.backend.requestCount(chatPath("c1", "leave")), 1);
    // Success takes the chat off the router, from two pages to one, without a bar. A refusal keeps
    // both pages and shows exactly one bar.
    if (bar.isEmpty()) {
        QCOMPARE(f.router->location(), QStringLiteral("/home"));
        QCOMPARE(f.router->pages().size(), 1);
        QVERIFY(f.barTexts().isEmpty());
    } else {
        QCOMPARE(f.router->pages().size(), 2);
        QCOMPARE(f.barTexts(), QStringList{bar});
    }
}

void TestChatHeader::calls_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("cameraChosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QVariant>("reason");
    QTest::addColumn<QString>("bar"); // empty: the call page, or nothing at all

    const int voice = int(CallType::Voice);
    const int video = int(CallType::Video);
    // An invalid reason means the service gives none, which is not the same as an empty text.
    QTest::newRow("voice, accepted") << voice << true << true << QVariant() << "";
    QTest::newRow("video, accepted") << video << true << true << QVariant() << "";
    QTest::newRow("video, camera cancelled") << video << false << true << QVariant() << "";
    QTest::newRow("refused with a reason") << voice << true << false << QVariant(QStringLiteral("对方忙")) << "对方忙";
    QTest::newRow("refused without one") << video << true << false << QVariant() << "发起通话失败";
}

void TestChatHeader::calls()
{
    QFETCH(int, type);
    QFETCH(bool, cameraChosen);
    QFETCH(bool, accept);
    QFETCH(QVariant, reason);
    QFETCH(QString, bar);
    Fixture f;
    f.answerDetails({{"name", "Robert"}, {"target_user_id", "u7"}, {"avatar", "https://x/r.png"}});
    QVERIFY(f.atHome());
    ChatDetailPageState &page = f.openOwn(ChatType::Private);
    f.settleReplies();
    f.cameraChosen = cameraChosen;
    f.calls->accept = accept;
    // Without a reason the service's field keeps its default, so the page has to find its own
    // wording.
    if (reason.isValid())
        f.calls->reason = reason.toString();

    // page.calls() is the page's call starter, while f.calls is the service that it ends up
    // calling.
    page.calls()->_startCall(CallType(type));
    f.settleReplies();
    // Only video asks for a camera, and a cancelled dialog still counts as one question.
    QCOMPARE(f.calls->cameraChoices, CallType(type) == CallType::Video ? 1 : 0);
    if (!cameraChosen) {
        // Cancelling ends the attempt silently: no vibration, no start, no new page and no bar.
        // The vibration therefore has to come after the camera choice.
        QVERIFY(f.haptics.calls.isEmpty());
        QVERIFY(f.calls->starts.isEmpty());
        QCOMPARE(f.router->pages().size(), 1);
        QVERIFY(f.barTexts().isEmpty());
        return;
    }
    QCOMPARE(f.haptics.calls, QStringList{QStringLiteral("medium")});
    // The peer is described by the details, "Robert" with r.png, not by the page's "Chat" with
    // page.png. The order of id, name, avatar and call type matters to the tests that read single
    // fields with std::get.
    QCOMPARE(f.calls->starts, (QList<ScriptedCallService::Start>{
                                  {QStringLiteral("u7"), QStringLiteral("Robert"), QStringLiteral("https://x/r.png"),
                                   CallType(type)}}));
    if (accept) {
        QCOMPARE(f.topRoute().page, QStringLiteral("CallPage"));
        QCOMPARE(f.topRoute().name, QStringLiteral("/call"));
        QVERIFY(f.barTexts().isEmpty());
    } else {
        QCOMPARE(f.router->pages().size(), 1);
        QCOMPARE(f.barTexts(), QStringList{bar});
    }
}

void TestChatHeader::callWithoutAPeerAwaitsTheDetailsOnce_data()
{
    QTest::addColumn<QString>("target"); // in the details that arrive; empty: none
    QTest::addColumn<QString>("peer");   // who is called; empty: nobody

    QTest::newRow("the details name the peer") << "u9" << "u9";
    QTest::newRow("they do not") << "" << "";
}

// Sound behaviour kept instead of calling the chat id as a user id while the details load.
void TestChatHeader::callWithoutAPeerAwaitsTheDetailsOnce()
{
    QFETCH(QString, target);
    QFETCH(QString, peer);
    Fixture f;
    // The held reply keeps the page without a known peer while the call is started.
    f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::hung());
    ChatDetailPageState &page = f.openOwn(ChatType::Private);
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1")));

    page.calls()->_startCall(CallType::Voice);
    f.api.clock.advance(0ms);
    // Nothing may be started yet. Passing "c1" on as the peer would call a chat id.
    QVERIFY(f.calls->starts.isEmpty());
    boost::json::object details{{"name", "Robert"}};
    // In the row without a peer the key is absent altogether, not present with an empty value.
    if (!target.isEmpty())
        details["target_user_id"] = target.toStdString();
    f.answerDetails(details);
    f.api.backend.releaseHung();
    f.settleReplies();
    if (peer.isEmpty()) {
        QVERIFY(f.calls->starts.isEmpty());
        QVERIFY(f.haptics.calls.isEmpty());
        QCOMPARE(f.barTexts(), QStringList{QStringLiteral("发起通话失败")});
    } else {
        QCOMPARE(f.calls->starts.size(), 1);
        QCOMPARE(std::get<0>(f.calls->starts.constFirst()), peer);
    }
    // The call waits for the load the page already began. A second request here would mean that it
    // fetched the details by itself.
    QCOMPARE(f.api.backend.requestCount(chatPath("c1")), 1);
}

void TestChatHeader::thisBuildsCallServiceRefuses()
{
    // Uses the base fixture, so the call service is the container's own and not the scripted one.
    // That is why the snack bar host has to be added here.
    ChatDetailPageFixture f;
    f.container.read(appSnackBarProvider)->addHost();
    f.api.backend.setRoute("GET", chatPath("c1"), FakeReply::envelope(0, "ok", boost::json::object{{"target_user_id", "u7"}}));
    const std::shared_ptr<CallService> service = f.container.read(callServiceProvider);
    ChatDetailPageState &page = f.open(ChatType::Private);
    f.settleReplies();
    page.calls()->_startCall(CallType::Voice);
    f.settleReplies();
    // The service keeps the failure text in its state and the page shows the same text in the bar.
    QCOMPARE(service->state().errorMessage, std::optional<QString>(QStringLiteral("通话失败，请重试")));
    QCOMPARE(f.container.read(appSnackBarProvider)->state().constFirst().message, QStringLiteral("通话失败，请重试"));
    QVERIFY(!service->state().isActive());
    // The attempt gets as far as asking for the call configuration once, and no call is created
    // after that.
    QCOMPARE(f.api.backend.requestCount(QStringLiteral("/api/v1/call/config")), 1);
    QVERIFY(f.api.backend.expectNoRequest(QStringLiteral("/api/v1/call/create")));
}

void TestChatHeader::videoActionStartsACallAfterTheFirstFrame()
{
    Fixture f;
    f.answerDetails({{"name", "Robert"}, {"target_user_id", "u7"}});
    ChatDetailPageState &page = f.openOwn(ChatType::Private, QStringLiteral("video"));
    // Counted before the first frame, so the wait below is for one request more than opening the
    // page had made.
    const int pins = f.pinRequests();
    page.firstFrameShown();
    QVERIFY(f.api.backend.waitForRequests(chatPath("c1", "pin-message"), pins + 1));
    f.settleReplies();
    // The start is due 500 ms on: after 499 ms nothing may have happened, and the one remaining
    // millisecond releases it.
    f.api.clock.advance(499ms);
    QVERIFY(f.calls->starts.isEmpty());
    f.api.clock.advance(1ms);
    f.settleReplies();
    QCOMPARE(f.calls->starts.size(), 1);
    QCOMPARE(std::get<3>(f.calls->starts.constFirst()), CallType::Video);
    // The automatic start goes through the same camera dialog as a tap, answered with Next by
    // default.
    QCOMPARE(f.calls->cameraChoices, 1);
}

void TestChatHeader::topToastComesAndGoesOnTheClock()
{
    Fixture f;
    ChatDetailPageState &page = f.openOwn(ChatType::Group);
    ChatTopToasts *toasts = page.topToasts();
    // Checks the model's signals and indexes on every insert and removal below and reports a
    // breach as a test failure.
    QAbstractItemModelTester tester(toasts, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Reads the row as it stands at the time of the call, since rows move up when an earlier toast
    // is removed.
    const auto leaving = [&](int row) { return toasts->index(row).data(ChatTopToasts::LeavingRole).toBool(); };

    toasts->_showTopToast(QStringLiteral("已转发"));
    QCOMPARE(toasts->rowCount(), 1);
    QCOMPARE(toasts->index(0).data(ChatTopToasts::MessageRole).toString(), QStringLiteral("已转发"));
    f.api.clock.advance(1999ms);
    QVERIFY(!leaving(0));
    // Shown at 1999 ms, so the two toasts have separate deadlines: the first begins to leave at
    // 2000 ms, while this one still has nearly its full time. A shared timer would end both
    // together.
    toasts->_showTopToast(QStringLiteral("已转发给 3 个聊天"));
    f.api.clock.advance(1ms);
    QVERIFY(leaving(0));
    QVERIFY(!leaving(1));
    // A leaving toast keeps its row for another 300 ms: both rows are still there at 2299 ms, and
    // at 2300 ms the first is removed and the second moves to row 0.
    f.api.clock.advance(299ms);
    QCOMPARE(toasts->rowCount(), 2);
    f.api.clock.advance(1ms);
    QCOMPARE(toasts->rowCount(), 1);
    QCOMPARE(toasts->index(0).data(ChatTopToasts::MessageRole).toString(), QStringLiteral("已转发给 3 个聊天"));

    // Gone with the page, with nothing left on the clock; a later call shows nothing.
    page.dispose();
    QCOMPARE(toasts->rowCount(), 0);
    toasts->_showTopToast(QStringLiteral("迟到"));
    QCOMPARE(toasts->rowCount(), 0);
    // Longer than the 2000 ms of showing plus the 300 ms of leaving, so a timer that outlived the
    // page would have fired by now.
    f.api.clock.advance(5s);
    QCOMPARE(toasts->rowCount(), 0);
}

// Supplies main() with the Qt application object and runs the slots. The moc output is included
// below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestChatHeader)
#include "tst_chat_header.moc"
