/*
 * Drives the chat list page through simulated clicks, keys, wheel turns and provider writes, and
 * checks what it shows and what it sends. Apart from the time formatting test, a test builds its
 * own ChatPageFixture, sets chats and server answers, calls load() and then compares rows,
 * provider states or recorded requests. load(true) gives the embedded page, where opening a chat
 * writes the selection providers; load(false) gives the routed page, where it pushes a location.
 * Time moves by hand through the fixture's clock, so delays and throttles are crossed exactly. The
 * order matters: answers are routed before the step that asks for them, and requests are cleared
 * before a test counts them.
 */
#include <QAbstractItemModelTester>
#include <QtTest>

#include "chat_page_fixture.h"
#include "core/router/app_router.h"
#include "core/utils/civil_time.h"
#include "features/chat/pages/search_page/search_name_index.h"
#include "features/chat/providers/chat_row_display.h"
#include "features/home/models/desktop_profile_info.h"
#include "shared/utils/snackbar_utils.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

// The chat list screen as the desktop shell and the router show it: its rows, what a click
// opens, the folder tabs and the empty view.
class TestChatPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test. Test mode moves the QStandardPaths locations aside, so
    // nothing stored through them during the run touches the user's own settings or caches.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void embeddedClickSelectsTheChat_data();
    void embeddedClickSelectsTheChat();
    void foldersFilterTheRows();
    void emptyFolderOffersTheCreateOptions();
    void folderStripScrollsByWheelAndKeys();
    void createOptionsShowWholeInALargeWindow_data();
    void createOptionsShowWholeInALargeWindow();
    void startUpSync_data();
    void startUpSync();
    void rightClickMenu_data();
    void rightClickMenu();
    void keyboardWalksTheList();
    void resumeRefreshesBothLists();
    void routedOpenPushesTheEncodedRoute();
    void editMode();
    void editModeDeletesOnlyWhatTheServerAccepted();
    void rowDeleteReportsTheServersAnswer_data();
    void rowDeleteReportsTheServersAnswer();
    void officialRows();
    void modelStaysConsistent();
    void anotherUserGetsFreshRows();
    void emojiPreviewRowReplacedUnderTheView_data();
    void emojiPreviewRowReplacedUnderTheView();
    void formatTime_data();
    void formatTime();
    void grabs_data();
    void grabs();
};

namespace {

// The same strings serve to route an answer and to wait for or count its requests, so a path
// changed here changes both sides of a check together.
const QString kChatList = QStringLiteral("/api/v1/chat/list");
const QString kContacts = QStringLiteral("/api/v1/contact/list");
const QString kSettings = QStringLiteral("/api/v1/app/settings");
const QString kOfficialSync = QStringLiteral("/api/v1/user-settings/sync-official-contacts");

// Reads a boolean role by its QML name, through a reverse lookup in roleNames(). A name the model
// does not have yields key 0, which is Qt::DisplayRole, so the spelling must match the model's.
bool roleOf(const QAbstractItemModel *model, int row, const char *role)
{
    return model->index(row, 0).data(model->roleNames().key(role)).toBool();
}

} // namespace

// A strip wider than the sidebar: either wheel scrolls it, a fade marks the side that hides
// tabs, and a tab selected from the keyboard comes into view.
void TestChatPage::folderStripScrollsByWheelAndKeys()
{
    // At 250 pixels the tabs do not fit. The unread counts 3, 7 and 120 belong to three kinds of
    // chat, so the folder tabs have counts of different widths to show.
    ChatPageFixture f(true, QSize(250, 640));
    f.setChats({}, {ChatPageFixture::chat("p", ChatItemType::Private, 3), ChatPageFixture::chat("g", ChatItemType::Group, 7),
                    ChatPageFixture::chat("k", ChatItemType::Channel, 120)});
    QVERIFY(f.load(true));
    QQuickItem *strip = f.screen.find(QStringLiteral("folderTabs"));
    QVERIFY(strip);
    const auto contentX = [strip] { return strip->property("contentX").toReal(); };
    // Guards the rest of the test: if the tabs fitted, there would be nothing to scroll and the
    // checks on fades and positions would mean nothing.
    QVERIFY(strip->property("contentWidth").toReal() > strip->width());
    const auto shown = [&](const char *name) { return f.screen.find(QString::fromLatin1(name))->isVisible(); };
    // The resting position is remembered rather than taken as 0, and the way back is compared with
    // it.
    const qreal start = contentX();
    QVERIFY(!shown("folderFadeStart"));
    QVERIFY(shown("folderFadeEnd"));

    // The wheel turned towards the user moves on to the later tabs, and back.
    QVERIFY(f.screen.wheel(QStringLiteral("folderTabs"), -3));
    QVERIFY(contentX() > start);
    QVERIFY(shown("folderFadeStart"));
    // Ten steps back after three forward: the surplus must stop at the start instead of scrolling
    // past it, which is why the position is compared for equality.
    QVERIFY(f.screen.wheel(QStringLiteral("folderTabs"), 10));
    QCOMPARE(contentX(), start);
    QVERIFY(!shown("folderFadeStart"));
    // A sideways wheel (a tilt, a touchpad) does the same.
    const QPointF centre = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
    const auto tilt = [&] {
        // Built by hand because the delta has to be horizontal: the pixel delta is null and the
        // angle delta is -120 on x, one notch of an ordinary wheel. The position is given both in
        // the window and on the screen, as QWheelEvent requires.
        QWheelEvent event(centre, f.screen.window().mapToGlobal(centre), QPoint(), QPoint(-120, 0), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&f.screen.window(), &event);
    };
    for (int i = 0; i < 10; ++i)
        tilt();
    f.screen.settle();
    QVERIFY(contentX() > start);
    // At the end the fade there goes. A count that lands late can widen a tab and move the
    // end on (its fade rightly back), so the wheel goes on until the end is reached.
    for (int i = 0; i < 10 && shown("folderFadeEnd"); ++i) {
        tilt();
        f.screen.settle();
    }
    QVERIFY(!shown("folderFadeEnd"));
    // Back to the start, so that the later tabs are hidden again and the arrow keys have something
    // to bring into view.
    QVERIFY(f.screen.wheel(QStringLiteral("folderTabs"), 10));

    // Right from the first tab to the last: each selected tab is brought into view.
    strip->forceActiveFocus();
    const auto folders = f.screen.container.read(folderProvider);
    // Four tabs, 0 to 3, with 0 selected at first: three presses of Right must select 1, 2 and 3
    // in turn.
    for (int index = 1; index < 4; ++index) {
        f.screen.key(Qt::Key_Right);
        f.screen.settle();
        QCOMPARE(folders->state().selectedIndex, index);
        const QQuickItem *tab = f.screen.find(QStringLiteral("folderTab_") + QString::number(index));
        // Mapped into the strip itself and not its scrolled content, so 0 to the strip's width is
        // the visible part. A tab cut off on either side fails.
        const QRectF inStrip = tab->mapRectToItem(strip, QRectF(0, 0, tab->width(), tab->height()));
        QVERIFY2(inStrip.left() >= 0 && inStrip.right() <= strip->width(),
                 qPrintable(QStringLiteral("%1: %2..%3 of %4").arg(index).arg(inStrip.left()).arg(inStrip.right()).arg(strip->width())));
    }
    // One step back from the last tab, 3, selects 2, which shows that the selection moves by one
    // in this direction as well.
    f.screen.key(Qt::Key_Left);
    f.screen.settle();
    QCOMPARE(folders->state().selectedIndex, 2);
    f.screen.grabBothThemes(QStringLiteral("chat_page_folders_scrolled"));
}

