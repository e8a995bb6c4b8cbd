/*
 * Drives the devices page through DevicesScreen, which joins the page to scripted server replies,
 * a clock the test moves, and records of haptics, dialogs and messages. The usual course is to set
 * a route, click or swipe, answer the dialog, and then compare the visible rows with the requests
 * that were sent. Routes have to be set before the action that uses them. Each test builds a
 * screen of its own, so replies, counts and messages start afresh, and counts within a test add up
 * from its first line.
 */
#include <QtTest>

#include "core/services/api/auth_service.h"
#include "features/chat/providers/chat_list_notifier.h"
#include "features/chat/providers/chat_list_provider.h"
#include "features/contacts/providers/contact_provider.h"
#include "features/settings/pages/devices_screen.h"
#include "support/mouse_drag.h"

using namespace lanmere;
using namespace lanmere::testing;
using namespace std::chrono_literals;

namespace {

// The clock reads 2026-03-01T08:00:00Z.
const QByteArray kEmpty = R"({"code":0,"data":{"devices":[]}})";
// Covers several cases at once: the current session is not listed first, "w/1" and " web " need
// escaping in a path, one entry has neither name nor address, and one name is too long for a line.
const QByteArray kSeveral = R"({"code":0,"data":{"devices":[)"
    R"({"id":3,"device_id":"w/1","device_type":"Windows","device_name":"","ip":"","is_current":false,"last_active":"2026-02-20T08:00:00Z"},)"
    R"({"id":2,"device_id":"p-1","device_type":"ios","device_name":"Ann’s iPhone","ip":"203.0.113.5","last_active":"2026-03-01T07:30:00Z","location":"上海","created_at":"2025-01-01T00:00:00Z"},)"
    R"({"id":1,"device_id":"own-device","device_type":"desktop","device_name":"Lanmere PC","ip":"10.0.0.8","is_current":true,"last_active":"2026-03-01T08:00:00Z"},)"
    R"({"id":4,"device_id":" web ","device_type":"web","device_name":"一台名字非常非常长的浏览器设备，长到一行放不下也不会压住关闭按钮","ip":"198.51.100.7","last_active":"2026-03-01T05:00:00Z"}]}})";
// Has to match the name of the web entry in kSeveral character for character.
const QString kLongName = QStringLiteral("一台名字非常非常长的浏览器设备，长到一行放不下也不会压住关闭按钮");
// Expected text of the other sessions, latest first, without the current one. Against the clock's
// 08:00, 07:30 gives 30 minutes and 05:00 gives 3 hours, while 20 February is more than a week
// back and shows as a date.
const QStringList kSeveralRows{QStringLiteral("Ann’s iPhone | 203.0.113.5 · 30 分钟前"),
                               kLongName + QStringLiteral(" | 198.51.100.7 · 3 小时前"),
                               QStringLiteral("未知设备 | 未知IP · 2/20")};

// Takes the id already percent-encoded: "w/1" must be passed as "w%2F1", or its slash would split
// it into two path segments.
QString deletePath(const QString &encodedId)
{
    return QStringLiteral("/api/v1/user/devices/") + encodedId;
}

const QString kTerminateOthers = QStringLiteral("/api/v1/user/devices/terminate-others");

} // namespace

class TestDevicesPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsThisDeviceAndTheOthers_data();
    void showsThisDeviceAndTheOthers();
    void aFailedReloadKeepsWhatIsShown();
    void endingOneSessionAsksFirst();
    void aSwipedRowComesBackUnlessItsSessionEnds();
    void endingAllOtherSessionsKeepsThisDevice();
    void signingOutEmptiesTheListsThenGoesToSignIn();
    void signingOutLeavesTheNavigationToARouterThatLeft();
    void linkingADeviceOpensTheScanner();
};

