/*
 * Drives the desktop home shell through its loaded page and checks what the view model, the shared
 * providers and the rendered items report afterwards. Tests of the page build a fresh
 * ShellFixture, whose constructor installs the window and hotkey services and signs a user in,
 * then call load() before touching the view model. They act by writing provider state, clicking
 * rail entries or invoking hotkey callbacks, and read the result back through the same providers.
 * Rendered items are mostly checked after settle() or with a QTRY_ macro, because they follow
 * state changes later than the view model does. Delays run on the fixture's clock, so a test moves
 * time itself with advance() or runDue(). The connection indicator and placeholder tables need no
 * page and call their mapping functions directly.
 */
#include <QSignalSpy>
#include <QtTest>

#include "core/i18n/language_provider.h"
#include "core/services/api/auth_service.h"
#include "core/services/api/system_settings_providers.h"
#include "core/services/api/websocket_service_provider.h"
#include "features/chat/pages/chat_page/chat_page_view_model.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/home/pages/connection_indicator.h"
#include "features/home/pages/desktop_selection_providers.h"
#include "features/home/pages/home_desktop_services.h"
#include "features/home/pages/home_desktop_view_model.h"
#include "features/home/pages/home_empty_state.h"
#include "support/in_memory_preferences.h"
#include "support/screen_fixture.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

using Mode = HomeDesktopViewModel::ContentMode;

// The name is derived from the id, so row("r2") is called "Chat r2"; nextAndPreviousChat()
// compares the conversation header with that text. openChat() builds its header name by the same
// pattern.
ChatItem row(const QString &id, std::int64_t unread = 0, ChatItemType type = ChatItemType::Private)
{
    ChatItem item;
    item.id = id;
    item.name = QStringLiteral("Chat ") + id;
    item.unreadCount = unread;
    item.type = type;
    return item;
}

// The shell against scripted state: a signed-in user, a window service over in-memory
// preferences and a hotkey service of the test's own.
struct ShellFixture
{
    // Declared first and therefore destroyed last: the window service is constructed over these
    // preferences and the screen's clock, so both have to exist before it.
    InMemoryPreferences preferences;
    ScreenFixture screen;
    std::shared_ptr<WindowService> window;
    // Shared with the container, so a test can call the very callbacks the shell installed,
    // without sending key presses.
    std::shared_ptr<HotkeyService> hotkeys = std::make_shared<HotkeyService>();
    // Null until load() finds it, and not owned here. Once another page has been loaded in place
    // of the home page, it must not be used any more.
    HomeDesktopViewModel *viewModel = nullptr;

    // The order matters: both overrides go in before startup and sign-in, so whatever reads these
    // providers later gets the test's instances. The page itself is not loaded here, which leaves
    // room to seed preferences or chats before load().
    ShellFixture()
    {
        window = std::make_shared<WindowService>(preferences, screen.clock);
        screen.container.overrideWithValue(shellWindowServiceProvider.member(), window);
        screen.container.overrideWithValue(shellHotkeyServiceProvider.member(), hotkeys);
        screen.waitForStartup(true);
        signIn();
    }

    // Writes an authenticated state straight into the auth service, with no login request. The
    // number gives both ids: 43 yields id "43" and uuid "uuid-43", and the uuid ends up in the
    // view model's chatKey(). Calling it again without signOut() acts as a direct account change.
    void signIn(int number = 42)
    {
        User user;
        user.id = QString::number(number);
        user.uuid = QString::fromUtf8("uuid-") + QString::number(number);
        user.nickname = QStringLiteral("Ada");
        AuthState state;
        state.status = AuthStatus::Authenticated;
        state.user = user;
        state.token = QStringLiteral("token");
        screen.container.read(authServiceProvider)->setState(state);
    }

    // User and token stay at their defaults, so nothing of the previous account is carried in the
    // new state.
    void signOut()
    {
        AuthState state;
        state.status = AuthStatus::Unauthenticated;
        screen.container.read(authServiceProvider)->setState(state);
    }

    // Returns false when the page does not load or holds no object named homeViewModel. Callers
    // wrap it in QVERIFY, since every later step dereferences viewModel. State that the page
    // should find on creation, such as a stored width, has to be written before this call.
    bool load()
    {
        if (!screen.load(QStringLiteral("Lanmere.Home"), QStringLiteral("HomeDesktopPage")))
            return false;
        viewModel = screen.find<HomeDesktopViewModel>(QStringLiteral("homeViewModel"));
        screen.settle();
        return viewModel != nullptr;
    }

    void setChats(QList<ChatItem> pinned, QList<ChatItem> regular)
    {
        const auto list = screen.container.read(chatListProvider);
        // Starts from the current state, so only the two chat lists are replaced and its other
        // fields keep their values.
        ChatListState state = list->state();
        state.pinnedChats = std::move(pinned);
        state.regularChats = std::move(regular);
        list->setState(state);
    }

    void setPortal(bool on, const QString &title = {}, const QString &icon = {})
    {
        // Built afresh on each call: a title or icon left out becomes empty instead of keeping the
        // one from an earlier call.
        SystemSettings settings;
        settings.customPortalEnabled = on;
        settings.customPortalUrl = QStringLiteral("https://portal.example.com");
        settings.customPortalTitle = title;
        settings.customPortalIconUrl = icon;
        screen.container.read(systemSettingsProvider)->setState({settings, false});
    }

    // These three read the providers and not the view model, so a test sees the shared state that
    // other parts of the application would see.
    std::optional<QString> chatId() { return screen.container.read(selectedChatIdProvider)->state(); }
    int navIndex() { return screen.container.read(desktopNavIndexProvider)->state(); }
    DesktopProfileRef panel() { return screen.container.read(desktopProfileProvider)->state(); }