// The value of "added" matters just where the sync is reached. The first two rows still set 2, so
// a sync sent by mistake would have contacts to report.
void TestChatPage::startUpSync_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<int>("added");
    QTest::newRow("signed out") << false << true << 2;
    QTest::newRow("no official follow") << true << false << 2;
    QTest::newRow("follow, none added") << true << true << 0;
    QTest::newRow("follow, two added") << true << true << 2;
}

// Follows the requests after loading along the manual clock: the chat list at once, the contacts
// at 800 ms, the settings at 2000 ms, then the official sync if the settings ask for it, and a
// second contact load if the sync added someone. Each stage waits for its request before time
// moves on, since the next one may depend on the answer.
void TestChatPage::startUpSync()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, follow);
    QFETCH(int, added);
    ChatPageFixture f(signedIn);
    f.screen.backend.setRoute("GET", kSettings,
                              FakeReply::envelope(0, "ok", boost::json::object{{"new_user_follow_official", follow}}));
    f.screen.backend.setRoute("POST", kOfficialSync,
                              FakeReply::envelope(0, "ok", boost::json::object{{"added", added}}));
    f.screen.backend.setRoute("GET", kContacts, FakeReply::envelope(0, "ok", boost::json::array{}));
    // Whatever the fixture has sent while being built is dropped, so the counts below start from
    // the load.
    f.screen.backend.clearRequests();
    QVERIFY(f.load(true));
    if (!signedIn) {
        // Five seconds lie beyond both the 800 ms and the 2000 ms steps, so a timer started in
        // spite of the missing user would have fired by now.
        f.screen.clock.advance(5s);
        QVERIFY(f.screen.backend.waitIdle());
        QCOMPARE(f.screen.backend.requests().size(), 0);
        QVERIFY(f.screen.find(QStringLiteral("emptyView"))->isVisible());
        QVERIFY(!f.screen.container.contains(searchNameIndexProvider));
        return;
    }
    QVERIFY(f.screen.backend.waitForRequests(kChatList));
    // The names' pinyin is made as the lists load, before any search.
    QVERIFY(f.screen.container.contains(searchNameIndexProvider));
    // The delay is pinned from both sides: nothing at 799 ms, the request at 800 ms.
    f.screen.clock.advance(799ms);
    QVERIFY(f.screen.backend.expectNoRequest(kContacts));
    f.screen.clock.advance(1ms);
    QVERIFY(f.screen.backend.waitForRequests(kContacts));
    // Taken before the sync, as the baseline for the reload: with two contacts added the count
    // must reach this number plus one, with none added it must stay.
    const int contactLoads = f.screen.backend.requestCount(kContacts);
    QCOMPARE(f.screen.backend.requestCount(kSettings), 0);
    // 800 ms have passed already, so this reaches 2000 ms after the load.
    f.screen.clock.advance(1200ms);
    QVERIFY(f.screen.backend.waitForRequests(kSettings));
    if (!follow) {
        QVERIFY(f.screen.backend.expectNoRequest(kOfficialSync));
        return;
    }
    QVERIFY(f.screen.backend.waitForRequests(kOfficialSync));
    // The reload obeys the contact list's own throttle; move past it.
    f.screen.clock.advance(1s);
    if (added > 0)
        QVERIFY(f.screen.backend.waitForRequests(kContacts, contactLoads + 1));
    else {
        // The count is read after the backend has gone idle; read earlier, it could pass while a
        // reload was still on its way.
        QVERIFY(f.screen.backend.waitIdle());
        QCOMPARE(f.screen.backend.requestCount(kContacts), contactLoads);
    }
}