void TestDevicesPage::showsThisDeviceAndTheOthers_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QStringList>("rows");

    // Without sessions: the default device, the version and " · ", the "no other devices" row.
    QTest::newRow("an empty list") << kEmpty << QByteArray("2.4.0") << "Android" << "2.4.0 · " << QStringList{};
    // A reply without the devices member is treated like an empty list.
    QTest::newRow("no list") << QByteArray(R"({"code":0,"data":{}})") << QByteArray("2.4.0") << "Android" << "2.4.0 · "
                             << QStringList{};
    // Nothing was on show before, so a refusal leaves the same page as an empty answer, with no
    // message.
    QTest::newRow("a refused first load") << QByteArray(R"({"code":500,"message":"服务器错误"})") << QByteArray("2.4.0")
                                          << "Android" << "2.4.0 · " << QStringList{};
    // A version of nothing but spaces falls back to 1.0.0; the padded one in the next row is
    // trimmed.
    QTest::newRow("a blank server version") << kEmpty << QByteArray("   ") << "Android" << "1.0.0 · " << QStringList{};
    QTest::newRow("several sessions") << kSeveral << QByteArray(" 2.4.0 ") << "Lanmere PC" << "2.4.0 ·  · 10.0.0.8"
                                      << kSeveralRows;
    // Ids equal once trimmed are one session (the later one); a blank id is no session.
    QTest::newRow("ids differing by spaces, a blank id")
        << QByteArray(R"({"code":0,"data":{"devices":[)"
    R"({"id":1,"device_id":"own-device","device_type":"android","is_current":true},)"
    R"({"id":2,"device_id":"x","device_type":"ios","device_name":"Old","last_active":"2026-03-01T07:00:00Z"},)"
    R"({"id":3,"device_id":" x ","device_type":"ios","device_name":"New","last_active":"2026-03-01T07:10:00Z"},)"
    R"({"id":4,"device_id":"   ","device_type":"web","device_name":"Blank"}]}})")
        << QByteArray("2.4.0") << "Android" << "2.4.0 · " << QStringList{"New | 未知IP · 50 分钟前"};
    // A later session of the same id replaces the current one: it becomes this device, and
    // nothing else is listed.
    QTest::newRow("current, then later not current")
        << QByteArray(R"({"code":0,"data":{"devices":[)"
    R"({"id":1,"device_id":"x","device_name":"A","is_current":true,"last_active":"2026-03-01T02:00:00Z"},)"
    R"({"id":2,"device_id":"x","device_name":"B","ip":"1.2.3.4","last_active":"2026-03-01T02:05:00Z"}]}})")
        << QByteArray("2.4.0") << "B" << "2.4.0 ·  · 1.2.3.4" << QStringList{};
    // Nothing marked current: this installation's own session is this device, however recent
    // the others are.
    QTest::newRow("nothing current, one of this installation")
        << QByteArray(R"({"code":0,"data":{"devices":[)"
    R"({"id":1,"device_id":"other","device_type":"desktop","device_name":"Other PC","last_active":"2026-03-01T07:59:00Z"},)"
    R"({"id":2,"device_id":"own-device","device_type":"desktop","device_name":"Mine","ip":"1.2.3.4","last_active":"2026-03-01T07:00:00Z"}]}})")
        << QByteArray("2.4.0") << "Mine" << "2.4.0 ·  · 1.2.3.4" << QStringList{"Other PC | 未知IP · 刚刚"};
}

void TestDevicesPage::showsThisDeviceAndTheOthers()
{
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, version);
    QFETCH(QString, title);
    QFETCH(QString, subtitle);
    QFETCH(QStringList, rows);
    // The screen is given a plain pointer into version, which is declared earlier and so outlives
    // it.
    DevicesScreen s(reply, version.constData());
    QVERIFY(s.open());

    QVERIFY(!s.shows("devicesLoading"));
    QCOMPARE(s.text("currentDeviceRow"), title);
    QCOMPARE(s.text("currentDeviceRow", "subtitle"), subtitle);
    QVERIFY(s.shows("onlineBadge"));
    QCOMPARE(s.rows(), rows);
    // Counts the other sessions only: four in the reply with one current gives 3.
    QCOMPARE(s.text("sessionCount"), QString::number(rows.size()) + QStringLiteral(" 台设备"));
    // The placeholder row and the row that ends all sessions exclude each other; which one appears
    // depends on whether there are others.
    QCOMPARE(s.shows("noOtherDevicesRow"), rows.isEmpty());
    QCOMPARE(s.shows("terminateAllRow"), !rows.isEmpty());
    QCOMPARE(s.text("pageTitle"), QStringLiteral("设备"));
    // Holds for the refused first load too: it raises no snack bar.
    QVERIFY(s.bars->state().isEmpty());

    // Comparing with an empty list, not just testing for emptiness, prints the offending items
    // when the check fails.
    QCOMPARE(s.screen.unnamedFocusables(), QStringList());
    // Pictures and tab order are checked for two of the data rows, a full page and an empty one.
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (tag == QLatin1String("several sessions")) {
        // Keeps a hover highlight out of the pictures.
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("devices_sessions"));
        // Each of the three sessions adds two stops, the row and its close button. Starting from
        // the link row, the order ends at the back button.
        QCOMPARE(s.screen.tabOrder(s.screen.find(QStringLiteral("linkDeviceRow"))),
                 (QStringList{"linkDeviceRow", "deviceSessionRow", "deviceSessionClose", "deviceSessionRow",
                              "deviceSessionClose", "deviceSessionRow", "deviceSessionClose", "terminateAllRow", "logoutRow", "pageBack"}));
    } else if (tag == QLatin1String("an empty list")) {
        s.screen.movePointerAway();
        s.screen.grabBothThemes(QStringLiteral("devices_empty"));
        // Without other sessions, the session rows and the row that ends them all drop out of the
        // tab order.
        QCOMPARE(s.screen.tabOrder(s.screen.find(QStringLiteral("linkDeviceRow"))),
                 (QStringList{"linkDeviceRow", "logoutRow", "pageBack"}));
    }
}