    // The header data is written before the id, because the id decides whether a conversation is
    // shown and its name should be there by then. The chat need not be in the list: ids such as
    // "c1" or "gone" exist only as a selection. The type is fixed to Group.
    void openChat(const QString &id)
    {
        screen.container.read(selectedChatInfoProvider)
            ->setState(std::make_shared<const SelectedChatInfo>(
                SelectedChatInfo{id, QStringLiteral("Chat ") + id, std::nullopt, ChatType::Group}));
        screen.container.read(selectedChatIdProvider)->setState(id);
    }

    // Makes a new request object on every call, even for equal arguments. panelLayoutAndKeys()
    // depends on this to show that a repeated request for the same subject keeps its page.
    void openPanel(DesktopPanelType type, const QString &id = {})
    {
        DesktopProfileInfo info;
        info.desktopPanelType = type;
        info.id = id;
        screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::make(info));
    }

    // A missing item gives "<missing>" and not an empty string, so a comparison with an expected
    // empty text cannot pass merely because the item is absent.
    QString text(const QString &objectName) const
    {
        QQuickItem *item = screen.find(objectName);
        return item ? item->property("text").toString() : QStringLiteral("<missing>");
    }

    // Looks for items named after the key plus "Page", for example "chatContent" becomes
    // "chatContentPage", and returns the first or null. Tests keep the result in a QPointer to
    // tell whether the page was later kept or replaced.
    QQuickItem *pageOf(const QString &keyedName) const
    {
        const QList<QQuickItem *> pages = screen.findAll(keyedName + QStringLiteral("Page"));
        return pages.isEmpty() ? nullptr : pages.first();
    }
};

} // namespace

// QtTest runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once per row and fetches its columns by name, so column
// names and types must match the QFETCH lines.
class TestHomeDesktopPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsOnChatsWithItsPlaceholder();
    void conversationWithoutInfoShowsDefaults();
    void railSwitchClosesConversationAndPanel();
    void unreadBadge_data();
    void unreadBadge();
    void connectionIndicator_data();
    void connectionIndicator();
    void connectionChangeRepaintsOnlyTheDot();
    void pongRepaintsOnlyTheDot();
    void portalEntryAndFallback();
    void dividerClampsAndSavesOnce();
    void disposedShellSavesNothingAndEmptiesHotkeys();
    void storedWidthIsUsedAsStored_data();
    void storedWidthIsUsedAsStored();
    void hotkeys();
    void nextAndPreviousChat();
    void signOutResetsSelection();
    void railTooltipsOpenBesideTheRail();
    void removedChatClosesItsConversation_data();
    void removedChatClosesItsConversation();
    void placeholders_data();
    void placeholders();
    void panelLayoutAndKeys();
    void outOfRangeIndexShowsChats();
    void contactsStayAliveBehindOtherSections();
    void grabs();
};

void TestHomeDesktopPage::startsOnChatsWithItsPlaceholder()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    QCOMPARE(shell.viewModel->navIndex(), 0);
    QCOMPARE(shell.viewModel->contentMode(), Mode::Placeholder);
    QCOMPARE(shell.viewModel->sidebarPage(), QStringLiteral("ChatPage"));
    QCOMPARE(shell.text(QStringLiteral("emptyTitle")), QStringLiteral("选择一个聊天开始对话"));
    QCOMPARE(shell.text(QStringLiteral("emptyHint")), QStringLiteral("或按 Ctrl+N 创建新聊天"));
    // With no stored width in the preferences the sidebar takes its default of 320, the starting
    // point for the drag sums in dividerClampsAndSavesOnce().
    QCOMPARE(shell.viewModel->sidebarWidth(), 320.0);
    QVERIFY(shell.screen.find(QStringLiteral("railAvatar")));
    // Loading the page is what fills the callbacks; disposedShellSavesNothingAndEmptiesHotkeys()
    // checks the other end, where they are emptied again.
    QVERIFY(shell.hotkeys->onNewChat && shell.hotkeys->onCloseChat);

    // The rail's asset icons load, in their active form only on the active entry.
    const QList<std::pair<const char *, const char *>> icons = {
        {"railChatsIcon", "assets/icons/tab_chat_active.png"},
        {"railContactsIcon", "assets/icons/tab_contacts.png"},
        {"railMeIcon", "assets/icons/tab_settings.png"},
    };
    // The expected path is matched as a suffix, so the scheme and root in front of it do not
    // matter. The load status is polled, as an image may become ready only after further event
    // processing.
    for (const auto &[name, file] : icons) {
        QQuickItem *icon = shell.screen.find(QString::fromLatin1(name));
        QVERIFY2(icon, name);
        QVERIFY2(icon->property("source").toUrl().toString().endsWith(QLatin1String(file)), name);
        QTRY_COMPARE(icon->property("status").toInt(), 1); // Image.Ready
    }
}

void TestHomeDesktopPage::conversationWithoutInfoShowsDefaults()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // Sets the id alone, bypassing openChat(), so no header data exists. The conversation must
    // still open, with an empty name, an invalid avatar and the Private type as defaults.
    shell.screen.container.read(selectedChatIdProvider)->setState(QString::fromUtf8("c") + QString::number(9));
    shell.screen.settle();
    QCOMPARE(shell.viewModel->contentMode(), Mode::Chat);
    const QVariantMap inputs = shell.viewModel->chatInputs();
    QCOMPARE(inputs.value(QStringLiteral("chatId")).toString(), QStringLiteral("c9"));
    QCOMPARE(inputs.value(QStringLiteral("name")).toString(), QString());
    QVERIFY(!inputs.value(QStringLiteral("avatar")).isValid());
    QCOMPARE(inputs.value(QStringLiteral("chatType")).toInt(), int(ChatType::Private));
    QCOMPARE(inputs.value(QStringLiteral("embedded")).toBool(), true);
    // The key joins the chat id and the user's uuid: "c9" and "uuid-42" give "chat_c9_uuid-42". A
    // change in either part therefore asks for a different page.
    QCOMPARE(shell.viewModel->chatKey(), QStringLiteral("chat_c9_uuid-42"));
    // A QPointer turns null when its item is destroyed, which is how the check further down proves
    // that the old page is gone and not just hidden.
    QPointer<QQuickItem> page = shell.pageOf(QStringLiteral("chatContent"));
    QVERIFY(page);

    // Another account signed in without a sign-out between: a fresh page for the new user's
    // messages.
    shell.signIn(43);
    shell.screen.settle();
    QCOMPARE(shell.viewModel->chatKey(), QStringLiteral("chat_c9_uuid-43"));
    // Polled because the old page may be deleted later, in the event loop, and not at the moment
    // the key changes.
    QTRY_VERIFY(!page);
    QVERIFY(shell.pageOf(QStringLiteral("chatContent")));
}