// "entry" is the label looked up in the open menu, "request" the last segment of the path it must
// post to. An empty entry stands for closing the menu with Escape.
void TestChatPage::rightClickMenu_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("request");
    QTest::newRow("pin") << "置顶" << "pin";
    QTest::newRow("mute") << "静音" << "mute-chat";
    QTest::newRow("read") << "标为已读" << "toggle-unread";
    QTest::newRow("delete, unconfirmed") << "删除" << "hide";
    QTest::newRow("closed without a choice") << "" << "";
}

// Opens the menu on "b", which has three unread messages and so offers to mark them as read, and
// then either picks one entry or leaves. A pick must send exactly one request, for "b" and not for
// "a"; leaving must send none and keep the rows as they were.
void TestChatPage::rightClickMenu()
{
    QFETCH(QString, entry);
    QFETCH(QString, request);
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b", ChatItemType::Group, 3)});
    QVERIFY(f.load(true));
    f.screen.backend.clearRequests();
    QVERIFY(f.screen.click(QStringLiteral("chatRow_b"), Qt::RightButton));
    QVERIFY(f.screen.findText(QStringLiteral("标为已读")));
    QVERIFY(f.screen.findText(QStringLiteral("置顶")));
    QVERIFY(f.screen.findText(QStringLiteral("静音")));
    QVERIFY(!f.screen.container.read(selectedChatIdProvider)->state()); // a right click opens nothing
    if (entry.isEmpty()) {
        f.screen.grab(QStringLiteral("chat_row_menu_light"));
        f.screen.key(Qt::Key_Escape);
        QVERIFY(f.screen.backend.waitIdle());
        QCOMPARE(f.screen.backend.requests().size(), 0);
        QCOMPARE(f.rowIds(), (QStringList{"a", "b"}));
        return;
    }
    QQuickItem *item = f.screen.findText(entry);
    QVERIFY(item);
    // Menu entries are found by their text, so the click goes to the centre of that text item,
    // mapped to the scene because the menu is not laid out inside the row.
    QTest::mouseClick(&f.screen.window(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    f.screen.settle();
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/b/") + request));
    // One request in total: deleting from the menu goes straight to "hide" with no confirmation
    // between, and no entry sets off a reload by itself.
    QCOMPARE(f.screen.backend.requests().size(), 1);
}

// Tab reaches the search box, the folder strip (one stop), the list, the "+" ; the arrows walk
// the rows, Enter opens one, the Menu key opens its menu under it; Shift+Tab from any row goes
// back to the folder strip.
void TestChatPage::keyboardWalksTheList()
{
    ChatPageFixture f(true, QSize(400, 640));
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b", ChatItemType::Group, 3),
                    ChatPageFixture::chat("c")});
    QVERIFY(f.load(true));
    f.screen.backend.clearRequests();
    // The walk begins at the "+" and wraps round, so the "+" comes first in this list although it
    // is the last stop on the page.
    const QStringList order = f.screen.tabOrder(f.screen.find(QStringLiteral("createButton")));
    QCOMPARE(order.mid(0, 4), (QStringList{"createButton", "searchBox", "folderTab_0", "chatRowContent"}));
    // A control that can take focus but has no accessible name would be silent in a screen reader;
    // the failure message lists the ones found.
    QVERIFY2(f.screen.unnamedFocusables().isEmpty(), qPrintable(f.screen.unnamedFocusables().join(u' ')));
    QCOMPARE(ScreenFixture::accessibleName(f.screen.find(QStringLiteral("chatList"))), f.viewModel->title());

    QQuickItem *list = f.screen.find(QStringLiteral("chatList"));
    // Focus is put on the strip with the Tab reason, as if the user had arrived there by keyboard,
    // so the next Tab must lead into the list.
    f.screen.find(QStringLiteral("folderTabs"))->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Tab);
    QVERIFY(list->hasActiveFocus());
    // The list starts on row 0, so one press of Down makes row 1, "b", current.
    f.screen.key(Qt::Key_Down);
    QCOMPARE(list->property("currentIndex").toInt(), 1);
    // Kept for the rest of the test: focus returns to this same row item twice, after the menu and
    // after Shift+Tab.
    QQuickItem *focused = f.screen.window().activeFocusItem();
    QCOMPARE(ScreenFixture::accessibleName(focused), QStringLiteral("Chat b"));
    f.screen.grab(QStringLiteral("chat_list_keyboard_focus"));
    f.screen.key(Qt::Key_Menu);
    // Every row has its menu; the open one is the one in the window's overlay.
    const auto openMenu = [&]() -> QObject * {
        QQuickItem *overlay = nullptr;
        for (QQuickItem *item : f.screen.window().contentItem()->childItems()) {
            if (QByteArray(item->metaObject()->className()).contains("Overlay"))
                overlay = item;
        }
        for (QQuickItem *item : overlay ? overlay->childItems() : QList<QQuickItem *>{}) {
            // The item in the overlay is just the popup's visual part; the popup that carries the
            // name and the "opened" property is its QObject parent.
            QObject *popup = item->parent();
            if (popup && popup->objectName() == QLatin1String("chatRowMenu") && popup->property("opened").toBool())
                return popup;
        }
        return nullptr;
    };
    // Waits, because "opened" turns true only once the opening transition is over.
    QTRY_VERIFY(openMenu());
    QObject *menu = openMenu();
    // Opened from the keyboard, the menu has its first entry current, so Enter or the arrows work
    // at once.
    QCOMPARE(menu->property("currentIndex").toInt(), 0);
    f.screen.key(Qt::Key_Escape);
    QTRY_VERIFY(!menu->property("visible").toBool());
    // Neither the Menu key nor Escape may open the chat; the selection stays empty until Return
    // below.
    QVERIFY(!f.screen.container.read(selectedChatIdProvider)->state());
    focused->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(f.screen.window().activeFocusItem()->objectName(), QStringLiteral("folderTab_0"));
    focused->forceActiveFocus(Qt::TabFocusReason);
    f.screen.key(Qt::Key_Return);
    QCOMPARE(f.screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(QStringLiteral("b")));
}