void TestDevicesPage::aFailedReloadKeepsWhatIsShown()
{
    DevicesScreen s(kSeveral);
    QVERIFY(s.open(true));
    // Opened with true, the page comes without its own top bar.
    QVERIFY(!s.shows("pageTopBar"));
    QCOMPARE(s.rows(), kSeveralRows);

    // A value of the wrong kind fails the whole load; a refusal changes nothing either.
    for (const QByteArray &reply :
         {QByteArray(R"({"code":0,"data":{"devices":[{"id":"9","device_id":"new","device_name":"New"}]}})"),
          QByteArray(R"({"code":0,"data":{"devices":[{"id":9,"device_id":"new","location":7}]}})"),
          QByteArray(R"({"code":503,"message":"稍后再试"})"), QByteArray("not json")}) {
        // The new reply has to be in place before refresh() asks for it. The four are an id given
        // as text, a location given as a number, a refusal, and a body that is not JSON.
        s.serve(reply);
        s.model()->refresh();
        s.screen.settle();
        QCOMPARE(s.rows(), kSeveralRows);
        QCOMPARE(s.text("currentDeviceRow"), QStringLiteral("Lanmere PC"));
    }
    // One load from opening plus four refreshes, which proves that the unchanged rows are not due
    // to a refresh that never asked.
    QCOMPARE(s.screen.backend.requestCount(DevicesScreen::kDevices), 5);
    // Failed reloads are silent: none of the four left a message.
    QVERIFY(s.shown->texts.isEmpty());

    // A reload keeps the list in view while it runs: no page spinner.
    s.screen.clock.advance(400ms);
    // The answer takes a second of the test clock, which leaves time to look at the page while the
    // load is running.
    s.screen.backend.setRoute("GET", DevicesScreen::kDevices,
                              FakeReply::jsonText(R"({"code":0,"data":{"devices":[{"id":5,"device_id":"own-device","is_current":true},{"id":6,"device_id":"t","device_name":"Tablet"}]}})")
                                  .after(1s));
    s.model()->refresh();
    s.screen.settle();
    // The clock has not moved since the request, so the load is caught midway here.
    QVERIFY(s.model()->refreshing());
    QVERIFY(s.shows("devicesList"));
    QVERIFY(!s.shows("devicesLoading"));
    s.model()->refresh(); // one load at a time
    s.screen.clock.advance(1s);
    s.screen.settle();
    // The entry has no last_active, so it counts as active at the time of loading and shows as
    // just now.
    QCOMPARE(s.rows(), QStringList{"Tablet | 未知IP · 刚刚"});
    // The current entry has neither name nor type and is shown as Android.
    QCOMPARE(s.text("currentDeviceRow"), QStringLiteral("Android"));
    // The five from before plus one: the refresh() called during the running load sent nothing.
    QCOMPARE(s.screen.backend.requestCount(DevicesScreen::kDevices), 6);
}