void TestHomeDesktopPage::railSwitchClosesConversationAndPanel()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    shell.openChat(QStringLiteral("c1"));
    shell.openPanel(DesktopPanelType::user, QStringLiteral("u1"));
    shell.screen.settle();
    QCOMPARE(shell.viewModel->contentMode(), Mode::ChatWithPanel);

    // The active entry changes nothing.
    QVERIFY(shell.screen.click(QStringLiteral("railChats")));
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("c1")));
    QVERIFY(shell.panel()->isOpen());

    // Moving to another entry clears the selected id and closes the panel in one go, whereas the
    // click on the already active entry above left both open.
    QVERIFY(shell.screen.click(QStringLiteral("railContacts")));
    QCOMPARE(shell.navIndex(), 1);
    QVERIFY(!shell.chatId());
    QCOMPARE(shell.panel(), DesktopProfileInfo::closed());
    // The header data stays; only the id decides what is shown.
    QVERIFY(shell.screen.container.read(selectedChatInfoProvider)->state());
    QCOMPARE(shell.viewModel->sidebarPage(), QStringLiteral("ContactsPage"));

    QVERIFY(shell.screen.click(QStringLiteral("railMe")));
    QCOMPARE(shell.navIndex(), 5);
    QVERIFY(shell.screen.click(QStringLiteral("railDiscover")));
    QCOMPARE(shell.navIndex(), 3);
    // The rail is on discover (3) at this point, so arriving at 5 shows that the avatar leads to
    // the same section as the "railMe" entry.
    QVERIFY(shell.screen.click(QStringLiteral("railAvatar")));
    QCOMPARE(shell.navIndex(), 5);
}

// The badge is the sum over both lists, capped above 99: 40 + 59 = 99 is still written out, 60 +
// 40 = 100 becomes "99+". A negative count adds nothing, so -5 and 3 give "3" and not "-2".
void TestHomeDesktopPage::unreadBadge_data()
{
    QTest::addColumn<qint64>("pinned");
    QTest::addColumn<qint64>("regular");
    QTest::addColumn<QString>("badge");
    QTest::newRow("none") << qint64(0) << qint64(0) << "";
    QTest::newRow("one") << qint64(0) << qint64(1) << "1";
    QTest::newRow("both lists count") << qint64(40) << qint64(59) << "99";
    QTest::newRow("100") << qint64(60) << qint64(40) << "99+";
    QTest::newRow("150") << qint64(0) << qint64(150) << "99+";
    QTest::newRow("negative ignored") << qint64(-5) << qint64(3) << "3";
}

void TestHomeDesktopPage::unreadBadge()
{
    QFETCH(qint64, pinned);
    QFETCH(qint64, regular);
    QFETCH(QString, badge);
    ShellFixture shell;
    QVERIFY(shell.load());
    shell.setChats({row(QStringLiteral("p"), pinned)}, {row(QStringLiteral("r"), regular)});
    shell.screen.settle();
    QCOMPARE(shell.viewModel->unreadBadge(), badge);
    // The pill has to exist in every row; an empty badge text hides it and does not remove it.
    QQuickItem *pill = shell.screen.find(QStringLiteral("railChatsBadge"));
    QVERIFY(pill);
    QCOMPARE(pill->isVisible(), !badge.isEmpty());
}

// The rows sit on both sides of each limit: up to 99 ms is green, 100 to 299 orange, from 300 red.
// Without a connection the latency of 42 is ignored, giving red, no text and the disconnected
// tooltip.
void TestHomeDesktopPage::connectionIndicator_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<int>("latency");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tooltip");
    const QColor green = QColor::fromRgba(0xFF4CAF50);
    const QColor orange = QColor::fromRgba(0xFFFF9800);
    const QColor red = QColor::fromRgba(0xFFF44336);
    QTest::newRow("42") << true << 42 << green << "42ms" << "已连接 · 延迟 42ms";
    QTest::newRow("99") << true << 99 << green << "99ms" << "已连接 · 延迟 99ms";
    QTest::newRow("100") << true << 100 << orange << "100ms" << "已连接 · 延迟 100ms";
    QTest::newRow("299") << true << 299 << orange << "299ms" << "已连接 · 延迟 299ms";
    QTest::newRow("300") << true << 300 << red << "300ms" << "已连接 · 延迟 300ms";
    QTest::newRow("disconnected") << false << 42 << red << "" << "连接已断开";
}

void TestHomeDesktopPage::connectionIndicator()
{
    QFETCH(bool, connected);
    QFETCH(int, latency);
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QFETCH(QString, tooltip);
    // No page is involved: the indicator is a plain function of state and latency. The unconnected
    // row passes Reconnecting, so that state has to look the same as a lost connection.
    const ConnectionIndicator shown =
        ConnectionIndicator::of(connected ? WSConnectionState::Connected : WSConnectionState::Reconnecting, latency);
    QCOMPARE(shown.color, color);
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.tooltip, tooltip);
}