// Only the step to Resumed refreshes. Inactive lies on the way there from Paused and must send
// nothing, otherwise one return to the app would load the lists twice.
void TestChatPage::resumeRefreshesBothLists()
{
    ChatPageFixture f;
    f.screen.backend.setRoute("GET", kContacts, FakeReply::envelope(0, "ok", boost::json::array{}));
    f.screen.platform.appLifecycle.setState(AppLifecycle::State::Paused);
    QVERIFY(f.load(true));
    // Three seconds take the page past its delayed contact load, so that request is over before
    // the ones after the resume are counted.
    f.screen.clock.advance(3s);
    QVERIFY(f.screen.backend.waitForRequests(kContacts));
    QVERIFY(f.screen.backend.waitIdle());
    f.screen.backend.clearRequests();
    f.screen.clock.advance(40s); // past both lists' throttles
    f.screen.platform.appLifecycle.setState(AppLifecycle::State::Inactive);
    QVERIFY(f.screen.backend.waitIdle());
    QCOMPARE(f.screen.backend.requests().size(), 0);
    f.screen.platform.appLifecycle.setState(AppLifecycle::State::Resumed);
    QVERIFY(f.screen.backend.waitForRequests(kChatList));
    QVERIFY(f.screen.backend.waitForRequests(kContacts));
}

// A routed page navigates instead of selecting. The id "g/1?x=2" holds characters that would split
// a path or begin a query, and the name "A & B" one that would split the query.
void TestChatPage::routedOpenPushesTheEncodedRoute()
{
    ChatPageFixture f;
    ChatItem odd = ChatPageFixture::chat("g/1?x=2", ChatItemType::Group);
    odd.name = heapText("A & B");
    ChatItem plain = ChatPageFixture::chat("p1");
    f.setChats({}, {odd, plain});
    QVERIFY(f.load(false));
    const auto router = f.screen.container.read(appRouterProvider);
    f.viewModel->openChat(heapText("g/1?x=2"));
    // Here "/" becomes %2F, "?" %3F and "=" %3D in the path, while the spaces and "&" of the name
    // become %20 and %26 in the query.
    f.screen.settle();
    // The id stays one segment; without an avatar the query has none.
    QCOMPARE(router->location(), QStringLiteral("/chat/g%2F1%3Fx%3D2?name=A%20%26%20B&type=group"));
    QVERIFY(!f.screen.container.read(selectedChatIdProvider)->state());
    // Routed: the edit button shows.
    QVERIFY(f.screen.find(QStringLiteral("editButton"))->isVisible());
}

void TestChatPage::editMode()
{
    ChatPageFixture f;
    f.setChats({ChatPageFixture::chat("a", ChatItemType::Group)},
               {ChatPageFixture::chat("b"), ChatPageFixture::chat("c", ChatItemType::Channel)});
    QVERIFY(f.load(false));
    f.screen.backend.clearRequests();
    QVERIFY(f.screen.click(QStringLiteral("editButton")));
    QVERIFY(f.viewModel->editMode());
    QCOMPARE(f.text(QStringLiteral("pageTitle")), QStringLiteral("选择聊天"));
    QVERIFY(!f.screen.find(QStringLiteral("markReadButton"))->isEnabled());
    QVERIFY(!f.screen.find(QStringLiteral("deleteSelectedButton"))->isEnabled());

    // The selection keeps its order and survives a folder change; select all compares counts.
    QVERIFY(f.screen.click(QStringLiteral("chatRow_c")));
    QVERIFY(f.screen.click(QStringLiteral("chatRow_a")));
    // The order is that of the clicks, "c" before "a", not that of the rows, where the pinned "a"
    // stands first.
    QCOMPARE(f.viewModel->selectedChatIds(), (QStringList{"c", "a"}));
    QCOMPARE(f.text(QStringLiteral("pageTitle")), QStringLiteral("已选择 2"));
    QVERIFY(f.screen.click(QStringLiteral("folderTab_1"))); // contacts: "b" alone
    // Two chats are selected but the folder shows one, so the counts differ and the button offers
    // to select all. Clicking it replaces the old selection with "b"; now one equals one and the
    // button offers to clear.
    QCOMPARE(f.text(QStringLiteral("selectAllButton")), QStringLiteral("全选"));
    QVERIFY(f.screen.click(QStringLiteral("selectAllButton")));
    QCOMPARE(f.viewModel->selectedChatIds(), (QStringList{"b"}));
    QCOMPARE(f.text(QStringLiteral("selectAllButton")), QStringLiteral("取消全选"));
    QVERIFY(f.screen.click(QStringLiteral("selectAllButton")));
    QVERIFY(f.viewModel->selectedChatIds().isEmpty());

    // Mark as read over chats without unread messages sends nothing and ends edit mode.
    QVERIFY(f.screen.click(QStringLiteral("folderTab_0")));
    QVERIFY(f.screen.click(QStringLiteral("chatRow_b")));
    QVERIFY(f.screen.find(QStringLiteral("markReadButton"))->isEnabled());
    QVERIFY(f.screen.click(QStringLiteral("markReadButton")));
    QVERIFY(!f.viewModel->editMode());
    QVERIFY(f.viewModel->selectedChatIds().isEmpty());
    QVERIFY(f.screen.backend.waitIdle());
    // Checked once the backend is idle, so a request sent late would still be counted.
    QCOMPARE(f.screen.backend.requests().size(), 0);
}