void TestDevicesPage::endingOneSessionAsksFirst()
{
    DevicesScreen s(kSeveral);
    QVERIFY(s.open());

    // Declined: nothing is sent.
    QVERIFY(s.clickIn(QStringLiteral("p-1"), "deviceSessionClose"));
    // The haptic comes with the question, before anything has been answered.
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QCOMPARE(s.dialogTitle(), QStringLiteral("终止设备会话"));
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要终止 Ann’s iPhone 的会话吗？"));
    s.screen.grabBothThemes(QStringLiteral("devices_terminate_dialog"));
    s.answer("deviceDialogCancel");
    // Checked after the dialog is answered, so a request sent on cancelling would be noticed as
    // well.
    QVERIFY(s.screen.backend.expectNoRequest(deletePath(QStringLiteral("p-1"))));
    QCOMPARE(s.rows(), kSeveralRows);

    // Refused: nothing changes and nothing is said. The id reaches the server as one segment.
    s.screen.backend.setRoute("DELETE", deletePath(QStringLiteral("w%2F1")),
                              FakeReply::jsonText(R"({"code":403,"message":"无权操作"})"));
    // Clicking the row itself asks the same question as its close button. This session has no
    // name, so the question uses the fallback text for its type.
    QVERIFY(s.clickIn(QStringLiteral("w/1"), "deviceSessionRow"));
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要终止 未知设备 的会话吗？"));
    s.answer("deviceTerminateConfirm");
    // Counted on the escaped path; a request with a bare slash would go to another path and leave
    // this at 0.
    QCOMPARE(s.screen.backend.requestCount(deletePath(QStringLiteral("w%2F1"))), 1);
    QCOMPARE(s.rows(), kSeveralRows);
    QVERIFY(s.shown->texts.isEmpty());

    // Ended: its row leaves, by the id as stored.
    s.screen.backend.setRoute("DELETE", deletePath(QStringLiteral("%20web%20")), FakeReply::jsonText(R"({"code":0})"));
    // The padded id finds the row and, escaped as "%20web%20", forms the path. Trimming it
    // anywhere on the way would miss the route.
    QVERIFY(s.clickIn(QStringLiteral(" web "), "deviceSessionClose"));
    s.answer("deviceTerminateConfirm");
    // The long-named browser was the middle row, so the first and third remain.
    QCOMPARE(s.rows(), (QStringList{kSeveralRows[0], kSeveralRows[2]}));
    QCOMPARE(s.text("sessionCount"), QStringLiteral("2 台设备"));
    // A single message for the whole test, since the declined and the refused attempt said
    // nothing.
    QCOMPARE(s.shown->texts, QStringList{"已终止该设备会话"});
    QCOMPARE(s.bars->state().constFirst().form, SnackBarForm::bottomEdge);
}

void TestDevicesPage::aSwipedRowComesBackUnlessItsSessionEnds()
{
    DevicesScreen s(kSeveral);
    QVERIFY(s.open());
    const QString path = deletePath(QStringLiteral("p-1"));
    // Drags from 80 short of the right edge to the left by the width less 120. On a tile 400 wide
    // that is from x 320 to x 40, so the pointer stays within the tile.
    const auto swipe = [&s] {
        QQuickItem *tile = s.tile(QStringLiteral("p-1"));
        const QPoint from = tile->mapToScene(QPointF(tile->width() - 80, tile->height() / 2)).toPoint();
        MouseDrag(s.screen.window(), from).by(QPoint(-int(tile->width()) + 120, 0));
        s.screen.settle();
    };
    // Looks the tile up on each call instead of keeping a pointer that a rebuilt list could leave
    // dangling.
    const auto position = [&s] {
        return s.tile(QStringLiteral("p-1"))->property("swipeOffset").toReal();
    };

    // The first question declined: the row comes back, nothing sent.
    swipe();
    // The drag itself stops 120 short of the full width, so the row has moved the rest of the way
    // by itself and waits there while the question is open.
    QCOMPARE(position(), -s.tile(QStringLiteral("p-1"))->width());
    QCOMPARE(s.dialogTitle(), QStringLiteral("终止设备会话"));
    // The swipe's question speaks of "this device"; the name appears in the second one, which is
    // also where the haptic comes.
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要终止该设备的会话吗？"));
    QVERIFY(s.haptics.calls.isEmpty());
    s.answer("deviceDialogCancel");
    QCOMPARE(position(), 0.0);
    // Declining the first question must not lead on to the second.
    QVERIFY(s.dialogs->state().isEmpty());

    // The second question declined: back again.
    swipe();
    s.answer("deviceSwipeConfirm");
    // Just one haptic after two swipes: the first swipe, declined at its first question, gave
    // none.
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要终止 Ann’s iPhone 的会话吗？"));
    s.answer("deviceDialogCancel");
    QCOMPARE(position(), 0.0);
    QVERIFY(s.screen.backend.expectNoRequest(path));

    // Refused by the server: back again.
    s.screen.backend.setRoute("DELETE", path, FakeReply::jsonText(R"({"code":1,"message":"no"})"));
    swipe();
    s.answer("deviceSwipeConfirm");
    s.answer("deviceTerminateConfirm");
    // A refusal has to bring the row back, or a session that still exists would stay swiped out of
    // view.
    QCOMPARE(position(), 0.0);
    QCOMPARE(s.rows(), kSeveralRows);

    // Ended: gone.
    s.screen.backend.setRoute("DELETE", path, FakeReply::jsonText(R"({"code":0})"));
    swipe();
    s.answer("deviceSwipeConfirm");
    s.answer("deviceTerminateConfirm");
    // Checked through the rows and not position(), because there is no tile left to measure.
    QCOMPARE(s.rows(), (QStringList{kSeveralRows[1], kSeveralRows[2]}));
    // The refused and the successful attempt; the two declined swipes sent nothing.
    QCOMPARE(s.screen.backend.requestCount(path), 2);
    QCOMPARE(s.shown->texts, QStringList{"已终止该设备会话"});
}