void TestHomeDesktopPage::connectionChangeRepaintsOnlyTheDot()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    const auto socket = shell.screen.container.read(webSocketServiceProvider);
    // Forces a known starting state and lets it settle before the spies are attached; otherwise
    // the first Connected might be no change at all, or earlier signals might be counted.
    socket->setState(WSConnectionState::Disconnected);
    shell.screen.settle();
    QSignalSpy shellChanges(shell.viewModel, &HomeDesktopViewModel::changed);
    QSignalSpy dotChanges(shell.viewModel, &HomeDesktopViewModel::connectionChanged);
    socket->setState(WSConnectionState::Connected);
    QCOMPARE(dotChanges.count(), 1);
    // Emitted by hand with the latency still at 0. It shows that a new latency alone reaches the
    // dot, as the second signal, without a change of connection state.
    Q_EMIT socket->latencyChanged();
    QCOMPARE(dotChanges.count(), 2);
    // A count of zero is the point of the test: bindings tied to changed() are not evaluated again
    // for a connection update.
    QCOMPARE(shellChanges.count(), 0);
    shell.screen.settle();
    QCOMPARE(shell.text(QStringLiteral("latencyText")), QStringLiteral("0ms"));
    socket->setState(WSConnectionState::Disconnected);
    shell.screen.settle();
    // The text item stays in the page after the disconnect and is only hidden.
    QVERIFY(!shell.screen.find(QStringLiteral("latencyText"))->isVisible());
}

void TestHomeDesktopPage::pongRepaintsOnlyTheDot()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // The signed-in session opens the socket on the fake backend.
    const auto socket = shell.screen.container.read(webSocketServiceProvider);
    QVERIFY(shell.screen.backend.waitForWebSockets(1));
    QTRY_COMPARE(socket->state(), WSConnectionState::Connected);
    shell.screen.settle();
    QSignalSpy shellChanges(shell.viewModel, &HomeDesktopViewModel::changed);
    QSignalSpy dotChanges(shell.viewModel, &HomeDesktopViewModel::connectionChanged);

    // Moving the clock by 25 seconds makes the socket send its ping. The frame still travels to
    // the backend in real time, hence the polling on what was received.
    shell.screen.clock.advance(25s);
    QTRY_VERIFY(shell.screen.backend.webSocket(0).framesReceived.join(QString()).contains(QStringLiteral("\"ping\"")));
    // The round trip is measured on the fixture's clock, so 137 ms pass between ping and pong
    // however long the test really takes. 137 lies between 100 and 299, which gives the orange
    // dot.
    shell.screen.clock.advance(137ms);
    QVERIFY(shell.screen.backend.sendText(0, QStringLiteral(R"({"type":"pong"})")));
    QTRY_COMPARE(shell.text(QStringLiteral("latencyText")), QStringLiteral("137ms"));
    QCOMPARE(shell.viewModel->connectionTooltip(), QStringLiteral("已连接 · 延迟 137ms"));
    QCOMPARE(shell.viewModel->connectionColor(), QColor::fromRgba(0xFFFF9800));
    // One signal for the whole exchange: sending the ping reports nothing, only the pong does.
    QCOMPARE(dotChanges.count(), 1);
    QCOMPARE(shellChanges.count(), 0);
}

void TestHomeDesktopPage::portalEntryAndFallback()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    QVERIFY(!shell.screen.find(QStringLiteral("railPortal"))->isVisible());

    // A title of nothing but spaces counts as no title, so the entry falls back to its default
    // name. With no icon address either, the built-in icon is shown.
    shell.setPortal(true, QStringLiteral("  "));
    shell.screen.settle();
    QVERIFY(shell.screen.find(QStringLiteral("railPortal"))->isVisible());
    QCOMPARE(shell.viewModel->portalTitle(), QStringLiteral("网站"));
    QCOMPARE(shell.viewModel->portalIconUrl(), QString());
    QVERIFY(shell.screen.find(QStringLiteral("railPortalIcon"))->isVisible());

    // A picture that fails to load shows the globe.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("missing\\.png.*Not Found")));
    shell.setPortal(true, QStringLiteral("Intranet"), QStringLiteral("/media/missing.png"));
    // The setting holds a path without a host, "/media/missing.png"; the view model turns it into
    // a full http address before the image uses it.
    QVERIFY(shell.viewModel->portalIconUrl().startsWith(QStringLiteral("http")));
    // Status 3 is Image.Error. The built-in icon has to appear because loading failed, although an
    // address is configured.
    QTRY_VERIFY(shell.screen.find(QStringLiteral("railPortalImage"))->property("status").toInt() == 3);
    QVERIFY(shell.screen.find(QStringLiteral("railPortalIcon"))->isVisible());

    QCOMPARE(shell.viewModel->portalTitle(), QStringLiteral("Intranet"));

    QVERIFY(shell.screen.click(QStringLiteral("railPortal")));
    QCOMPARE(shell.viewModel->sidebarPage(), QStringLiteral("CustomPortalPage"));

    // Switched off while open: discover after the frame, not at once.
    shell.setPortal(false);
    // There is no settle() before these checks, because the state in between is what they look at:
    // the index still says 2 while the sidebar already shows discover. runDue() then performs the
    // postponed move of the index to 3.
    QCOMPARE(shell.navIndex(), 2);
    QCOMPARE(shell.viewModel->sidebarPage(), QStringLiteral("DiscoverPage"));
    shell.screen.clock.runDue();
    QCOMPARE(shell.navIndex(), 3);
}