// Deletes two chats of which the server refuses one. "a" must go and "c" must be in the list at
// the end, without a message on the snack bar, unlike the single row delete below.
void TestChatPage::editModeDeletesOnlyWhatTheServerAccepted()
{
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b"), ChatPageFixture::chat("c", ChatItemType::Group)});
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/a/hide"), FakeReply::envelope(0, "ok"));
    // The refusal stands both in the envelope's code and in the HTTP status.
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/c/hide"), FakeReply::envelope(403, "no", 403));
    QVERIFY(f.load(false));
    QVERIFY(f.screen.click(QStringLiteral("editButton")));
    QVERIFY(f.screen.click(QStringLiteral("chatRow_a")));
    QVERIFY(f.screen.click(QStringLiteral("chatRow_c")));
    QVERIFY(f.screen.click(QStringLiteral("deleteSelectedButton")));
    QCOMPARE(f.screen.findText(QStringLiteral("删除 2 个聊天？")) != nullptr, true);
    // Cancelling keeps edit mode and the selection.
    QVERIFY(f.screen.click(QStringLiteral("deleteCancelButton")));
    QVERIFY(f.viewModel->editMode());
    QCOMPARE(f.viewModel->selectedChatIds(), (QStringList{"a", "c"}));

    QVERIFY(f.screen.click(QStringLiteral("deleteSelectedButton")));
    QVERIFY(f.screen.click(QStringLiteral("deleteConfirmButton")));
    QVERIFY(!f.viewModel->editMode());
    QVERIFY(f.screen.backend.waitForRequests(QStringLiteral("/api/v1/chat/a/hide")));
    // The answers arrive on their own time, so the rows are polled. What is fixed is the final
    // list, "b" and "c", not whether "c" leaves it in between.
    QVERIFY(QTest::qWaitFor([&] {
        f.screen.settle();
        return f.rowIds() == QStringList{"b", "c"};
    }));
    QCOMPARE(f.screen.backend.requestCount(QStringLiteral("/api/v1/chat/c/hide")), 1);
    QVERIFY(f.screen.container.read(appSnackBarProvider)->state().isEmpty());
}

// The third row has no message from the server, so the page must supply its own text for a failed
// delete.
void TestChatPage::rowDeleteReportsTheServersAnswer_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("type");
    QTest::newRow("accepted") << 0 << "ok" << "已删除" << int(SnackBarType::success);
    QTest::newRow("refused with a reason") << 403 << "没有权限" << "没有权限" << int(SnackBarType::error);
    QTest::newRow("refused without one") << 500 << "" << "删除失败" << int(SnackBarType::error);
}

void TestChatPage::rowDeleteReportsTheServersAnswer()
{
    QFETCH(int, code);
    QFETCH(QString, message);
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b")});
    // Code 0 travels with HTTP 200; a refusal uses its code, 403 or 500, for the status too.
    f.screen.backend.setRoute("POST", QStringLiteral("/api/v1/chat/a/hide"),
                              FakeReply::envelope(code, message.toStdString(), {}, code == 0 ? 200 : code));
    QVERIFY(f.load(true));
    const auto bar = f.screen.container.read(appSnackBarProvider);
    bar->addHost();
    f.viewModel->swipeAction(heapText("a"), ChatPageViewModel::SwipeAction::Delete);
    // The row leaves at once, whatever the server answers.
    f.screen.settle();
    // This is checked before any wait for the answer, so it covers the refused cases as well: the
    // row leaves on the swipe, and only the message depends on the server.
    QCOMPARE(f.rowIds(), QStringList{"b"});
    QVERIFY(QTest::qWaitFor([&] { return !bar->state().isEmpty(); }));
    QTEST(bar->state().first().message, "shown");
    QTEST(int(bar->state().first().type), "type");
    bar->removeHost();
}

// A private chat is official through its peer, a group or channel through its own id. The second
// chat has the official user's id as its chat id but sets no peer, so it must stay unmarked.
void TestChatPage::officialRows()
{
    ChatPageFixture f;
    ChatItem peer = ChatPageFixture::chat("p1");
    peer.peerUuid = heapText("uuid-official");
    ChatItem peerById = ChatPageFixture::chat("uuid-official"); // a private chat counts by its peer only
    ChatItem group = ChatPageFixture::chat("g1", ChatItemType::Group);
    ChatItem channel = ChatPageFixture::chat("k1", ChatItemType::Channel);
    f.setChats({}, {peer, peerById, group, channel});
    QVERIFY(f.load(true));
    SystemSettings settings;
    settings.officialUsers = QStringList{heapText("uuid-official")};
    settings.officialGroups = QStringList{heapText("g1")};
    settings.officialChannels = QStringList{heapText("k1")};
    // The settings come after the load, so the rows already shown must take up the change; marking
    // them just when they are built would not do.
    f.screen.container.read(systemSettingsProvider)->setState({settings, false});
    f.screen.settle();
    const QAbstractItemModel *model = f.viewModel->chats();
    QCOMPARE(roleOf(model, 0, "official"), true);
    QCOMPARE(roleOf(model, 1, "official"), false);
    QCOMPARE(roleOf(model, 2, "official"), true);
    QCOMPARE(roleOf(model, 3, "official"), true);
}