void TestDevicesPage::endingAllOtherSessionsKeepsThisDevice()
{
    DevicesScreen s(kSeveral);
    QVERIFY(s.open());

    QVERIFY(s.screen.click(QStringLiteral("terminateAllRow")));
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QCOMPARE(s.dialogTitle(), QStringLiteral("终止所有其他设备"));
    QCOMPARE(s.dialogMessage(), QStringLiteral("确定要终止所有其他设备的会话吗？这将使其他设备上的登录失效。"));
    s.answer("deviceDialogCancel");
    // Cancelling sends nothing; this must run before the attempts below, which do use this path.
    QVERIFY(s.screen.backend.expectNoRequest(kTerminateOthers));

    s.screen.backend.setRoute("POST", kTerminateOthers, FakeReply::jsonText(R"({"code":500,"message":"x"})"));
    QVERIFY(s.screen.click(QStringLiteral("terminateAllRow")));
    s.answer("deviceTerminateAllConfirm");
    // After a refusal the other sessions stay listed, and no message appears.
    QCOMPARE(s.rows(), kSeveralRows);
    QVERIFY(s.shown->texts.isEmpty());

    s.screen.backend.setRoute("POST", kTerminateOthers, FakeReply::jsonText(R"({"code":0})"));
    QVERIFY(s.screen.click(QStringLiteral("terminateAllRow")));
    s.answer("deviceTerminateAllConfirm");
    // The refused and the accepted request; the cancelled question added none.
    QCOMPARE(s.screen.backend.requestCount(kTerminateOthers), 2);
    QCOMPARE(s.rows(), QStringList{});
    QCOMPARE(s.text("currentDeviceRow"), QStringLiteral("Lanmere PC"));
    // The model still holds the current session, although the count shown below is 0 because it
    // leaves that one out.
    QCOMPARE(s.model()->devices().size(), 1);
    QVERIFY(s.shows("noOtherDevicesRow"));
    QVERIFY(!s.shows("terminateAllRow"));
    QCOMPARE(s.text("sessionCount"), QStringLiteral("0 台设备"));
    QCOMPARE(s.shown->texts, QStringList{"已终止所有其他设备"});
}