void TestHomeDesktopPage::dividerClampsAndSavesOnce()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // Each call takes a distance, not a position, and the result is held between 260 and 450. 320
    // - 500 stops at 260, then 260 + 1000 stops at 450.
    shell.viewModel->dragDivider(-500);
    QCOMPARE(shell.viewModel->sidebarWidth(), 260.0);
    shell.viewModel->dragDivider(1000);
    QCOMPARE(shell.viewModel->sidebarWidth(), 450.0);
    shell.viewModel->endDividerDrag();
    // The save waits 500 ms after the end of a drag, so one millisecond earlier nothing is stored
    // yet.
    shell.screen.clock.advance(499ms);
    QVERIFY(!shell.preferences.getDouble(QStringLiteral("sidebar_width")));
    // A second drag end replaces the pending save.
    shell.viewModel->dragDivider(-20);
    shell.viewModel->endDividerDrag();
    // The two waits add up to 998 ms since the first drag end but only 499 since the second, so
    // nothing may be stored. One more millisecond completes the second wait and saves 450 - 20 =
    // 430.
    shell.screen.clock.advance(499ms);
    QVERIFY(!shell.preferences.getDouble(QStringLiteral("sidebar_width")));
    shell.screen.clock.advance(1ms);
    QCOMPARE(shell.preferences.getDouble(QStringLiteral("sidebar_width")), std::optional<double>(430.0));
    QCOMPARE(shell.screen.find(QStringLiteral("sidebar"))->width(), 430.0);
}

void TestHomeDesktopPage::disposedShellSavesNothingAndEmptiesHotkeys()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // Leaves a save pending on purpose; the next load replaces the home page before the 500 ms are
    // over.
    shell.viewModel->dragDivider(-500);
    shell.viewModel->endDividerDrag();
    QVERIFY(shell.screen.load(QStringLiteral("Lanmere.Kit"), QStringLiteral("ErrorPage"),
                              {{QStringLiteral("message"), QStringLiteral("X")}}));
    // Twice the save delay, so a timer that survived the page would have written the width by now.
    shell.screen.clock.advance(1s);
    QVERIFY(!shell.preferences.getDouble(QStringLiteral("sidebar_width")));
    // The hotkey service outlives the page, so a callback left in it would call into a destroyed
    // view model. Each of them has to be empty.
    QVERIFY(!shell.hotkeys->onNewChat);
    QVERIFY(!shell.hotkeys->onSearch);
    QVERIFY(!shell.hotkeys->onSettings);
    QVERIFY(!shell.hotkeys->onNextChat);
    QVERIFY(!shell.hotkeys->onPrevChat);
    QVERIFY(!shell.hotkeys->onCloseChat);
}

// The range of 260 to 450 applies to dragging and not to loading: 200 and 600 are used as they
// are. Only values that cannot be a width, here zero, negative or infinite, give way to the
// default of 320.
void TestHomeDesktopPage::storedWidthIsUsedAsStored_data()
{
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("shown");
    QTest::newRow("inside") << 300.0 << 300.0;
    QTest::newRow("below the range") << 200.0 << 200.0;
    QTest::newRow("above the range") << 600.0 << 600.0;
    QTest::newRow("zero") << 0.0 << 320.0;
    QTest::newRow("negative") << -40.0 << 320.0;
    QTest::newRow("infinite") << qInf() << 320.0;
}

void TestHomeDesktopPage::storedWidthIsUsedAsStored()
{
    QFETCH(double, stored);
    QFETCH(double, shown);
    ShellFixture shell;
    // Written before load(), so the value is already in the preferences when the page is created.
    shell.preferences.setDouble(QStringLiteral("sidebar_width"), stored);
    QVERIFY(shell.load());
    QCOMPARE(shell.viewModel->sidebarWidth(), shown);
}

void TestHomeDesktopPage::hotkeys()
{
    ShellFixture shell;
    QVERIFY(shell.load());

    // Ctrl+N from chats: contacts, no conversation, the find-users panel alone.
    shell.openChat(QStringLiteral("c1"));
    // Calls the callback as the hotkey service would. Coming from another section it switches the
    // rail, and that switch drops the open conversation.
    shell.hotkeys->onNewChat();
    QCOMPARE(shell.navIndex(), 1);
    QVERIFY(!shell.chatId());
    QCOMPARE(shell.panel(), DesktopProfileInfo::shared(DesktopPanelType::searchUsers));
    QCOMPARE(shell.viewModel->contentMode(), Mode::Panel);

    // From contacts it keeps the conversation and opens the panel beside it.
    shell.openChat(QStringLiteral("c2"));
    // The panel opened by the first call is closed again, so ChatWithPanel below can only come
    // from the second call. The rail is already on contacts, hence no switch and no loss of "c2".
    shell.viewModel->closePanel();
    shell.hotkeys->onNewChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("c2")));
    QCOMPARE(shell.viewModel->contentMode(), Mode::ChatWithPanel);

    // Ctrl+W closes conversation and panel, the rail stays.
    shell.hotkeys->onCloseChat();
    QVERIFY(!shell.chatId());
    // Closing by hotkey also clears the header data, while a rail switch clears only the id and
    // keeps that data.
    QVERIFY(!shell.screen.container.read(selectedChatInfoProvider)->state());
    QVERIFY(!shell.panel()->isOpen());
    QCOMPARE(shell.navIndex(), 1);

    // Ctrl+K on discover: search across the whole content area.
    shell.viewModel->switchNavIndex(3);
    // On discover a selected conversation is not displayed, so the search panel gets the whole
    // content width instead of a column beside the chat.
    shell.openChat(QStringLiteral("c3"));
    shell.hotkeys->onSearch();
    QCOMPARE(shell.panel(), DesktopProfileInfo::shared(DesktopPanelType::search));
    QCOMPARE(shell.viewModel->contentMode(), Mode::Panel);
    shell.screen.settle();
    QCOMPARE(shell.screen.find(QStringLiteral("panel"))->width(), shell.screen.find(QStringLiteral("content"))->width());

    shell.hotkeys->onSettings();
    QCOMPARE(shell.navIndex(), 5);
}