// Puts the row model through folder changes, moves, removals and a full clear while Qt's model
// tester watches its signals. The tester reports a change that does not match what was announced,
// even when the final rows are right.
void TestChatPage::modelStaysConsistent()
{
    ChatPageFixture f;
    QList<ChatItem> regular;
    // Types repeat every three chats and unread counts every four, so the twelve chats cover each
    // pairing of the three types and the counts 0 to 3 once.
    for (int i = 0; i < 12; ++i)
        regular.append(ChatPageFixture::chat(QByteArray("c" + QByteArray::number(i)).constData(),
                                             ChatItemType(i % 3), i % 4));
    f.setChats({ChatPageFixture::chat("p0", ChatItemType::Group)}, regular);
    QVERIFY(f.load(true));
    QAbstractItemModelTester tester(f.viewModel->chats(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto folders = f.screen.container.read(folderProvider);
    // Ends on 0, the folder with all chats, because the checks below expect chats of different
    // kinds among the rows.
    for (int index : {2, 1, 7, 3, 0}) { // 7 lies outside the folders: all chats
        folders->selectFolder(index);
        f.screen.settle();
        QCOMPARE(f.rowIds().size(), qsizetype(f.viewModel->shownChats().size()));
    }
    // A pushed message moves one chat to the top, another leaves, one is pinned, typing.
    QList<ChatItem> moved = regular;
    // After the move the order is c9, c0, c1, c2, c3 and so on. Taking index 4 drops c3, and
    // taking index 2 then lifts out c1, which returns as the first pinned chat, ahead of p0.
    moved.move(9, 0);
    const QString gone = moved.takeAt(4).id;
    ChatItem pinned = moved.takeAt(2);
    pinned.isPinned = true;
    f.setChats({pinned, ChatPageFixture::chat("p0", ChatItemType::Group)}, moved,
               {{QStringLiteral("c9"), QStringLiteral("正在输入...")}});
    QCOMPARE(f.rowIds().first(), pinned.id);
    QVERIFY(!f.rowIds().contains(gone));
    // One chat is open and another ticked when the list is emptied next, so the model must clear
    // rows that still carry state.
    f.screen.container.read(selectedChatIdProvider)->setState(heapText("c9"));
    f.viewModel->toggleSelected(heapText("c1"));
    f.screen.settle();
    f.setChats({}, {});
    QCOMPARE(f.viewModel->chats()->rowCount(), 0);
}

// Goes through three lists in turn: the first user's, the one after signing out and the second
// user's. After each change the rows must be empty until chats are set, and the chats set then
// must show, which proves that the page listens to the new list and no longer to the old one.
void TestChatPage::anotherUserGetsFreshRows()
{
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("a"), ChatPageFixture::chat("b")});
    QVERIFY(f.load(true));
    QCOMPARE(f.rowIds().size(), 2);
    // Signing out disposes the list; the screen follows the new, empty one. The freed list's
    // memory may well hold the next one: the screen must not take it for the old list.
    AuthState out;
    out.status = AuthStatus::Unauthenticated;
    f.screen.container.read(authServiceProvider)->setState(out);
    f.screen.settle();
    QCOMPARE(f.rowIds(), QStringList());
    QVERIFY(f.screen.find(QStringLiteral("emptyView"))->isVisible());
    f.setChats({}, {ChatPageFixture::chat("c")});
    QCOMPARE(f.rowIds(), QStringList{"c"});

    // Another user signs in with two chats of their own: exactly those show.
    f.signIn(QStringLiteral("uuid-77"));
    f.screen.settle();
    QCOMPARE(f.rowIds(), QStringList());
    f.setChats({}, {ChatPageFixture::chat("d"), ChatPageFixture::chat("e")});
    QCOMPARE(f.rowIds(), (QStringList{"d", "e"}));
    QVERIFY(!f.screen.find(QStringLiteral("emptyView"))->isVisible());
}

// The changes go both ways between emoji and plain text, since the row has to drop its pieces in
// one case and build them in the other. The last case changes the user as well, so the row is new
// though its id is the same.
void TestChatPage::emojiPreviewRowReplacedUnderTheView_data()
{
    QTest::addColumn<bool>("newUser");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("same row, emoji to text") << false << "👍" << "收到";
    QTest::newRow("same row, text to emoji") << false << "收到" << "👍";
    QTest::newRow("same row, emoji to inline emoji") << false << "👍" << "好的 👍";
    QTest::newRow("new user's list, emoji to text") << true << "👍" << "收到";
}

// The screen fixture fails on any view warning: a row's emoji pieces must never read a
// preview that is not their own while the row changes under them.
void TestChatPage::emojiPreviewRowReplacedUnderTheView()
{
    QFETCH(bool, newUser);
    QFETCH(QString, before);
    QFETCH(QString, after);
    ChatPageFixture f;
    ChatItem row = ChatPageFixture::chat("a");
    row.lastMessage = before;
    f.setChats({}, {row, ChatPageFixture::chat("b")});
    QVERIFY(f.load(true));
    // The pieces item exists even when the preview is plain text, so presence says nothing about
    // emoji; the check at the end goes by visibility.
    QVERIFY(!f.screen.findAll(QStringLiteral("previewPieces")).isEmpty());
    if (newUser) {
        AuthState out;
        // Signing out and in again follow each other with no settle between, so the view meets
        // both changes of list together.
        out.status = AuthStatus::Unauthenticated;
        f.screen.container.read(authServiceProvider)->setState(out);
        f.signIn();
        f.screen.settle();
    }
    row.lastMessage = after;
    f.setChats({}, {row, ChatPageFixture::chat("b")});
    f.screen.settle();
    QCOMPARE(f.rowIds(), (QStringList{"a", "b"}));
    const QList<QQuickItem *> pieces = f.screen.findAll(QStringLiteral("previewPieces"));
    // Looks over all rows, so it also requires that "b", whose preview is left at the fixture's
    // default, shows no pieces in the text case.
    const bool emojiShown = std::any_of(pieces.begin(), pieces.end(), [](const QQuickItem *p) { return p->isVisible(); });
    QCOMPARE(emojiShown, after.contains(QStringLiteral("👍")));
}