void TestDevicesPage::signingOutEmptiesTheListsThenGoesToSignIn()
{
    DevicesScreen s(kSeveral);
    QVERIFY(s.open());
    const auto chats = s.screen.container.read(chatListProvider);
    const auto contacts = s.screen.container.read(contactListProvider);
    // Lets pending work finish first, so that it cannot overwrite the states set below.
    s.screen.settle();
    ChatListState loaded;
    // Both lists are given a state that differs from an empty one; otherwise their clearing could
    // not be noticed.
    loaded.isInitialized = true;
    chats->setState(loaded);
    ContactItem bo;
    bo.id = QStringLiteral("7");
    bo.name = QStringLiteral("Bo");
    contacts->setState({bo});

    // What the session sees when it turns signed out, and a second tap meanwhile.
    bool sawEmptyLists = false;
    // -1 means that the second tap has not happened yet; a dialog count can be 0 but not negative.
    int dialogsAfterSecondTap = -1;
    const auto auth = s.screen.container.read(authServiceProvider);
    // The lists are examined inside the signal, at the moment the session turns signed out.
    // Looking afterwards would show that they are empty but not that they were emptied first. The
    // page is the context object, so the connection ends with it.
    QObject::connect(auth.get(), &NotifierBase::stateChanged, s.screen.page(), [&] {
        // Acts on the first signed-out change and ignores later ones, so logout() is called from
        // here once.
        if (auth->state().status != AuthStatus::Unauthenticated || dialogsAfterSecondTap >= 0)
            return;
        sawEmptyLists = !chats->state().isInitialized && contacts->state().isEmpty();
        s.model()->logout();
        dialogsAfterSecondTap = int(s.dialogs->state().size());
    });

    // The dialog: the looping chick, the question; cancelling keeps the session.
    QVERIFY(s.screen.click(QStringLiteral("logoutRow")));
    QCOMPARE(s.haptics.calls, QStringList{"medium"});
    QCOMPARE(s.dialogTitle(), QStringLiteral("确定要离开吗？"));
    QCOMPARE(s.dialogs->state().constLast().properties.value(QStringLiteral("hint")).toString(),
             QStringLiteral("退出后需要重新登录才能使用"));
    QCOMPARE(s.dialogs->state().constLast().properties.value(QStringLiteral("animation")).toString(),
             QStringLiteral("assets/emoji/lottie/hatched_chick.json"));
    QVERIFY(s.screen.find(QStringLiteral("logoutAnimation")));
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("devices_logout_dialog"));
    s.answer("logoutCancel");
    // Cancelling leaves the session signed in, so the second round starts from the same state.
    QCOMPARE(auth->state().status, AuthStatus::Authenticated);

    QVERIFY(s.screen.click(QStringLiteral("logoutRow")));
    s.answer("logoutConfirm");
    QVERIFY(sawEmptyLists);
    // The nested logout() found the first one still running and opened no new dialog; the answered
    // one was already gone.
    QCOMPARE(dialogsAfterSecondTap, 0);
    // One was recorded when the dialog first opened. The cancel, the second click, the
    // confirmation and the nested logout() call add two between them.
    QCOMPARE(s.haptics.calls, (QStringList{"medium", "medium", "medium"}));
    QCOMPARE(auth->state().status, AuthStatus::Unauthenticated);
    QCOMPARE(s.router->location(), QStringLiteral("/login"));
    // The page the router left still shows the sign-out under way, and takes no tap.
    QCOMPARE(s.text("logoutRow"), QStringLiteral("正在退出..."));
    // The search is limited to the logout row, so a spinner in another row cannot satisfy it.
    QVERIFY(s.screen.findAll(QStringLiteral("settingsRowSpinner"), s.screen.find(QStringLiteral("logoutRow"))).constFirst()->isVisible());
    QVERIFY(!s.screen.find(QStringLiteral("logoutRow"))->isEnabled());
    s.screen.movePointerAway();
    s.screen.grabBothThemes(QStringLiteral("devices_signing_out"));
}

void TestDevicesPage::signingOutLeavesTheNavigationToARouterThatLeft()
{
    DevicesScreen s(kEmpty);
    QVERIFY(s.open(true));
    const auto auth = s.screen.container.read(authServiceProvider);
    // As the redirect does: the router leaves as soon as the session is signed out.
    QObject::connect(auth.get(), &NotifierBase::stateChanged, s.screen.page(), [&] {
        // The check for "/home" makes the handler leave once; after that the location differs and
        // further changes do nothing.
        if (auth->state().status == AuthStatus::Unauthenticated && s.router->location() == QLatin1String("/home"))
            s.router->go(QStringLiteral("/register"));
    });
    QVERIFY(s.screen.click(QStringLiteral("logoutRow")));
    s.answer("logoutConfirm");
    QCOMPARE(auth->state().status, AuthStatus::Unauthenticated);
    // Had the page still navigated by itself, the location would be "/login", as in the test
    // above.
    QCOMPARE(s.router->location(), QStringLiteral("/register"));
}

void TestDevicesPage::linkingADeviceOpensTheScanner()
{
    DevicesScreen s(kEmpty);
    QVERIFY(s.open());
    QVERIFY(s.screen.click(QStringLiteral("linkDeviceRow")));
    // Opening the scanner gives the lighter "selection" haptic, unlike the "medium" that comes
    // with the questions.
    QCOMPARE(s.haptics.calls, QStringList{"selection"});
    QCOMPARE(s.router->location(), QStringLiteral("/scan"));
    // Checks the page the route leads to as well as its address.
    QCOMPARE(s.router->pages().constLast().route.page, QStringLiteral("QRScannerPage"));
}

// The test class is declared in a .cpp file, so the moc output has to be included here for its
// slots to be found and linked.
QTEST_MAIN(TestDevicesPage)
#include "tst_devices_page.moc"