void TestHomeDesktopPage::nextAndPreviousChat()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // An empty list: nothing.
    shell.hotkeys->onNextChat();
    shell.hotkeys->onPrevChat();
    QVERIFY(!shell.chatId());

    // Gives the stepping order p1, r1, r2. The two regular rows carry different types, so the
    // checks below also cover how a list row's type becomes the conversation's type.
    shell.setChats({row(QStringLiteral("p1"))},
                   {row(QStringLiteral("r1"), 0, ChatItemType::Group), row(QStringLiteral("r2"), 0, ChatItemType::Channel)});
    // Nothing selected: previous is the last row (pinned rows come first).
    shell.hotkeys->onPrevChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("r2")));
    const SelectedChatInfoRef info = shell.screen.container.read(selectedChatInfoProvider)->state();
    QVERIFY(info);
    QCOMPARE(info->id, QStringLiteral("r2"));
    QCOMPARE(info->chatName, QStringLiteral("Chat r2"));
    QCOMPARE(info->chatType, ChatType::Channel);
    // From the last, next wraps to the first.
    shell.hotkeys->onNextChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("p1")));
    shell.hotkeys->onNextChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("r1")));
    QCOMPARE(shell.screen.container.read(selectedChatInfoProvider)->state()->chatType, ChatType::Group);
    // From the first, previous wraps to the last; an unknown id counts as none.
    shell.openChat(QStringLiteral("p1"));
    shell.hotkeys->onPrevChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("r2")));
    // The id is not in the list, so it has no position to step from and next starts at the first
    // row, p1.
    shell.openChat(QStringLiteral("gone"));
    shell.hotkeys->onNextChat();
    QCOMPARE(shell.chatId(), std::optional<QString>(QStringLiteral("p1")));
    // The rail and the panel are left alone.
    QCOMPARE(shell.navIndex(), 0);
}

// Everything is moved away from its start value first: section 5, an open conversation and an open
// settings panel. After the new sign-in all of it has to be back at the start.
void TestHomeDesktopPage::signOutResetsSelection()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    shell.viewModel->switchNavIndex(5);
    shell.openChat(QStringLiteral("c1"));
    shell.openPanel(DesktopPanelType::settingsPrivacy, QStringLiteral("settingsPrivacy"));
    // Nothing settles between signing out and in again, so the reset must not rely on a frame
    // being drawn while nobody is signed in. The same user comes back and still finds no old
    // selection.
    shell.signOut();
    shell.signIn();
    QCOMPARE(shell.navIndex(), 0);
    QVERIFY(!shell.chatId());
    QVERIFY(!shell.screen.container.read(selectedChatInfoProvider)->state());
    QCOMPARE(shell.panel(), DesktopProfileInfo::closed());
}

void TestHomeDesktopPage::railTooltipsOpenBesideTheRail()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    const QQuickItem *rail = shell.screen.find(QStringLiteral("navRail"));
    QVERIFY(rail);
    // Taken in scene coordinates, the same system the tooltip's position is mapped to below, since
    // the two have different parents.
    const qreal railRight = rail->mapToScene(QPointF(rail->width(), 0)).x();
    for (const char *entry : {"railChats", "railContacts", "railAvatar"}) {
        const QString name = QString::fromLatin1(entry);
        QVERIFY(shell.screen.hover(name));
        QObject *tip = shell.screen.findObject(name + QStringLiteral("Tip"));
        QVERIFY2(tip, entry);
        QTRY_VERIFY(tip->property("opened").toBool());
        // A popup is an object but not an item, so its place on screen is read from its content
        // item.
        const auto *popup = qobject_cast<QQuickItem *>(tip->property("contentItem").value<QObject *>());
        QVERIFY(popup);
        const QQuickItem *hovered = shell.screen.find(name);
        const QPointF at = popup->mapToScene(QPointF());
        // Right of the rail, level with the entry it names.
        QVERIFY2(at.x() >= railRight, qPrintable(QStringLiteral("%1 at %2").arg(name).arg(at.x())));
        const qreal middle = hovered->mapToScene(QPointF(0, hovered->height() / 2)).y();
        // Level means that the tooltip's vertical span contains the middle of the entry; exact
        // centring is not required.
        QVERIFY(at.y() < middle && at.y() + popup->height() > middle);
    }
    shell.screen.grab(QStringLiteral("home_rail_tooltip"));
}

// Crosses two questions: whether the open chat "a" or the other one leaves the list, and whether
// it goes through the row menu or straight out of the list. Only the first one decides if the
// conversation closes.
void TestHomeDesktopPage::removedChatClosesItsConversation_data()
{
    QTest::addColumn<QString>("removed");
    QTest::addColumn<bool>("byRowMenu");
    QTest::addColumn<bool>("closes");
    QTest::newRow("open chat deleted from its row menu") << "a" << true << true;
    QTest::newRow("open chat removed by the server") << "a" << false << true;
    QTest::newRow("another chat deleted") << "b" << true << false;
    QTest::newRow("another chat removed by the server") << "b" << false << false;
}

// A conversation whose chat leaves the list closes: the content area shows its placeholder.
void TestHomeDesktopPage::removedChatClosesItsConversation()
{
    QFETCH(QString, removed);
    QFETCH(bool, byRowMenu);
    QFETCH(bool, closes);
    ShellFixture shell;
    shell.setChats({}, {row(QStringLiteral("a")), row(QStringLiteral("b"))});
    // Scripts a successful reply for hiding the chat under test, for example /api/v1/chat/a/hide.
    // It is set in every row, though only the row-menu branch goes through the page's delete
    // action.
    shell.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/") + removed + QStringLiteral("/hide"),
                                  FakeReply::envelope(0, "ok", {}));
    QVERIFY(shell.load());
    shell.openChat(QStringLiteral("a"));
    shell.screen.settle();
    QCOMPARE(shell.viewModel->contentMode(), Mode::Chat);
    if (byRowMenu) {
        auto *chats = shell.screen.find<ChatPageViewModel>(QStringLiteral("chatPageViewModel"));
        QVERIFY(chats);
        chats->swipeAction(removed, ChatPageViewModel::SwipeAction::Delete);
    } else {
        shell.screen.container.read(chatListProvider)->removeChat(removed);
    }
    shell.screen.settle();
    QCOMPARE(shell.viewModel->contentMode(), closes ? Mode::Placeholder : Mode::Chat);
    QCOMPARE(shell.chatId(), closes ? std::nullopt : std::optional<QString>(QStringLiteral("a")));
    // The header data must go together with the id, and must stay when another chat was removed.
    QCOMPARE(!shell.screen.container.read(selectedChatInfoProvider)->state(), closes);
}