// The ages are counted back from 13 March, 14:05. Five hours earlier is 09:05 the same day; 36
// hours hold one full day; ten days lead to 3 March. A time ten minutes ahead reads as just now,
// and 59 minutes is the last whole minute before the hour.
void TestChatPage::formatTime_data()
{
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("expected");
    QTest::newRow("30 s") << qint64(30) << "刚刚";
    QTest::newRow("in the future") << qint64(-600) << "刚刚";
    QTest::newRow("59 min") << qint64(59 * 60) << "59分钟前";
    QTest::newRow("5 h, at 09:05") << qint64(5 * 3600) << "09:05";
    QTest::newRow("36 h") << qint64(36 * 3600) << "1天前";
    QTest::newRow("10 days, on 3 March") << qint64(10 * 86400) << "3/3";
}

void TestChatPage::formatTime()
{
    // formatTime() is given just the past moment, so the present has to come from the clock set
    // here. The times are built from local civil time because two of the expected texts are a
    // local hour and a local date.
    QFETCH(qint64, secondsAgo);
    ManualScheduler clock;
    // 13 March, 14:05 local time.
    const Timestamp now = *Timestamp::fromLocal(CivilTime{2026, 3, 13, 14, 5, 0, 0});
    clock.setNow(now.toSchedulerTime());
    const Timestamp then = Timestamp::fromSchedulerTime(now.toSchedulerTime() - std::chrono::seconds(secondsAgo));
    QTEST(chat_row_display::formatTime(then), "expected");
    // No time at all gives an empty text, not the one for just now.
    QCOMPARE(chat_row_display::formatTime(std::nullopt), QString());
}

// The page's item type and the type handed to the opened chat are two enums; the table states
// which pairs belong together.
void TestChatPage::embeddedClickSelectsTheChat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("chatType");
    QTest::newRow("private") << int(ChatItemType::Private) << int(ChatType::Private);
    QTest::newRow("group") << int(ChatItemType::Group) << int(ChatType::Group);
    QTest::newRow("channel") << int(ChatItemType::Channel) << int(ChatType::Channel);
}

// The clicked chat is the middle one of three, between a pinned and a regular chat, so a row index
// that is off by one either way would open or mark a wrong chat.
void TestChatPage::embeddedClickSelectsTheChat()
{
    QFETCH(int, type);
    ChatPageFixture f;
    ChatItem target = ChatPageFixture::chat("c2", ChatItemType(type));
    target.avatar = QString(); // present though empty
    f.setChats({ChatPageFixture::chat("c1")}, {target, ChatPageFixture::chat("c3")});
    QVERIFY(f.load(true));
    QCOMPARE(f.rowIds(), (QStringList{"c1", "c2", "c3"}));
    // A panel open beside the list closes when a chat opens.
    f.screen.container.read(desktopProfileProvider)->setState(DesktopProfileInfo::shared(DesktopPanelType::search));

    QVERIFY(f.screen.click(QStringLiteral("chatRow_c2")));
    QCOMPARE(f.screen.container.read(selectedChatIdProvider)->state(), std::optional<QString>(QStringLiteral("c2")));
    const SelectedChatInfoRef info = f.screen.container.read(selectedChatInfoProvider)->state();
    QVERIFY(info);
    QCOMPARE(info->id, QStringLiteral("c2"));
    QCOMPARE(info->chatName, QStringLiteral("Chat c2"));
    // An avatar that is present but empty must arrive as such and not turn into a missing one; the
    // optional keeps the two apart.
    QCOMPARE(info->chatAvatar, std::optional<QString>(QString()));
    QTEST(int(info->chatType), "chatType");
    QCOMPARE(f.screen.container.read(desktopProfileProvider)->state(), DesktopProfileInfo::closed());

    // The open chat's row is marked, and only it.
    f.screen.settle();
    const QAbstractItemModel *model = f.viewModel->chats();
    const int selectedRole = model->roleNames().key("selected");
    for (int row = 0; row < model->rowCount(); ++row)
        QCOMPARE(model->index(row, 0).data(selectedRole).toBool(), row == 1);
    // Embedded: no edit button.
    QVERIFY(!f.screen.find(QStringLiteral("editButton"))->isVisible());
}

// Tabs 1 and 2 are contacts and groups, 0 is all chats. The filter must hold for a list that
// changes while a folder is open: "p2" appears above "p1", and the group and the channel stay out.
void TestChatPage::foldersFilterTheRows()
{
    ChatPageFixture f;
    f.setChats({ChatPageFixture::chat("g1", ChatItemType::Group, 3)},
               {ChatPageFixture::chat("p1", ChatItemType::Private, 120), ChatPageFixture::chat("k1", ChatItemType::Channel)});
    QVERIFY(f.load(true));
    QCOMPARE(f.rowIds(), (QStringList{"g1", "p1", "k1"}));

    QVERIFY(f.screen.click(QStringLiteral("folderTab_2"))); // groups
    QCOMPARE(f.screen.container.read(folderProvider)->state().selectedIndex, 2);
    QCOMPARE(f.rowIds(), (QStringList{"g1"}));
    QVERIFY(f.screen.click(QStringLiteral("folderTab_1"))); // contacts
    QCOMPARE(f.rowIds(), (QStringList{"p1"}));
    // A new chat of the folder's kind joins it; one of another kind does not.
    f.setChats({ChatPageFixture::chat("g1", ChatItemType::Group, 3)},
               {ChatPageFixture::chat("p2"), ChatPageFixture::chat("p1", ChatItemType::Private, 120),
                ChatPageFixture::chat("k1", ChatItemType::Channel)});
    QCOMPARE(f.rowIds(), (QStringList{"p2", "p1"}));
}

// The empty view depends on the folder's rows and not on the whole list: one private chat exists,
// yet the channels folder is empty and offers to start a chat.
void TestChatPage::emptyFolderOffersTheCreateOptions()
{
    ChatPageFixture f;
    f.setChats({}, {ChatPageFixture::chat("p1")});
    QVERIFY(f.load(true));
    QVERIFY(!f.screen.find(QStringLiteral("emptyView"))->isVisible());
    QVERIFY(f.screen.click(QStringLiteral("folderTab_3"))); // channels: none
    QVERIFY(f.screen.find(QStringLiteral("emptyView"))->isVisible());
    QVERIFY(f.screen.findText(QStringLiteral("暂无聊天")));
    QVERIFY(f.screen.click(QStringLiteral("startChatButton")));
    QVERIFY(f.screen.find(QStringLiteral("createOption_0")));
    QVERIFY(f.screen.findText(QStringLiteral("扫码添加好友或群组")));
}

void TestChatPage::createOptionsShowWholeInALargeWindow_data()
{
    QTest::addColumn<int>("option");
    QTest::newRow("search users") << 0;
    QTest::newRow("new group") << 1;
    QTest::newRow("new channel") << 2;
    QTest::newRow("scan a QR code") << 3;
}

// The "+" sheet once opened as a strip of its handle at this size, its options unreachable.
void TestChatPage::createOptionsShowWholeInALargeWindow()
{
    QFETCH(int, option);
    ChatPageFixture f(true, QSize(1200, 800));
    f.setChats({}, {ChatPageFixture::chat("p1")});
    QVERIFY(f.load(true));
    QVERIFY(f.screen.click(QStringLiteral("createButton")));
    QObject *sheet = f.screen.findObject(QStringLiteral("createOptions"));
    QVERIFY(sheet->property("opened").toBool());
    QQuickItem *last = f.screen.find(QStringLiteral("createOption_3"));
    // Four options of equal height must fit inside; a sheet showing just its handle would be far
    // lower than that.
    QVERIFY(sheet->property("height").toDouble() >= 4 * last->height());
    // The last option ends just above the sheet's bottom padding, on the window's edge.
    QCOMPARE(last->mapToScene(QPointF(0, last->height())).y(), 800.0 - sheet->property("bottomPadding").toDouble());
    if (option == 0)
        f.screen.grabBothThemes(QStringLiteral("chat_create_options"));

    // The spies are connected before the click, since signals emitted earlier would not be
    // recorded.
    QSignalSpy group(f.viewModel, &ChatPageViewModel::createGroupRequested);
    QSignalSpy channel(f.viewModel, &ChatPageViewModel::createChannelRequested);
    QVERIFY(f.screen.click(QStringLiteral("createOption_%1").arg(option)));
    // The sheet closes with a transition, so its end is waited for before the results are
    // compared.
    QTRY_VERIFY(!sheet->property("visible").toBool());
    QCOMPARE(group.size(), option == 1 ? 1 : 0);
    QCOMPARE(channel.size(), option == 2 ? 1 : 0);
    QCOMPARE(f.screen.container.read(desktopProfileProvider)->state()->desktopPanelType,
             option == 0 ? DesktopPanelType::searchUsers : DesktopPanelType::none);
    QCOMPARE(f.screen.container.read(appRouterProvider)->location() == QStringLiteral("/scan"), option == 3);
}

// The fixture supplies the rows; they must define the columns "dark" and "empty", which grabs()
// fetches.
void TestChatPage::grabs_data()
{
    ChatPageFixture::addGrabRows();
}

// Takes pictures of the page, filled with rows that strain the layout: a name too long for its
// line, an empty name, a count of 1550, a pinned chat and a typing notice in place of a preview.
void TestChatPage::grabs()
{
    QFETCH(bool, dark);
    QFETCH(bool, empty);
    ChatPageFixture f;
    if (!empty) {
        ChatItem longName = ChatPageFixture::chat("c2", ChatItemType::Group, 1550);
        longName.name = heapText("一个名字非常非常长的群组，长到一行放不下它的全部文字也还没有完");
        longName.lastMessage = heapText("今晚七点开会，记得带上电脑和充电器，还有上次的资料");
        longName.lastMessageSender = heapText("阿明");
        ChatItem noName = ChatPageFixture::chat("c3");
        noName.name = QString();
        ChatItem pinned = ChatPageFixture::chat("c1", ChatItemType::Channel);
        pinned.isPinned = true;
        pinned.lastMessage = heapText("Welcome");
        f.setChats({pinned}, {longName, noName, ChatPageFixture::chat("c4", ChatItemType::Private, 5)},
                   {{QStringLiteral("c4"), QStringLiteral("对方正在输入...")}});
    } else {
        f.setChats({}, {});
    }
    QVERIFY(f.load(true));
    // Set in the empty case too, where no row has this id, so the page must also draw with a
    // selection that matches nothing.
    f.screen.container.read(selectedChatIdProvider)->setState(heapText("c2"));
    f.screen.setDarkTheme(dark);
    f.screen.settle();
    // Builds one name for each combination, for example chat_page_empty_dark or chat_page_light,
    // so no picture overwrites another.
    f.screen.grab(QStringLiteral("chat_page_") + (empty ? QStringLiteral("empty_") : QString())
                  + (dark ? QStringLiteral("dark") : QStringLiteral("light")));
}

// Creates the application object and runs the private slots as tests. The moc output is included
// after it because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestChatPage)
#include "tst_chat_page.moc"