// Each section has its own texts, while 2 and 3 share one animation. Index 9 belongs to no section
// and has to give exactly what index 0 gives.
void TestHomeDesktopPage::placeholders_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("animation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("hint");
    QTest::newRow("0 zh_CN") << 0 << "zh_CN" << "assets/emoji/lottie/hatched_chick.json" << "选择一个聊天开始对话"
                             << "或按 Ctrl+N 创建新聊天";
    QTest::newRow("0 en") << 0 << "en" << "assets/emoji/lottie/hatched_chick.json"
                          << "Select a chat to start messaging" << "or press Ctrl+N to start a new chat";
    QTest::newRow("1 zh_TW") << 1 << "zh_TW" << "assets/emoji/lottie/baby_chick.json" << "選擇聯絡人開始聊天"
                             << "或按 Ctrl+N 添加新聯絡人";
    QTest::newRow("1 en") << 1 << "en" << "assets/emoji/lottie/baby_chick.json"
                          << "Select a contact to start chatting" << "or press Ctrl+N to add a new contact";
    QTest::newRow("2 zh_CN") << 2 << "zh_CN" << "assets/emoji/lottie/eyes.json" << "打开后台配置的网站"
                             << "该栏目标题、图标和网址由后台统一配置";
    QTest::newRow("3 zh_TW") << 3 << "zh_TW" << "assets/emoji/lottie/eyes.json" << "選擇一個入口開始瀏覽"
                             << "目前內容為前端演示資料，後續會切換為後台配置";
    QTest::newRow("4 en") << 4 << "en" << "assets/emoji/lottie/angel.json" << "Select a post to view details"
                          << "Click on a post card to view full content";
    QTest::newRow("5 zh_CN") << 5 << "zh_CN" << "assets/emoji/lottie/unicorn.json" << "选择设置项查看详情"
                             << "点击左侧菜单项进行设置";
    QTest::newRow("5 zh_TW") << 5 << "zh_TW" << "assets/emoji/lottie/unicorn.json" << "選擇設定項查看詳情"
                             << "點擊左側選單項進行設定";
    QTest::newRow("9 en") << 9 << "en" << "assets/emoji/lottie/hatched_chick.json"
                          << "Select a chat to start messaging" << "or press Ctrl+N to start a new chat";
}

void TestHomeDesktopPage::placeholders()
{
    QFETCH(int, index);
    QFETCH(QString, language);
    QFETCH(QString, animation);
    QFETCH(QString, title);
    QFETCH(QString, hint);
    // Works without a page or a language provider: index and language fully determine the result.
    const HomeEmptyState state = HomeEmptyState::of(index, AppLanguage::fromCode(language));
    QCOMPARE(state.animation, animation);
    QCOMPARE(state.title, title);
    QCOMPARE(state.hint, hint);
}

void TestHomeDesktopPage::panelLayoutAndKeys()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // Set to English so that the Chinese text expected next cannot come from the current language.
    shell.screen.container.read(languageProvider)->setLanguage(AppLanguage::en);

    // A moment request without its moment, no conversation: the chats placeholder in
    // Simplified Chinese, whatever the language.
    shell.openPanel(DesktopPanelType::momentDetail, QStringLiteral("m1"));
    shell.screen.settle();
    QCOMPARE(shell.viewModel->contentMode(), Mode::Panel);
    QVERIFY(shell.screen.find(QStringLiteral("panelEmptyState"))->isVisible());
    QVERIFY(shell.screen.findText(QStringLiteral("选择一个聊天开始对话")));

    // Beside a conversation the panel is 360 wide after a 1-pixel line.
    shell.openChat(QStringLiteral("c1"));
    shell.openPanel(DesktopPanelType::user, QStringLiteral("A"));
    shell.screen.settle();
    QQuickItem *panel = shell.screen.find(QStringLiteral("panel"));
    QCOMPARE(panel->width(), 360.0);
    // Remembers this page by identity. The steps below tell "same page kept" from "equal page
    // built again", which names or texts could not show.
    QPointer<QQuickItem> first = shell.pageOf(QStringLiteral("panelContent"));
    QVERIFY(first);

    // A new request for the shown subject keeps the page; another subject replaces it.
    shell.openPanel(DesktopPanelType::user, QStringLiteral("A"));
    shell.screen.settle();
    QCOMPARE(shell.pageOf(QStringLiteral("panelContent")), first.data());
    shell.openPanel(DesktopPanelType::user, QStringLiteral("B"));
    shell.screen.settle();
    QTRY_VERIFY(!first);
    QPointer<QQuickItem> second = shell.pageOf(QStringLiteral("panelContent"));
    QVERIFY(second);

    // Closed, then A again: a fresh page.
    shell.viewModel->closePanel();
    shell.screen.settle();
    QTRY_VERIFY(!second);
    shell.openPanel(DesktopPanelType::user, QStringLiteral("A"));
    shell.screen.settle();
    QVERIFY(shell.pageOf(QStringLiteral("panelContent")));

    // A framed page's back control closes the panel.
    shell.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsFaq));
    shell.screen.settle();
    QCOMPARE(shell.text(QStringLiteral("panelTitle")), QStringLiteral("常见问题"));
    QVERIFY(shell.screen.click(QStringLiteral("panelBack")));
    QCOMPARE(shell.panel(), DesktopProfileInfo::closed());

    // Friend requests: the page's close arrow, which only a page that can close shows.
    shell.screen.container.read(desktopProfileProvider)
        ->setState(DesktopProfileInfo::shared(DesktopPanelType::friendRequests));
    shell.screen.settle();
    // Searches inside the panel only, since the sidebar could hold an item of the same name. The
    // panel is looked up again on each call, and the result is null when nothing matches.
    const auto panelClose = [&](const char *name) {
        const QList<QQuickItem *> found =
            shell.screen.findAll(QString::fromLatin1(name), shell.screen.find(QStringLiteral("panel")));
        return found.isEmpty() ? nullptr : found.first();
    };
    QQuickItem *close = panelClose("friendRequestsClose");
    QVERIFY(close && close->isVisible());
    QCOMPARE(close->property("tip").toString(), QStringLiteral("关闭"));
    // Clicks the window at the centre of this exact item, because a click by object name would not
    // be limited to the panel.
    QTest::mouseClick(&shell.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      close->mapToScene(QPointF(close->width() / 2, close->height() / 2)).toPoint());
    QCOMPARE(shell.panel(), DesktopProfileInfo::closed());
    // A framed settings page shows no bar of its own (no panel's page is a placeholder now).
    shell.openPanel(DesktopPanelType::settingsPrivacy);
    shell.screen.settle();
    QVERIFY(panelClose("privacySettingsPage"));
    // Either outcome is accepted: no bar in the page at all, or one that is present but hidden.
    QVERIFY(!panelClose("pageBack") || !panelClose("pageBack")->isVisible());

    // So does the about page's own bar.
    shell.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsAbout));
    shell.screen.settle();
    QVERIFY(shell.screen.findText(QStringLiteral("关于")));
    QVERIFY(shell.screen.click(QStringLiteral("panelBack")));
    QCOMPARE(shell.panel(), DesktopProfileInfo::closed());
}

void TestHomeDesktopPage::outOfRangeIndexShowsChats()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    // Writes an index that no rail entry has, straight into the provider. The sidebar falls back
    // to the chats, but the selected conversation "c1" stays hidden, so the fallback does not
    // extend to the content area.
    shell.screen.container.read(desktopNavIndexProvider)->setState(7);
    shell.openChat(QStringLiteral("c1"));
    shell.screen.settle();
    QCOMPARE(shell.viewModel->sidebarPage(), QStringLiteral("ChatPage"));
    // Only rails 0 and 1 show a conversation.
    QCOMPARE(shell.viewModel->contentMode(), Mode::Placeholder);
    QCOMPARE(shell.text(QStringLiteral("emptyTitle")), QStringLiteral("选择一个聊天开始对话"));
}

void TestHomeDesktopPage::grabs()
{
    // A fresh shell for each theme, so the dark round starts without the selection and panel left
    // by the light one. The theme goes into the file name, as in "home_chat_dark".
    for (const bool dark : {false, true}) {
        ShellFixture shell;
        QVERIFY(shell.load());
        shell.screen.setDarkTheme(dark);
        const QString theme = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // Fills the rail for the pictures: 150 unread gives the capped "99+" badge, and the portal
        // title below is far longer than an ordinary entry's.
        shell.setChats({}, {row(QStringLiteral("r1"), 150)});
        shell.screen.container.read(webSocketServiceProvider)->setState(WSConnectionState::Connected);
        shell.setPortal(true, QStringLiteral("一个很长很长的门户网站标题"));
        shell.screen.settle();
        shell.screen.grab(QStringLiteral("home_empty") + theme);
        shell.openChat(QStringLiteral("c1"));
        shell.screen.settle();
        shell.screen.grab(QStringLiteral("home_chat") + theme);
        shell.screen.container.read(desktopProfileProvider)
            ->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsPrivacy));
        shell.screen.settle();
        shell.screen.grab(QStringLiteral("home_chat_panel") + theme);
        // Switching the section closes both conversation and panel, so the panel request has to
        // follow it. The result is the panel alone in the content area, unlike the picture before.
        shell.viewModel->switchNavIndex(5);
        shell.screen.container.read(desktopProfileProvider)
            ->setState(DesktopProfileInfo::shared(DesktopPanelType::settingsDevices));
        shell.screen.settle();
        shell.screen.grab(QStringLiteral("home_panel") + theme);
    }
}

void TestHomeDesktopPage::contactsStayAliveBehindOtherSections()
{
    ShellFixture shell;
    QVERIFY(shell.load());
    QVERIFY(shell.screen.click(QStringLiteral("railContacts")));
    shell.screen.settle();
    // Watches the object itself: if the section were destroyed while another one is shown, this
    // pointer would turn null and the check after the switch would fail.
    QPointer<QObject> contacts = shell.screen.findObject(QStringLiteral("contactsViewModel"));
    QVERIFY(contacts);
    QVERIFY(contacts->property("embedded").toBool());
    // The typed text is the state to preserve; a view model built anew would come back with a
    // different query.
    QVERIFY(shell.screen.type(QStringLiteral("contactsSearch"), QStringLiteral("ann")));

    QVERIFY(shell.screen.click(QStringLiteral("railChats")));
    shell.screen.settle();
    QVERIFY(contacts);
    // Contacts have a sidebar item of their own, which is hidden while the shared one shows the
    // chats. Hiding instead of unloading is what keeps the view model alive.
    QVERIFY(!shell.screen.find(QStringLiteral("sidebarContacts"))->isVisible());
    QVERIFY(shell.screen.find(QStringLiteral("sidebarContent"))->isVisible());

    QVERIFY(shell.screen.click(QStringLiteral("railContacts")));
    shell.screen.settle();
    // The same object and the same query together show that returning neither rebuilt the section
    // nor reset its search.
    QCOMPARE(shell.screen.findObject(QStringLiteral("contactsViewModel")), contacts.data());
    QCOMPARE(contacts->property("query").toString(), QStringLiteral("ann"));
}

// The test class is declared in this source file and uses Q_OBJECT, so its generated meta-object
// code has to be included here, after the class definition.
QTEST_MAIN(TestHomeDesktopPage)
#include "tst_home_desktop_page.moc"
